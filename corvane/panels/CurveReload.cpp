/*
 * Loads the live channel records into the curve display's data, either one channel or a span of
 * inputs followed by outputs, and can switch each channel's bands on before it is loaded.
 */
#include "corvane/panels/CurveReload.h"

#include "corvane/controls/DrawMapData.h"
#include "corvane/model/AudioData.h"

namespace corvane {

void LoadChannelCurve(CDrawMapData& curves, const CAudioData& settings, int channel)
{
    if (channel < 0 || channel >= kFirstOutputChannel + kOutputCount)
        return;
    // Inputs are indexed as they are; outputs count from kFirstOutputChannel, so with outputs
    // starting at 4, channel 6 loads output 2.
    if (channel < kFirstOutputChannel)
        curves.LoadInputChannel(channel, *settings.GetInput(channel));
    else
        curves.LoadOutputChannel(channel, *settings.GetOutput(channel - kFirstOutputChannel));
}

void ReloadCurves(CDrawMapData& curves, const CAudioData& settings, ChannelSpan span, bool bandsOn)
{
    auto reload = [&](int channel) {
        if (bandsOn)
            curves.SetBandsOn(channel);
        LoadChannelCurve(curves, settings, channel);
    };
    for (int i = 0; i < span.inputs; ++i)
        reload(i);
    for (int j = 0; j < span.outputs; ++j)
        reload(kFirstOutputChannel + j);
}

}  // namespace corvane
