#pragma once
// The equaliser dialog without widgets: one channel's six bands, their texts,
// knob values, typed values waiting for Enter or Esc, ON/OFF states and the
// gain each band had when it was switched off. Every edit writes the band
// into the channel's record, raises the band's changed flag (the panel's send
// timer does the rest) and updates the panel's curve display, whose current
// channel the dialog frame keeps on this channel while the dialog is in
// front; what the widgets show is reported through IEqDialogView.
//
// The logic is made for one model, device model, channel (0..11), view and
// curve display and keeps them all.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "corvane/model/ChannelLayout.h"
#include "corvane/model/ChannelScales.h"
#include "corvane/model/ModelKind.h"

namespace corvane {

class CAudioData;
class CChannelData;
class CDrawMapData;
struct ModelDescriptor;

// The three value fields of a band, in the order they are committed.
enum EqField : int { kEqFrequency = 0, kEqGain = 1, kEqBandwidth = 2 };
constexpr int kEqFieldCount = 3;

using EqBandTexts = std::array<std::string, kEqFieldCount>;
using EqBandKnobs = std::array<int, kEqFieldCount>;

class IEqDialogView {
public:
    virtual ~IEqDialogView() = default;
    // The band's frequency, gain and bandwidth edits.
    virtual void ShowTexts(int band, const EqBandTexts& texts) = 0;
    // The band's three knobs (ranges: CEqDialogLogic::KnobMin/KnobMax).
    virtual void ShowKnobs(int band, const EqBandKnobs& values) = 0;
    // Type 0: the peaking picture, the octave label and the bandwidth edit,
    // spin and knob; 1 low shelf and 2 high shelf: their picture, the dB
    // label and the slope combo in place of the bandwidth controls.
    virtual void ShowType(int band, int type) = 0;
    // The slope combo's item: 0 " 6dB", 1 "12dB".
    virtual void ShowSlope(int band, int slope) = 0;
    // The ON/OFF button.
    virtual void ShowBandOn(int band, bool on) = 0;
    // The curve display's data changed: paint its EQ view.
    virtual void ShowCurves() = 0;
};

class CEqDialogLogic {
public:
    // `channel` must be one of the device model's (0..11): std::out_of_range
    // otherwise.
    CEqDialogLogic(const ModelDescriptor& model, CAudioData& settings, int channel, IEqDialogView& view,
                   CDrawMapData& curves);
    CEqDialogLogic(const CEqDialogLogic&) = delete;
    CEqDialogLogic& operator=(const CEqDialogLogic&) = delete;

    // --- identity -------------------------------------------------------
    const ModelDescriptor& Model() const { return model_; }
    CAudioData& Settings() const { return settings_; }
    int Channel() const { return channel_; }
    ProtocolVariant Variant() const;

    int KnobMin(int field) const;
    int KnobMax(int field) const;
    // Every text a field's edit comes to hold but one being typed (or those
    // at the ends of each run, which the edit is sized for; see EditValues):
    // each value as shown and as Enter rewrites it typed
    // (the gain typed with either sign, the bandwidth to the hundredth), and
    // the gain's number alone that a band switched off or on again shows.
    std::vector<std::string> EditTexts(int field, EditValues values = EditValues::Every) const;

    // --- loading ----------------------------------------------------------
    // Opening: repairs and shows each band's type and slope, shows every
    // band ON, then loads the record as Refresh does.
    void Open();
    // Reloads every band from the record (repairing values out of range,
    // raising the repaired bands' flags); a band 0..5 that is off is then
    // switched on at the gain the curve display holds (after a drag).
    void Refresh(int band);

    // --- edits ------------------------------------------------------------
    // A knob moved or keyed to `value` (held within its range).
    void OnKnob(int band, int field, int value);
    // A spin click: +1 up, -1 down, from the knob's value.
    void OnSpin(int band, int field, int direction);
    // The user typed into an edit: kept until CommitTyped.
    void OnTextChanged(int band, int field, const std::string& text);
    // Enter or Esc: every typed field, band by band, frequency, gain,
    // bandwidth; then the display is reloaded.
    void CommitTyped();
    // The type menu: 0 peaking, 1 low shelf, 2 high shelf.
    void OnTypeMenu(int band, int type);
    // The ON/OFF button.
    void OnBandOnOff(int band);
    // A slope combo selection: 0 6 dB, 1 12 dB.
    void OnSlope(int band, int slope);
    // Typing into the first band's slope combo: the display goes back to the
    // channel's first band and is reloaded; the record stays.
    void OnSlopeTyped();

    // --- state ------------------------------------------------------------
    const std::string& Text(int band, int field) const;
    int Knob(int band, int field) const;
    bool Pending(int band, int field) const;
    bool BandOn(int band) const;
    // The gain step a band had when it was switched off, while it is off
    // and its gain has not been edited since.
    std::optional<int> ParkedGain(int band) const;

private:
    struct Band {
        EqBandTexts texts{};
        EqBandKnobs knobs{0, 0, 0};
        std::array<bool, kEqFieldCount> pending{};
        bool on = true;
        std::optional<int> parkedGain;
    };

    bool IsInput() const;
    void LoadFromRecord();
    // Writes a field's value into the record, its text and knob; a gain
    // also switches the band on in the curve display and drops the parked
    // gain.
    void SetField(int band, int field, int value, std::string text);
    void ReloadCurves();
    // The band's gain as the curve display draws it, dB.
    double ShownGain(int band) const;
    void SwitchOn(int band);
    void ShowBand(int band);

    const ModelDescriptor& model_;
    CAudioData& settings_;
    const int channel_;
    CChannelData& record_;
    IEqDialogView& view_;
    CDrawMapData& curves_;
    std::array<Band, kBandCount> bands_{};
};

}  // namespace corvane
