#pragma once
// The output signal dialog without widgets: one output's input sources,
// crossover (frequency, slope and type of the high-pass and low-pass),
// limiter (threshold, attack, release) and delay (milliseconds, metres and
// feet at a shown temperature). Every edit writes the output's record and
// raises its flag: the source mask and the delay the general flag, the
// crossover the crossover flag, the limiter the limiter flag; the panel's
// send timer does the rest. Crossover edits also show the output's
// crossover on the panel's curve display. What the widgets show is reported
// through ISignalDialogView.
//
// The logic is made for one model, device model, output (0..7), view and
// curve display and keeps them all.
#include <array>
#include <string>
#include <vector>

#include "corvane/model/ChannelLayout.h"
#include "corvane/model/ChannelScales.h"
#include "corvane/model/ModelKind.h"

namespace corvane {

class CAudioData;
class CChOutData;
class CDrawMapData;
struct ModelDescriptor;

// The dialog's texts. The first ten are typed values, listed in the order
// Enter or Esc commits them; the two temperatures only display.
enum SignalText : int {
    kSigHighPassSlope = 0,
    kSigLowPassSlope,
    kSigHighPassFrequency,
    kSigLowPassFrequency,
    kSigThreshold,
    kSigAttack,
    kSigRelease,
    kSigMs,
    kSigMetres,
    kSigFeet,
    kSigCelsius,
    kSigFahrenheit,
};
constexpr int kSigTypedCount = 10;
constexpr int kSigTextCount = 12;

// The dialog's vertical sliders; each shows larger values higher up.
enum SignalSlider : int {
    kSliderDelay = 0,
    kSliderTemperature,
    kSliderHighPassFrequency,
    kSliderLowPassFrequency,
    kSliderHighPassSlope,
    kSliderLowPassSlope,
    kSliderThreshold,
    kSliderAttack,
    kSliderRelease,
};
constexpr int kSigSliderCount = 9;

// The two filters and their type buttons (the record's FilterType).
constexpr int kHighPassFilter = 0;
constexpr int kLowPassFilter = 1;
constexpr int kFilterTypeLR = 0;
constexpr int kFilterTypeBessel = 1;
constexpr int kFilterTypeBTWorth = 2;


using SignalTexts = std::array<std::string, kSigTextCount>;

class ISignalDialogView {
public:
    virtual ~ISignalDialogView() = default;
    // Every edit's text.
    virtual void ShowTexts(const SignalTexts& texts) = 0;
    // A slider's thumb (ranges: CSignalDialogLogic::SliderMin/SliderMax).
    virtual void ShowSlider(int slider, int position) = 0;
    // Source button In1..In4 (input 0..3): "ON" and green, or "OFF" and red.
    virtual void ShowSource(int input, bool on) = 0;
    // The filter's type button of that type is the selected one.
    virtual void ShowFilterType(int filter, int type) = 0;
    // The curve display's crossover changed: paint its crossover view.
    virtual void ShowCurves() = 0;
};

class CSignalDialogLogic {
public:
    // `output` must be one of the device model's (0..7): std::out_of_range
    // otherwise.
    CSignalDialogLogic(const ModelDescriptor& model, CAudioData& settings, int output, ISignalDialogView& view,
                       CDrawMapData& curves);
    CSignalDialogLogic(const CSignalDialogLogic&) = delete;
    CSignalDialogLogic& operator=(const CSignalDialogLogic&) = delete;

    // --- identity -------------------------------------------------------
    const ModelDescriptor& Model() const { return model_; }
    int Output() const { return output_; }
    ProtocolVariant Variant() const;

    int SliderMin(int slider) const;
    int SliderMax(int slider) const;
    // Every text an edit 0..11 comes to hold but one being typed (or those
    // at the ends of each run, which the edit is sized for; see EditValues):
    // each value as the dialog opens, as a slider or a drag
    // on the curves writes it and as Enter rewrites it typed; the distances
    // in the coldest and the warmest air (EveryDelayText).
    std::vector<std::string> EditTexts(int text, EditValues values = EditValues::Every) const;
    // Source buttons the model shows, one per input it has: Tarvo In1..In4,
    // Selka In1..In3, the Wide models In1 and In2.
    int SourceInputCount() const;

    // --- loading ----------------------------------------------------------
    // Opening: every control from the record. Values out of range are cut:
    // a Wide delay above its largest step and a slope above 3 without a
    // flag, a limiter value with the limiter flag. A type above 2 is shown
    // as L_R and left in the record.
    void Open();
    // The record changed from outside: everything is loaded again, the
    // source buttons too; typed values waiting are dropped. The shown
    // temperature stays.
    void Reload();
    // After a crossover drag on the curve display (the record already holds
    // it): frequency and slope thumbs and texts and the type buttons. The
    // record, its flags and the curve display are left alone.
    void RefreshCrossover();

    // --- edits ------------------------------------------------------------
    // Source button of input 0..3 toggles that input's mask bit.
    void OnSource(int input);
    // A type button of a filter.
    void OnFilterType(int filter, int type);
    // A slider moving or moved to a position.
    void OnSlider(int slider, int position);
    // The user typed into a value edit 0..9: kept until CommitTyped.
    void OnTextChanged(int field, const std::string& text);
    // Enter or Esc: every typed value in its order, then the curve display
    // and every text are shown.
    void CommitTyped();

    // --- state ------------------------------------------------------------
    const std::string& Text(int text) const;
    const SignalTexts& Texts() const { return texts_; }
    int SliderPosition(int slider) const;
    bool Pending(int field) const;
    bool SourceOn(int input) const;
    int FilterType(int filter) const;
    int Celsius() const { return celsius_; }

private:
    void LoadFromRecord(CChOutData& record);
    void SetSlider(int slider, int position);
    void SetSource(int input, bool on);
    void SetFilterType(int filter, int type);
    void SetDelay(CChOutData& record, int step, bool typed);
    void ShowDistances();
    void ShowCrossover(CChOutData& record);
    void ShowTexts();
    int SliderValue(int slider) const;
    int FrequencyPosition(int value) const;
    int ShownAttack() const;

    const ModelDescriptor& model_;
    const int output_;
    CChOutData& record_;
    ISignalDialogView& view_;
    CDrawMapData& curves_;
    SignalTexts texts_{};
    std::array<int, kSigSliderCount> sliders_{};
    std::array<bool, kSigTypedCount> pending_{};
    std::array<bool, kInputCount> sources_{};
    std::array<int, 2> types_{};
    double ms_ = 0.0;
    int celsius_ = kOpeningCelsius;
};

}  // namespace corvane
