/*
 * Converts between device bytes and QString through Qt's GBK codec, falling back to Latin-1 when
 * the codec is not available. It also cuts device texts without splitting a two-byte character.
 * Both cutters share one scan, CutAtCharacter, which walks the text character by character and
 * stops before the first character that would pass the limit.
 */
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

// Where CutToCharacters ends a text, and where the last character it
// keeps starts (0 when it keeps none).
struct CharacterCut {
    std::size_t end = 0;
    std::size_t lastStart = 0;
};

CharacterCut CutAtCharacter(const ByteString& bytes, std::size_t maxBytes)
{
    CharacterCut cut;
    while (cut.end < bytes.size()) {
        // A lead byte counts as a pair only when a valid trail byte follows it inside the text.
        // For B0 A1 41 with maxBytes 2, the pair ends at 2 and the next byte would reach 3, so the
        // result is end 2, lastStart 0.
        const bool pair = IsLeadByte(static_cast<unsigned char>(bytes[cut.end])) && cut.end + 1 < bytes.size() &&
                          IsTrailByte(static_cast<unsigned char>(bytes[cut.end + 1]));
        const std::size_t next = cut.end + (pair ? 2 : 1);
        if (next > maxBytes)
            break;
        cut.lastStart = cut.end;
        cut.end = next;
    }
    return cut;
}
}  // namespace

QString FromDevice(const ByteString& bytes)
{
    QStringDecoder decoder(kDeviceCodePage);
    // Without the GBK codec, each byte becomes one character.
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
    return bytes.substr(0, CutAtCharacter(bytes, maxBytes).end);
}

ByteString WholeCharacters(const ByteString& bytes, std::size_t maxBytes)
{
    const CharacterCut cut = CutAtCharacter(bytes, maxBytes);
    // For 41 B0 with maxBytes 2, B0 has no trail byte, so it is kept alone: end is 2 and lastStart
    // is 1, and the result is just 41. On an empty text the first test fails, so bytes[0] is never
    // read.
    const bool split = cut.end == cut.lastStart + 1 && IsLeadByte(static_cast<unsigned char>(bytes[cut.lastStart]));
    return bytes.substr(0, split ? cut.lastStart : cut.end);
}

}  // namespace platform
