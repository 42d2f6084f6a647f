/*
 * Keeps one filter's settings, its dB response on the grid, its handle rectangles and its pending
 * and user-mark state in step. Each setter stores a value, recomputes the handles and the
 * response, raises pending and marks its field. The scheduler calls StepSentFrequency before each
 * frame, which walks a crossover's sent frequency toward its target. The read-back calls
 * TakeDeviceValues, which keeps marked fields. Serialize loads a record and limits it, and the
 * drag methods turn graph points into settings through the plot scales.
 */
#include "brevik/model/Filter.h"

#include <algorithm>
#include <cmath>

#include "platform/DeviceMerge.h"

namespace brevik {

namespace {

int ClampInt(int v, int lo, int hi)
{
    return std::min(std::max(v, lo), hi);
}

// A real read from a file: NaN takes the default, anything else (infinities
// included) is limited to the range.
double LimitReal(double v, double lo, double hi, double fallback)
{
    if (std::isnan(v))
        return fallback;
    return std::min(std::max(v, lo), hi);
}

}  // namespace

CFilter::CFilter() = default;

void CFilter::SetType(int type)
{
    type_ = type;
    // The sent frequency starts at 20000 Hz, the low-pass's off position, so a later lower
    // frequency is reached by halving. For example, 1000 Hz gives sent frequencies of 10000, 5000
    // and so on.
    if (type == kFilterLowPass)
        sentFrequency_ = kMaxFrequency;
    CalcResponse();
    pending_ = 1;
    Mark(kMarkType);
}

void CFilter::SetFrequency(int hz)
{
    frequency_ = hz;
    UpdateHandles();
    CalcResponse();
    pending_ = 1;
    Mark(kMarkFrequency);
}

int CFilter::GetGainIndex() const
{
    // Rounds half up: a gain of -3.0 dB gives 27 × 10 + 0.5 = 270.5, which truncates to 270.
    return static_cast<int>((gain_ + 30.0) * 100 / 10 + 0.5);
}

void CFilter::SetGainIndex(int index)
{
    gain_ = index * 0.1 - 30.0;
    // Index 300 gives exactly 0.0 dB, which makes the band flat; a flat band's response and handle
    // sit at 0 dB.
    flat_ = gain_ == 0.0 ? 1 : 0;
    UpdateHandles();
    CalcResponse();
    pending_ = 1;
    Mark(kMarkGain | kMarkFlat);
}

int CFilter::GetBandwidthIndex() const
{
    // The bandwidth in hundredths of an octave, rounded, minus 5. For example, 1.00 octave gives
    // 100 − 5 = 95, and SetBandwidthIndex(95) gives back 0.95 + 0.05 = 1.00.
    return static_cast<int>(bandwidth_ * 100 + 0.5) - 5;
}

void CFilter::SetBandwidthIndex(int index)
{
    bandwidth_ = index * 0.01 + 0.05;
    // Only bands have width handles; a crossover's handle does not depend on bandwidth.
    if (eqBand_)
        UpdateWidthHandles();
    CalcResponse();
    pending_ = 1;
    Mark(kMarkBandwidth);
}

void CFilter::SetFlat(bool flat)
{
    flat_ = flat ? 1 : 0;
    UpdateHandles();
    CalcResponse();
    pending_ = 1;
    Mark(kMarkFlat);
}

void CFilter::SetAlignment(int alignment)
{
    alignment_ = alignment;
    CalcResponse();
    pending_ = 1;
    Mark(kMarkAlignment);
}

void CFilter::SetSlope(int slope)
{
    slope_ = slope;
    CalcResponse();
    pending_ = 1;
    Mark(kMarkSlope);
}

void CFilter::StepSentFrequency(int value)
{
    // Bands send their frequency as it stands, and a crossover whose sent frequency has caught up
    // has nothing to step. Either way the caller's value becomes the pending flag.
    if (eqBand_ || frequency_ == sentFrequency_) {
        pending_ = value;
        return;
    }
    if (sentFrequency_ <= 0) {
        // Never produced by the program; a ramp cannot start from nothing.
        sentFrequency_ = frequency_;
    } else if (frequency_ / sentFrequency_ >= 2) {
        sentFrequency_ *= 2;
    } else if (static_cast<double>(frequency_) / sentFrequency_ > 0.5) {
        sentFrequency_ = frequency_;
    } else {
        sentFrequency_ /= 2;
    }
    // Stays pending so another frame carries the next step.
    pending_ = 1;
}

void CFilter::SetCurveRect(const Rect& plot)
{
    plotHeight_ = plot.Height();
    plotWidth_ = plot.Width();
    UpdateHandles();
    CalcResponse();
}

void CFilter::CalcResponse()
{
    switch (type_) {
    case kFilterPeaking:
    case kFilterLowShelf:
    case kFilterHighShelf:
        // A flat band contributes 0 dB at every point, whatever its stored gain.
        if (flat_)
            response_.fill(0.0);
        else
            platform::BandResponse(type_, slope_, frequency_, gain_, bandwidth_, response_);
        break;
    case kFilterHighPass:
        if (frequency_ == kMinFrequency)
            response_.fill(0.0);  // the high-pass is off
        else
            platform::HighPassResponse(frequency_, alignment_, slope_, response_);
        break;
    case kFilterLowPass:
        if (frequency_ == kMaxFrequency)
            response_.fill(0.0);  // the low-pass is off
        else
            platform::LowPassResponse(frequency_, alignment_, slope_, response_);
        break;
    default:
        break;  // unknown kinds keep their response
    }
}

void CFilter::CopyFrom(const CFilter& other)
{
    type_ = other.type_;
    frequency_ = other.frequency_;
    gain_ = other.gain_;
    flat_ = other.flat_;
    bandwidth_ = other.bandwidth_;
    alignment_ = other.alignment_;
    slope_ = other.slope_;
    // Taking the source's frequency rather than its sent one leaves a copied crossover with no
    // step to send.
    sentFrequency_ = other.frequency_;
    UpdateHandles();
    CalcResponse();
}

bool CFilter::SameSettings(const CFilter& other) const
{
    // Reals compare exactly, so any difference in a gain or bandwidth counts.
    return type_ == other.type_ && frequency_ == other.frequency_ && gain_ == other.gain_ &&
           flat_ == other.flat_ && bandwidth_ == other.bandwidth_ && alignment_ == other.alignment_ &&
           slope_ == other.slope_;
}

void CFilter::SetAllUserMarks(bool marked)
{
    userMarks_ = marked ? unsigned{kMarkAll} : 0u;
}

void CFilter::TakeDeviceValues(const CFilter& device)
{
    // Each field is passed its mark; per TakeDeviceValues' rule, a marked field keeps its own
    // value.
    platform::TakeDeviceField(type_, device.type_, IsMarked(kMarkType));
    platform::TakeDeviceField(frequency_, device.frequency_, IsMarked(kMarkFrequency));
    platform::TakeDeviceField(gain_, device.gain_, IsMarked(kMarkGain));
    platform::TakeDeviceField(flat_, device.flat_, IsMarked(kMarkFlat));
    platform::TakeDeviceField(bandwidth_, device.bandwidth_, IsMarked(kMarkBandwidth));
    platform::TakeDeviceField(alignment_, device.alignment_, IsMarked(kMarkAlignment));
    platform::TakeDeviceField(slope_, device.slope_, IsMarked(kMarkSlope));
    if (!eqBand_) {
        // A crossover filter steps its sent frequency from the device's.
        sentFrequency_ = device.frequency_;
        // Pending drops only when every setting matches the device. Otherwise the ramp starts from
        // the device's frequency: a high-pass the user put at 400 Hz while the device holds 100 Hz
        // steps to 200 Hz, then 400 Hz.
        if (SameSettings(device))
            pending_ = 0;
    } else if (!pending_) {
        // A band sends its frequency as it is; with nothing to send it holds
        // the device's, as a copy would.
        sentFrequency_ = device.frequency_;
    }
    UpdateHandles();
    CalcResponse();
}

void CFilter::Serialize(platform::CArchive& ar)
{
    // Kind and band id are kept before reading so that LimitLoadedValues can put them back.
    const int keptType = type_;
    const int keptBandId = bandId_;
    ar.Io(type_);
    ar.Io(frequency_);
    ar.Io(sentFrequency_);
    ar.Io(gain_);
    ar.Io(flat_);
    ar.Io(bandwidth_);
    ar.Io(alignment_);
    ar.Io(slope_);
    ar.Io(bandId_);
    if (ar.IsLoading()) {
        LimitLoadedValues(keptType, keptBandId);
        UpdateHandles();
        CalcResponse();
    }
}

// A file is outside input: before anything uses what was read, each value is
// limited to what the device's replies can carry. A filter's place in its
// list decides its kind and band id, so those stay as they were; frequencies
// (the sending step divides by the sent one, the scales take logarithms) are
// 20..20000 Hz; NaN reals take their defaults.
void CFilter::LimitLoadedValues(int keptType, int keptBandId)
{
    bandId_ = keptBandId;
    if (eqBand_) {
        // A band may take any of the three band kinds, with the shelf's slope range.
        type_ = ClampInt(type_, kFilterPeaking, kMaxBandType);
        slope_ = ClampInt(slope_, 0, kMaxShelfSlope);
    } else {
        type_ = keptType;
        slope_ = ClampInt(slope_, 0, kMaxCrossoverSlope);
    }
    alignment_ = ClampInt(alignment_, 0, kMaxAlignment);
    frequency_ = ClampInt(frequency_, kMinFrequency, kMaxFrequency);
    sentFrequency_ = ClampInt(sentFrequency_, kMinFrequency, kMaxFrequency);
    gain_ = LimitReal(gain_, kMinGainDb, kMaxGainDb, 0.0);
    bandwidth_ = LimitReal(bandwidth_, kMinBandwidth, kMaxBandwidth, kMinBandwidth);
    // Any nonzero flat value reads as 1.
    flat_ = flat_ != 0 ? 1 : 0;
}

void CFilter::UpdateHandles()
{
    if (eqBand_)
        UpdateBandHandle();
    else
        UpdateCrossoverMarker();
}

void CFilter::UpdateBandHandle()
{
    // The 16-pixel handle is centred on the frequency and the gain. For example, width 600 and
    // 1000 Hz give x = log10(50) × 200 = 339, so left is 331.
    int left = FreqToX(frequency_, plotWidth_) - 8;
    int top = DbToY(flat_ ? 0.0 : gain_, plotHeight_) - 8;
    left = std::max(left, -8);
    // The second max wins, so the top never goes above the plot's top edge, while the left may
    // overhang by 8 pixels.
    top = std::max(top, -8);
    top = std::max(top, 0);
    int right = left + 16;
    int bottom = top + 16;
    // A handle past the right or bottom edge slides back to overhang by at most 8 pixels and keeps
    // its 16-pixel size.
    if (right > plotWidth_ + 8) {
        right = plotWidth_ + 8;
        left = right - 16;
    }
    if (bottom > plotHeight_ + 8) {
        bottom = plotHeight_ + 8;
        top = bottom - 16;
    }
    bandHandle_ = {left, top, right, bottom};
    bandHandle_.Offset(kPlotLeft, kPlotTop);
    UpdateWidthHandles();
}

void CFilter::UpdateWidthHandles()
{
    // y grows downward: the handles sit on the marker's side toward 0 dB.
    const Point c = bandHandle_.Center();
    const int y = gain_ >= 0.0 ? c.y + 10 : c.y - 10;
    // The width handles sit at frequency × 2^bandwidth and frequency / 2^bandwidth: 1000 Hz with 1
    // octave puts them at 2000 Hz and 500 Hz.
    const double span = std::pow(2.0, bandwidth_);
    const int xr = FreqToX(frequency_ * span, plotWidth_) + kPlotLeft;
    rightHandle_ = {xr - 4, y - 4, xr + 4, y + 4};
    const int xl = FreqToX(frequency_ / span, plotWidth_) + kPlotLeft;
    leftHandle_ = {xl - 4, y - 4, xl + 4, y + 4};
}

void CFilter::UpdateCrossoverMarker()
{
    int left = FreqToX(frequency_, plotWidth_) - 8;
    // Markers hang at fixed levels. With height 300, the high-pass marker's top is at 75 (+5 dB)
    // and the low-pass marker's top is at 105 (-1 dB).
    const int top = DbToY(type_ == kFilterHighPass ? 5.0 : -1.0, plotHeight_);
    left = std::max(left, -8);
    int right = left + 16;
    if (right > plotWidth_ + 8) {
        right = plotWidth_ + 8;
        left = right - 16;
    }
    bandHandle_ = {left, top, right, top + 16};
    bandHandle_.Offset(kPlotLeft, kPlotTop);
}

void CFilter::BeginBandDrag(Point p)
{
    const Point c = bandHandle_.Center();
    // Keeps where inside the handle the pointer grabbed, so the handle does not jump to centre on
    // the pointer.
    grabOffset_ = {p.x - c.x, p.y - c.y};
}

bool CFilter::DragBandTo(Point p)
{
    int x = p.x - grabOffset_.x - kPlotLeft;
    int y = p.y - grabOffset_.y - kPlotTop;
    if (x <= 0)
        x = 0;
    if (x >= plotWidth_)
        x = plotWidth_;
    // With height 300 the centre stays within y 27..250. YToDb turns these into 15.1 and -30.5 dB,
    // which the gain limits below bring to 15 and -30.
    if (y <= plotHeight_ / 11)
        y = plotHeight_ / 11;
    if (y >= plotHeight_ * 5 / 6)
        y = plotHeight_ * 5 / 6;

    const int oldFrequency = frequency_;
    const int oldGainIndex = GetGainIndex();
    const int oldFlat = flat_;

    const int f = XToFreq(x, plotWidth_);
    gain_ = YToDb(y, plotHeight_);
    if (gain_ > kMaxGainDb)
        gain_ = kMaxGainDb;
    else if (gain_ < kMinGainDb)
        gain_ = kMinGainDb;
    flat_ = gain_ == 0.0 ? 1 : 0;

    // A bypassed band dragged back to its stored gain switches on: that too
    // must reach the device.
    const bool changed = f != oldFrequency || GetGainIndex() != oldGainIndex || flat_ != oldFlat;
    if (changed) {
        // SetFrequency raises pending and marks the frequency; gain and flat were written
        // directly, so they are marked here.
        SetFrequency(f);
        Mark(kMarkGain | kMarkFlat);
    }

    gain_ = GetGainIndex() * 0.1 - 30.0;  // keep the gain on the 0.1 dB grid
    UpdateHandles();
    CalcResponse();
    return changed;
}

bool CFilter::DragWidthTo(int x)
{
    if (leftDragged_)
        bandwidth_ = std::log10(frequency_ / static_cast<double>(XToFreq(x - kPlotLeft, plotWidth_))) / std::log10(2.0);
    else if (rightDragged_)
        bandwidth_ = std::log10(XToFreq(x - kPlotLeft, plotWidth_) / static_cast<double>(frequency_)) / std::log10(2.0);
    else
        return true;
    // Limited to 0.05..3 octaves, then rounded to the index grid by SetBandwidthIndex, which also
    // pends and marks the bandwidth.
    if (bandwidth_ > kMaxBandwidth)
        bandwidth_ = kMaxBandwidth;
    if (bandwidth_ < kMinBandwidth)
        bandwidth_ = kMinBandwidth;
    SetBandwidthIndex(GetBandwidthIndex());
    return true;
}

bool CFilter::DragCrossoverTo(Point p, int boundHz)
{
    int x = p.x - grabOffset_.x - kPlotLeft;
    if (x <= 0) {
        x = 0;
        // At the left edge a high-pass switches off at 20 Hz, whatever the bound.
        if (type_ == kFilterHighPass) {
            SetFrequency(kMinFrequency);  // dragged off the left end: the high-pass is off
            return true;
        }
    }
    if (x >= plotWidth_)
        x = plotWidth_;
    const int f = XToFreq(x, plotWidth_);
    // An unchanged frequency sets nothing and sends nothing.
    if (f == frequency_)
        return false;
    if (type_ == kFilterHighPass) {
        // The high-pass stops at boundHz from below, and the low-pass stops at it from above.
        SetFrequency(f > boundHz ? boundHz : f);
        return true;
    }
    if (type_ == kFilterLowPass) {
        SetFrequency(f < boundHz ? boundHz : f);
        return true;
    }
    return false;
}

}  // namespace brevik
