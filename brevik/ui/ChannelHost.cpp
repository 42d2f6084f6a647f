/*
 * Implements the host shared by the input and output dialogs. The constructor makes the gain,
 * delay, equaliser and crossover pages as children, and OnInitDialog creates each of the five
 * pages given by SetTabs and puts it into the tab sheet. Refreshes and tab clicks go to the
 * CHostTabs member with the current selection, which calls back through the IHostPages methods
 * here to hide, show, select and refresh pages. Graph drag reports arrive as WM_GRAPH_NOTIFY and
 * are routed by filter code to the equaliser or crossover page.
 */
#include "brevik/ui/ChannelHost.h"

#include <QKeyEvent>

#include "brevik/model/BrevikMessages.h"
#include "brevik/ui/BrevikPage.h"
#include "brevik/ui/DelayDlg.h"
#include "brevik/ui/EQDlg.h"
#include "brevik/ui/FStatic.h"
#include "brevik/ui/GainDlg.h"
#include "brevik/ui/XOverDlg.h"
#include "platform/ui/TabSheet.h"

namespace brevik {

// The form holds one custom control, the tab sheet at `tabControl`; the pages are not in the form
// but are added to the sheet at init.
platform::FormTemplate CChannelHost::HostForm(int id, const QString& caption, QSize units, int tabControlId,
                                              QRect tabControl)
{
    platform::FormTemplate form;
    form.id = id;
    form.caption = caption;
    form.units = units;
    form.font = platform::FormFont::System10();
    form.controls = {{tabControlId, platform::ControlKind::Custom, {}, tabControl, 0, QStringLiteral("CTabSheet")}};
    return form;
}

// pages_ starts as null entries and OnInitDialog uses each without a check, so the subclass must
// call SetTabs before the dialog is created.
CChannelHost::CChannelHost(HostKind kind, platform::FormTemplate form, int tabControlId, QWidget* parent)
    : platform::CDialog(std::move(form), parent), tabControlId_(tabControlId), tabs_(kind, *this),
      gain_(new CGainDlg(this)), delay_(new CDelayDlg(this)), eq_(new CEQDlg(this)), xover_(new CXOverDlg(this))
{
}

CChannelHost::~CChannelHost() = default;

void CChannelHost::SetTabs(const std::array<Tab, kTabCount>& tabs)
{
    pages_ = tabs;
}

CBrevikPage* CChannelHost::Page(int tab) const
{
    // A tab outside 0..kTabCount-1, such as -1, gives nullptr, so HidePage, ShowPage and
    // RefreshPage(tab, step) do nothing for it.
    return tab >= 0 && tab < kTabCount ? pages_[tab].page : nullptr;
}

platform::CTabSheet* CChannelHost::TabControl() const
{
    return Item<platform::CTabSheet>(tabControlId_);
}

bool CChannelHost::OnInitDialog()
{
    platform::CTabSheet* sheet = TabControl();
    for (int tab = 0; tab < kTabCount; ++tab) {
        CBrevikPage* page = pages_[tab].page;
        page->Create();
        // The page takes the size of the sheet's area below the tabs rather
        // than its form's, which may be taller and would cover the frame.
        page->setMinimumSize(0, 0);
        page->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // The sheet keeps the page in its area below the tabs.
        sheet->InsertPage(tab, QString::fromLatin1(pages_[tab].text), page);
    }
    // The gain tab is selected before currentChanged is connected, so a change this first
    // selection emits does not reach OnTabChange.
    sheet->SetCurSel(kGainTab);
    connect(sheet, &platform::CTabSheet::currentChanged, this, &CChannelHost::OnTabChange);
    tabs_.Init();
    return true;
}

void CChannelHost::RefreshPage()
{
    // Without a selection nothing is refreshed; the view sets one before each refresh.
    if (selection_)
        tabs_.Refresh(*selection_);
}

void CChannelHost::OnTabChange(int tab)
{
    // A tab chosen before any selection is set is not passed on to tabs_.
    if (selection_)
        tabs_.OnTabClick(tab, *selection_);
}

void CChannelHost::OnGraphNotify(int code)
{
    // The equaliser page refreshes an input or an output band according to the host's kind; the
    // refresh runs whether or not that page is shown.
    switch (DragTargetOf(code)) {
    case DragTarget::EqBand:
        if (eq_) {
            if (tabs_.Kind() == HostKind::Input)
                eq_->RefreshBand(code);
            else
                eq_->RefreshOutputBand(code);
        }
        break;
    case DragTarget::Crossover:
        if (xover_)
            xover_->RefreshCrossover(code);
        break;
    case DragTarget::None:
        break;
    }
}

platform::LRESULT CChannelHost::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam)
{
    // Only graph notifications are handled here, with the filter code in wParam; every other
    // message goes to CDialog.
    if (msg == WM_GRAPH_NOTIFY) {
        OnGraphNotify(static_cast<int>(wParam));
        return 0;
    }
    return platform::CDialog::OnMessage(msg, wParam, lParam);
}

// The dialog is hidden, not destroyed, so its pages keep their state for the next use.
void CChannelHost::OnClose()
{
    if (graph_)
        graph_->SetDisplayMode(GRAPH_OVERVIEW);
    hide();
    AfterClose();
}

bool CChannelHost::PreTranslateKey(QKeyEvent* event)
{
    // Neither key presses a button or closes the dialog.
    return CBrevikPage::IsCommitKey(event->key());
}

void CChannelHost::HidePage(int tab)
{
    if (CBrevikPage* page = Page(tab))
        page->hide();
}

void CChannelHost::ShowPage(int tab)
{
    if (CBrevikPage* page = Page(tab))
        page->show();
}

void CChannelHost::SelectTab(int tab)
{
    if (platform::CTabSheet* sheet = TabControl())
        sheet->SetCurSel(tab);
}

void CChannelHost::RefreshPage(int tab, const GraphStep& step)
{
    CBrevikPage* page = Page(tab);
    if (!page)
        return;
    page->SetProgram(program_);
    page->SetSelection(selection_);
    // Only the pages that draw get the graph.
    if (page == static_cast<CBrevikPage*>(gain_) || page == static_cast<CBrevikPage*>(eq_) ||
        page == static_cast<CBrevikPage*>(xover_))
        page->SetGraph(graph_);
    // Graph steps need both a graph and a selection. step.select chooses whether the selected
    // channel is shown as an input or an output, and a negative step.mode leaves the display mode
    // as it is.
    if (graph_ && selection_) {
        if (step.select == GraphSelect::Input)
            graph_->SelectInput(selection_->Channel);
        else if (step.select == GraphSelect::Output)
            graph_->SelectOutput(selection_->Channel);
        if (step.mode >= 0)
            graph_->SetDisplayMode(step.mode);
    }
    // The subclass adjusts the gain page after it has the program and selection and before it
    // redraws.
    if (page == static_cast<CBrevikPage*>(gain_))
        BeforeGainRefresh(*gain_);
    page->RefreshPage();
}

void CChannelHost::TakeGraphNotify()
{
    // Makes this dialog the graph's notify target, so drag reports come to OnMessage here.
    if (graph_)
        graph_->SetNotifyWnd(this);
}

}  // namespace brevik
