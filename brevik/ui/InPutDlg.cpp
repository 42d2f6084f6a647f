/*
 * Sets up the input dialog as a CChannelHost of input kind around one tab control. Its five pages
 * are the host's gain, EQ, crossover and delay pages, plus a noise-gate page that only this dialog
 * creates, with itself as parent.
 */
#include "brevik/ui/InPutDlg.h"

#include "brevik/ui/DelayDlg.h"
#include "brevik/ui/EQDlg.h"
#include "brevik/ui/GainDlg.h"
#include "brevik/ui/NoiseGainDlg.h"
#include "brevik/ui/XOverDlg.h"

namespace brevik {

platform::FormTemplate CInPutDlg::Form()
{
    return HostForm(IDD, QStringLiteral("InPut"), QSize(444, 115), IDC_TAB, QRect(2, 1, 439, 112));
}

CInPutDlg::CInPutDlg(platform::CWndTarget*, QWidget* parentView)
    : CChannelHost(HostKind::Input, Form(), IDC_TAB, parentView), noiseGain_(new CNoiseGainDlg(this))
{
    // The tabs are given in the order they are listed here, with the noise-gate page between
    // crossover and delay.
    SetTabs({{{"Gain", GainPage()},
              {"EQ", EqPage()},
              {"XOver", XOverPage()},
              {"NoiseGain", noiseGain_},
              {"Delay", DelayPage()}}});
}

CInPutDlg::~CInPutDlg() = default;

}  // namespace brevik
