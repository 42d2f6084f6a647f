#pragma once
// The output dialog "OutPut": gain, delay, crossover, limiter and equaliser
// of the output the view's selection names, one tab each. Modeless: the
// view creates it, refreshes, shows and hides it, and forgets it when the
// input dialog opens or this one is closed, which it tells the view with
// WM_OUTPUT_CLOSED. Its gain page shows the view's over-temperature
// derating beside "dB(OTP)", copied in at every refresh of that page.
#include "brevik/ui/ChannelHost.h"

namespace platform {
class CWndTarget;
}

namespace brevik {

class CLimtDlg;

class COutPutDlg : public CChannelHost {
    Q_OBJECT
public:
    enum { IDD = 130, IDC_TAB = 1013 };

    static platform::FormTemplate Form();

    COutPutDlg(platform::CWndTarget* view, QWidget* parentView);
    ~COutPutDlg() override;

    // The view's derating text (" ", "0", "-3", "-6", "-9").
    void SetDeratingText(const QString& text) { derating_ = text; }
    const QString& DeratingText() const { return derating_; }

    // The view connects: graph to its overview, hidden; the view then
    // forgets the dialog and deletes it later.
    void ClosePanel();

    CLimtDlg* LimitPage() const { return limit_; }

protected:
    void AfterClose() override;
    void BeforeGainRefresh(CGainDlg& gain) override;

private:
    platform::CWndTarget* view_;
    QString derating_;
    CLimtDlg* limit_ = nullptr;
};

}  // namespace brevik
