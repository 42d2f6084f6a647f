#pragma once
// The crossover page without widgets: the high-pass and the low-pass of one
// channel (frequency, alignment, slope). A refresh loads the selected
// channel's record and keeps it; every edit goes into that record's filter
// through its setter, which raises the filter's pending flag, and says
// whether the response graph must be redrawn. The high-pass never goes
// above the low-pass: a frequency that would cross is refused and the
// filter's own frequency is shown again.
#include "brevik/model/Audio_Data.h"
#include "brevik/ui/core/ChannelSelection.h"
#include "brevik/ui/core/PageRecords.h"

namespace brevik {

enum XOverFilter { kXOverHighPass = 0, kXOverLowPass = 1 };
inline constexpr int kXOverSlopeItems = kMaxCrossoverSlope + 1;

struct XOverShown {
    int Frequency = kMinFrequency;  // Hz, 20..20000
    int Alignment = -1;             // the checked alignment button, -1 none
    int SlopeItem = -1;             // selected item of the slope list, -1 none

    bool operator==(const XOverShown&) const = default;
};

class CXOverPageLogic {
public:
    void SetProgram(CAudio_Data* program) { program_ = program; }
    void SetSelection(const ChannelSelection* selection) { selection_ = selection; }

    // Loads both filters of the selected channel and keeps its record.
    void Refresh();
    // After a drag on the graph: notify code 6 shows the high-pass frequency
    // again, 7 the low-pass frequency; other codes nothing. Alignments and
    // slopes stay as shown. Returns the filter shown again, or -1.
    int ReloadCrossover(int code);

    // true when the filter took the frequency; refused, the shown frequency
    // is the filter's own again.
    bool OnFrequency(int filter, int hz);
    // Stores the slope even when it is the same (it is sent again).
    bool OnSlope(int filter, int item);
    // Sets the alignment when it differs from the filter's.
    bool OnAlignment(int filter, int alignment);

    const XOverShown& Shown(int filter) const { return filter == kXOverLowPass ? low_ : high_; }
    CChannelRecord* Record() const { return loaded_.record; }
    bool IsInput() const { return loaded_.isInput; }
    int Channel() const { return loaded_.channel; }

private:
    CFilter* Filter(int filter) const;
    XOverShown& ShownOf(int filter) { return filter == kXOverLowPass ? low_ : high_; }
    void ShowFrequency(int filter);
    void Show(int filter);

    CAudio_Data* program_ = nullptr;
    const ChannelSelection* selection_ = nullptr;
    LoadedRecord loaded_;
    XOverShown high_;
    XOverShown low_;
};

}  // namespace brevik
