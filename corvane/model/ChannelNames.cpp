/*
 * Turns typed text into program and channel names and shows stored names. Typed names are
 * filtered, then kept only as far as the device can hold them. Stored names are shown through the
 * frame family's HeldChannelName, so the display matches the device. SerializeChannelName keeps a
 * name in a file to whole code-page characters.
 */
#include "corvane/model/ChannelNames.h"

#include "corvane/model/AudioData.h"
#include "corvane/model/ChannelData.h"
#include "corvane/model/FrameFamily.h"
#include "platform/CodePage.h"

namespace corvane {

QString FilterName(const QString& text, int limit)
{
    QString name;
    for (const QChar c : text) {
        if (name.size() >= limit)
            break;
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7E)
            name += c;
    }
    return name;
}

QString FilterChannelName(const QString& text, int maxBytes)
{
    QString name;
    int bytes = 0;
    for (const QChar c : text) {
        int size = 0;
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7E) {
            size = 1;
        } else if (!c.isSurrogate() && c.isPrint()) {
            // A character of the code page is two bytes there and reads
            // back as itself; anything else has no place in a name.
            const platform::ByteString written = platform::ToDevice(QString(c));
            if (written.size() == 2 && platform::FromDevice(written) == QString(c))
                size = 2;
        }
        // A character with no place in a name is skipped, but the first one that does not fit ends
        // the name. So no shorter character slips in after a cut.
        if (size == 0)
            continue;
        if (bytes + size > maxBytes)
            break;
        name += c;
        bytes += size;
    }
    return name;
}

QString ShownChannelName(const platform::ByteString& name, const CFrameFamily& family)
{
    return platform::FromDevice(family.HeldChannelName(name));
}

void StoreChannelName(CChannelData& record, const QString& typed, const CFrameFamily& family)
{
    const int limit = static_cast<int>(family.ChannelNameSize());
    // The name is filtered to the family's name size, then cut by HeldChannelName, so the record
    // holds what the device will. The mark keeps a read reply from replacing it, and the
    // whole-channel flag gets it sent.
    record.SetName(family.HeldChannelName(platform::ToDevice(FilterChannelName(typed, limit))));
    record.MarkUser(record.name);
    record.SetWholeChanged(1);
}

std::vector<QString> OutputNames(const CAudioData& settings, const CFrameFamily& family)
{
    std::vector<QString> names;
    for (int j = 0; j < kOutputCount; ++j) {
        const CChOutData* output = settings.GetOutput(j);
        // A missing output gives an empty name, so the list keeps one entry for each of the
        // kOutputCount outputs.
        names.push_back(output ? ShownChannelName(output->GetName(), family) : QString());
    }
    return names;
}

void SerializeChannelName(platform::CArchive& ar, platform::ByteString& name, std::size_t maxBytes)
{
    if (ar.IsStoring())
        ar.WriteString(platform::WholeCharacters(name, maxBytes));
    else
        name = platform::WholeCharacters(ar.ReadString());
}

}  // namespace corvane
