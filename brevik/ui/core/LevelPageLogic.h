#pragma once
// The gain and delay pages without their widgets. Each loads the record of
// the channel shown at its refresh and writes every change to that record
// (through its setter, which raises the level block's pending flag), never
// to one looked up again when the change arrives. A record value outside the
// controls' range is shown at the nearest end; the record keeps its own
// value until the user changes it.
//
// Gain: index 0..520 (400 = 0 dB) on a vertical bar whose top is +12.0 dB,
// so the bar's position is 520 - gain. Delay: index 0..3799 on a horizontal
// bar whose position is the index.
#include "brevik/model/ChannelRecord.h"

namespace brevik {

class CChannelRecord;

// What a scroll report did.
struct ScrollOutcome {
    bool stored = false;       // the record's setter ran
    bool moved = false;        // the shown value changed: bar and edits follow
    bool paceLines = false;    // a line step was taken: wait before the next
};

class CGainPageLogic {
public:
    static constexpr int kMax = kMaxChannelGainIndex;
    // The wait between two line steps of the bar, which paces its repeat.
    static constexpr int kLinePaceMs = 200;

    // Refresh: the record of the channel shown (null: nothing is edited).
    void Load(CChannelRecord* record);
    CChannelRecord* Record() const { return record_; }

    // The gain shown in the edit, 0..520, and the bar's position.
    int Gain() const { return gain_; }
    int BarPos() const { return kMax - gain_; }

    // The gain edit committed `gain`.
    bool CommitEdit(int gain);
    // A report of the bar (platform/ui/ScrollCodes.h); `trackPos` is the
    // dragged position of the thumb codes.
    ScrollOutcome Scroll(int code, int trackPos);
    // While set, line steps are let pass unheeded; the page clears it when
    // the pace has run out.
    bool LinesPaced() const { return linesPaced_; }
    void EndLinePace() { linesPaced_ = false; }

private:
    ScrollOutcome MoveTo(int pos, bool line);

    CChannelRecord* record_ = nullptr;
    int gain_ = kZeroDbChannelGain;
    bool linesPaced_ = false;
    // An arrow was pressed at its end of the bar: the gesture does nothing,
    // not even at its end.
    bool arrowAtEnd_ = false;
};

class CDelayPageLogic {
public:
    static constexpr int kMax = kMaxDelayIndex;

    void Load(CChannelRecord* record);
    CChannelRecord* Record() const { return record_; }

    // The delay all three edits show and the bar's position, 0..3799.
    int Delay() const { return delay_; }

    // One of the three edits committed `delay`.
    bool CommitEdit(int delay);
    ScrollOutcome Scroll(int code, int trackPos);

private:
    CChannelRecord* record_ = nullptr;
    int delay_ = 0;
};

}  // namespace brevik
