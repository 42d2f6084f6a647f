#include "platform/ui/WinApp.h"

#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <clocale>

#include "platform/ui/MdiFrame.h"

namespace platform {

namespace {
CWinApp* theApp = nullptr;
}

CWinApp::CWinApp(QString appName) : appName_(std::move(appName))
{
    theApp = this;
    // The frames write the program's name into their own titles ("Corvane -
    // [Tarvo]"). Qt's window-system plugins append the application's display
    // name to every title that does not already end with it, which would
    // show the name twice; an empty display name ends every title and so
    // turns that off. Whoever wants the program's name asks AfxGetAppName.
    QGuiApplication::setApplicationDisplayName(QString());
}

CWinApp::~CWinApp()
{
    if (theApp == this)
        theApp = nullptr;
}

void CWinApp::LoadStdProfileSettings(int mruCount)
{
    recent_ = std::make_unique<CRecentFileList>(registryKey_, appName_, mruCount);
    recent_->ReadList();
}

void CWinApp::AddToRecentFileList(const QString& path)
{
    if (recent_)
        recent_->Add(path);
}

CMdiFrameWnd* CWinApp::GetMainWnd() const
{
    return dynamic_cast<CMdiFrameWnd*>(mainWnd_);
}

bool CWinApp::OnCommand(int, unsigned)
{
    return false;
}

void InitWindowLayer()
{
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                              QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("System"), sans);
    const QStringList chinese = {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                                 QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), chinese);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), chinese);
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, "C");
}

CWinApp* AfxGetApp()
{
    return theApp;
}

QString AfxGetAppName()
{
    return theApp ? theApp->AppName() : QGuiApplication::applicationDisplayName();
}

CMdiFrameWnd* AfxGetMainWnd()
{
    return theApp ? theApp->GetMainWnd() : nullptr;
}

CFrameWndBase* AfxGetMainFrame()
{
    return theApp ? theApp->GetMainFrame() : nullptr;
}

}  // namespace platform
