#pragma once
// The gain page of the input and output dialogs: the channel gain as a
// vertical bar (top +12.0 dB, bottom -40.0 dB) and an edit in dB, and a
// read-only box beside "dB(OTP)" with the output derating the device's
// temperature causes, which only the output dialog fills in. A change goes
// into the record loaded at the last refresh and the graph is redrawn, as
// the gain shifts the channel's curve.
#include <QString>

#include "brevik/ui/BrevikPage.h"
#include "brevik/ui/core/LevelPageLogic.h"

class QLineEdit;

namespace platform {
class CScrollBarCtrl;
}

namespace brevik {

class CNumEdit;

class CGainDlg : public CBrevikPage {
    Q_OBJECT
public:
    enum { IDD = 131, IDC_GAIN_BAR = 1014, IDC_GAIN_EDIT = 1015, IDC_DERATING = 1023 };
    // Timer pacing the bar's line steps.
    static constexpr unsigned ID_TIMER_LINE_PACE = 1;

    static platform::FormTemplate Form();

    explicit CGainDlg(QWidget* parent = nullptr);
    ~CGainDlg() override;

    // What the box beside "dB(OTP)" shows; empty until first given.
    void SetDeratingText(const QString& text);
    const QString& DeratingText() const { return derating_; }

    void RefreshPage() override;

    const CGainPageLogic& Logic() const { return logic_; }
    platform::CScrollBarCtrl* Bar() const;
    CNumEdit* Edit() const;
    QLineEdit* DeratingBox() const;

    // A report of the gain bar, as the bar makes it.
    void OnVScroll(int code, int trackPos);
    void OnTimer(platform::UINT id) override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, unsigned code) override;

private:
    void ShowGain();
    void Redraw();
    // What a bar step did: the bar and edit follow, a line step paces the
    // next one.
    void Show(const ScrollOutcome& outcome);

    CGainPageLogic logic_;
    QString derating_;
};

}  // namespace brevik
