/*
 * Keeps the crossover page's shown values, high_ and low_, in step with the high-pass and low-pass
 * filters of the record that Refresh loaded. Every edit goes through Filter, which returns null
 * until a record is loaded and for any index other than the two filters, so edits made before
 * Refresh are refused. After each edit, Show or ShowFrequency rebuilds the shown values from the
 * filter itself, not from the value the user entered.
 */
#include "brevik/ui/core/XOverPageLogic.h"

#include <algorithm>


namespace brevik {

namespace {

bool IsXOverFilter(int filter)
{
    return filter == kXOverHighPass || filter == kXOverLowPass;
}

}  // namespace

void CXOverPageLogic::Refresh()
{
    loaded_.Load(program_, selection_);
    Show(kXOverHighPass);
    Show(kXOverLowPass);
}

int CXOverPageLogic::ReloadCrossover(int code)
{
    // Notify codes are compared with the record's own filter indexes. A code equal to
    // HighPassIndex() maps to kXOverHighPass and refreshes only that filter's frequency.
    const int filter = code == CChannelRecord::HighPassIndex()  ? kXOverHighPass
                       : code == CChannelRecord::LowPassIndex() ? kXOverLowPass
                                                                : -1;
    if (filter >= 0)
        ShowFrequency(filter);
    return filter;
}

CFilter* CXOverPageLogic::Filter(int filter) const
{
    CChannelRecord* record = loaded_.record;
    if (!record || !IsXOverFilter(filter))
        return nullptr;
    return filter == kXOverLowPass ? &record->GetLowPass() : &record->GetHighPass();
}

void CXOverPageLogic::ShowFrequency(int filter)
{
    const CFilter* f = Filter(filter);
    // Without a filter, the shown frequency falls back to kMinFrequency. Otherwise the filter's
    // value is clamped, so 25000 shows as 20000.
    ShownOf(filter).Frequency = f ? std::clamp(f->GetFreq(), kMinFrequency, kMaxFrequency) : kMinFrequency;
}

void CXOverPageLogic::Show(int filter)
{
    const CFilter* f = Filter(filter);
    if (!f) {
        // Without a record, this filter's shown values reset to their defaults: no alignment and
        // no slope item.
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
    // The new frequency is checked against the other filter. A high-pass of 500 Hz is refused
    // while the low-pass is at 400 Hz, but equal values pass. A refusal still shows the filter's
    // frequency again, replacing the typed value.
    const bool fits = filter == kXOverHighPass ? hz <= loaded_.record->GetLowPass().GetFrequency()
                                               : hz >= loaded_.record->GetHighPass().GetFrequency();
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
    // An unchanged alignment returns false, so no redraw is asked for.
    if (!f || alignment < 0 || alignment > kMaxAlignment || alignment == f->GetAlignment())
        return false;
    f->SetAlignment(alignment);
    Show(filter);
    return true;
}

}  // namespace brevik
