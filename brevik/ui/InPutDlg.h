#pragma once
// The input dialog "InPut": gain, equaliser, crossover, noise gate and
// delay of the input the view's selection names, one tab each. Modeless and
// re-used: the view creates it once and from then on refreshes, shows and
// hides it; its close box only hides it.
#include "brevik/ui/ChannelHost.h"

namespace platform {
class CWndTarget;
}

namespace brevik {

class CNoiseGainDlg;

class CInPutDlg : public CChannelHost {
    Q_OBJECT
public:
    enum { IDD = 141, IDC_TAB = 1098 };

    static platform::FormTemplate Form();

    // `view` is not needed by this dialog; the signature matches the
    // output dialog's.
    CInPutDlg(platform::CWndTarget* view, QWidget* parentView);
    explicit CInPutDlg(QWidget* parentView = nullptr) : CInPutDlg(nullptr, parentView) {}
    ~CInPutDlg() override;

    CNoiseGainDlg* NoiseGainPage() const { return noiseGain_; }

private:
    CNoiseGainDlg* noiseGain_ = nullptr;
};

}  // namespace brevik
