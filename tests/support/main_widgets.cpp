/*
 * Runs all tests under a QApplication, on the offscreen platform unless QT_QPA_PLATFORM already
 * holds a value.
 */
#include <QApplication>
#include <gtest/gtest.h>

#include "support/TestRun.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto settingsDir = testsupport::IsolateTestRun();
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
