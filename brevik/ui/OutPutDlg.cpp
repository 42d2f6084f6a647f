/*
 * Builds the output dialog's tab host with five pages. The limiter is the only page this class
 * creates itself; the others come from the host. Closing the panel turns the graph to its overview
 * and hides the window. AfterClose tells the view with WM_OUTPUT_CLOSED. Each gain refresh first
 * copies in the derating text.
 */
#include "brevik/ui/OutPutDlg.h"

#include "brevik/model/BrevikMessages.h"
#include "brevik/ui/DelayDlg.h"
#include "brevik/ui/EQDlg.h"
#include "brevik/ui/FStatic.h"
#include "brevik/ui/GainDlg.h"
#include "brevik/ui/LimtDlg.h"
#include "brevik/ui/XOverDlg.h"

namespace brevik {

platform::FormTemplate COutPutDlg::Form()
{
    return HostForm(IDD, QStringLiteral("OutPut"), QSize(446, 115), IDC_TAB, QRect(0, 1, 439, 114));
}

COutPutDlg::COutPutDlg(platform::CWndTarget* view, QWidget* parentView)
    : CChannelHost(HostKind::Output, Form(), IDC_TAB, parentView), view_(view), limit_(new CLimtDlg(this))
{
    SetTabs({{{"Gain", GainPage()},
              {"Delay", DelayPage()},
              {"XOver", XOverPage()},
              {"Limit", limit_},
              {"EQ", EqPage()}}});
}

COutPutDlg::~COutPutDlg() = default;

void COutPutDlg::ClosePanel()
{
    // Without a graph, the window is only hidden.
    if (CFStatic* graph = Graph())
        graph->SetDisplayMode(GRAPH_OVERVIEW);
    hide();
}

void COutPutDlg::AfterClose()
{
    platform::SendMessage(view_, WM_OUTPUT_CLOSED, 0, 0);
}

void COutPutDlg::BeforeGainRefresh(CGainDlg& gain)
{
    // The text is copied at every refresh, so the page shows the latest value SetDeratingText
    // stored.
    gain.SetDeratingText(derating_);
}

}  // namespace brevik
