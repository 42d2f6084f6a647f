#include "corvane/panels/CurveReload.h"

#include "corvane/controls/DrawMapData.h"
#include "corvane/model/AudioData.h"

namespace corvane {

void LoadChannelCurve(CDrawMapData& curves, const CAudioData& audio, int channel)
{
    if (channel < 0 || channel >= kFirstOutputChannel + ProgramRecord::kOutputCount)
        return;
    curves.SetCurChannel(channel);
    if (channel < kFirstOutputChannel) {
        curves.LoadInputChannel(channel, *audio.GetInput(channel));
        return;
    }
    const CChOutData& record = *audio.GetOutput(channel - kFirstOutputChannel);
    curves.LoadCrossover(channel - kFirstOutputChannel, record);
    curves.LoadOutputChannel(channel, record);
}

void ReloadCurves(CDrawMapData& curves, const CAudioData& audio, ChannelSpan span, bool bandsOn)
{
    const int remembered = curves.GetCurChannel();
    auto reload = [&](int channel) {
        if (bandsOn) {
            if (ChannelCurve* curve = curves.GetCurve(channel))
                curve->bandOn.fill(true);
        }
        LoadChannelCurve(curves, audio, channel);
    };
    for (int i = 0; i < span.inputs; ++i)
        reload(i);
    for (int j = 0; j < span.outputs; ++j)
        reload(kFirstOutputChannel + j);
    curves.SetCurChannel(remembered);
}

}  // namespace corvane
