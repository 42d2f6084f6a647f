#include "brevik/ui/core/LevelPageLogic.h"

#include <algorithm>
#include <utility>

#include "platform/ui/ScrollCodes.h"

namespace brevik {

using namespace platform;

void CGainPageLogic::Load(CChannelRecord* record)
{
    record_ = record;
    gain_ = record ? std::clamp(record->GetGain(), 0, kMax) : kZeroDbChannelGain;
    arrowAtEnd_ = false;
}

bool CGainPageLogic::CommitEdit(int gain)
{
    if (!record_)
        return false;
    gain_ = std::clamp(gain, 0, kMax);
    record_->SetGain(gain_);
    return true;
}

ScrollOutcome CGainPageLogic::MoveTo(int pos, bool line)
{
    gain_ = kMax - pos;
    record_->SetGain(gain_);
    return {true, true, line};
}

ScrollOutcome CGainPageLogic::Scroll(int code, int trackPos)
{
    if (!record_)
        return {};
    const int pos = BarPos();
    switch (code) {
    case SB_LINEUP:
    case SB_LINEDOWN: {
        const bool atEnd = code == SB_LINEUP ? pos <= 0 : pos >= kMax;
        if (atEnd) {
            arrowAtEnd_ = true;
            return {};
        }
        if (linesPaced_)
            return {};
        linesPaced_ = true;
        return MoveTo(code == SB_LINEUP ? pos - 1 : pos + 1, true);
    }
    case SB_THUMBTRACK:
        // A jump from the very top straight to the bottom end is a slip.
        if (trackPos == kMax && gain_ == kMax)
            return {};
        return MoveTo(std::clamp(trackPos, 0, kMax), false);
    case SB_ENDSCROLL:
        if (std::exchange(arrowAtEnd_, false))
            return {};
        [[fallthrough]];
    default:
        // The trough, the release of the thumb, the ends of the keys and
        // the end of a gesture store the gain again, unchanged, so the
        // level block goes out once more.
        record_->SetGain(record_->GetGain());
        return {true, false, false};
    }
}

void CDelayPageLogic::Load(CChannelRecord* record)
{
    record_ = record;
    delay_ = record ? std::clamp(record->GetDelay(), 0, kMax) : 0;
}

bool CDelayPageLogic::CommitEdit(int delay)
{
    if (!record_)
        return false;
    delay_ = std::clamp(delay, 0, kMax);
    record_->SetDelay(delay_);
    return true;
}

ScrollOutcome CDelayPageLogic::Scroll(int code, int trackPos)
{
    if (!record_)
        return {};
    int pos = delay_;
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
        if ((trackPos == kMax && delay_ == 0) || trackPos == delay_)
            return {};
        pos = std::clamp(trackPos, 0, kMax);
        break;
    default:
        return {};
    }
    delay_ = pos;
    record_->SetDelay(delay_);
    return {true, true, false};
}

}  // namespace brevik
