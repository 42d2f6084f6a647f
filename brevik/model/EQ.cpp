/*
 * Builds a channel's filter list and combines its filters. Init appends the bands and the two
 * crossovers, SetCurveRect sizes every filter, and UpdateCurve sums their dB responses at each
 * grid point. Copy, read-back and file steps walk the list element by element.
 */
#include "brevik/model/EQ.h"

#include <algorithm>

namespace brevik {

void CEQ::Init(bool /*inputChannel*/, int n)
{
    // With n = 8 this makes bands 0..5, so the high-pass and low-pass land at elements 6 and 7,
    // where HighPassIndex and LowPassIndex look.
    for (int i = 0; i < n - 2; ++i) {
        CFilter band;
        band.SetBandId(i);
        filters_.push_back(band);
    }
    CFilter highPass;
    highPass.SetType(kFilterHighPass);
    highPass.SetEqBand(false);
    // Each crossover starts at its own end of the range, which CalcResponse treats as off.
    highPass.SetFrequency(kMinFrequency);
    highPass.SetBandId(kCrossoverBandId);
    filters_.push_back(highPass);

    CFilter lowPass;
    lowPass.SetType(kFilterLowPass);
    lowPass.SetEqBand(false);
    lowPass.SetFrequency(kMaxFrequency);
    lowPass.SetBandId(kCrossoverBandId);
    filters_.push_back(lowPass);
}

void CEQ::SetCurveRect(const Rect& plot)
{
    plotHeight_ = plot.Height();
    plotWidth_ = plot.Width();
    for (int i = 0; i < kGridPoints; ++i)
        curve_[i] = {FreqToX(FrequencyGrid[i], plotWidth_) + kPlotLeft, plotHeight_ / 2};
    for (CFilter& f : filters_)
        f.SetCurveRect(plot);
}

void CEQ::UpdateCurve()
{
    for (int i = 0; i < kGridPoints; ++i) {
        double sum = 0.0;
        for (const CFilter& f : filters_)
            sum += f.GetResponse()[i];
        // Responses are in dB, so adding them combines the filters. For example, height 300 and a
        // sum of 0 dB give 300 / 60 × 20 + 0.5 = 100, plus kPlotTop gives 110.
        curve_[i].y = DbToY(sum, plotHeight_) + kPlotTop;
    }
}

void CEQ::CopyFrom(const CEQ& other)
{
    // The shorter list sets the count, so lists of different lengths touch only their common
    // elements.
    const std::size_t n = std::min(filters_.size(), other.filters_.size());
    for (std::size_t i = 0; i < n; ++i)
        filters_[i].CopyFrom(other.filters_[i]);
}

void CEQ::TakeDeviceValues(const CEQ& device)
{
    const std::size_t n = std::min(filters_.size(), device.filters_.size());
    for (std::size_t i = 0; i < n; ++i)
        filters_[i].TakeDeviceValues(device.filters_[i]);
}

void CEQ::Serialize(platform::CArchive& ar)
{
    // No count is written, so loading needs a list already built with the stored length.
    for (CFilter& f : filters_)
        f.Serialize(ar);
}

}  // namespace brevik
