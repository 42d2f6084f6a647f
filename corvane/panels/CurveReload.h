#pragma once
// Loading channel records into the curve display's data, as a recall or a
// copy needs it: the channel is made current, an output's crossover is
// loaded and computed first, then the channel's bands and level, so that the
// channel's curve sums its own crossover. The caller repaints.
#include "corvane/panels/PanelDescription.h"

namespace corvane {

class CAudioData;
class CDrawMapData;

// One channel (inputs 0..3, outputs 4..11) from its live record; the
// channel stays current. Nothing for a channel outside 0..11.
void LoadChannelCurve(CDrawMapData& curves, const CAudioData& settings, int channel);

// Every channel of the span (inputs 0.., then outputs 4..) from the live
// records; with `bandsOn` each of their bands is first switched on as is,
// without restoring a parked gain. The channel current before stays current.
void ReloadCurves(CDrawMapData& curves, const CAudioData& settings, ChannelSpan span, bool bandsOn);

}  // namespace corvane
