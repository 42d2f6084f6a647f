#include "brevik/ui/core/LevelPageLogic.h"

#include <algorithm>
#include <utility>

#include "platform/ui/ScrollCodes.h"

namespace brevik {

using namespace platform;

void CLevelValueLogic::Load(CChannelRecord* record)
{
    record_ = record;
    value_ = record ? std::clamp((record->*get_)(), 0, max_) : none_;
}

bool CLevelValueLogic::CommitEdit(int value)
{
    if (!record_)
        return false;
    Store(value);
    return true;
}

void CLevelValueLogic::Store(int value)
{
    value_ = std::clamp(value, 0, max_);
    (record_->*set_)(value_);
}

void CLevelValueLogic::StoreAgain()
{
    (record_->*set_)((record_->*get_)());
}

CGainPageLogic::CGainPageLogic()
    : CLevelValueLogic(&CChannelRecord::GetGain, &CChannelRecord::SetGain, kMax, kZeroDbChannelGain)
{
}

void CGainPageLogic::Load(CChannelRecord* record)
{
    CLevelValueLogic::Load(record);
    arrowAtEnd_ = false;
    // Steps waiting for the channel shown before are not taken on this one.
    heldLines_.clear();
}

ScrollOutcome CGainPageLogic::EndLinePace()
{
    linesPaced_ = false;
    while (!heldLines_.empty()) {
        const int code = heldLines_.front().code;
        heldLines_.pop_front();
        const ScrollOutcome outcome = Step(code);
        if (outcome.moved)
            return outcome;
    }
    return {};
}

ScrollOutcome CGainPageLogic::MoveTo(int pos, bool line)
{
    Store(kMax - pos);
    return {true, true, line};
}

ScrollOutcome CGainPageLogic::Step(int code)
{
    const int pos = BarPos();
    // A waiting step that finds the bar at its end is dropped.
    if (code == SB_LINEUP ? pos <= 0 : pos >= kMax)
        return {};
    linesPaced_ = true;
    return MoveTo(code == SB_LINEUP ? pos - 1 : pos + 1, true);
}

ScrollOutcome CGainPageLogic::Scroll(int code, int trackPos)
{
    if (!record_)
        return {};
    const int pos = BarPos();
    switch (code) {
    case SB_LINEUP:
    case SB_LINEDOWN: {
        if (code == SB_LINEUP ? pos <= 0 : pos >= kMax) {
            arrowAtEnd_ = true;
            return {};
        }
        const bool repeat = std::exchange(gestureStepped_, true);
        if (linesPaced_) {
            // A repeat waits only when its gesture has nothing waiting yet.
            if (!repeat || heldLines_.empty() || heldLines_.back().gesture != gesture_)
                heldLines_.push_back({code, gesture_});
            return {};
        }
        return Step(code);
    }
    case SB_THUMBTRACK:
        // A jump from the very top straight to the bottom end is a slip.
        if (trackPos == kMax && value_ == kMax)
            return {};
        return MoveTo(std::clamp(trackPos, 0, kMax), false);
    case SB_ENDSCROLL:
        ++gesture_;
        gestureStepped_ = false;
        if (std::exchange(arrowAtEnd_, false))
            return {};
        [[fallthrough]];
    default:
        // The trough, the release of the thumb, the ends of the keys and
        // the end of a gesture store the gain again, unchanged, so the
        // level block goes out once more.
        StoreAgain();
        return {true, false, false};
    }
}

CDelayPageLogic::CDelayPageLogic()
    : CLevelValueLogic(&CChannelRecord::GetDelay, &CChannelRecord::SetDelay, kMax, 0)
{
}

ScrollOutcome CDelayPageLogic::Scroll(int code, int trackPos)
{
    if (!record_)
        return {};
    int pos = value_;
    switch (code) {
    case SB_LINELEFT:
        if (pos <= 0)
            return {};
        --pos;
        break;
    case SB_LINERIGHT:
        if (pos >= kMax)
            return {};
        ++pos;
        break;
    case SB_THUMBTRACK:
        // A jump from nothing straight to the right end is a slip; the
        // position it has already stores nothing.
        if ((trackPos == kMax && value_ == 0) || trackPos == value_)
            return {};
        pos = std::clamp(trackPos, 0, kMax);
        break;
    default:
        return {};
    }
    Store(pos);
    return {true, true, false};
}

}  // namespace brevik
