#pragma once
// Values and operations of Corvane's response-curve display, without a
// window: the 12 channel curves with their six bands each (settings and
// responses in dB), the crossover of every output, the current channel and
// band, the view and the value steps of a drag. Pixels are not kept here:
// CDrawMapGeometry computes them from these values and a client rectangle,
// and the pointer's hover and drag flags are the widget's (CDrawMapDrag).
// The display widget wraps one of these, paints from it and feeds it the
// values its mouse drags give.
//
// Channels 0..3 are inputs, 4..11 outputs (output j is channel 4 + j).
// Current channel 12 and current band 6 mean none. Every operation ignores a
// channel, band or output outside its range; grid indexes are held within
// 0..240 and codes outside their tables are looked up as the nearest code.

#include <array>
#include <cstdint>

#include "corvane/model/ChannelLayout.h"
#include "corvane/model/ModelTable.h"
#include "platform/FrequencyGrid.h"
#include "platform/ResponseMath.h"

namespace corvane {

class CChannelData;
class CChInData;
class CChOutData;

using platform::GridCurve;

constexpr int kNoChannel = kChannelCount;
constexpr int kNoBand = kBandCount;

// Selected crossover marker.
constexpr int kXoverHighPass = 0;
constexpr int kXoverLowPass = 1;
constexpr int kXoverNone = 3;

// View mode.
constexpr int kViewCrossover = 0;
constexpr int kViewEq = 1;

// A high-pass at index 0 and a low-pass at index 240 are off.
constexpr int kHighPassOffIndex = 0;
constexpr int kLowPassOffIndex = 240;

struct CurveColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const CurveColor&) const = default;
};

// The fixed curve colour of channel 0..11 (black for any other).
CurveColor ChannelColor(int channel);

// Hertz of a Wide record to a grid index: the first point at or above it,
// 240 above 20000 Hz.
int GridIndexOfHertz(int hz);
// As GridIndexOfHertz, but 20 Hz or less is index 0 (high-pass off).
int HighPassIndexOfHertz(int hz);
// The whole hertz of a grid point, rounded half up (19.7 Hz gives 20).
int GridHertz(int index);

template <typename T>
using BandArray = std::array<T, kBandCount>;

struct ChannelCurve {
    double level = 0.0;                    // channel gain, dB
    BandArray<std::uint16_t> gridIndex{};  // band frequency as a grid index 0..240
    BandArray<double> gain{};              // dB as drawn (0 while the band is off)
    BandArray<double> parkedGain{};        // dB kept while the band is off
    BandArray<double> bandwidth{};         // octaves 0.05 .. 3.00
    BandArray<std::uint8_t> type{};        // 0 peaking, 1 low shelf, 2 high shelf
    BandArray<std::uint8_t> shelfSlope{};  // 0 (S = 0.5) or 1 (S = 1.3)
    CurveColor color;
    BandArray<GridCurve> bandCurve{};      // each band's response, dB
    GridCurve total{};  // bands (and an output's crossover) summed, dB, before the level
    bool visible = true;
    BandArray<bool> bandOn{};
    // Wide models: the hertz each band was loaded with and the grid index it
    // gave (-1: none); handed back while the band stays on that index.
    BandArray<int> loadedHz{};
    BandArray<int> loadedHzIndex{};
};

struct CrossoverState {
    int highPassIndex = kHighPassOffIndex;
    std::uint8_t highPassType = 0;   // FilterType, kept as loaded
    std::uint8_t highPassSlope = 0;  // SlopeIndex, kept as loaded
    int lowPassIndex = kLowPassOffIndex;
    std::uint8_t lowPassType = 0;
    std::uint8_t lowPassSlope = 0;
    GridCurve highPassCurve{};
    GridCurve lowPassCurve{};
    // Wide models: loaded hertz and the index it gave (-1: none).
    int highPassHz = 0;
    int highPassHzIndex = -1;
    int lowPassHz = 0;
    int lowPassHzIndex = -1;
};

