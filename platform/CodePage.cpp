#include "platform/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

namespace {
constexpr const char* kDeviceCodePage = "GBK";

bool IsLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

bool IsTrailByte(unsigned char c)
{
    return c >= 0x40 && c <= 0xFE && c != 0x7F;
}
}  // namespace

QString FromDevice(const ByteString& bytes)
{
    QStringDecoder decoder(kDeviceCodePage);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

ByteString ToDevice(const QString& text)
{
    QStringEncoder encoder(kDeviceCodePage);
    if (!encoder.isValid())
        return text.toLatin1().toStdString();
    const QByteArray out = encoder.encode(text);
    return ByteString(out.constData(), static_cast<std::size_t>(out.size()));
}

ByteString CutToCharacters(const ByteString& bytes, std::size_t maxBytes)
{
    std::size_t end = 0;
    while (end < bytes.size()) {
        const bool pair = IsLeadByte(static_cast<unsigned char>(bytes[end])) && end + 1 < bytes.size() &&
                          IsTrailByte(static_cast<unsigned char>(bytes[end + 1]));
        const std::size_t next = end + (pair ? 2 : 1);
        if (next > maxBytes)
            break;
        end = next;
    }
    return bytes.substr(0, end);
}

}  // namespace platform
