/*
 * Turns the program's data into what the main view's panel shows, and the panel's button presses
 * into changes of that data, reaching the widgets only through IViewPanelView. Refresh pushes
 * every output strip, input 0's curve indicator, the source and the LED at once, while each toggle
 * changes one output record and updates only that output's caption or curve. Channel buttons are
 * looked up in two id tables to build a ChannelSelection, which OnChannelButton stores before it
 * swaps the hosts. The waiting flag set by SetWaiting makes ChooseSource refuse every choice and
 * put the shown source back.
 */
#include "brevik/ui/core/ViewPanelLogic.h"

#include <array>

#include "brevik/model/Audio_Data.h"

namespace brevik {

namespace {

// Outputs 0 to kViewOutputs - 1 have strips. The toggles and ShowMute check this first, so an
// index such as -1 never reaches GetOutput.
bool IsStripOutput(int output)
{
    return output >= 0 && output < kViewOutputs;
}

// The output buttons of one kind sit at consecutive ids from the first.
struct OutputButtons {
    int first;
    int tab;
};
// Each kind covers kViewOutputs consecutive ids from its first. With the header's ids, 1008 is
// 1006 + 2, so it is the delay button of output 2.
constexpr std::array<OutputButtons, 5> kOutputButtons{{
    {IDC_OUT_GAIN_1, kOutputTabGain},
    {IDC_OUT_DELAY_1, kOutputTabDelay},
    {IDC_OUT_XOVER_1, kOutputTabXOver},
    {IDC_OUT_LIMIT_1, kOutputTabLimit},
    {IDC_OUT_EQ_1, kOutputTabEq},
}};

struct InputButton {
    int id;
    int channel;
    int tab;
};
// The ids of one kind are not consecutive here, so each button is matched exactly and carries its
// own channel and tab.
constexpr std::array<InputButton, 9> kInputButtons{{
    {IDC_IN_GAIN_A, 0, kInputTabGain},
    {IDC_IN_EQ_A, 0, kInputTabEq},
    {IDC_IN_XOVER_A, 0, kInputTabXOver},
    {IDC_IN_GATE_A, 0, kInputTabNoiseGain},
    {IDC_IN_DELAY_A, 0, kInputTabDelay},
    {IDC_IN_GAIN_B, 1, kInputTabGain},
    {IDC_IN_EQ_B, 1, kInputTabEq},
    {IDC_IN_XOVER_B, 1, kInputTabXOver},
    {IDC_IN_GATE_B, 1, kInputTabNoiseGain},
}};

}  // namespace

QString PolarityCaption(int polarity)
{
    return polarity == 0 ? QStringLiteral("POL+") : QStringLiteral("POL-");
}

QString MuteCaption(bool on)
{
    return QString::fromLatin1(on ? kMuteCaptionOn : kMuteCaptionMute);
}

QString SourceText(int source)
{
    // The table is built on the first call. A source outside 0..kSourceCount - 1, such as -1 or 3,
    // gives an empty string instead of indexing past the array.
    static const std::array<QString, kSourceCount> texts{
        QStringLiteral("Analog"), QStringLiteral("Digital_Left"), QStringLiteral("Digital_Right")};
    return source >= 0 && source < kSourceCount ? texts[static_cast<std::size_t>(source)] : QString();
}

std::optional<ChannelSelection> ChannelButtonSelection(int controlId)
{
    // With the header's ids, the output ranges and the input ids do not overlap, so the first
    // match is the only one. For example, 1027 lies in the gain range 1026..1029 and selects
    // output 1 with kOutputTabGain.
    for (const OutputButtons& kind : kOutputButtons) {
        if (controlId >= kind.first && controlId < kind.first + kViewOutputs)
            return SelectionFor(false, controlId - kind.first, kind.tab);
    }
    for (const InputButton& button : kInputButtons) {
        if (button.id == controlId)
            return SelectionFor(true, button.channel, button.tab);
    }
    return std::nullopt;
}

// The program is held by pointer so that SetProgram can swap it. The view is held by reference for
// the logic's whole life.
CViewPanelLogic::CViewPanelLogic(CAudio_Data& program, IViewPanelView& view) : program_(&program), view_(view) {}

void CViewPanelLogic::Refresh(bool connected)
{
    // Every refresh marks input 0's curve and every output curve as shown, so curves hidden with
    // ToggleCurve reappear.
    CAudio_InData& input = program_->GetInput(0);
    input.SetCurveShown(1);
    view_.ShowInputCurve(input.GetCurveColor());
    for (int i = 0; i < kViewOutputs; ++i) {
        CAudio_OutData& output = program_->GetOutput(i);
        output.SetCurveShown(1);
        view_.ShowCurveToggle(i, output.GetCurveColor(), true);
        // GetOn is a flag, and any non-zero value reads as on.
        view_.ShowMuteCaption(i, MuteCaption(output.GetOn() != 0));
        view_.ShowPolarityCaption(i, PolarityCaption(output.GetPolarity()));
    }
    view_.ShowSource(program_->GetSource());
    // The graph is redrawn once, after all the curve flags are set.
    view_.RedrawGraph();
    view_.ShowPanelLed(connected);
}

bool CViewPanelLogic::TogglePolarity(int output)
{
    if (!IsStripOutput(output))
        return false;
    CAudio_OutData& record = program_->GetOutput(output);
    // A polarity of 0 becomes 1, and any non-zero value becomes 0, so the stored value is always 0
    // or 1 afterwards.
    const std::uint8_t polarity = record.GetPolarity() == 0 ? 1 : 0;
    record.SetPolarity(polarity);
    view_.ShowPolarityCaption(output, PolarityCaption(polarity));
    return true;
}

bool CViewPanelLogic::ToggleMute(int output)
{
    if (!IsStripOutput(output))
        return false;
    CAudio_OutData& record = program_->GetOutput(output);
    record.SetOn(record.GetOn() == 0 ? 1 : 0);
    // The caption is read back from the record through ShowMute, the same path that other callers
    // use after changing the record.
    ShowMute(output);
    return true;
}

void CViewPanelLogic::ShowMute(int output)
{
    if (IsStripOutput(output))
        view_.ShowMuteCaption(output, MuteCaption(program_->GetOutput(output).GetOn() != 0));
}

bool CViewPanelLogic::ToggleCurve(int output)
{
    if (!IsStripOutput(output))
        return false;
    CAudio_OutData& record = program_->GetOutput(output);
    // Visibility is read through IsCurveVisible and written back as a 0/1 flag. The toggle takes
    // its colour from the record.
    const bool shown = !record.IsCurveVisible();
    record.SetCurveShown(shown ? 1 : 0);
    view_.ShowCurveToggle(output, record.GetCurveColor(), shown);
    view_.RedrawGraph();
    return true;
}

bool CViewPanelLogic::ChooseSource(int index, bool connected)
{
    // A refused choice puts the list back to the program's current source, so the widget never
    // keeps a source the program did not take.
    if (waiting_ || index < 0 || index >= kSourceCount) {
        view_.ShowSource(program_->GetSource());
        return false;
    }
    program_->SetSource(index);
    // The source is stored even while disconnected. The return value only says whether to queue
    // the frame.
    return connected;
}

bool CViewPanelLogic::OnChannelButton(int controlId)
{
    const std::optional<ChannelSelection> chosen = ChannelButtonSelection(controlId);
    if (!chosen)
        return false;
    // The selection is stored before the hosts change, so the host shown afterwards shows the new
    // channel and tab.
    selection_ = *chosen;
    if (selection_.IsInput) {
        // On the input path the output host is dropped entirely, while the other path only hides
        // the input host.
        view_.ForgetOutputHost();
        view_.ShowInputHost();
    } else {
        view_.HideInputHost();
        view_.ShowOutputHost();
    }
    return true;
}

void CViewPanelLogic::SetWaiting(bool wait)
{
    waiting_ = wait;
    // The waiting controls are disabled exactly while the flag is set.
    view_.EnableWaitingControls(!wait);
}

}  // namespace brevik
