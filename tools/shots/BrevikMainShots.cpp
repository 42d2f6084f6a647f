/*
 * Starts Brevik's own application and saves its main window with no device. It then starts a
 * simulated processor on a line and connects the view to it: a hook answers the connection dialog,
 * and the connection button is clicked. Once the link has finished reading back, the window is
 * saved again. The function returns false at once when the application, the view or the line
 * cannot be started. Otherwise the result reflects both saves and the connection wait.
 */
#include "tools/shots/BrevikMainShots.h"

#include <QAbstractButton>
#include <memory>
#include <string>

#include "brevik/app/BrevikApp.h"
#include "brevik/app/MainFrm.h"
#include "brevik/ui/BrevikView.h"
#include "brevik/ui/ConnectDlg.h"
#include "tests/support/EventLoop.h"
#include "tools/simproc/BrevikDevice.h"

namespace shots {

using testsupport::PumpUntil;

bool ShootBrevikMainWindow(const SaveShot& save)
{
    brevik::CBrevikApp app({QStringLiteral("brevik")});
    if (!app.InitInstance())
        return false;
    brevik::CMainFrame* frame = app.MainFrame();
    auto* view = dynamic_cast<brevik::CBrevikView*>(frame->GetActiveView());
    if (!view)
        return false;
    // The condition never holds, so this always waits the full 1000 ms.
    PumpUntil([] { return false; }, 1000);  // the LED draws at its first tick
    bool ok = save(frame->grab().toImage(), QStringLiteral("brevik-main.png"));

    // The simulated processor, warm and with signal on its outputs.
    std::string error;
    std::unique_ptr<simproc::Line> line =
        simproc::Line::Start(std::make_unique<simproc::BrevikDevice>(1), &error);
    if (!line)
        return false;
    // The temperature 76 set here is what the wait below looks for, so the wait ends only once the
    // view has read it from the device.
    line->With<simproc::BrevikDevice>([](simproc::BrevikDevice& d) {
        d.temperature = 76;
        d.levels = {3, 3, 0, 0, 4, 5, 12, 2, 0, 0, 0, 0};
    });
    const QString port = QString::fromStdString(line->LinePath());
    {
        // The hook is installed only around the click. It answers with the simulator's port and
        // address 1, the address the device was started with.
        auto answer = brevik::ConnectDialogHook().Install(
            [&](QWidget*, const QString&) { return std::optional<brevik::ConnectChoice>(brevik::ConnectChoice{port, 1}); });
        view->Item<QAbstractButton>(brevik::IDC_CONNECTION)->click();
    }
    brevik::CViewLinkLogic* linkLogic = view->LinkLogic();
    // Waits up to 60 seconds for the link to connect, finish its read-back and report the device's
    // temperature.
    ok &= PumpUntil([&] { return linkLogic->IsConnected() && !linkLogic->IsReadingBack() && linkLogic->Temperature() == 76; },
                   60000);
    // A few polls more, so the lamps show the device's levels.
    PumpUntil([] { return false; }, 1500);
    ok &= save(frame->grab().toImage(), QStringLiteral("brevik-main-connected.png"));
    // Disconnects before `line`, and with it the simulator, is destroyed on return.
    linkLogic->Disconnect();
    return ok;
}

}  // namespace shots
