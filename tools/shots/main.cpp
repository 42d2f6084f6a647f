// Screenshots of Corvane's windows, for a person to look at.
//
//   shots [output folder]
//
// Runs on the offscreen platform with a 1280 x 960 screen unless
// QT_QPA_PLATFORM says otherwise, starts Corvane as usual (reading
// "../Corvane.ini" and "Logo.bmp" from the current folder as the program
// does), and writes one PNG per window into the output folder (default: the
// current folder).
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QTextStream>
#include <QTimer>
#include <functional>

#include "corvane/app/AppCommands.h"
#include "corvane/app/CorvaneApp.h"
#include "corvane/app/MainFrm.h"
#include "platform/ui/AboutDlg.h"
#include "platform/ui/WinApp.h"

namespace {

// Lets posted switches and pending paints run.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

bool Save(const QImage& image, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    const bool ok = image.save(path, "PNG");
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << " (" << image.width() << "x" << image.height()
                        << ")\n";
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const QString config = QStringLiteral(SHOTS_SCREEN_CONFIG);
        qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(config).toUtf8());
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Corvane"));
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    QDir().mkpath(out.absolutePath());

    corvane::CCorvaneApp theApp;
    if (!theApp.InitInstance())
        return 1;
    corvane::CMainFrame* frame = theApp.MainFrame();
    Settle();
    bool ok = true;

    ok &= Save(frame->grab().toImage(), out, QStringLiteral("chooser.png"));
    if (platform::CView* view = frame->GetActiveView())
        ok &= Save(view->grab().toImage(), out, QStringLiteral("chooser-view.png"));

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
    for (const Model& model : models) {
        platform::SendMessage(frame, platform::WM_COMMAND, platform::CommandWParam(model.command, 0), 0);
        Settle();
        ok &= Save(frame->grab().toImage(), out, QString::fromLatin1(model.file));
    }
    platform::SendMessage(frame, platform::WM_COMMAND, platform::CommandWParam(corvane::ID_OPEN_CHOOSER, 0), 0);
    Settle();

    platform::CAboutDlg about(QStringLiteral("Corvane"), frame);
    about.Create();
    about.ShowWindow(platform::SW_SHOWNORMAL);
    Settle();
    ok &= Save(about.grab().toImage(), out, QStringLiteral("about.png"));
    about.hide();

    return ok ? 0 : 1;
}
