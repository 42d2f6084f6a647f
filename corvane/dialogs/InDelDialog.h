#pragma once
// The input dialog: one input's delay as a slider and as typed milliseconds,
// metres and feet at an air temperature set with a second slider; on the
// Wide models also the noise-gate threshold (slider and numeric edit) and
// the device's input source. The widgets only show and forward: what an
// edit does to the records is CInDelDialogLogic's.
#include <optional>

#include "corvane/dialogs/ChannelDialog.h"
#include "corvane/dialogs/InDelDialogLogic.h"

namespace platform {
class CBitmapSlider;
}

namespace corvane {

class CNumEdit;

class CInDelDialog : public CChannelDialog, private IInDelDialogView {
    Q_OBJECT
public:
    // Control ids.
    enum : int {
        kIdGateThreshold = 1096,
        kIdMs = 1097,
        kIdMetres = 1098,
        kIdFeet = 1099,
        kIdTemperature = 1100,
        kIdDelaySlider = 1162,
        kIdTemperatureSlider = 1163,
        kIdAnalog = 1178,
        kIdDigital = 1179,
        kIdGateSlider = 1276,
    };

    static platform::FormTemplate Form();

    explicit CInDelDialog(QWidget* parent = nullptr);

    // Made when the window is created.
    CInDelDialogLogic& Logic() { return *logic_; }
    const CInDelDialogLogic& Logic() const { return *logic_; }

    // IChannelDialog
    void Reload() override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, unsigned code) override;
    platform::LRESULT OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
    void CommitTypedValues() override;

private:
    // IInDelDialogView
    void ShowTexts(const InDelTexts& texts) override;
    void ShowDelaySlider(int position) override;
    void ShowTemperatureSlider(int position) override;
    void ShowGate(int index) override;
    void ShowSource(int source) override;
    void ShowWideGroups(bool shown) override;

    void OnSlider(int id, int position);
    platform::CBitmapSlider* Slider(int id) const;

    // Edits go to the logic: it is there and the dialog is not closing.
    bool Editing() const;

    std::optional<CInDelDialogLogic> logic_;
};

}  // namespace corvane
