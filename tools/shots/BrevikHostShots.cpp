/*
 * Builds one program with settings on input 0 and output 0, attaches it to a single graph, and
 * keeps one channel selection. It then shows the input host and the output host on each of their
 * tabs in turn and saves one picture per tab. Each host is handed pointers to the data, the graph
 * and the selection, so all three must outlive both hosts. The selection is reassigned before each
 * RefreshPage, so the page reads the newly chosen tab.
 */
#include "tools/shots/BrevikHostShots.h"

#include "brevik/model/Audio_Data.h"
#include "brevik/ui/FStatic.h"
#include "brevik/ui/InPutDlg.h"
#include "brevik/ui/OutPutDlg.h"
#include "brevik/ui/core/ChannelSelection.h"
#include "platform/wm/RecordingTarget.h"

namespace shots {

namespace {

// A peak, a dip and a shelf, a band-limited crossover, some gain and delay.
void Season(brevik::CChannelRecord& channel, int gain, int delay)
{
    // Gives one channel gain and delay. Filter slots 0 to 2 get a type, frequency and gain index,
    // and SetFlat(false) keeps each of them active. The high-pass slot is set to 60 Hz and the
    // low-pass slot to 12 kHz.
    channel.SetGain(gain);
    channel.SetDelay(delay);
    const struct {
        int type, hz, gainIndex;
    } bands[] = {{brevik::kFilterPeaking, 120, 360},
                 {brevik::kFilterPeaking, 900, 250},
                 {brevik::kFilterHighShelf, 8000, 330}};
    for (int i = 0; i < 3; ++i) {
        brevik::CFilter& band = channel.GetFilter(i);
        band.SetType(bands[i].type);
        band.SetFrequency(bands[i].hz);
        band.SetGainIndex(bands[i].gainIndex);
        band.SetFlat(false);
    }
    channel.GetFilter(brevik::CChannelRecord::HighPassIndex()).SetFrequency(60);
    channel.GetFilter(brevik::CChannelRecord::LowPassIndex()).SetFrequency(12000);
}

}  // namespace

bool ShootBrevikHosts(QWidget* parent, const SaveShot& save)
{
    brevik::CAudio_Data data;
    // Only channel 0 of each side is set, which is the channel every SelectionFor call below
    // picks.
    Season(data.GetInput(0), 380, 120);
    Season(data.GetOutput(0), 350, 1350);
    brevik::CFStatic graph;
    graph.resize(760, 300);
    graph.AttachData(&data);
    graph.InitGraph();
    platform::RecordingTarget view;
    brevik::ChannelSelection selection;

    bool ok = true;
    const auto shootTabs = [&](brevik::CChannelHost& host, bool isInput, const char* prefix,
                               std::initializer_list<const char*> tabs) {
        host.SetProgram(&data);
        host.SetGraph(&graph);
        host.SetSelection(&selection);
        host.Create();
        int tab = 0;
        for (const char* name : tabs) {
            // The tab index is the name's position in the list. For example, the output's "limit"
            // is tab 3. The names only label the files, so their order must follow the host's tab
            // order.
            selection = brevik::SelectionFor(isInput, 0, tab++);
            host.RefreshPage();
            host.SetWindowText(selection.Title);
            host.ShowWindow(platform::SW_SHOWNA);
            Settle();
            // For example, the output's first tab is saved as brevik-output-gain.png.
            ok &= save(host.grab().toImage(), QStringLiteral("brevik-%1-%2.png").arg(prefix, name));
        }
        host.hide();
    };

    brevik::CInPutDlg input(&view, parent);
    shootTabs(input, true, "input", {"gain", "eq", "xover", "noisegain", "delay"});
    brevik::COutPutDlg output(&view, parent);
    // The derating text is set before the output host's pages are shot.
    output.SetDeratingText(QStringLiteral("-3"));
    shootTabs(output, false, "output", {"gain", "delay", "xover", "limit", "eq"});
    return ok;
}

}  // namespace shots
