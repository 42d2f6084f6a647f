/*
 * Holds the EQ page's state without widgets. Refresh loads the selected channel's record and fills
 * one EqBandShown per band. Each edit finds the band's CFilter and rejects a missing filter or an
 * unchanged value with false. Otherwise it writes the value, shows that band again and returns
 * true, so the caller knows to redraw. Bands past the record's own band count show default values.
 */
#include "brevik/ui/core/EqPageLogic.h"

#include <algorithm>


namespace brevik {

namespace {

bool IsBand(int band)
{
    return band >= 0 && band < kBandsPerChannel;
}

}  // namespace

QString CEqPageLogic::SwitchText(bool bypassed)
{
    return bypassed ? QStringLiteral("ByPass") : QStringLiteral("On");
}

void CEqPageLogic::Refresh()
{
    loaded_.Load(program_, selection_);
    for (int band = 0; band < kBandsPerChannel; ++band)
        Show(band);
}

bool CEqPageLogic::ReloadBand(int band)
{
    if (!IsBand(band))
        return false;
    Show(band);
    return true;
}

CFilter* CEqPageLogic::Filter(int band) const
{
    CChannelRecord* record = loaded_.record;
    // A band must lie within both the page's kBandsPerChannel and the record's GetBandCount, so a
    // record with fewer bands leaves the rest empty.
    if (!record || !IsBand(band) || band >= record->GetBandCount())
        return nullptr;
    return &record->GetFilter(band);
}

void CEqPageLogic::Show(int band)
{
    EqBandShown& shown = shown_[static_cast<std::size_t>(band)];
    const CFilter* filter = Filter(band);
    if (!filter) {
        // A band with no filter shows default-constructed values.
        shown = EqBandShown{};
        return;
    }
    const int type = filter->GetType();
    shown.TypeItem = ItemOrNone(type, TypeItemCount());
    shown.SlopeItem = ItemOrNone(filter->GetSlope(), kEqSlopeItems);
    shown.Shelf = type != kFilterPeaking;
    shown.Frequency = std::clamp(filter->GetFreq(), kMinFrequency, kMaxFrequency);
    shown.Bandwidth = std::clamp(filter->GetBandwidthIndex(), 0, kMaxBandwidthIndex);
    shown.Bypassed = filter->IsFlat();
    // A bypassed band shows the flat gain index whatever index it stores, and its stored index is
    // left untouched.
    shown.Gain = shown.Bypassed ? kFlatGainIndex : std::clamp(filter->GetGainIndex(), 0, kMaxEqGainIndex);
}

bool CEqPageLogic::OnType(int band, int item)
{
    CFilter* filter = Filter(band);
    // Choosing the type the filter already has counts as no change and returns false.
    if (!filter || item < 0 || item >= TypeItemCount() || item == filter->GetType())
        return false;
    filter->SetType(item);
    Show(band);
    return true;
}

bool CEqPageLogic::OnSlope(int band, int item)
{
    CFilter* filter = Filter(band);
    if (!filter || item < 0 || item >= kEqSlopeItems || item == filter->GetSlope())
        return false;
    filter->SetSlope(item);
    Show(band);
    return true;
}

bool CEqPageLogic::Store(int band, int value, int lo, int hi, int (CFilter::*get)() const,
                         void (CFilter::*set)(int))
{
    CFilter* filter = Filter(band);
    if (!filter)
        return false;
    // The value is clamped before the comparison: asking for more than kMaxFrequency when the
    // filter is already at the maximum returns false.
    value = std::clamp(value, lo, hi);
    if (value == (filter->*get)())
        return false;
    (filter->*set)(value);
    Show(band);
    return true;
}

bool CEqPageLogic::OnFrequency(int band, int hz)
{
    return Store(band, hz, kMinFrequency, kMaxFrequency, &CFilter::GetFreq, &CFilter::SetFrequency);
}

bool CEqPageLogic::OnBandwidth(int band, int index)
{
    return Store(band, index, 0, kMaxBandwidthIndex, &CFilter::GetBandwidthIndex, &CFilter::SetBandwidthIndex);
}

bool CEqPageLogic::OnGain(int band, int index)
{
    CFilter* filter = Filter(band);
    if (!filter)
        return false;
    index = std::clamp(index, 0, kMaxEqGainIndex);
    // The comparison is with the gain as heard: on a bypassed band, choosing the flat index is no
    // change, and any other index is written.
    const int heard = filter->IsFlat() ? kFlatGainIndex : filter->GetGainIndex();
    if (index == heard)
        return false;
    filter->SetGainIndex(index);
    Show(band);
    return true;
}

bool CEqPageLogic::OnSwitch(int band)
{
    CFilter* filter = Filter(band);
    // A band whose stored gain is already the flat index cannot be switched, and the call returns
    // false.
    if (!filter || filter->GetGainIndex() == kFlatGainIndex)
        return false;
    filter->SetFlat(!filter->IsFlat());
    Show(band);
    return true;
}

}  // namespace brevik
