#pragma once
// What the tests of the channel pages share: a real program, the view's
// selection, the response graph, recorded message boxes, and a stand-in for
// the host that routes the graph's drag notifications to a page as the
// input and output dialogs do. Edits are typed key by key and committed as
// a focus loss commits them.
#include <QComboBox>
#include <functional>

#include "brevik/model/Audio_Data.h"
#include "brevik/model/BrevikMessages.h"
#include "brevik/ui/BrevikPage.h"
#include "brevik/ui/ControlClasses.h"
#include "brevik/ui/FStatic.h"
#include "brevik/ui/NumEdit.h"
#include "brevik/ui/NumSpin.h"
#include "brevik/ui/core/ChannelSelection.h"
#include "brevik/ui/core/GraphModes.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/wm/RecordingTarget.h"
#include "support/DialogScript.h"

namespace pagetests {

using namespace brevik;

// As if the device had taken every change: nothing is pending, and a
// crossover filter of `record`, which stays pending until its sent frequency
// has caught up with its frequency, is stepped there.
inline void SettleChanges(CAudio_Data& data, CChannelRecord& record)
{
    data.SetAllDirty(0);
    for (CFilter* f : {&record.GetHighPass(), &record.GetLowPass()})
        for (int step = 0; step < 40 && f->IsPending(); ++step)
            f->StepSentFrequency(0);
}

class PageRig {
public:
    PageRig()
    {
        RegisterControlClasses();
        graph.resize(760, 300);
        graph.AttachData(&data);
        graph.InitGraph();
        data.SetAllDirty(0);
        host.onMessage = [this](platform::UINT msg, platform::WPARAM code, platform::LPARAM) -> platform::LRESULT {
            if (msg == WM_GRAPH_NOTIFY && onGraphNotify)
                onGraphNotify(static_cast<int>(code));
            return 0;
        };
        graph.SetNotifyWnd(&host);
    }

    // The host's steps before a page refresh: pointers, channel, mode.
    void Refresh(CBrevikPage& page, bool isInput, int channel, int tab, int mode)
    {
        selection = SelectionFor(isInput, channel, tab);
        page.SetProgram(&data);
        page.SetSelection(&selection);
        page.SetGraph(&graph);
        if (isInput)
            graph.SelectInput(channel);
        else
            graph.SelectOutput(channel);
        graph.SetDisplayMode(mode);
        page.RefreshPage();
    }

    // Types `text` over an edit's text and commits it.
    static void Commit(CNumEdit* edit, const QString& text)
    {
        edit->selectAll();
        testsupport::Type(edit, text);
        edit->Commit();
    }

    static void Choose(QComboBox* combo, int index) { testsupport::Choose(combo, index); }

    CAudio_Data data;
    ChannelSelection selection;
    CFStatic graph;
    platform::RecordingTarget host;
    std::function<void(int code)> onGraphNotify;
    platform::ScopedRecordingMessageBoxes boxes;
};

}  // namespace pagetests
