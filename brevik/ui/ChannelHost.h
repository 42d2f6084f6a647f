#pragma once
// What the input and output dialogs have in common: a tab control with five
// pages, each host with its own page objects; the view's program, graph and
// channel selection handed to a page right before each of its refreshes;
// the graph put into the mode that suits the page; the graph's drag
// notifications routed to the equaliser or crossover page, shown or not;
// Enter and Esc that close nothing; and a close that returns the graph to
// its overview and hides the dialog, which stays for its next use.
#include <QString>
#include <array>

#include "brevik/ui/core/HostModes.h"
#include "platform/ui/Dialog.h"

namespace platform {
class CTabSheet;
}

namespace brevik {

class CAudio_Data;
class CBrevikPage;
class CDelayDlg;
class CEQDlg;
class CFStatic;
class CGainDlg;
class CXOverDlg;

class CChannelHost : public platform::CDialog, private IHostPages {
    Q_OBJECT
public:
    ~CChannelHost() override;

    // Set by the view: program and graph before Create, the selection
    // before every refresh. None is owned.
    void SetProgram(CAudio_Data* program) { program_ = program; }
    void SetGraph(CFStatic* graph) { graph_ = graph; }
    void SetSelection(ChannelSelection* selection) { selection_ = selection; }

    // Shows the page the selection names for its channel.
    void RefreshPage();

    int CurrentTab() const { return tabs_.CurrentTab(); }
    CBrevikPage* Page(int tab) const;
    platform::CTabSheet* TabControl() const;
    CGainDlg* GainPage() const { return gain_; }
    CDelayDlg* DelayPage() const { return delay_; }
    CEQDlg* EqPage() const { return eq_; }
    CXOverDlg* XOverPage() const { return xover_; }

    // The user chose a tab.
    void OnTabChange(int tab);
    // The graph reports a drag of filter `code`.
    void OnGraphNotify(int code);

    platform::LRESULT OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

protected:
    // The host's form: caption and size in dialog units, and where its tab
    // control lies.
    static platform::FormTemplate HostForm(int id, const QString& caption, QSize units, int tabControlId,
                                           QRect tabControl);

    // Makes the gain, delay, equaliser and crossover pages both hosts have.
    CChannelHost(HostKind kind, platform::FormTemplate form, int tabControlId, QWidget* parent);

    struct Tab {
        const char* text;
        CBrevikPage* page;
    };
    // The subclass's constructor gives its five tabs in order, with the
    // page it makes itself among them.
    void SetTabs(const std::array<Tab, kTabCount>& tabs);

    bool OnInitDialog() override;
    // Graph to its overview, hidden; then AfterClose.
    void OnClose() override;
    virtual void AfterClose() {}
    // Right before the gain page's refresh.
    virtual void BeforeGainRefresh(CGainDlg&) {}

    bool PreTranslateKey(QKeyEvent* event) override;

    CFStatic* Graph() const { return graph_; }

private:
    // IHostPages
    void HidePage(int tab) override;
    void ShowPage(int tab) override;
    void SelectTab(int tab) override;
    void RefreshPage(int tab, const GraphStep& graph) override;
    void TakeGraphNotify() override;

    const int tabControlId_;
    CHostTabs tabs_;
    CAudio_Data* program_ = nullptr;
    ChannelSelection* selection_ = nullptr;
    CFStatic* graph_ = nullptr;
    std::array<Tab, kTabCount> pages_{};
    CGainDlg* gain_ = nullptr;
    CDelayDlg* delay_ = nullptr;
    CEQDlg* eq_ = nullptr;
    CXOverDlg* xover_ = nullptr;
};

}  // namespace brevik
