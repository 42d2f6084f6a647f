#pragma once
// The input dialog without widgets: one input's delay, shown as
// milliseconds, metres and feet at an air temperature the user sets, and on
// the Wide models the noise-gate threshold (one setting for inputs 0 and 1)
// and the device's input source. Every edit writes the record (or the
// device model) and raises the matching flag: the delay the input's general
// flag, the gate both inputs' gate flags, the source the device's source
// flag; the panel's send timer does the rest. What the widgets show is
// reported through IInDelDialogView.
//
// The logic is made for one model, device model, input (0..3) and view and
// keeps them.
#include <array>
#include <string>
#include <vector>

#include "corvane/model/ChannelScales.h"
#include "corvane/model/ModelKind.h"

namespace corvane {

class CAudioData;
class CChInData;
class CFrameFamily;
struct ModelDescriptor;

// The dialog's four text fields; the first three can be typed and are
// committed in this order. The temperature field is display only.
enum InDelField : int { kInDelMs = 0, kInDelMetres = 1, kInDelFeet = 2, kInDelTemperature = 3 };
constexpr int kInDelTypedFields = 3;
constexpr int kInDelFields = 4;

using InDelTexts = std::array<std::string, kInDelFields>;

class IInDelDialogView {
public:
    virtual ~IInDelDialogView() = default;
    // The four text fields (milliseconds, metres, feet, temperature).
    virtual void ShowTexts(const InDelTexts& texts) = 0;
    // Slider positions: 0 is the top (the longest delay, the warmest air).
    virtual void ShowDelaySlider(int position) = 0;
    virtual void ShowTemperatureSlider(int position) = 0;
    // The threshold edit shows the index (-120 + index dBu) and the gate
    // slider stands at 80 - index.
    virtual void ShowGate(int index) = 0;
    // The source radio buttons: 0 analog, 1 digital.
    virtual void ShowSource(int source) = 0;
    // Noise gate and source groups: shown on Wide models only.
    virtual void ShowWideGroups(bool shown) = 0;
};

class CInDelDialogLogic {
public:
    // `input` must be one of the device model's (0..3): std::out_of_range
    // otherwise.
    CInDelDialogLogic(const ModelDescriptor& model, CAudioData& settings, int input, IInDelDialogView& view);
    CInDelDialogLogic(const CInDelDialogLogic&) = delete;
    CInDelDialogLogic& operator=(const CInDelDialogLogic&) = delete;

    // --- identity -------------------------------------------------------
    const ModelDescriptor& Model() const { return model_; }
    int Input() const { return input_; }
    ProtocolVariant Variant() const;
    // The noise gate and the input source: the family's.
    bool HasGateAndSource() const;
    // Every text a field comes to hold but one being typed (or those at the
    // ends of each run, which its edit is sized for; see EditValues): each
    // delay as shown and as Enter rewrites it typed, its distances in the
    // coldest and the warmest air (EveryDelayText), and each temperature.
    std::vector<std::string> EditTexts(int field, EditValues values = EditValues::Every) const;

    // --- loading ----------------------------------------------------------
    // Opening: 15 degrees, then the record as Reload shows it.
    void Open();
    // Shows the record, the gate threshold and the source again (after a
    // change from outside); typed values not yet committed are dropped.
    // The temperature stays. A Wide step above the family's largest is
    // stored back as the largest, without a flag (the device keeps its
    // value until the delay is next changed).
    void Reload();

    // --- edits ------------------------------------------------------------
    void OnDelaySlider(int position);
    // Recomputes metres and feet at the new temperature; the record stays.
    void OnTemperatureSlider(int position);
    // Wide: the gate slider or a typed threshold index (held within 0..80)
    // becomes the threshold of inputs 0 and 1, both gate flags raised.
    void OnGateSlider(int position);
    void OnGateThresholdCommitted(int index);
    // Wide: 0 analog, 1 digital, the device's source flag raised.
    void OnSource(int source);
    // The user typed into a field: kept until CommitTyped.
    void OnTextChanged(int field, const std::string& text);
    // Enter or Esc: the milliseconds, metres and feet fields that were
    // typed, in that order, each becoming the record's step.
    void CommitTyped();

    // --- state ------------------------------------------------------------
    int Step() const { return step_; }
    int Celsius() const { return celsius_; }
    const DelayValues& Values() const { return values_; }
    const std::string& Text(int field) const;
    bool Pending(int field) const;
    int GateIndex() const { return gateIndex_; }
    int Source() const { return source_; }

private:
    // The step becomes the record's delay with the general flag raised; the
    // delay slider follows and the three delay texts take `form`.
    void SetStep(int step, DelayTextForm form);
    void SetDelayTexts(DelayTextForm form);
    void SetGate(int index);
    void ShowTexts();

    const ModelDescriptor& model_;
    const CFrameFamily& family_;
    CAudioData& settings_;
    const int input_;
    CChInData& record_;
    IInDelDialogView& view_;
    int step_ = 0;
    int celsius_ = kOpeningCelsius;
    DelayValues values_{};
    InDelTexts texts_{};
    std::array<bool, kInDelTypedFields> pending_{};
    int gateIndex_ = 0;
    int source_ = -1;
};

}  // namespace corvane
