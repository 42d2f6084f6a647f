/*
 * Gives, for a host (the input or the output channel dialog) and one of its tabs, the graph step
 * the tab sets on a click and on a refresh, and switches the host's tab pages. The steps come from
 * one table per host, indexed in that host's own tab order. CHostTabs keeps the current tab: it
 * hides the old page, refreshes the new one with its step, shows it and, in the cases shown below,
 * takes the graph notify.
 */
#include "brevik/ui/core/HostModes.h"

#include <algorithm>

#include "brevik/ui/core/GraphModes.h"

namespace brevik {

namespace {

struct TabSteps {
    GraphStep click;
    GraphStep refresh;
};

// Value-initialised; used for the input's NoiseGain tab and for a tab out of range.
constexpr GraphStep kNone{};

// Per tab in the host's own tab order.
const TabSteps kInputSteps[kTabCount] = {
    {{GraphSelect::Unchanged, GRAPH_INPUT}, {GraphSelect::Input, GRAPH_INPUT}},              // Gain
    {{GraphSelect::Unchanged, GRAPH_INPUT_EQ}, {GraphSelect::Unchanged, GRAPH_INPUT_EQ}},    // EQ
    {{GraphSelect::Input, GRAPH_INPUT_XOVER}, {GraphSelect::Input, GRAPH_INPUT_XOVER}},      // XOver
    {kNone, kNone},                                                                          // NoiseGain
    {{GraphSelect::Unchanged, GRAPH_OUTPUT}, {GraphSelect::Unchanged, GRAPH_OUTPUT}},        // Delay
};

// The output tabs are in another order than the input's (EQ last). A click keeps the selected
// output, and a refresh selects it, except on EQ, which keeps it on both.
const TabSteps kOutputSteps[kTabCount] = {
    {{GraphSelect::Unchanged, GRAPH_OUTPUT}, {GraphSelect::Output, GRAPH_OUTPUT}},              // Gain
    {{GraphSelect::Unchanged, GRAPH_OUTPUT}, {GraphSelect::Output, GRAPH_OUTPUT}},              // Delay
    {{GraphSelect::Unchanged, GRAPH_OUTPUT_XOVER}, {GraphSelect::Output, GRAPH_OUTPUT_XOVER}},  // XOver
    {{GraphSelect::Unchanged, GRAPH_OUTPUT}, {GraphSelect::Output, GRAPH_OUTPUT}},              // Limit
    {{GraphSelect::Unchanged, GRAPH_OUTPUT_EQ}, {GraphSelect::Unchanged, GRAPH_OUTPUT_EQ}},     // EQ
};

}  // namespace

GraphStep HostGraphStep(HostKind host, int tab, bool onRefresh)
{
    // For example, output tab 4 on a refresh gives {Unchanged, GRAPH_OUTPUT_EQ}.
    if (tab < 0 || tab >= kTabCount)
        return kNone;
    const TabSteps& steps = host == HostKind::Input ? kInputSteps[tab] : kOutputSteps[tab];
    return onRefresh ? steps.refresh : steps.click;
}

int EqTabOf(HostKind host)
{
    return host == HostKind::Input ? int{kInputTabEq} : int{kOutputTabEq};
}

int XOverTabOf(HostKind host)
{
    return host == HostKind::Input ? int{kInputTabXOver} : int{kOutputTabXOver};
}

DragTarget DragTargetOf(int code)
{
    // The same codes as GraphDrag's: 0..5 for bands, 6 and 7 for the high-pass and low-pass.
    if (code >= 0 && code <= 5)
        return DragTarget::EqBand;
    if (code == 6 || code == 7)
        return DragTarget::Crossover;
    return DragTarget::None;
}

int TabOf(const ChannelSelection& selection)
{
    // A stored tab out of range is pulled to the nearest end: -1 gives 0.
    return std::clamp(selection.Tab, 0, kTabCount - 1);
}

void CHostTabs::Init()
{
    // Init only hides and shows pages; nothing is refreshed.
    current_ = kGainTab;
    for (int tab = 0; tab < kTabCount; ++tab)
        if (tab != current_)
            pages_.HidePage(tab);
    pages_.ShowPage(current_);
}

void CHostTabs::OnTabClick(int tab, ChannelSelection& selection)
{
    if (tab < 0 || tab >= kTabCount)
        return;
    // The page is refreshed with the click step before it is shown, and the selection's Tab is
    // updated for later refreshes.
    pages_.HidePage(current_);
    current_ = tab;
    selection.Tab = tab;
    pages_.RefreshPage(tab, HostGraphStep(kind_, tab, false));
    pages_.ShowPage(tab);
    // The output host keeps the notify window its last refresh set.
    if (kind_ == HostKind::Input)
        pages_.TakeGraphNotify();
}

void CHostTabs::Refresh(const ChannelSelection& selection)
{
    const int tab = TabOf(selection);
    // SelectTab runs only when the tab changes; the refresh step and the notify happen on every
    // call.
    if (tab != current_) {
        pages_.HidePage(current_);
        current_ = tab;
        pages_.SelectTab(tab);
    }
    pages_.RefreshPage(tab, HostGraphStep(kind_, tab, true));
    pages_.ShowPage(tab);
    pages_.TakeGraphNotify();
}

}  // namespace brevik
