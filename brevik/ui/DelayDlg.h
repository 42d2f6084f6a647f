#pragma once
// The delay page of the input and output dialogs: the channel delay as a
// horizontal bar and three edits showing the same index in milliseconds
// ("Ms"), centimetres ("CM") and feet ("FT"); the edits' kinds convert, the
// page never does. A change goes into the record loaded at the last refresh;
// the graph is left alone.
#include "brevik/ui/BrevikPage.h"
#include "brevik/ui/core/LevelPageLogic.h"

namespace platform {
class CScrollBarCtrl;
}

namespace brevik {

class CNumEdit;

class CDelayDlg : public CBrevikPage {
    Q_OBJECT
public:
    enum { IDD = 132, IDC_DELAY_BAR = 1017, IDC_DELAY_MS = 1018, IDC_DELAY_CM = 1019, IDC_DELAY_FT = 1020 };

    static platform::FormTemplate Form();

    explicit CDelayDlg(QWidget* parent = nullptr);
    ~CDelayDlg() override;

    void RefreshPage() override;

    const CDelayPageLogic& Logic() const { return logic_; }
    platform::CScrollBarCtrl* Bar() const;
    CNumEdit* Edit(int id) const;

    // A report of the delay bar, as the bar makes it.
    void OnHScroll(int code, int trackPos);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, unsigned code) override;

private:
    // Every edit but `except` and the bar show the page's delay.
    void ShowDelay(int except = 0);

    CDelayPageLogic logic_;
};

}  // namespace brevik
