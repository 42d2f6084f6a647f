#include "corvane/app/MainFrm.h"

#include <QAction>
#include <QDebug>

#include "corvane/app/AppCommands.h"
#include "corvane/app/CorvaneApp.h"

namespace corvane {

CMainFrame::CMainFrame(CCorvaneApp& app) : app_(app) {}

CMainFrame::~CMainFrame() = default;

int CMainFrame::OnCreate()
{
    static const std::vector<int> indicators = {
        platform::ID_SEPARATOR,
        platform::ID_INDICATOR_CAPS,
        platform::ID_INDICATOR_NUM,
        platform::ID_INDICATOR_SCRL,
    };
    if (!CreateStatusBar(indicators)) {
        qDebug("Failed to create status bar\n");
        return -1;
    }
    return 0;
}

bool CMainFrame::OnCommand(int id, unsigned code)
{
    switch (id) {
    case ID_OPEN_TARVO: OnOpenTarvo(); return true;
    case ID_OPEN_SELKA: OnOpenSelka(); return true;
    case ID_OPEN_WENRO: OnOpenWenro(); return true;
    case ID_OPEN_ULMO: OnOpenUlmo(); return true;
    case ID_OPEN_CHOOSER: OnOpenChooser(); return true;
    default: return CMdiFrameWnd::OnCommand(id, code);
    }
}

void CMainFrame::OnUpdateCommandUI(int id, QAction* action)
{
    if (id == platform::ID_FILE_PRINT_SETUP) {
        action->setEnabled(false);  // nothing of the program prints
        return;
    }
    CMdiFrameWnd::OnUpdateCommandUI(id, action);
}

void CMainFrame::OnOpenTarvo()
{
    SwitchTo(app_.ModelTemplate(ShellModel::Tarvo));
}

void CMainFrame::OnOpenSelka()
{
    SwitchTo(app_.ModelTemplate(ShellModel::Selka));
}

void CMainFrame::OnOpenWenro()
{
    SwitchTo(app_.ModelTemplate(ShellModel::Wenro));
}

void CMainFrame::OnOpenUlmo()
{
    SwitchTo(app_.ModelTemplate(ShellModel::Ulmo));
}

void CMainFrame::OnOpenChooser()
{
    SwitchTo(app_.ChooserTemplate());
}

void CMainFrame::SwitchTo(platform::CMultiDocTemplate* docTemplate)
{
    if (!docTemplate)
        return;
    // The active document goes with its window and view (a panel's link
    // object with its view).
    platform::SendMessage(this, platform::WM_COMMAND,
                          platform::CommandWParam(platform::ID_FILE_CLOSE, platform::CMD_MENU), 0);
    CreateChild(docTemplate->CreateNewDocument(), *docTemplate);
}

}  // namespace corvane