// Told when the data is reset in a way that ends whatever the pointer was
// doing: the widget keeps its hover and drag flags behind this.
class IDrawMapDataObserver {
public:
    virtual ~IDrawMapDataObserver() = default;
    // InitCurves: every band of every channel.
    virtual void OnCurvesInitialised() = 0;
    // A crossover was loaded (LoadCrossover, LoadOutputChannel, ShowCrossover).
    virtual void OnCrossoverLoaded() = 0;
};

class CDrawMapData {
public:
    // Values for the model whose scales the display shows: Wide models'
    // record frequencies are hertz, Compact models' grid indexes.
    explicit CDrawMapData(const ModelDescriptor& model);

    // --- model and layout ---------------------------------------------
    const ModelDescriptor& Model() const { return *model_; }
    bool IsWide() const { return model_->family == ProtocolVariant::Wide; }
    // Channels drawn in the EQ view: inputs from 0, outputs from channel 4
    // (limited to 0..4 and 0..8).
    void SetChannelCount(int inputs, int outputs);
    int GetInputCount() const { return inputCount_; }
    int GetOutputCount() const { return outputCount_; }

    // The one told of resets (nullptr: none).
    void SetObserver(IDrawMapDataObserver* observer) { observer_ = observer; }

    // Every band at 1000 Hz, 0 dB, 0.05 octave, peaking, on; flat curves;
    // colours; no current channel or band.
    void InitCurves();

    // --- loading from the records ---------------------------------------
    // Every operation below that changes a value recomputes what depends on
    // it (band curve, the channel's total), so callers neither repeat the
    // order nor make a channel current for it.
    //
    // All six bands and the level, then the channel's total and colour.
    // Band-on flags are left alone. The output load also loads the output's
    // crossover (its total uses it) and selects the EQ view.
    void LoadInputChannel(int channel, const CChInData& record);
    void LoadOutputChannel(int channel, const CChOutData& record);
    // Fills the crossover of the record's output (its channel number - 4), or
    // of the given output, computes its two curves and the output's total.
    void LoadCrossover(const CChOutData& record);
    void LoadCrossover(int output, const CChOutData& record);

    // --- band settings --------------------------------------------------
    // A type other than 0..2 leaves the band's curve as it was.
    void SetBandType(int channel, int band, int type);
    // Off parks the gain and draws the band flat; on restores the parked
    // gain. Switching off a band that is already off keeps its parked gain.
    void SetBandOn(int channel, int band, bool on);
    // Every band of the channel on, as SetBandOn does one.
    void SetBandsOn(int channel);
    // The band's gain, parked gain too (limited to +-20 dB).
    void SetBandGain(int channel, int band, double dB);

    // --- channel settings -----------------------------------------------
    // The channel's level.
    void SetLevel(int channel, double dB);
    void SetChannelVisible(int channel, bool visible);
    void SetChannelColor(int channel);
    void SetCurChannel(int channel);
    int GetCurChannel() const { return curChannel_; }
    void SetCurBand(int band);
    int GetCurBand() const { return curBand_; }
    // The current channel's total: its bands, for an output also its own
    // high-pass and low-pass when on (the level shifts it when drawn).
    void RecalcTotal();
    // Ends the current channel's editing: its total once more, then no
    // current channel and no current band.
    void ReleaseChannel();

    // --- views ----------------------------------------------------------
    void SetViewMode(int mode) { viewMode_ = mode; }
    int GetViewMode() const { return viewMode_; }
    void SetXoverSelection(int marker) { xoverSelection_ = marker; }
    int GetXoverSelection() const { return xoverSelection_; }
    // The output shown in the crossover view, drawn in its channel colour.
    void SetCrossoverOutput(int output);
    int GetCrossoverOutput() const { return crossoverOutput_; }
    CurveColor GetCrossoverColor() const { return crossoverColor_; }
    // Loads the output's crossover, shows it and selects the crossover view.
    void ShowCrossover(int output, const CChOutData& record);
    // The crossover view's curve before the level: the shown output's
    // high-pass and low-pass (each when on) and its six bands, summed.
    GridCurve ShownCrossoverTotal() const;

