/*
 * Holds the display's values for a model: twelve channel curves of six bands each, eight output
 * crossovers, the current channel and band, and the view. Loads and setters write a setting, then
 * rebuild what depends on it in a fixed order: band response, then channel total, which for an
 * output also sums its crossover curves. Each rebuild takes a new program-wide change mark for the
 * channel or crossover, and the geometry compares marks to recompute only what moved. Record
 * frequencies are read and written as hertz for Wide models and as grid indexes for Compact ones.
 */
#include "corvane/controls/DrawMapData.h"

#include <algorithm>
#include <atomic>

#include "corvane/model/ChInData.h"
#include "corvane/model/ChOutData.h"
#include "corvane/model/FrameFamily.h"

namespace corvane {

namespace {

// Band gains are held within ±20 dB and bandwidths within 0.05 to 3.0 octaves by every load,
// setter and drag step below.
constexpr int kPoints = platform::kGridPoints;
constexpr double kMaxBandGainDb = 20.0;
constexpr double kMinBandwidth = 0.05;
constexpr double kMaxBandwidth = 3.0;

// Fixed curve colour per channel, indexed by channel number 0..11.
constexpr std::array<CurveColor, kChannelCount> kChannelColors = {{
    {255, 0, 0},
    {0, 255, 0},
    {255, 211, 211},
    {0, 255, 255},
    {255, 255, 255},
    {255, 255, 0},
    {0, 175, 255},
    {255, 249, 154},
    {0, 255, 151},
    {239, 131, 141},
    {148, 0, 123},
    {255, 6, 255},
}};

bool ValidChannel(int channel)
{
    return channel >= 0 && channel < kChannelCount;
}

bool ValidBand(int band)
{
    return band >= 0 && band < kBandCount;
}

bool ValidOutput(int output)
{
    return output >= 0 && output < kOutputCount;
}

// Conversion to an std::array subscript; every caller checks the range before it subscripts.
std::size_t U(int i)
{
    return static_cast<std::size_t>(i);
}

// Clamps before the lookup, so any int, even a stray one, gives a frequency on the grid.
double GridHz(int index)
{
    return platform::FrequencyGrid[U(platform::ClampGridIndex(index))];
}

// A band's gain as its curve draws it: 0 dB while the band is off.
double DrawnGain(const ChannelCurve& curve, std::size_t band)
{
    return curve.bandOn[band] ? curve.gain[band] : 0.0;
}

// The next change mark: one count for every display in the program, so that
// no two states share a mark.
std::uint64_t NextVersion()
{
    // The fetch_add returns the previous count, so adding one makes the first mark 1; no mark is
    // ever 0, which ChannelVersion keeps for out-of-range channels. Relaxed order is enough
    // because only distinct values matter.
    static std::atomic<std::uint64_t> count{0};
    return count.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Slope from the distance of a slope handle to its marker, in grid steps.
int SlopeOfDistance(int distance)
{
    // Ten steps or less, including a negative distance from a handle dragged past its marker, is
    // slope 0. Examples: 15 gives 1, 25 gives 2, 35 or 100 give 3.
    if (distance <= 10)
        return 0;
    const int tens = distance / 10;
    return tens <= 2 ? tens : 3;
}

}  // namespace

CurveColor ChannelColor(int channel)
{
    // Out of range yields a value-initialised colour, all components 0.
    return ValidChannel(channel) ? kChannelColors[U(channel)] : CurveColor{};
}

int GridIndexOfHertz(int hz)
{
    // Linear scan for the first grid point whose frequency is at or above hz; 0 Hz gives index 0,
    // and hertz above every point gives the last index.
    for (int i = 0; i < kPoints; ++i) {
        if (hz <= platform::FrequencyGrid[U(i)])
            return i;
    }
    return platform::kGridLast;
}

int HighPassIndexOfHertz(int hz)
{
    // A Wide record's 20 Hz or less means the high-pass is off, so it lands on the off index
    // rather than its grid point.
    return hz <= 20 ? kHighPassOffIndex : GridIndexOfHertz(hz);
}

int GridHertz(int index)
{
    // Adding 0.5 before truncation rounds half up, which holds because grid frequencies are
    // positive.
    return static_cast<int>(GridHz(index) + 0.5);
}

CDrawMapData::CDrawMapData(const ModelDescriptor& model) : model_(&model)
{
    // -1 means no band has a loaded hertz until a Wide load; every channel and crossover then gets
    // a nonzero mark at once.
    for (ChannelCurve& c : curves_)
        c.loadedHzIndex.fill(-1);
    for (int c = 0; c < kChannelCount; ++c)
        Touch(c);
    for (int o = 0; o < kOutputCount; ++o)
        TouchCrossover(o);
}

void CDrawMapData::Touch(int channel)
{
    channelVersions_[U(channel)] = NextVersion();
}

void CDrawMapData::TouchCrossover(int output)
{
    crossoverVersions_[U(output)] = NextVersion();
}

std::uint64_t CDrawMapData::ChannelVersion(int channel) const
{
    return ValidChannel(channel) ? channelVersions_[U(channel)] : 0;
}

std::uint64_t CDrawMapData::CrossoverVersion(int output) const
{
    return ValidOutput(output) ? crossoverVersions_[U(output)] : 0;
}

void CDrawMapData::SetChannelCount(int inputs, int outputs)
{
    // Inputs are limited to the channels below the first output, outputs to the output count.
    inputCount_ = std::clamp(inputs, 0, kFirstOutputChannel);
    outputCount_ = std::clamp(outputs, 0, kOutputCount);
}

void CDrawMapData::InitCurves()
{
    // Each band curve is computed before RecalcChannel, since the total sums the band curves; the
    // observer is told last, once the curves are consistent.
    for (int c = 0; c < kChannelCount; ++c) {
        ChannelCurve& curve = curves_[U(c)];
        for (int b = 0; b < kBandCount; ++b) {
            const std::size_t i = U(b);
            curve.gridIndex[i] = platform::kGridIndex1k;
            curve.gain[i] = 0.0;
            curve.parkedGain[i] = 0.0;
            curve.bandwidth[i] = kMinBandwidth;
            curve.type[i] = 0;
            curve.shelfSlope[i] = 0;
            curve.bandOn[i] = true;
            curve.loadedHz[i] = 0;
            curve.loadedHzIndex[i] = -1;
            CalcBandCurve(c, b);
        }
        curve.visible = true;
        curve.level = 0.0;
        RecalcChannel(c);
        curve.color = ChannelColor(c);
    }
    curChannel_ = kNoChannel;
    curBand_ = kNoBand;
    if (observer_)
        observer_->OnCurvesInitialised();
}

// ---------------------------------------------------------------------------
// Loading

int CDrawMapData::RecordIndex(int frequency) const
{
    // Wide records carry hertz, turned into a grid index; Compact records already carry an index,
    // only clamped.
    return IsWide() ? GridIndexOfHertz(frequency) : platform::ClampGridIndex(frequency);
}

void CDrawMapData::LoadChannel(int channel, const CChannelData& record)
{
    if (!ValidChannel(channel))
        return;
    ChannelCurve& curve = curves_[U(channel)];
    for (int b = 0; b < kBandCount; ++b) {
        const std::size_t i = U(b);
        const EqBand& band = record.bands[i];
        // The record's gain code is tenths of a dB above 200: 200 gives 0 dB, 350 gives +15, 450
        // gives +25, clamped to +20.
        const double gain =
            std::clamp((band.gain - 200) / 10.0, -kMaxBandGainDb, kMaxBandGainDb);
        curve.gain[i] = gain;
        curve.parkedGain[i] = gain;
        // Bandwidth code n gives 0.05·n + 0.05 octave: 0 gives 0.05, 19 gives 1.0, anything from
        // 59 up gives 3.0.
        curve.bandwidth[i] =
            std::clamp(band.bandwidth * 0.05 + 0.05, kMinBandwidth, kMaxBandwidth);
        const int index = RecordIndex(band.frequency);
        curve.gridIndex[i] = static_cast<std::uint16_t>(index);
        // The loaded hertz and the index it gave are kept so BandFrequencyForRecord can hand back
        // the exact hertz until the band moves.
        curve.loadedHz[i] = IsWide() ? band.frequency : 0;
        curve.loadedHzIndex[i] = IsWide() ? index : -1;
        curve.type[i] = band.type;
        curve.shelfSlope[i] = band.slope;
        CalcBandCurve(channel, b);
    }
    // The level is not part of the total; RecalcChannel below only renews the channel's mark for
    // it.
    curve.level = FrameFamilyOf(*model_).GainDb(record.gain);
    RecalcChannel(channel);
}

void CDrawMapData::LoadInputChannel(int channel, const CChInData& record)
{
    LoadChannel(channel, record);
    SetChannelColor(channel);
}

void CDrawMapData::LoadOutputChannel(int channel, const CChOutData& record)
{
    if (!ValidChannel(channel))
        return;
    // The crossover is filled first because LoadChannel's RecalcChannel adds the output's
    // crossover curves. For an input channel the output number is negative and FillCrossover does
    // nothing.
    FillCrossover(channel - kFirstOutputChannel, record);
    LoadChannel(channel, record);
    viewMode_ = kViewEq;
    SetChannelColor(channel);
}

void CDrawMapData::LoadCrossover(const CChOutData& record)
{
    LoadCrossover(record.GetChannelNumber() - kFirstOutputChannel, record);
}

void CDrawMapData::LoadCrossover(int output, const CChOutData& record)
{
    if (!ValidOutput(output))
        return;
    FillCrossover(output, record);
    // FillCrossover has already computed the two curves; this folds them into the output's total.
    RecalcChannel(kFirstOutputChannel + output);
}

void CDrawMapData::FillCrossover(int output, const CChOutData& record)
{
    if (!ValidOutput(output))
        return;
    CrossoverState& x = crossovers_[U(output)];
    // Wide: hertz become indexes and the hertz are remembered with the index they gave. Compact:
    // the record fields are indexes and no hertz is kept.
    if (IsWide()) {
        x.highPassIndex = HighPassIndexOfHertz(record.highPassFrequency);
        x.lowPassIndex = GridIndexOfHertz(record.lowPassFrequency);
        x.highPassHz = record.highPassFrequency;
        x.highPassHzIndex = x.highPassIndex;
        x.lowPassHz = record.lowPassFrequency;
        x.lowPassHzIndex = x.lowPassIndex;
    } else {
        x.highPassIndex = platform::ClampGridIndex(record.highPassFrequency);
        x.lowPassIndex = platform::ClampGridIndex(record.lowPassFrequency);
        x.highPassHz = x.lowPassHz = 0;
        x.highPassHzIndex = x.lowPassHzIndex = -1;
    }
    x.highPassType = record.highPassType;
    x.highPassSlope = record.highPassSlope;
    x.lowPassType = record.lowPassType;
    x.lowPassSlope = record.lowPassSlope;
    if (observer_)
        observer_->OnCrossoverLoaded();
    loadedCrossover_ = output;
    // The output's total may use these curves at once, so they follow the
    // settings they belong to.
    CalcCrossoverCurves(output);
}

// ---------------------------------------------------------------------------
// Bands

void CDrawMapData::SetBandType(int channel, int band, int type)
{
    if (!ValidChannel(channel) || !ValidBand(band))
        return;
    curves_[U(channel)].type[U(band)] = static_cast<std::uint8_t>(type);
    CalcBandCurve(channel, band);
    RecalcChannel(channel);
}

void CDrawMapData::SetBandOn(int channel, int band, bool on)
{
    if (!ValidChannel(channel) || !ValidBand(band))
        return;
    ChannelCurve& curve = curves_[U(channel)];
    const std::size_t i = U(band);
    // Example: a band at +6 dB switched off parks 6 and draws 0; switched off again it keeps 6;
    // switched on it returns to +6.
    if (on) {
        curve.gain[i] = curve.parkedGain[i];
    } else {
        // A band already off holds 0 dB as its gain; parking that would lose
        // the gain it was switched off with.
        if (curve.bandOn[i])
            curve.parkedGain[i] = curve.gain[i];
        curve.gain[i] = 0.0;
    }
    curve.bandOn[i] = on;
    RecalcBand(channel, band);
}

void CDrawMapData::SetBandsOn(int channel)
{
    if (!ValidChannel(channel))
        return;
    ChannelCurve& curve = curves_[U(channel)];
    for (int b = 0; b < kBandCount; ++b) {
        const std::size_t i = U(b);
        // Only bands that are off take back their parked gain; bands already on keep their current
        // gain.
        if (!curve.bandOn[i])
            curve.gain[i] = curve.parkedGain[i];
        curve.bandOn[i] = true;
        CalcBandCurve(channel, b);
    }
    RecalcChannel(channel);
}

void CDrawMapData::SetBandGain(int channel, int band, double dB)
{
    if (!ValidChannel(channel) || !ValidBand(band))
        return;
    ChannelCurve& curve = curves_[U(channel)];
    const double gain = std::clamp(dB, -kMaxBandGainDb, kMaxBandGainDb);
    curve.gain[U(band)] = gain;
    // Parked gain follows too, so a later off/on cycle returns to this value.
    curve.parkedGain[U(band)] = gain;
    RecalcBand(channel, band);
}

void CDrawMapData::RecalcBand(int channel, int band)
{
    CalcBandCurve(channel, band);
    RecalcChannel(channel);
    SetChannelColor(channel);
}

void CDrawMapData::CalcBandCurve(int channel, int band)
{
    if (!ValidChannel(channel) || !ValidBand(band))
        return;
    ChannelCurve& curve = curves_[U(channel)];
    const std::size_t i = U(band);
    platform::BandResponse(curve.type[i], curve.shelfSlope[i], GridHz(curve.gridIndex[i]), DrawnGain(curve, i),
                           curve.bandwidth[i], curve.bandCurve[i]);
    // The band curve feeds the total, so its change is marked here, not only in RecalcChannel.
    Touch(channel);
}

void CDrawMapData::CalcCrossoverCurves(int output)
{
    if (!ValidOutput(output))
        return;
    CrossoverState& x = crossovers_[U(output)];
    // Both curves are computed even when a marker sits at its off index; RecalcChannel and
    // ShownCrossoverTotal decide whether to add them.
    platform::HighPassResponse(GridHz(x.highPassIndex), x.highPassType, x.highPassSlope, x.highPassCurve);
    platform::LowPassResponse(GridHz(x.lowPassIndex), x.lowPassType, x.lowPassSlope, x.lowPassCurve);
    TouchCrossover(output);
}

// ---------------------------------------------------------------------------
// Channels

void CDrawMapData::SetLevel(int channel, double dB)
{
    if (!ValidChannel(channel))
        return;
    // The recompute does not change the total itself; it is what renews the mark so the geometry
    // sees the new level.
    curves_[U(channel)].level = dB;
    RecalcChannel(channel);
}

void CDrawMapData::SetChannelVisible(int channel, bool visible)
{
    // Visibility and colour take no change mark.
    if (ValidChannel(channel))
        curves_[U(channel)].visible = visible;
}

void CDrawMapData::SetChannelColor(int channel)
{
    if (ValidChannel(channel))
        curves_[U(channel)].color = ChannelColor(channel);
}

void CDrawMapData::SetCurChannel(int channel)
{
    // Any out-of-range value becomes the "none" value, so later checks on the current channel fail
    // cleanly.
    curChannel_ = ValidChannel(channel) ? channel : kNoChannel;
}

void CDrawMapData::SetCurBand(int band)
{
    curBand_ = ValidBand(band) ? band : kNoBand;
}

void CDrawMapData::RecalcTotal()
{
    if (ValidChannel(curChannel_))
        RecalcChannel(curChannel_);
}

void CDrawMapData::ReleaseChannel()
{
    // With no current channel, both calls ignore it.
    SetChannelColor(curChannel_);
    RecalcTotal();
    curChannel_ = kNoChannel;
    curBand_ = kNoBand;
}

void CDrawMapData::RecalcChannel(int channel)
{
    // No range check here: every caller passes a channel already in range.
    ChannelCurve& curve = curves_[U(channel)];
    GridCurve sum = curve.bandCurve[0];
    for (int b = 1; b < kBandCount; ++b) {
        const GridCurve& band = curve.bandCurve[U(b)];
        for (int i = 0; i < kPoints; ++i)
            sum[U(i)] += band[U(i)];
    }
    if (channel >= kFirstOutputChannel) {
        const CrossoverState& x = crossovers_[U(channel - kFirstOutputChannel)];
        // Off markers (high-pass at index 0, low-pass at 240) contribute nothing, though their
        // curves were computed.
        if (x.highPassIndex != kHighPassOffIndex) {
            for (int i = 0; i < kPoints; ++i)
                sum[U(i)] += x.highPassCurve[U(i)];
        }
        if (x.lowPassIndex != kLowPassOffIndex) {
            for (int i = 0; i < kPoints; ++i)
                sum[U(i)] += x.lowPassCurve[U(i)];
        }
    }
    curve.total = sum;
    Touch(channel);
}

// ---------------------------------------------------------------------------
// Crossover view

void CDrawMapData::SetCrossoverOutput(int output)
{
    if (!ValidOutput(output))
        return;
    crossoverOutput_ = output;
    // The colour is that of the output's channel; output 2 is drawn in channel 6's colour.
    crossoverColor_ = ChannelColor(kFirstOutputChannel + output);
}

void CDrawMapData::ShowCrossover(int output, const CChOutData& record)
{
    if (!ValidOutput(output))
        return;
    // The crossover is loaded before it is made the shown output and the view is switched.
    LoadCrossover(output, record);
    SetCrossoverOutput(output);
    viewMode_ = kViewCrossover;
}

GridCurve CDrawMapData::ShownCrossoverTotal() const
{
    // Computed afresh on each call from the stored curves; nothing is kept and no mark changes.
    const CrossoverState& x = ShownCrossover();
    const ChannelCurve& curve = curves_[U(kFirstOutputChannel + crossoverOutput_)];
    GridCurve sum{};
    for (int i = 0; i < kPoints; ++i) {
        double s = 0.0;
        if (x.highPassIndex != kHighPassOffIndex)
            s += x.highPassCurve[U(i)];
        if (x.lowPassIndex != kLowPassOffIndex)
            s += x.lowPassCurve[U(i)];
        for (int b = 0; b < kBandCount; ++b)
            s += curve.bandCurve[U(b)][U(i)];
        sum[U(i)] = s;
    }
    return sum;
}

// ---------------------------------------------------------------------------
// Drag steps

void CDrawMapData::DragBandTo(int index, double dB)
{
    // A drag step needs both a current channel and a current band; otherwise nothing changes.
    if (!ValidChannel(curChannel_) || !ValidBand(curBand_))
        return;
    ChannelCurve& curve = curves_[U(curChannel_)];
    const std::size_t i = U(curBand_);
    curve.gridIndex[i] = static_cast<std::uint16_t>(platform::ClampGridIndex(index));
    const double gain = std::clamp(dB, -kMaxBandGainDb, kMaxBandGainDb);
    curve.gain[i] = gain;
    // Parked gain follows the drag, so dragging an off band turns it on at the dragged gain.
    curve.parkedGain[i] = gain;
    curve.bandOn[i] = true;
    RecalcBand(curChannel_, curBand_);
}

void CDrawMapData::DragBandwidthTo(bool leftHandle, int index)
{
    if (!ValidChannel(curChannel_) || !ValidBand(curBand_))
        return;
    ChannelCurve& curve = curves_[U(curChannel_)];
    const std::size_t i = U(curBand_);
    const int g = curve.gridIndex[i];
    double bandwidth;
    if (leftHandle) {
        // The left handle is held 3 to 62 grid steps below the band. Example: band at 100, handle
        // at 90 gives 7·0.05 + 0.05 = 0.40 octave; at 97 or above 0.05; at 38 or below 3.0.
        const int m = std::max(std::min(index, g - 3), g - 62);
        bandwidth = (g - 3 - m) * 0.05 + 0.05;
    } else {
        // Mirror of the left handle: band at 100, handle at 110 gives (110 − 103)·0.05 + 0.05 =
        // 0.40 octave.
        const int m = std::min(std::max(index, g + 3), g + 62);
        bandwidth = (m - g - 3) * 0.05 + 0.05;
    }
    curve.bandwidth[i] = std::clamp(bandwidth, kMinBandwidth, kMaxBandwidth);
    // Switching the band on here does not bring a parked gain back.
    curve.bandOn[i] = true;
    RecalcBand(curChannel_, curBand_);
}

void CDrawMapData::DragCrossoverTo(int marker, int index)
{
    CrossoverState& s = Shown();
    // The high-pass is held within 0 and the low-pass index, and the low-pass within the high-pass
    // index and the last point, so the markers never cross. Example: low-pass at 150, high-pass
    // dragged to 170 stops at 150. Dragging the high-pass to 0 switches it off.
    if (marker == kXoverHighPass)
        s.highPassIndex = std::max(std::min(index, s.lowPassIndex), 0);
    else if (marker == kXoverLowPass)
        s.lowPassIndex = std::min(std::max(index, s.highPassIndex), platform::kGridLast);
    else
        return;
    RecalcShownCrossover();
}

void CDrawMapData::DragSlopeTo(int marker, bool leftHandle, int index)
{
    CrossoverState& s = Shown();
    if (marker == kXoverHighPass) {
        // Distance is measured outward from the marker: to the left for the left handle, to the
        // right for the right one.
        const int d = leftHandle ? s.highPassIndex - index : index - s.highPassIndex;
        s.highPassSlope = static_cast<std::uint8_t>(SlopeOfDistance(d));
    } else if (marker == kXoverLowPass) {
        const int d = leftHandle ? s.lowPassIndex - index : index - s.lowPassIndex;
        s.lowPassSlope = static_cast<std::uint8_t>(SlopeOfDistance(d));
    } else {
        return;
    }
    RecalcShownCrossover();
}

void CDrawMapData::RecalcShownCrossover()
{
    // Curves first, then the total that sums them.
    CalcCrossoverCurves(crossoverOutput_);
    RecalcChannel(kFirstOutputChannel + crossoverOutput_);
}

// ---------------------------------------------------------------------------
// State

ChannelCurve* CDrawMapData::GetCurve(int channel)
{
    if (!ValidChannel(channel))
        return nullptr;
    // The mark is renewed before the pointer is handed out, so writes made before the next
    // geometry update are seen.
    Touch(channel);
    return &curves_[U(channel)];
}

const ChannelCurve* CDrawMapData::GetCurve(int channel) const
{
    return ValidChannel(channel) ? &curves_[U(channel)] : nullptr;
}

CrossoverState* CDrawMapData::GetCrossover(int output)
{
    if (!ValidOutput(output))
        return nullptr;
    TouchCrossover(output);
    return &crossovers_[U(output)];
}

const CrossoverState* CDrawMapData::GetCrossover(int output) const
{
    return ValidOutput(output) ? &crossovers_[U(output)] : nullptr;
}

int CDrawMapData::BandFrequencyForRecord(int channel, int band) const
{
    if (!ValidChannel(channel) || !ValidBand(band))
        return -1;
    const ChannelCurve& curve = curves_[U(channel)];
    const std::size_t i = U(band);
    const int index = curve.gridIndex[i];
    // Compact records take the index itself.
    if (!IsWide())
        return index;
    // Wide: the loaded hertz while the band sits on the index it gave, else the grid point rounded
    // to whole hertz. Example: a band loaded at 1005 Hz returns 1005 until it is dragged to
    // another index.
    return curve.loadedHzIndex[i] == index ? curve.loadedHz[i] : GridHertz(index);
}

int CDrawMapData::HighPassFrequencyForRecord(int output) const
{
    if (!ValidOutput(output))
        return -1;
    const CrossoverState& x = crossovers_[U(output)];
    if (!IsWide())
        return x.highPassIndex;
    // Also covers a high-pass loaded at 20 Hz or less: it sits on index 0 with that index
    // remembered, so its loaded hertz comes back unchanged.
    return x.highPassHzIndex == x.highPassIndex ? x.highPassHz : GridHertz(x.highPassIndex);
}

int CDrawMapData::LowPassFrequencyForRecord(int output) const
{
    if (!ValidOutput(output))
        return -1;
    const CrossoverState& x = crossovers_[U(output)];
    if (!IsWide())
        return x.lowPassIndex;
    return x.lowPassHzIndex == x.lowPassIndex ? x.lowPassHz : GridHertz(x.lowPassIndex);
}

}  // namespace corvane
