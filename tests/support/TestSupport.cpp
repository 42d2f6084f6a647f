/*
 * Small test helpers: fixture paths under TEST_FIXTURES_DIR, whole-file reads, a temporary folder
 * that outlives its creator, byte vectors from int lists, and hex text for messages.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

std::string FixturePath(const std::string& relative)
{
    return std::string(TEST_FIXTURES_DIR) + "/" + relative;
}

Bytes ReadFileBytes(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path;
        // On a failed open the test is marked failed and an empty vector is returned, so the
        // caller carries on.
        return {};
    }
    const QByteArray data = f.readAll();
    return Bytes(data.begin(), data.end());
}

std::string MakeTempDir()
{
    QTemporaryDir dir;
    // Otherwise the folder would be deleted when dir leaves scope, and the returned path would
    // point at nothing.
    dir.setAutoRemove(false);
    return dir.path().toStdString();
}

Bytes B(std::initializer_list<int> values)
{
    Bytes out;
    out.reserve(values.size());
    for (int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

std::string Hex(const Bytes& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            s += ' ';
        // High nibble first, so 0xA5 renders as "A5".
        s += digits[bytes[i] >> 4];
        s += digits[bytes[i] & 15];
    }
    return s;
}

}  // namespace testsupport
