/*
 * Holds helpers for picturing Corvane front panels. Each finds the panel through the frame's
 * active view, so it acts on whichever panel is shown. SaveWholePanel resizes the main frame until
 * the scroll area's visible part equals the panel's form, then saves the frame.
 * ShootLongestValuesPanel writes extreme values into the shown panel's document, refreshes the
 * strips and saves through SaveWholePanel. ShootLinkedPanel starts a simulated Tarvo, opens a
 * Tarvo panel, links it, waits for the read-back, saves the panel and unlinks.
 */
#include "tools/shots/CorvanePanelShots.h"

#include <QScrollArea>
#include <memory>
#include <string>

#include "corvane/app/MainFrm.h"
#include "corvane/controls/DrawMapData.h"
#include "corvane/model/ChannelScales.h"
#include "corvane/model/CommandIds.h"
#include "corvane/model/CorvaneDoc.h"
#include "corvane/panels/FacePanel.h"
#include "corvane/panels/PanelLinkLogic.h"
#include "corvane/panels/PanelLogic.h"
#include "tests/support/EventLoop.h"
#include "tools/simproc/CorvaneDevice.h"

namespace shots {

using testsupport::PumpUntil;

namespace {

corvane::CFacePanel* ShownPanel(corvane::CMainFrame* frame)
{
    // Gives null when the active view is not a face panel, for example the chooser.
    return dynamic_cast<corvane::CFacePanel*>(frame->GetActiveView());
}

}  // namespace

bool SaveWholePanel(corvane::CMainFrame* frame, const SaveShot& save, const QString& name)
{
    // Without a panel the frame keeps its size and is saved as it is.
    if (corvane::CFacePanel* panel = ShownPanel(frame)) {
        // A maximised frame keeps the screen's size: let it go first. The
        // frame grows or shrinks by what the scroll area's visible part
        // lacks or has beyond the form.
        if (frame->isMaximized()) {
            frame->showNormal();
            Settle();
        }
        // Each pass measures again, because a resize need not change the visible part by exactly
        // the same amount. After at most three passes the frame is saved at whatever size it
        // reached.
        for (int pass = 0; pass < 3; ++pass) {
            const QSize shown = panel->ScrollArea()->viewport()->size();
            const QSize form = panel->Template().PixelSize();
            if (shown == form)
                break;
            // For example, a visible part of 700x400 against a form of 760x420 grows the frame by
            // 60x20; a larger visible part shrinks it.
            frame->resize(frame->size() + form - shown);
            Settle();
        }
    }
    // Runs in every case, so a frame without a panel is also drawn before the grab.
    Settle();
    return save(frame->grab().toImage(), name);
}

bool ShootLongestValuesPanel(corvane::CMainFrame* frame, const SaveShot& save, const QString& name)
{
    corvane::CFacePanel* panel = ShownPanel(frame);
    // Returns false before any setting is changed when the panel, its document or its session is
    // missing.
    if (!panel || !panel->Document() || !panel->Session())
        return false;
    corvane::CAudioData& settings = panel->Document()->GetSettings();
    // Uses the largest delay step of the panel's family.
    const auto delay = static_cast<std::uint16_t>(corvane::DelayStepMax(panel->Model().family));
    for (int i = 0; i < panel->Model().inputCount; ++i) {
        settings.GetInput(i)->delay = delay;
        settings.GetInput(i)->gain = 0;
        settings.GetInput(i)->SetName("WWWWWWWW");
    }
    for (int j = 0; j < panel->Model().outputCount; ++j) {
        settings.GetOutput(j)->gain = 0;
        settings.GetOutput(j)->SetName("WWWWWWWW");
    }
    // Redraws the strips and their names from the settings just written.
    panel->Session()->Logic().RefreshAllChannels();
    panel->Session()->Logic().RefreshChannelNames();
    // The header as linked through the simulator's name the README gives,
    // longer than the port box.
    panel->ShowPort(QStringLiteral("/tmp/simproc-line"));
    return SaveWholePanel(frame, save, name);
}

bool ShootLinkedPanel(corvane::CMainFrame* frame, const SaveShot& save)
{
    std::string error;
    std::unique_ptr<simproc::Line> line =
        simproc::Line::Start(std::make_unique<simproc::CorvaneDevice>(simproc::Model::Tarvo), &error);
    if (!line)
        return false;
    line->With<simproc::CorvaneDevice>([](simproc::CorvaneDevice& d) {
        // Twelve names are listed, one for each entry of `live` in the order the panel shows them.
        const char* names[12] = {"Mic", "Line", "CD", "Spare", "Top-L", "Top-R", "Sub-L", "Sub-R",
                                 "Fill", "Delay", "Mon-1", "Mon-2"};
        for (std::size_t i = 0; i < d.live.size(); ++i) {
            d.live[i].nameField = simproc::CorvaneDevice::NameField(names[i]);
            // The gain cycles through 120, 130, 140 and 150; for example, i = 5 gives 120 + 10 * 1
            // = 130.
            d.live[i].gain = static_cast<std::uint16_t>(120 + 10 * (i % 4));
        }
        // Band 2 of the fifth channel is given a gain of 260 at the grid index of 2000 Hz.
        d.live[4].bands[2] = {.gain = 260, .freq = static_cast<std::uint16_t>(corvane::GridIndexOfHertz(2000)),
                              .bandwidth = 9};
        d.levels = {30, 18, 0, 0, 40, 38, 22, 20, 12, 0, 8, 6};
    });

    // Opens a Tarvo panel through the frame's command; Settle lets it become the active view.
    platform::SendMessage(frame, platform::WM_COMMAND, platform::CommandWParam(corvane::ID_OPEN_TARVO, 0), 0);
    Settle();
    corvane::CFacePanel* panel = ShownPanel(frame);
    // Links to the simulator's line at address 1; returns false if there is no panel or the link
    // cannot be made.
    if (!panel || !panel->Session()->LinkTo(QString::fromStdString(line->LinePath()), 1))
        return false;
    // Waits up to 60 seconds for the link and for no read to be left pending.
    bool ok = PumpUntil([&] { return panel->Session()->IsLinked() && !panel->Session()->LinkLogic().ReadPending(); }, 60000);
    // A few polls more, so the lamps show the device's levels.
    PumpUntil([] { return false; }, 1500);
    ok &= SaveWholePanel(frame, save, QStringLiteral("tarvo-linked.png"));
    // Unlinks while the simulator is still running, before `line` is destroyed on return.
    panel->Session()->Unlink();
    Settle();
    return ok;
}

}  // namespace shots
