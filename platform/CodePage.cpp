#include "platform/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

namespace {
constexpr const char* kDeviceCodePage = "GBK";
}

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

}  // namespace platform
