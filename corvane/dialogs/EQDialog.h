#pragma once
// The six-band equaliser dialog of one channel (In1..In4, Out1..Out8): per
// band a frequency, gain and bandwidth edit with its spin and knob, the type
// button with its menu (PEQ, Low Shelf, Hi Shelf), the ON/OFF button, the
// "dB:"/"Oct:" label and the shelf-slope combo over the bandwidth edit. All
// editing is CEqDialogLogic's; this class lays out the controls, routes each
// one to the logic and shows what the logic reports.
#include <QImage>

#include <optional>

#include "corvane/dialogs/ChannelDialog.h"
#include "corvane/dialogs/EqDialogLogic.h"

class QComboBox;

namespace platform {
class CButtonST;
class CSpinButton;
}  // namespace platform

namespace corvane {

class CEditTrans;
class CKbutsliderCtrl;
class CStateButton;
class CXPButton;

class CEQDialog : public CChannelDialog, public IEqDialogView {
    Q_OBJECT
public:
    // Control ids of band b (0..5) and field (EqField).
    static int EditId(int band, int field);
    static int SpinId(int band, int field);
    static int KnobId(int band, int field);
    static int TypeButtonId(int band);
    static int OnOffId(int band);
    static int LabelButtonId(int band);
    static int SlopeComboId(int band);
    // The type menu's command of band b choosing type 0 peaking, 1 low
    // shelf, 2 high shelf.
    static int TypeCommand(int band, int type);

    static platform::FormTemplate Form();
    // The type button's picture of a type (0..2), normal or hover, drawn
    // at that size.
    static QImage TypePicture(int type, bool hover, QSize size);

    explicit CEQDialog(QWidget* parent = nullptr);
    ~CEQDialog() override;

    // Made when the window is created; gone once closed quietly.
    const CEqDialogLogic& Logic() const { return *logic_; }

    // IChannelDialog
    void Reload() override;
    void Refresh(int band) override;
    void CloseQuietly() override;

    // IEqDialogView
    void ShowTexts(int band, const EqBandTexts& texts) override;
    void ShowKnobs(int band, const EqBandKnobs& values) override;
    void ShowType(int band, int type) override;
    void ShowSlope(int band, int slope) override;
    void ShowBandOn(int band, bool on) override;
    void ShowCurves() override;

    platform::LRESULT OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

protected:
    bool OnInitDialog() override;
    void OnOpened() override;
    void CommitTypedValues() override;
    bool OnCommand(int id, unsigned code) override;
    void OnPaint(QPainter& painter) override;
    bool OnCtlColor(int id, QWidget* control, platform::CtlColor& colours) override;

private:
    void BindLogic();
    // Edits go to the logic: it is there and the dialog is not closing.
    bool Editing() const;
    CEditTrans* Edit(int band, int field) const;
    CKbutsliderCtrl* Knob(int band, int field) const;
    platform::CSpinButton* Spin(int band, int field) const;
    platform::CButtonST* TypeButton(int band) const;
    CStateButton* OnOff(int band) const;
    CXPButton* LabelButton(int band) const;
    QComboBox* SlopeCombo(int band) const;

    std::optional<CEqDialogLogic> logic_;
};

}  // namespace corvane
