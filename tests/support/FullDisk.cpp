#include "support/FullDisk.h"

#include <QDir>
#include <algorithm>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace testsupport {

namespace {

bool WriteProcFile(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// Puts this process into a mount namespace of its own (once), whose mounts
// reach no other process and vanish with it. Root unshares the mount
// namespace alone; anyone else tries a user namespace with it, which needs
// a process of one thread. Empty when it worked, otherwise why not.
std::string EnterOwnMountNamespace()
{
    static const std::string reason = [] {
        if (::unshare(CLONE_NEWNS) != 0) {
            const std::string rootError = std::strerror(errno);
            const uid_t uid = ::geteuid();
            const gid_t gid = ::getegid();
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                return "no mount namespace (" + rootError + ") nor user namespace (" + std::strerror(errno) + ")";
            if (!WriteProcFile("/proc/self/setgroups", "deny") ||
                !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
                return std::string("cannot map the user into its namespace");
        }
        // Mounts made from here on stay in this namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("cannot make the mounts private: ") + std::strerror(errno);
        return std::string();
    }();
    return reason;
}

qint64 FreeBytes(const QString& folder)
{
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return -1;
    return static_cast<qint64>(fs.f_bavail) * static_cast<qint64>(fs.f_bsize);
}

}  // namespace

void FullDiskTest::SetUp()
{
    const std::string why = EnterOwnMountNamespace();
    if (!why.empty())
        GTEST_SKIP() << "a small disk cannot be mounted here: " << why;
    mountPoint_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(mountPoint_->isValid());
    const QByteArray where = QFile::encodeName(mountPoint_->path());
    const std::string options = "size=" + std::to_string(kDiskBytes) + ",mode=0700";
    if (::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        GTEST_SKIP() << "a small disk cannot be mounted here: " << std::strerror(errno);
    mounted_ = true;
    ASSERT_EQ(FreeBytes(mountPoint_->path()), kDiskBytes);
}

void FullDiskTest::TearDown()
{
    if (mounted_) {
        EXPECT_EQ(::umount2(QFile::encodeName(mountPoint_->path()).constData(), MNT_DETACH), 0) << std::strerror(errno);
    }
    mounted_ = false;
    mountPoint_.reset();
}

QString FullDiskTest::OnDisk(const QString& name) const
{
    return QDir(mountPoint_->path()).filePath(name);
}

void FullDiskTest::FillLeaving(qint64 freeBytes)
{
    ASSERT_EQ(freeBytes % kPage, 0);
    const QByteArray path = QFile::encodeName(OnDisk(kFiller));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    // Whole pages, so that every write either takes a page or finds the disk
    // full.
    const std::string page(static_cast<std::size_t>(kPage), 'f');
    qint64 size = 0;
    while (::write(fd, page.data(), page.size()) == static_cast<ssize_t>(page.size()))
        size += kPage;
    const int full = errno;
    EXPECT_EQ(full, ENOSPC) << std::strerror(full);
    EXPECT_EQ(::ftruncate(fd, size - std::min(size, freeBytes)), 0) << std::strerror(errno);
    ::close(fd);
    EXPECT_EQ(FreeBytes(mountPoint_->path()), freeBytes);
}

QStringList FullDiskTest::Files() const
{
    return QDir(mountPoint_->path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}  // namespace testsupport
