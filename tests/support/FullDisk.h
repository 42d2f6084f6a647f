#pragma once
// A fixture for saving on a full disk: a small tmpfs of the test's own,
// mounted in a mount namespace private to the test process so that no mount
// outlives the process, even when a test aborts. Without the right to mount
// (not root, no user namespaces) the test is skipped with the reason.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

class FullDiskTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file of that name on the small disk.
    QString OnDisk(const QString& name) const;
    // Fills the disk with a filler file until `freeBytes` remain (a multiple
    // of the page size); fails the test when the disk will not say so.
    void FillLeaving(qint64 freeBytes);
    // The names of the files on the disk (the filler too), sorted.
    QStringList Files() const;

    static constexpr qint64 kDiskBytes = 256 * 1024;
    static constexpr qint64 kPage = 4096;
    static inline const QString kFiller = QStringLiteral("filler");

private:
    std::unique_ptr<QTemporaryDir> mountPoint_;
    bool mounted_ = false;
};

}  // namespace testsupport
