#include "platform/FileIo.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

namespace platform {

namespace {

// Forces the written bytes onto the disk before the temporary file replaces
// the old one, so that a disk that runs out of room or fails late is seen
// here and not after the rename. A file system without the call says EINVAL;
// nothing more can be done there.
bool SyncToDisk(const QSaveFile& file)
{
    const int fd = file.handle();
    if (fd < 0)
        return false;
    while (::fsync(fd) != 0) {
        if (errno == EINTR)
            continue;
        return errno == EINVAL;
    }
    return true;
}

}  // namespace

QString WithSuffixUnlessNamed(const QString& path, const QString& suffix)
{
    if (QFileInfo(path).fileName().contains(suffix, Qt::CaseSensitive))
        return path;
    return path + suffix;
}

bool SaveBytes(const QString& path, const Bytes& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A write the file keeps in its buffer returns the whole length even when
    // the disk is full, and the commit does not report a failed flush of that
    // buffer: so the flush is asked for here and checked. A short write counts
    // as a failure like an error.
    const auto size = static_cast<qint64>(bytes.size());
    const bool written = size == 0 || file.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
    if (!written || !file.flush() || !SyncToDisk(file)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<Bytes> LoadBytes(const QString& path, qint64 maxSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (file.size() > maxSize)
        return std::nullopt;
    const QByteArray data = file.read(maxSize + 1);
    if (data.size() > maxSize)
        return std::nullopt;
    return Bytes(data.begin(), data.end());
}

}  // namespace platform
