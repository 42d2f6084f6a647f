#pragma once
// Starts Corvane's shell in a scratch working folder (so "../Corvane.ini" and
// "Logo.bmp" are the test's own) and lets posted commands run.
#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "corvane/app/CorvaneApp.h"
#include "corvane/app/MainFrm.h"

namespace shelltest {

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("work")));
        previous_ = QDir::currentPath();
        QDir::setCurrent(Work());
        QSettings(QStringLiteral("Local AppWizard-Generated Applications"), QStringLiteral("Corvane")).clear();
    }

    void TearDown() override
    {
        app_.reset();
        QDir::setCurrent(previous_);
    }

    void Start()
    {
        app_ = std::make_unique<corvane::CCorvaneApp>();
        ASSERT_TRUE(app_->InitInstance());
        Settle();
    }

    static void Settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    // The folder the program runs in, and the one above it (the ini file's).
    QString Work() const { return QDir(root_.path()).filePath(QStringLiteral("work")); }
    QString Above() const { return root_.path(); }

    corvane::CMainFrame* Frame() const { return app_->MainFrame(); }
    platform::CView* View() const { return Frame()->GetActiveView(); }
    QString ViewClass() const { return View() ? View()->RuntimeClassName() : QString(); }

    std::unique_ptr<corvane::CCorvaneApp> app_;

private:
    QTemporaryDir root_;
    QString previous_;
};

}  // namespace shelltest
