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
#include <deque>

#include "brevik/model/ChannelRecord.h"
#include "brevik/ui/core/NumEditText.h"

namespace brevik {

// What a scroll report did.
struct ScrollOutcome {
    bool stored = false;       // the record's setter ran
    bool moved = false;        // the shown value changed: bar and edits follow
    bool paceLines = false;    // a line step was taken: wait before the next
};

// One value of the level block, as a page holds it: the record of the last
// refresh and the value shown, 0..max.
class CLevelValueLogic {
public:
    using Getter = int (CChannelRecord::*)() const;
    using Setter = void (CChannelRecord::*)(int);

    // `none` is shown without a record.
    CLevelValueLogic(Getter get, Setter set, int max, int none)
        : value_(none), get_(get), set_(set), max_(max), none_(none)
    {
    }

    // Refresh: the record of the channel shown (null: nothing is edited).
    void Load(CChannelRecord* record);
    CChannelRecord* Record() const { return record_; }
    // An edit committed `value`: shown and stored; false without a record.
    bool CommitEdit(int value);

protected:
    // Shows and stores `value`.
    void Store(int value);
    // Stores the record's own value again, unchanged, which raises the
    // pending flag once more.
    void StoreAgain();

    CChannelRecord* record_ = nullptr;
    int value_ = 0;

private:
    Getter get_;
    Setter set_;
    int max_;
    int none_;
};

// The gain edit: index 0..520 in 0.1 dB steps, 400 is 0.0 dB (the scale
// of ChannelGainDb).
inline NumEditFormat GainEditFormat()
{
    return {.kind = NUMEDIT_GAIN_DB, .maximum = kMaxChannelGainIndex, .step = 0.1, .offset = -ChannelGainDb(0)};
}

class CGainPageLogic : public CLevelValueLogic {
public:
    static constexpr int kMax = kMaxChannelGainIndex;
    // The wait between two line steps of the bar, which paces its repeat.
    static constexpr int kLinePaceMs = 200;

    CGainPageLogic();
    void Load(CChannelRecord* record);

    // The gain shown in the edit, 0..520, and the bar's position.
    int Gain() const { return value_; }
    int BarPos() const { return kMax - value_; }

    // A report of the bar (platform/ui/ScrollCodes.h); `trackPos` is the
    // dragged position of the thumb codes.
    ScrollOutcome Scroll(int code, int trackPos);
    // While set, a line step waits for the pace. Every click of an arrow
    // counts: the steps clicked meanwhile wait in order and are taken one
    // per pace. The bar's own repeat, which fires faster, keeps at most one
    // step of its gesture waiting, so holding an arrow moves one step per
    // pace.
    bool LinesPaced() const { return linesPaced_; }
    bool LineHeld() const { return !heldLines_.empty(); }
    int HeldLines() const { return static_cast<int>(heldLines_.size()); }
    // The page's pace timer ran out: the first waiting step is taken now,
    // and paces the next one.
    ScrollOutcome EndLinePace();

private:
    ScrollOutcome MoveTo(int pos, bool line);
    // One line step of the bar now, which paces the next.
    ScrollOutcome Step(int code);

    // A waiting line step: its code and the gesture that made it.
    struct HeldLine {
        int code;
        unsigned gesture;
    };

    bool linesPaced_ = false;
    std::deque<HeldLine> heldLines_;
    // Counts gestures (a press of an arrow or key up to its release); the
    // line steps of one gesture after its first are its repeats.
    unsigned gesture_ = 0;
    bool gestureStepped_ = false;
    // An arrow was pressed at its end of the bar: the gesture does nothing,
    // not even at its end.
    bool arrowAtEnd_ = false;
};

class CDelayPageLogic : public CLevelValueLogic {
public:
    static constexpr int kMax = kMaxDelayIndex;

    CDelayPageLogic();

    // The delay all three edits show and the bar's position, 0..3799.
    int Delay() const { return value_; }

    ScrollOutcome Scroll(int code, int trackPos);
};

}  // namespace brevik
