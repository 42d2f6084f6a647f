// Screenshots of Corvane's windows, for a person to look at.
//
//   shots [output folder]
//   shots --help
//
// Runs on the offscreen platform with a 1280 x 960 screen unless
// QT_QPA_PLATFORM says otherwise, starts Corvane as usual (reading
// "../Corvane.ini" and "Logo.bmp" from the current folder as the program
// does), and writes one PNG per window into the output folder (default: the
// current folder).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QImage>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/shots/BrevikDialogShots.h"
#include "tools/shots/BrevikHostShots.h"
#include "tools/shots/BrevikMainShots.h"
#include "tools/shots/BrevikPageShots.h"
#include "tools/shots/CorvanePanelShots.h"
#include "tools/shots/Shots.h"
#include "corvane/model/CommandIds.h"
#include "corvane/dialogs/BoxNameDlg.h"
#include "corvane/dialogs/ConnectDlg.h"
#include "corvane/dialogs/CopyDlg.h"
#include "corvane/dialogs/DeviceDlg.h"
#include "corvane/dialogs/EQDialog.h"
#include "corvane/controls/DrawMap.h"
#include "corvane/dialogs/InterfaceDlg.h"
#include "corvane/dialogs/ProgramDlg.h"
#include "corvane/dialogs/InDelDialog.h"
#include "corvane/dialogs/SignalDialog.h"
#include "corvane/model/AudioData.h"
#include "corvane/model/ChannelScales.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/model/ModelKind.h"
#include "corvane/app/CorvaneApp.h"
#include "corvane/app/MainFrm.h"
#include "corvane/model/DeviceIds.h"
#include "corvane/controls/DrawMapData.h"
#include "corvane/model/CorvaneDoc.h"
#include "corvane/panels/PanelLogic.h"
#include "platform/serial/PortAccess.h"
#include "platform/CodePage.h"
#include "platform/ui/AboutDlg.h"
#include "platform/ui/WinApp.h"
#include "tests/support/ChannelDialogMoves.h"
#include "tests/support/LongestValues.h"

namespace {

using shots::Settle;

bool Save(const QImage& image, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    const bool ok = image.save(path, "PNG");
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << " (" << image.width() << "x" << image.height()
                        << ")\n";
    return ok;
}

// A curve display as a Tarvo-sized panel holds it, for a channel dialog.
void SetUpCurves(corvane::CDrawMap& curves, int kind)
{
    curves.SetModel(*corvane::ModelByKind(kind));
    curves.setGeometry(0, 0, 908, 328);
    curves.CalcLayout();
    curves.Data().InitCurves();
    curves.Data().SetChannelCount(4, 8);
}

// Saves an open channel dialog's picture, then closes and deletes it; false
// when it could not be opened or saved.
bool SaveChannelDialog(corvane::CChannelDialog* dialog, const QDir& folder, const char* name)
{
    if (!dialog)
        return false;
    Settle();
    const bool ok = Save(dialog->grab().toImage(), folder, QString::fromLatin1(name));
    dialog->CloseQuietly();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ok;
}

// A ".dia" of the model with In1 cut at 100 Hz, Out1 boosted at 5 kHz and
// Out2 lowered by 6 dB; empty when it cannot be written.
QString WriteCurvesDia(const QTemporaryDir& folder, const corvane::ModelDescriptor& model)
{
    const bool wide = model.family == corvane::ProtocolVariant::Wide;
    const auto frequency = [wide](int hz) {
        return static_cast<std::uint16_t>(wide ? hz : corvane::GridIndexOfHertz(hz));
    };
    corvane::CCorvaneDoc doc;
    if (wide)
        corvane::ConvertCompactDefaultsToWide(doc);
    corvane::CAudioData& audio = doc.GetSettings();
    for (int i = 0; i < 4; ++i)
        audio.GetInput(i)->gain = static_cast<std::uint16_t>(corvane::FrameFamilyOf(model).GainZero());
    for (int j = 0; j < 8; ++j)
        audio.GetOutput(j)->gain = static_cast<std::uint16_t>(corvane::FrameFamilyOf(model).GainZero());
    audio.GetInput(0)->bands[1] = {.gain = 140, .bandwidth = 19, .frequency = frequency(100)};
    audio.GetOutput(0)->bands[3] = {.gain = 260, .bandwidth = 9, .frequency = frequency(5000)};
    audio.GetOutput(1)->gain = static_cast<std::uint16_t>(corvane::FrameFamilyOf(model).GainZero() - 60);
    const QString path = folder.filePath(QString::fromLatin1(model.title) + QStringLiteral(".dia"));
    return folder.isValid() && doc.StoreLiveSettingsFile(path) ? path : QString();
}

const char* kUsage =
    "usage: shots [FOLDER]\n"
    "Renders every window of Corvane and Brevik on the offscreen platform and writes\n"
    "one PNG file per window into FOLDER (made when missing; default: the current\n"
    "folder), printing each file it writes.\n";

}  // namespace

