#include "FileIo.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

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
    const auto size = static_cast<qint64>(bytes.size());
    if (size > 0 && file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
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
