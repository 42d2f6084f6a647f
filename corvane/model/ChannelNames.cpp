#include "corvane/model/ChannelNames.h"

#include "corvane/model/AudioData.h"
#include "corvane/model/ChannelData.h"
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

void StoreChannelName(CChannelData& record, const QString& typed)
{
    record.SetName(platform::ToDevice(FilterName(typed, kNameLimit)));
    record.MarkUser(record.name);
    record.SetWholeChanged(1);
}

std::vector<QString> OutputNames(const CAudioData& settings)
{
    std::vector<QString> names;
    for (int j = 0; j < kOutputCount; ++j) {
        const CChOutData* output = settings.GetOutput(j);
        names.push_back(output ? platform::FromDevice(output->GetName()) : QString());
    }
    return names;
}

}  // namespace corvane
