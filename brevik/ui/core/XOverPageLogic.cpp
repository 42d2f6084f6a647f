#include "brevik/ui/core/XOverPageLogic.h"

#include <algorithm>

#include "brevik/ui/core/PageRecords.h"

namespace brevik {

namespace {

bool IsXOverFilter(int filter)
{
    return filter == kXOverHighPass || filter == kXOverLowPass;
}

int ItemOrNone(int value, int items)
{
    return value >= 0 && value < items ? value : -1;
}

}  // namespace

void CXOverPageLogic::Refresh()
{
    record_ = SelectedRecord(data_, selection_);
    isInput_ = selection_ && selection_->IsInput;
    channel_ = record_ ? selection_->Channel : -1;
    Show(kXOverHighPass);
    Show(kXOverLowPass);
}

void CXOverPageLogic::ReloadCrossover(int code)
{
    if (code == CChannelRecord::HighPassIndex())
        ShowFrequency(kXOverHighPass);
    else if (code == CChannelRecord::LowPassIndex())
        ShowFrequency(kXOverLowPass);
}

CFilter* CXOverPageLogic::Filter(int filter) const
{
    if (!record_ || !IsXOverFilter(filter))
        return nullptr;
    return filter == kXOverLowPass ? &record_->GetLowPass() : &record_->GetHighPass();
}

void CXOverPageLogic::ShowFrequency(int filter)
{
    const CFilter* f = Filter(filter);
    ShownOf(filter).Frequency = f ? std::clamp(f->GetFreq(), kMinFrequency, kMaxFrequency) : kMinFrequency;
}

void CXOverPageLogic::Show(int filter)
{
    const CFilter* f = Filter(filter);
    if (!f) {
        ShownOf(filter) = XOverShown{};
        return;
    }
    ShowFrequency(filter);
    ShownOf(filter).Alignment = ItemOrNone(f->GetAlignment(), kMaxAlignment + 1);
    ShownOf(filter).SlopeItem = ItemOrNone(f->GetSlope(), kXOverSlopeItems);
}

bool CXOverPageLogic::OnFrequency(int filter, int hz)
{
    CFilter* f = Filter(filter);
    if (!f)
        return false;
    hz = std::clamp(hz, kMinFrequency, kMaxFrequency);
    const bool fits = filter == kXOverHighPass ? hz <= record_->GetLowPass().GetFrequency()
                                               : hz >= record_->GetHighPass().GetFrequency();
    if (fits)
        f->SetFrequency(hz);
    ShowFrequency(filter);
    return fits;
}

bool CXOverPageLogic::OnSlope(int filter, int item)
{
    CFilter* f = Filter(filter);
    if (!f || item < 0 || item >= kXOverSlopeItems)
        return false;
    f->SetSlope(item);
    Show(filter);
    return true;
}

bool CXOverPageLogic::OnAlignment(int filter, int alignment)
{
    CFilter* f = Filter(filter);
    if (!f || alignment < 0 || alignment > kMaxAlignment || alignment == f->GetAlignment())
        return false;
    f->SetAlignment(alignment);
    Show(filter);
    return true;
}

}  // namespace brevik
