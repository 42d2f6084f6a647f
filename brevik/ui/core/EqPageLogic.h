#pragma once
// The equaliser page without widgets: the six bands of one channel's filter
// list, each with its type, shelf slope, frequency, bandwidth, gain and
// "On" / "ByPass" switch. A refresh loads the selected channel's record and
// keeps it; every edit then goes into that record's band through the
// filter's setter (which raises the band's pending flag) and says whether
// the response graph must be redrawn. An edit that leaves the band as it
// was changes nothing.
//
// What the controls show is kept per band in EqBandShown. Values are limited
// to the controls' ranges for showing only; the band keeps its own value
// until the user changes it. A bypassed band shows a gain of 0.0 dB.
#include <array>

#include <QString>

#include "brevik/model/Audio_Data.h"
#include "brevik/ui/core/ChannelSelection.h"
#include "brevik/ui/core/NumEditText.h"
#include "brevik/ui/core/PageRecords.h"

namespace brevik {

// Items of the type list (the filter's type) and of the slope list.
inline constexpr int kEqTypeItems = 3;
inline constexpr int kEqSlopeItems = 2;

// A band's gain edit: index 0..450 in 0.1 dB steps, 300 is 0.0 dB.
inline NumEditFormat EqGainEditFormat()
{
    return {.kind = NUMEDIT_GAIN_DB, .maximum = kMaxEqGainIndex, .step = 0.1, .offset = -kMinGainDb};
}

struct EqBandShown {
    int TypeItem = -1;       // selected item of the type list; -1 none
    int SlopeItem = -1;      // selected item of the slope list; -1 none
    bool Shelf = false;      // slope list shown in place of the bandwidth, label "dB"
    int Frequency = kMinFrequency;  // Hz, 20..20000
    int Bandwidth = 0;       // index 0..295 (0.05..3.00 octaves)
    int Gain = kFlatGainIndex;      // index 0..450, 300 = 0 dB
    bool Bypassed = false;   // switch text "ByPass", else "On"

    bool operator==(const EqBandShown&) const = default;
};

class CEqPageLogic {
public:
    void SetProgram(CAudio_Data* program) { program_ = program; }
    void SetSelection(const ChannelSelection* selection) { selection_ = selection; }

    // Loads every band of the selected channel and keeps its record. On an
    // input the type list offers "PEQ" only, so a shelving input band (from
    // a file or the device) selects no item.
    void Refresh();
    // After a drag on the graph: band 0..5 of the record of the last
    // refresh is shown again. Nothing before a refresh. False for a band
    // outside 0..5.
    bool ReloadBand(int band);

    // The edits; true when the band changed and the graph must be redrawn.
    bool OnType(int band, int item);
    bool OnSlope(int band, int item);
    bool OnFrequency(int band, int hz);
    bool OnBandwidth(int band, int index);
    // The gain is compared with what the band sounds like (0.0 dB while
    // bypassed): typing the stored gain of a bypassed band switches it on.
    bool OnGain(int band, int index);
    // The switch toggles bypass; a band at 0.0 dB stays bypassed.
    bool OnSwitch(int band);

    const EqBandShown& Band(int band) const { return shown_.at(static_cast<std::size_t>(band)); }
    // Items the type list holds: 1 ("PEQ") on an input, 3 on an output.
    int TypeItemCount() const { return loaded_.isInput ? 1 : kEqTypeItems; }
    bool IsInput() const { return loaded_.isInput; }
    int Channel() const { return loaded_.channel; }
    CChannelRecord* Record() const { return loaded_.record; }

    static QString SwitchText(bool bypassed);

private:
    CFilter* Filter(int band) const;
    void Show(int band);
    // Stores a value limited to [lo, hi] through the setter when it differs
    // from what the getter gives.
    bool Store(int band, int value, int lo, int hi, int (CFilter::*get)() const, void (CFilter::*set)(int));

    CAudio_Data* program_ = nullptr;
    const ChannelSelection* selection_ = nullptr;
    LoadedRecord loaded_;
    std::array<EqBandShown, kBandsPerChannel> shown_{};
};

}  // namespace brevik
