#pragma once
// The crossover page of both channel dialogs: the high-pass ("Hpf") on the
// left and the low-pass ("Lpf") on the right, each with its frequency edit
// and spin, slope list and three alignment buttons kept as a radio group.
// The logic is CXOverPageLogic; this page shows what it says and redraws
// the graph after every accepted change.
#include "brevik/ui/BrevikPage.h"
#include "brevik/ui/core/XOverPageLogic.h"

class QComboBox;
class QPushButton;

namespace brevik {

class CNumSpin;

class CXOverDlg : public CBrevikPage {
    Q_OBJECT
public:
    enum : int {
        IDD = 133,
        IDC_HP_FREQ = 1019,
        IDC_HP_SPIN = 1020,
        IDC_HP_SLOPE = 1021,
        IDC_HP_LR = 1022,
        IDC_HP_BTWORTH = 1023,
        IDC_HP_BESSEL = 1024,
        IDC_LP_FREQ = 1025,
        IDC_LP_SPIN = 1026,
        IDC_LP_SLOPE = 1027,
        IDC_LP_LR = 1028,
        IDC_LP_BTWORTH = 1029,
        IDC_LP_BESSEL = 1030,
        IDC_HP_GROUP = 1043,
        IDC_LP_GROUP = 1044,
    };

    static platform::FormTemplate Form();
    // The alignment button of a filter (kXOverHighPass, kXOverLowPass).
    static int AlignmentButtonId(int filter, int alignment);

    explicit CXOverDlg(QWidget* parent = nullptr);

    // Both filters of the selected channel, then the graph is redrawn.
    void RefreshPage() override;
    // After a drag on the graph: 6 the high-pass frequency, 7 the low-pass.
    void RefreshCrossover(int code);

    const CXOverPageLogic& Logic() const { return logic_; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, unsigned code) override;

private:
    // What of a filter to show again: after an edit only the control it
    // concerns, so text typed into a frequency edit stays.
    enum Part : unsigned { kPartFrequency = 1, kPartSlope = 2, kPartAlignment = 4, kPartAll = 7 };
    void ShowFilter(int filter, unsigned parts = kPartAll);
    void AfterEdit(int filter, unsigned parts, bool changed);

    CXOverPageLogic logic_;
};

}  // namespace brevik
