#pragma once
// Brevik's channel dialogs as the main view uses them, for tests: the
// document's program, the response graph on it, the view's channel
// selection and a recording window in the view's place. Open() does what a
// channel button does: selection, refresh, title, shown without activating.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "brevik/model/Audio_Data.h"
#include "brevik/ui/FStatic.h"
#include "brevik/ui/InPutDlg.h"
#include "brevik/ui/OutPutDlg.h"
#include "brevik/ui/core/ChannelSelection.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/wm/RecordingTarget.h"
#include "support/EventLoop.h"

namespace brevtest {

struct HostRig {
    HostRig()
    {
        graph.resize(760, 300);
        graph.AttachData(&data);
        graph.InitGraph();
    }

    template <class Host>
    Host& Make(std::unique_ptr<Host>& host)
    {
        host = std::make_unique<Host>(&view, nullptr);
        host->SetProgram(&data);
        host->SetGraph(&graph);
        host->SetSelection(&selection);
        EXPECT_TRUE(host->Create());
        return *host;
    }

    // A channel button of the view: the output dialog is made on first use.
    brevik::COutPutDlg& OpenOutput(int channel, int tab)
    {
        if (!output)
            Make(output);
        return Show(*output, false, channel, tab);
    }
    brevik::CInPutDlg& OpenInput(int tab)
    {
        if (!input)
            Make(input);
        return Show(*input, true, 0, tab);
    }

    template <class Host>
    Host& Show(Host& host, bool isInput, int channel, int tab)
    {
        selection = brevik::SelectionFor(isInput, channel, tab);
        if constexpr (std::is_same_v<Host, brevik::COutPutDlg>)
            host.SetDeratingText(derating);
        host.RefreshPage();
        host.SetWindowText(selection.Title);
        host.ShowWindow(platform::SW_SHOWNA);
        return host;
    }

    // Makes the dialog the active window, as the user's first click does,
    // so the keyboard focus moves within it.
    static void Activate(QWidget& window)
    {
        window.activateWindow();
        ASSERT_TRUE(testsupport::PumpUntil([&] { return window.isActiveWindow(); }));
    }

    // No real box ever blocks a test; what would have shown is kept.
    platform::ScopedRecordingMessageBoxes boxes;
    brevik::CAudio_Data data;
    brevik::CFStatic graph;
    brevik::ChannelSelection selection;
    platform::RecordingTarget view;
    QString derating = QStringLiteral(" ");
    std::unique_ptr<brevik::CInPutDlg> input;
    std::unique_ptr<brevik::COutPutDlg> output;
};

}  // namespace brevtest
