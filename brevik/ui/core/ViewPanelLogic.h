#pragma once
// The main view's panel without widgets: what the strips, the curve toggles
// and the source list show of the program, what their buttons change in it,
// which channel a channel button selects and which host shows it, and
// whether the source list waits while the device is read back. The view's
// widgets carry out what IViewPanelView asks; the link (sending, polls,
// temperature) is the link logic's.
#include <QString>
#include <optional>

#include "brevik/model/DataDefine.h"
#include "brevik/ui/core/ChannelSelection.h"

namespace brevik {

class CAudio_Data;

// Controls of the main view's form, by id.
enum ViewControlId : int {
    IDC_GRAPH = 1001,
    IDC_POL_1 = 1002,          // ..1005, outputs 0..3
    IDC_OUT_DELAY_1 = 1006,    // ..1009
    IDC_OUT_EQ_1 = 1010,       // ..1013
    IDC_OUT_XOVER_1 = 1014,    // ..1017
    IDC_OUT_LIMIT_1 = 1018,    // ..1021
    IDC_OUT_LABEL_1 = 1022,    // ..1025, strip labels, no action
    IDC_OUT_GAIN_1 = 1026,     // ..1029
    IDC_MUTE_1 = 1030,         // ..1033
    IDC_IN_GAIN_A = 1034,
    IDC_IN_GAIN_B = 1035,      // hidden with all of the second input
    IDC_IN_LABEL_A = 1036,
    IDC_CURVE_1 = 1038,        // ..1041, curve toggles of outputs 0..3
    IDC_LAMP_1 = 1042,         // ..1045
    IDC_IN_EQ_A = 1046,
    IDC_IN_EQ_B = 1047,
    IDC_CURVE_A = 1048,        // indicator of input 0's curve
    IDC_CURVE_B = 1049,
    IDC_IN_XOVER_A = 1050,
    IDC_IN_XOVER_B = 1051,
    IDC_IN_GATE_A = 1054,
    IDC_IN_GATE_B = 1055,
    IDC_CONNECTION = 1093,
    IDC_SOURCE = 1097,
    IDC_MODIFY_DEVICE_ID = 1109,
    IDC_PROGRAM = 1114,
    IDC_LED = 1117,
    IDC_LINK = 1118,
    IDC_TEMPERATURE = 1119,
    IDC_DEVICE_ID = 1121,
    IDC_IN_DELAY_A = 1123,
    IDC_LABEL_EDIT_1 = 1124,   // ..1127, free notes beside outputs 0..3
};

inline constexpr int kSourceCount = 3;
inline constexpr int kLabelEditLimit = 12;
inline constexpr const char* kMuteCaptionOn = "On";
inline constexpr const char* kMuteCaptionMute = "Mute";

// "POL+" for polarity 0, "POL-" otherwise; "On" for an output that is on,
// "Mute" for a muted one.
QString PolarityCaption(int polarity);
QString MuteCaption(bool on);
// The source list's texts by source: "Analog", "Digital_Left", "Digital_Right".
QString SourceText(int source);

// The channel and tab a channel button selects (input buttons IsInput 1,
// caption "CHA"/"CHB"); nothing for any other control.
std::optional<ChannelSelection> ChannelButtonSelection(int controlId);

class IViewPanelView {
public:
    virtual ~IViewPanelView() = default;
    // Input 0's curve indicator in the input's colour, active.
    virtual void ShowInputCurve(Rgb colour) = 0;
    // An output's curve toggle: its colour, active or not.
    virtual void ShowCurveToggle(int output, Rgb colour, bool active) = 0;
    virtual void ShowMuteCaption(int output, const QString& caption) = 0;
    virtual void ShowPolarityCaption(int output, const QString& caption) = 0;
    virtual void ShowSource(int source) = 0;
    virtual void RedrawGraph() = 0;
    // Green and blinking, or red and steady.
    virtual void ShowPanelLed(bool green) = 0;
    // The source list usable or waiting.
    virtual void EnableWaitingControls(bool enabled) = 0;
    // Hosts: the output host shown for the selection (made when missing);
    // the input host shown (made once, then kept); the input host hidden
    // (kept); the output host closed and forgotten.
    virtual void ShowOutputHost() = 0;
    virtual void ShowInputHost() = 0;
    virtual void HideInputHost() = 0;
    virtual void ForgetOutputHost() = 0;
};

class CViewPanelLogic {
public:
    CViewPanelLogic(CAudio_Data& program, IViewPanelView& view);
    CViewPanelLogic(const CViewPanelLogic&) = delete;
    CViewPanelLogic& operator=(const CViewPanelLogic&) = delete;

    // The program shown (the document's); a new one is shown at the next
    // refresh.
    void SetProgram(CAudio_Data& program) { program_ = &program; }
    CAudio_Data& Program() const { return *program_; }

    // Every strip from the program: every curve shown again, captions, the
    // source, the graph and the LED (green while connected).
    void Refresh(bool connected);

    // Polarity and mute buttons flip the record (its level flag carries the
    // change to the device); false for an output outside the strips.
    bool TogglePolarity(int output);
    bool ToggleMute(int output);
    // Shows or hides an output's curve and redraws the graph.
    bool ToggleCurve(int output);
    // Caption of an output's mute button as the record stands (the link
    // logic mutes for heat through the record).
    void ShowMute(int output);

    // The source list chose `index`: the program takes it. True when the
    // source frame should be queued (connected; not while the read-back
    // waits; a valid index).
    bool ChooseSource(int index, bool connected);

    // A channel button: fills the selection and shows its host (the output
    // host hides the input host; the input host forgets the output host).
    // False for another control.
    bool OnChannelButton(int controlId);
    ChannelSelection& Selection() { return selection_; }
    const ChannelSelection& Selection() const { return selection_; }

    // The read-back after connecting runs: the source list waits until it
    // ends (the read gives the device's source). "Program" works meanwhile
    // (a recalled program is the user's: the read leaves it alone) and
    // "Modify Device id" says in a box that the device is being read.
    void SetWaiting(bool wait);
    bool IsWaiting() const { return waiting_; }

private:
    CAudio_Data* program_;
    IViewPanelView& view_;
    ChannelSelection selection_;
    bool waiting_ = false;
};

}  // namespace brevik
