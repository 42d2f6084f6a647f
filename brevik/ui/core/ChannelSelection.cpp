/*
 * Builds the dialog caption and the whole selection that a channel button makes.
 */
#include "brevik/ui/core/ChannelSelection.h"

namespace brevik {

QString ChannelTitle(bool isInput, int channel)
{
    // Inputs are lettered from A (channel 1 gives "CHB"), and outputs are numbered from 1 (channel
    // 1 gives "CH2").
    if (isInput)
        return QStringLiteral("CH") + QChar(char16_t(u'A' + channel));
    return QStringLiteral("CH") + QString::number(channel + 1);
}

ChannelSelection SelectionFor(bool isInput, int channel, int tab)
{
    return ChannelSelection{isInput ? 1 : 0, channel, tab, ChannelTitle(isInput, channel)};
}

}  // namespace brevik