    // --- drag steps (the widget repaints and notifies) ------------------
    // The values a pointer position gives come from CDrawMapGeometry. Each
    // band step switches the dragged band on (without bringing its parked
    // gain back) and recomputes the curves the step moves.
    // Current band to a grid index (held within 0..240) and gain (+-20 dB).
    void DragBandTo(int index, double dB);
    // Current band's bandwidth from its left or right bandwidth handle
    // dragged to a grid index.
    void DragBandwidthTo(bool leftHandle, int index);
    // Shown output's high-pass (0) or low-pass (1) to a grid index; each
    // stays on its side of the other.
    void DragCrossoverTo(int marker, int index);
    // Shown output's slope from a slope handle of the high-pass (0) or
    // low-pass (1) dragged to a grid index.
    void DragSlopeTo(int marker, bool leftHandle, int index);

    // --- state ------------------------------------------------------------
    // nullptr for a channel outside 0..11 / an output outside 0..7. The
    // writable forms count as a change of the channel or crossover (see
    // ChannelVersion): write through the pointer before the geometry is
    // next brought up to date, and ask again for later writes.
    ChannelCurve* GetCurve(int channel);
    const ChannelCurve* GetCurve(int channel) const;
    CrossoverState* GetCrossover(int output);
    const CrossoverState* GetCrossover(int output) const;

    // Change marks, for whoever keeps what it computed from these values
    // (the geometry): a channel's mark changes whenever its bands, level,
    // band responses or total may have changed (its colour and visibility
    // aside), an output's crossover mark whenever its crossover may have.
    // Marks are drawn from one count for the whole program, so a mark names
    // one state of one channel or crossover of one display and never comes
    // back; a copy of the data keeps the marks of the values it copied.
    // 0 for a channel or output out of range (no mark is 0).
    std::uint64_t ChannelVersion(int channel) const;
    std::uint64_t CrossoverVersion(int output) const;
    const CrossoverState& ShownCrossover() const { return crossovers_[crossoverOutput_]; }
    // The output whose crossover was loaded last.
    int GetLoadedCrossover() const { return loadedCrossover_; }

    // Values for the records, in the record's units: Compact a grid index,
    // Wide hertz (the loaded hertz while the index has not moved). -1 for a
    // channel, band or output out of range.
    int BandFrequencyForRecord(int channel, int band) const;
    int HighPassFrequencyForRecord(int output) const;
    int LowPassFrequencyForRecord(int output) const;

private:
    // Response of a band from its index, gain (0 while off), bandwidth, type
    // and slope; a type other than 0..2 leaves the curve as it was.
    void CalcBandCurve(int channel, int band);
    // Both curves of an output's crossover.
    void CalcCrossoverCurves(int output);
    void LoadChannel(int channel, const CChannelData& record);
    void FillCrossover(int output, const CChOutData& record);
    // A band's curve and its channel's total and colour.
    void RecalcBand(int channel, int band);
    // After a crossover drag step: its curves and the output's total.
    void RecalcShownCrossover();
    int RecordIndex(int frequency) const;
    void RecalcChannel(int channel);
    CrossoverState& Shown() { return crossovers_[crossoverOutput_]; }
    // A new change mark for a channel (in range) or an output's crossover.
    void Touch(int channel);
    void TouchCrossover(int output);

    const ModelDescriptor* model_;
    std::array<ChannelCurve, kChannelCount> curves_{};
    int inputCount_ = 4;
    int outputCount_ = 8;
    int curChannel_ = kNoChannel;
    int curBand_ = kNoBand;
    std::array<CrossoverState, kOutputCount> crossovers_{};
    std::array<std::uint64_t, kChannelCount> channelVersions_{};
    std::array<std::uint64_t, kOutputCount> crossoverVersions_{};
    CurveColor crossoverColor_;
    int crossoverOutput_ = 0;
    int loadedCrossover_ = 0;
    int xoverSelection_ = kXoverNone;
    int viewMode_ = kViewEq;
    IDrawMapDataObserver* observer_ = nullptr;
};

}  // namespace corvane
