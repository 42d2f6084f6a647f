#include "brevik/app/BrevikApp.h"

#include "brevik/app/MainFrm.h"
#include "brevik/ui/BrevikDoc.h"
#include "brevik/ui/BrevikView.h"
#include "platform/LinkCore.h"
#include "platform/ui/AboutDlg.h"
#include "platform/ui/MessageBoxes.h"

namespace brevik {

namespace {
const QString kAppName = QStringLiteral("Brevik");
}  // namespace

CBrevikApp::CBrevikApp(QStringList arguments) : CWinApp(kAppName), arguments_(std::move(arguments)) {}

CBrevikApp::~CBrevikApp()
{
    // The frame (with its document and view) goes before the template.
    frame_.reset();
    platform::CLinkCore::SetDefaultMessageHook(nullptr);
}

bool CBrevikApp::InitInstance()
{
    platform::InitWindowLayer();
    // The engine raises its boxes after its receive step, never inside it.
    platform::CLinkCore::SetDefaultMessageHook(
        [](const QString& text, unsigned flags) { platform::AfxMessageBox(text, flags); });

    SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
    LoadStdProfileSettings(4);

    template_ = AddDocTemplate(std::make_unique<platform::CSingleDocTemplate>(
        IDR_BREVIK_MENU, kAppName, [] { return std::make_unique<CBrevikDoc>(); }, QStringLiteral("CBrevikView"),
        [] { return std::make_unique<CBrevikView>(); }));

    frame_ = std::make_unique<CMainFrame>(*template_);
    if (!frame_->LoadFrame(kAppName, CMainFrame::InitialGeometry(), CMainFrame::Menus())) {
        frame_.reset();
        return false;
    }
    SetMainWnd(frame_.get());

    // A program file on the command line is read before the view's first
    // update; a file that cannot be read ends the start.
    const bool opened = arguments_.size() > 1 ? frame_->OpenDocumentFile(arguments_.at(1)) != nullptr
                                              : frame_->OnFileNew();
    if (!opened)
        return false;
    frame_->show();
    return true;
}

bool CBrevikApp::OnCommand(int id, unsigned code)
{
    if (id == platform::ID_APP_ABOUT) {
        OnAppAbout();
        return true;
    }
    return CWinApp::OnCommand(id, code);
}

void CBrevikApp::OnAppAbout()
{
    platform::CAboutDlg about(kAppName, frame_.get());
    about.DoModal();
}

}  // namespace brevik
