#pragma once
// The output signal dialog: one output's input sources, high-pass and
// low-pass crossover (frequency and slope sliders and texts, type buttons),
// delay with its distance at a chosen temperature, and limiter (threshold,
// attack, release). The widgets only show and forward: what an edit does to
// the record is CSignalDialogLogic's.
#include <optional>

#include "corvane/dialogs/ChannelDialog.h"
#include "corvane/dialogs/SignalDialogLogic.h"

namespace platform {
class CBitmapSlider;
}

namespace corvane {

class CStateButton;

class CSignalDialog : public CChannelDialog, private ISignalDialogView {
    Q_OBJECT
public:
    // Control ids.
    enum : int {
        kIdSourceIn1 = 1092,  // In1..In4: 1092..1095
        kIdMs = 1097,
        kIdMetres = 1098,
        kIdFeet = 1099,
        kIdCelsius = 1100,
        kIdHpBTWorth = 1102,
        kIdHpLR = 1103,
        kIdHpBessel = 1104,
        kIdLpBTWorth = 1106,
        kIdLpLR = 1107,
        kIdLpBessel = 1108,
        kIdHpFrequency = 1109,
        kIdLpFrequency = 1110,
        kIdHpSlope = 1111,
        kIdLpSlope = 1112,
        kIdThreshold = 1113,
        kIdAttack = 1114,
        kIdRelease = 1115,
        kIdDelaySlider = 1116,
        kIdTemperatureSlider = 1117,
        kIdHpSlopeSlider = 1118,
        kIdHpFrequencySlider = 1119,
        kIdLpSlopeSlider = 1120,
        kIdLpFrequencySlider = 1121,
        kIdThresholdSlider = 1122,
        kIdAttackSlider = 1123,
        kIdReleaseSlider = 1124,
        kIdFahrenheit = 1125,
    };

    static platform::FormTemplate Form();
    // The control id of a text and of a slider of the logic.
    static int TextId(int text);
    static int SliderId(int slider);

    explicit CSignalDialog(QWidget* parent = nullptr);

    // Made when the window is created; gone once closed quietly.
    CSignalDialogLogic& Logic() { return *logic_; }
    const CSignalDialogLogic& Logic() const { return *logic_; }

    // IChannelDialog
    void Reload() override;
    void RefreshCrossover() override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, unsigned code) override;
    void CommitTypedValues() override;
    void OnPaint(QPainter& painter) override;

private:
    // ISignalDialogView
    void ShowTexts(const SignalTexts& texts) override;
    void ShowSlider(int slider, int position) override;
    void ShowSource(int input, bool on) override;
    void ShowFilterType(int filter, int type) override;
    void ShowCurves() override;

    platform::CBitmapSlider* Slider(int id) const;

    // Edits go to the logic: it is there and the dialog is not closing.
    bool Editing() const;

    std::optional<CSignalDialogLogic> logic_;
};

}  // namespace corvane