int main(int argc, char** argv)
{
    // A folder whose name starts with '-' is named as ./-name.
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc > 1 && argv[1][0] == '-') {
        std::fprintf(stderr, "shots: unknown option %s\n%s", argv[1], kUsage);
        return 2;
    }
    if (argc > 2) {
        std::fprintf(stderr, "shots: one folder only, not also %s\n%s", argv[2], kUsage);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const QString config = QStringLiteral(SHOTS_SCREEN_CONFIG);
        qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(config).toUtf8());
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Corvane"));
    // Made absolute now: the chooser's picture below is taken in a scratch
    // folder made current for it.
    const QDir out(QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath()).absolutePath());
    if (!QDir().mkpath(out.path())) {
        QTextStream(stderr) << "shots: cannot make the folder " << out.path() << "\n";
        return 1;
    }

    // The pictures are the same whoever takes them: no port is refused for
    // want of rights unless a picture says so.
    platform::SetPortAccessCheck([](const std::string&) { return std::optional<platform::PortDenial>(); });

    corvane::CCorvaneApp theApp;
    if (!theApp.InitInstance())
        return 1;
    corvane::CMainFrame* frame = theApp.MainFrame();
    Settle();
    bool ok = true;

    ok &= Save(frame->grab().toImage(), out, QStringLiteral("chooser.png"));
    if (platform::CView* view = frame->GetActiveView())
        ok &= Save(view->grab().toImage(), out, QStringLiteral("chooser-view.png"));

    QTemporaryDir scratchDia;
    struct Model {
        int command;
        const char* file;
    };
    const Model models[] = {
        {corvane::ID_OPEN_TARVO, "tarvo.png"},
        {corvane::ID_OPEN_SELKA, "selka.png"},
        {corvane::ID_OPEN_WENRO, "wenro.png"},
        {corvane::ID_OPEN_ULMO, "ulmo.png"},
    };
    const shots::SaveShot save = [&](const QImage& image, const QString& name) { return Save(image, out, name); };
    // Each panel whole, in a frame sized to it.
    for (const Model& model : models) {
        platform::SendMessage(frame, platform::WM_COMMAND, platform::CommandWParam(model.command, 0), 0);
        Settle();
        ok &= shots::SaveWholePanel(frame, save, QString::fromLatin1(model.file));
        // A panel of its own at its longest values.
        platform::SendMessage(frame, platform::WM_COMMAND, platform::CommandWParam(model.command, 0), 0);
        Settle();
        ok &= shots::ShootLongestValuesPanel(frame, save,
                                             QString::fromLatin1(model.file).replace(".png", "-longest.png"));
        // The same panel showing a ".dia" opened over it, whose bands make
        // curves.
        const QString dia = WriteCurvesDia(scratchDia, *corvane::ModelByCommand(model.command));
        if (!dia.isEmpty() && theApp.OpenDocumentFile(dia)) {
            Settle();
            ok &= shots::SaveWholePanel(frame, save, QString::fromLatin1(model.file).replace(".png", "-curves.png"));
        }
    }
    // A Tarvo panel linked to the simulated processor.
    ok &= shots::ShootLinkedPanel(frame, save);
    platform::SendMessage(frame, platform::WM_COMMAND, platform::CommandWParam(corvane::ID_OPEN_CHOOSER, 0), 0);
    frame->showMaximized();
    Settle();

    // The chooser again with a title of Chinese code-page bytes and a logo,
    // run in a scratch folder as the program would be.
    QTemporaryDir scratch;
    if (scratch.isValid()) {
        const QDir top(scratch.path());
        top.mkpath(QStringLiteral("work"));
        QFile ini(top.filePath(QStringLiteral("Corvane.ini")));
        if (ini.open(QIODevice::WriteOnly)) {
            ini.write("[StudentInfo]\r\nName=");
            ini.write(QByteArray::fromStdString(platform::ToDevice(QStringLiteral("音频实验室 Corvane"))));
            ini.write("\r\n");
            ini.close();
        }
        QImage logo(200, 80, QImage::Format_RGB32);
        logo.fill(QColor(48, 54, 68));
        QPainter p(&logo);
        p.setPen(QColor(0, 180, 225));
        p.drawRect(0, 0, 199, 79);
        p.setPen(QColor(255, 255, 255));
        p.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("Logo.bmp 200 x 80"));
        p.end();
        logo.save(QDir(top.filePath(QStringLiteral("work"))).filePath(QStringLiteral("Logo.bmp")), "BMP");
        const QString previous = QDir::currentPath();
        QDir::setCurrent(top.filePath(QStringLiteral("work")));
        platform::SendMessage(frame, platform::WM_COMMAND, platform::CommandWParam(corvane::ID_OPEN_CHOOSER, 0), 0);
        Settle();
        if (platform::CView* view = frame->GetActiveView()) {
            view->grab();
            Settle();
            ok &= Save(view->grab().toImage(), out, QStringLiteral("chooser-ini-logo.png"));
        }
        QDir::setCurrent(previous);
    }

    platform::CAboutDlg about(QStringLiteral("Corvane"), frame);
    about.Create();
    about.ShowWindow(platform::SW_SHOWNORMAL);
    Settle();
    ok &= Save(about.grab().toImage(), out, QStringLiteral("about.png"));
    about.hide();

    // The connection dialog over a built-in port and a USB adapter, after a
    // search that found devices 3 and 17.
    corvane::FoundIdTable::Set(3, 3);
    corvane::FoundIdTable::Set(17, 17);
    corvane::CConnectDlg connect(frame);
    connect.SetPortLister([](std::vector<platform::ComPortInfo>& ports, bool) {
        ports = {{"/dev/ttyS0", "ttyS0", "ttyS0", false, "ttyS0"},
                 {"/dev/ttyUSB0", "ttyUSB0", "ttyUSB0", true, "USB Serial Port"}};
    });
    connect.Create();
    connect.show();
    Settle();
    ok &= Save(connect.grab().toImage(), out, QStringLiteral("connect.png"));
    connect.hide();

    // The same machine for a user outside the adapter's group: the adapter is
    // left out and named under the lists.
    platform::SetPortAccessCheck([](const std::string& name) -> std::optional<platform::PortDenial> {
        if (platform::PortNodePath(name) != "/dev/ttyUSB0")
            return std::nullopt;
        return platform::PortDenial{"/dev/ttyUSB0", "dialout"};
    });
    corvane::CConnectDlg denied(frame);
    denied.SetPortLister([](std::vector<platform::ComPortInfo>& ports, bool ignoreBusy) {
        ports = {{"/dev/ttyS0", "ttyS0", "ttyS0", false, "ttyS0"}};
        if (!ignoreBusy)
            ports.push_back({"/dev/ttyUSB0", "ttyUSB0", "ttyUSB0", true, "USB Serial Port"});
    });
    denied.Create();
    denied.show();
    Settle();
    ok &= Save(denied.grab().toImage(), out, QStringLiteral("connect-denied.png"));
    denied.hide();
    platform::SetPortAccessCheck([](const std::string&) { return std::optional<platform::PortDenial>(); });
    corvane::ResetDeviceIds();

    // The setting dialogs as a panel opens them.
    const auto shoot = [&](platform::CDialog& dlg, const char* file) {
        dlg.Create();
        dlg.show();
        Settle();
        ok &= Save(dlg.grab().toImage(), out, QString::fromLatin1(file));
        dlg.hide();
    };
    corvane::CDeviceDlg device({3, {3, 17, 42}}, frame);
    shoot(device, "device.png");
    corvane::CInterfaceDlg interface({corvane::Describe(corvane::ModelId::Tarvo), "Main Hall", "Tarvo 4x8"}, frame);
    shoot(interface, "interface.png");
    struct Programs : corvane::IProgramActions {
        std::vector<QString> DeviceProgramNames() const override { return {"Speech", "Music", "", "Band live"}; }
        std::vector<QString> PcProgramNames() const override { return {"Speech", "Music", "Church"}; }
        bool DeleteDeviceProgramName(int) override { return false; }
    } programs;
    corvane::CProgramDlg program(corvane::Describe(corvane::ModelId::Tarvo), programs, frame);
    shoot(program, "program.png");
    corvane::CCopyDlg copy(corvane::Describe(corvane::ModelId::Tarvo), frame);
    shoot(copy, "copy.png");

    // The box-name dialog on Tarvo (eight names, Out3 being typed into) and
    // on Wenro (four names spread out, read-only).
    const std::vector<QString> boxNames = {"Top-L", "Top-R", "Sub-L", "Sub-R", "Fill", "Delay", "Mon-1", "Mon-2"};
    for (const auto& [id, file] : {std::pair{corvane::ModelId::Tarvo, "box-name.png"},
                                   std::pair{corvane::ModelId::Wenro, "box-name-wenro.png"}}) {
        corvane::CBoxNameDlg boxName(corvane::Describe(id), boxNames, frame);
        boxName.Create();
        boxName.show();
        if (QWidget* typing = boxName.GetDlgItem(corvane::CBoxNameDlg::IDC_FIRST_NAME + 2);
            typing && typing->isEnabled()) {
            QMouseEvent click(QEvent::MouseButtonPress, QPointF(4, 4), typing->mapToGlobal(QPointF(4, 4)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(typing, &click);
        }
        Settle();
        ok &= Save(boxName.grab().toImage(), out, QString::fromLatin1(file));
        boxName.hide();
    }

    // The equaliser dialog on a Compact input with a low shelf and a Wide
    // output with a boosted band and one switched off.
    for (const auto& [kind, channel, file] : {std::tuple{corvane::MODEL_TARVO, 1, "eq-dialog.png"},
                                              std::tuple{corvane::MODEL_ULMO, 4, "eq-dialog-wide.png"}}) {
        corvane::CAudioData audio;
        const bool wide = kind == corvane::MODEL_ULMO;
        if (wide)
            for (int j = 0; j < 8; ++j)
                for (corvane::EqBand& band : audio.GetOutput(j)->bands)
                    band.frequency = 1000;
        corvane::CChannelData& record = channel < 4 ? static_cast<corvane::CChannelData&>(*audio.GetInput(channel))
                                                    : *audio.GetOutput(channel - 4);
        record.bands[0].type = 1;
        record.bands[0].slope = 1;
        record.bands[2].gain = 260;
        record.bands[2].bandwidth = 9;
        corvane::CDrawMap curves;
        SetUpCurves(curves, kind);
        auto* eq = corvane::CChannelDialog::OpenNew<corvane::CEQDialog>(frame, &audio, channel,
                                                                         *corvane::ModelByKind(kind), &curves, nullptr);
        if (eq && wide)
            platform::SendMessage(eq, platform::WM_COMMAND, platform::CommandWParam(corvane::CEQDialog::OnOffId(4), 0), 0);
        ok &= SaveChannelDialog(eq, out, file);
    }

    // The input dialog on a Compact input (delay only) and on a Wide input
    // (with noise gate and source).
    for (const auto& [kind, file] : {std::pair{corvane::MODEL_TARVO, "input-dialog.png"},
                                     std::pair{corvane::MODEL_WENRO, "input-dialog-wide.png"}}) {
        corvane::CAudioData audio;
        audio.GetInput(0)->delay = 605;
        audio.GetInput(0)->gateThreshold = 60;
        audio.inputSource = 1;
        const corvane::ModelDescriptor& model = *corvane::ModelByKind(kind);
        auto* input =
            corvane::CChannelDialog::OpenNew<corvane::CInDelDialog>(frame, &audio, 0, model, nullptr, nullptr);
        ok &= SaveChannelDialog(input, out, file);
    }

    // The output signal dialog on a Compact output (four sources) and on a
    // Wide output (two), with a crossover band and the limiter set.
    for (const auto& [kind, file] : {std::pair{corvane::MODEL_TARVO, "signal-dialog.png"},
                                     std::pair{corvane::MODEL_ULMO, "signal-dialog-wide.png"}}) {
        const bool wide = kind == corvane::MODEL_ULMO;
        corvane::CAudioData audio;
        corvane::CChOutData& record = *audio.GetOutput(1);
        record.sourceMask = 0x03;
        record.highPassFrequency = 80;
        record.lowPassFrequency = wide ? 3000 : 170;
        record.highPassType = 2;
        record.lowPassType = 1;
        record.highPassSlope = 2;
        record.delay = 605;
        record.limiterThreshold = wide ? 180 : 36;
        record.limiterAttack = 16;
        record.limiterRelease = 3;
        corvane::CDrawMap curves;
        SetUpCurves(curves, kind);
        const corvane::ModelDescriptor& model = *corvane::ModelByKind(kind);
        auto* signal =
            corvane::CChannelDialog::OpenNew<corvane::CSignalDialog>(frame, &audio, 1, model, &curves, nullptr);
        ok &= SaveChannelDialog(signal, out, file);
    }

    // Every channel dialog of both families with the longest value each
    // field can hold: Out1 at the top of every crossover, limiter and delay
    // range, the bands at the top of the frequency grid and the bottom of
    // the gain, the input at its longest delay and lowest gate.
    // Then the same once every value is typed back and committed with
    // Enter, in the warmest air: the texts Enter and the temperature write.
    for (const int kind : {corvane::MODEL_TARVO, corvane::MODEL_ULMO}) {
        const bool wide = kind == corvane::MODEL_ULMO;
        const corvane::ModelDescriptor& model = *corvane::ModelByKind(kind);
        for (const bool typed : {false, true}) {
            const QString suffix = QString::fromLatin1(wide ? "-wide" : "") + QStringLiteral("-longest") +
                                   QString::fromLatin1(typed ? "-typed" : "");
            const auto retyped = [typed](corvane::CChannelDialog* dialog) {
                if (dialog && typed) {
                    testsupport::TypeBackEveryValue(*dialog);
                    testsupport::WarmestAir(*dialog);
                }
                return dialog;
            };
            corvane::CAudioData audio;
            testsupport::SetLongestValues(audio, wide);
            corvane::CDrawMap curves;
            SetUpCurves(curves, kind);
            ok &= SaveChannelDialog(retyped(corvane::CChannelDialog::OpenNew<corvane::CSignalDialog>(
                                        frame, &audio, 0, model, &curves, nullptr)),
                                    out, qPrintable(QStringLiteral("signal-dialog%1.png").arg(suffix)));
            ok &= SaveChannelDialog(retyped(corvane::CChannelDialog::OpenNew<corvane::CEQDialog>(
                                        frame, &audio, 4, model, &curves, nullptr)),
                                    out, qPrintable(QStringLiteral("eq-dialog%1.png").arg(suffix)));
            ok &= SaveChannelDialog(
                retyped(corvane::CChannelDialog::OpenNew<corvane::CInDelDialog>(
                    frame, &audio, 0, corvane::Describe(wide ? corvane::ModelId::Wenro : model.id), nullptr, nullptr)),
                out, qPrintable(QStringLiteral("input-dialog%1.png").arg(suffix)));
        }
    }

    // Brevik's connection, device-id, program, warning and notice dialogs.
    ok &= shots::ShootBrevikSmallDialogs(frame, save);
    // Every page of Brevik's input and output dialogs.
    ok &= shots::ShootBrevikHosts(frame, save);
    // Brevik's equaliser, crossover, limiter and noise-gate pages on their own.
    ok &= shots::ShootBrevikPages(frame, save);

    // Brevik's main window last: it starts Brevik's own application object.
    ok &= shots::ShootBrevikMainWindow(save);

    return ok ? 0 : 1;
}
