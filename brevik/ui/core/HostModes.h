#pragma once
// How the input and output dialogs drive the response graph and which page
// hears of a drag on it. Each tab of a host has its graph step: whether the
// host selects the channel in the graph, and the display mode it sets (or
// none), which differ slightly between a click on the tab and a refresh
// ordered by the view. CHostTabs keeps the host's current tab and runs the
// steps of a tab click and of a refresh on the host's pages through
// IHostPages, so the order of those steps holds without a window.
#include "brevik/ui/core/ChannelSelection.h"

namespace brevik {

enum class GraphSelect { Unchanged, Input, Output };

struct GraphStep {
    GraphSelect select = GraphSelect::Unchanged;
    int mode = -1;  // a GraphMode, or -1 to leave the mode as it is

    bool operator==(const GraphStep&) const = default;
};

enum class HostKind { Input, Output };

// How a tab click (onRefresh false) or a refresh brings up page `tab` of that
// host; a tab outside 0..4 leaves the graph alone.
GraphStep HostGraphStep(HostKind host, int tab, bool onRefresh);

// The tab of the equaliser and of the crossover page of that host.
int EqTabOf(HostKind host);
int XOverTabOf(HostKind host);
// The gain page's tab, the same in both hosts.
inline constexpr int kGainTab = 0;

// Which page reloads after the graph reported a drag of filter `code`:
// 0..5 an equaliser band, 6 the high-pass, 7 the low-pass.
enum class DragTarget { None, EqBand, Crossover };
DragTarget DragTargetOf(int code);

// The page a selection asks for, kept within the host's five tabs.
int TabOf(const ChannelSelection& selection);

// What CHostTabs asks of the window.
class IHostPages {
public:
    virtual ~IHostPages() = default;
    virtual void HidePage(int tab) = 0;
    virtual void ShowPage(int tab) = 0;
    // Selects the tab in the tab control without telling anybody.
    virtual void SelectTab(int tab) = 0;
    // Hands the page its pointers, then applies the graph step for the
    // selected channel, then refreshes the page.
    virtual void RefreshPage(int tab, const GraphStep& graph) = 0;
    // Makes the host the graph's notify window.
    virtual void TakeGraphNotify() = 0;
};

class CHostTabs {
public:
    CHostTabs(HostKind kind, IHostPages& pages) : kind_(kind), pages_(pages) {}

    HostKind Kind() const { return kind_; }
    int CurrentTab() const { return current_; }
    // The window was made: the gain page shows.
    void Init();
    // The user chose tab `tab` in the tab control; the selection keeps it.
    void OnTabClick(int tab, ChannelSelection& selection);
    // The view asks for the page its selection names.
    void Refresh(const ChannelSelection& selection);

private:
    HostKind kind_;
    IHostPages& pages_;
    int current_ = 0;
};

}  // namespace brevik
