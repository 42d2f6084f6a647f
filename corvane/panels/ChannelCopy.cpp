/*
 * Copies one live channel's settings onto another channel of the same kind, then updates the
 * strip, curve display and drawing. The copy is made and marked for sending first, then the panel
 * logic shows the strip, then the curve is reloaded from the settings, so every display reads the
 * copied values.
 */
#include "corvane/panels/ChannelCopy.h"

#include "corvane/controls/DrawMapData.h"
#include "corvane/model/AudioData.h"
#include "corvane/panels/CurveReload.h"
#include "corvane/panels/PanelLogic.h"
#include "corvane/panels/PanelView.h"

namespace corvane {

CChannelCopy::CChannelCopy(const ModelDescriptor& model, CAudioData& settings, CDrawMapData& curves,
                           CPanelLogic& panelLogic, IPanelView& view)
    : model_(model), settings_(settings), curves_(curves), panelLogic_(panelLogic), view_(view)
{
}

bool CChannelCopy::CopyChannel(int source, int target, bool output)
{
    const int count = output ? model_.outputCount : model_.inputCount;
    // Bounds come from the model's shown counts: on Wenro, with 4 outputs, output index 5 is
    // refused even though the document holds 8 outputs.
    if (source < 0 || target < 0 || source >= count || target >= count || source == target)
        return false;
    int channel = target;
    if (output) {
        CChOutData& to = *settings_.GetOutput(target);
        to.CopyFrom(*settings_.GetOutput(source));
        to.MarkUserSettings();
        to.SetWholeChanged(1);
        // The strip and curve display number outputs after the inputs, so output 2 becomes channel
        // kFirstOutputChannel + 2.
        channel = kFirstOutputChannel + target;
    } else {
        CChInData& to = *settings_.GetInput(target);
        to.CopyFrom(*settings_.GetInput(source));
        to.MarkUserSettings();
        to.SetWholeChanged(1);
    }

    // Strip: gain, fader, mute, polarity and (inputs) the delay caption; the
    // buttons of the target's open dialogs keep their open look.
    panelLogic_.ShowCopiedChannel(channel);

    // Band 0 is made current before the target's curve loads, so the display starts on the first
    // band.
    curves_.SetCurBand(0);
    LoadChannelCurve(curves_, settings_, channel);
    view_.RedrawCurves();
    return true;
}

}  // namespace corvane
