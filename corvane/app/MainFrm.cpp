/*
 * Routes the chooser command and every model command through a frame message that is posted
 * outside modal loops. When that message arrives, the active document is replaced with a fresh one
 * from the app's chooser or model template. OnCommand only posts, and OnMessage does the switch
 * later, so the handler that raised the command has returned before its window goes.
 * ReplaceActiveDocument sends the close command synchronously and only then creates the new child.
 */
#include "corvane/app/MainFrm.h"

#include <QAction>

#include "corvane/model/CommandIds.h"
#include "corvane/app/CorvaneApp.h"
#include "platform/wm/ModalLoops.h"

namespace corvane {

namespace {
// The frame's own message: run the switch command in wParam now.
constexpr platform::UINT WM_RUN_SWITCH = platform::WM_USER + 1;
}  // namespace

CMainFrame::CMainFrame(CCorvaneApp& app) : app_(app) {}

CMainFrame::~CMainFrame() = default;

int CMainFrame::OnCreate()
{
    return CreateStandardStatusBar();
}

bool CMainFrame::OnCommand(int id, unsigned code)
{
    // Both switch kinds are claimed here. Any other id falls through to the frame's own command
    // handling.
    if (id == ID_OPEN_CHOOSER || ModelByCommand(id)) {
        // The id travels in wParam and is looked up again when the message runs.
        platform::PostOutsideModalLoops(this, WM_RUN_SWITCH, static_cast<platform::WPARAM>(id), 0);
        return true;
    }
    return CMdiFrameWnd::OnCommand(id, code);
}

platform::LRESULT CMainFrame::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam)
{
    if (msg != WM_RUN_SWITCH)
        return CMdiFrameWnd::OnMessage(msg, wParam, lParam);
    const int command = static_cast<int>(wParam);
    // An id that by then matches neither the chooser nor a model is dropped, and 0 is still
    // returned.
    if (command == ID_OPEN_CHOOSER)
        OnOpenChooser();
    else if (const ModelDescriptor* model = ModelByCommand(command))
        OnOpenModel(*model);
    return 0;
}

void CMainFrame::OnUpdateCommandUI(int id, QAction* action)
{
    if (id == platform::ID_FILE_PRINT_SETUP) {
        action->setEnabled(false);  // nothing of the program prints
        return;
    }
    CMdiFrameWnd::OnUpdateCommandUI(id, action);
}

void CMainFrame::OnOpenModel(const ModelDescriptor& model)
{
    // The app hands out the template by the model's id; a null template makes SwitchTo do nothing.
    SwitchTo(app_.ModelTemplate(model.id));
}

void CMainFrame::OnOpenChooser()
{
    SwitchTo(app_.ChooserTemplate());
}

void CMainFrame::SwitchTo(platform::CMultiDocTemplate* docTemplate)
{
    // A null template leaves the active document in place, and nothing is closed.
    if (docTemplate)
        ReplaceActiveDocument(docTemplate->CreateNewDocument(), *docTemplate);
}

void CMainFrame::ReplaceActiveDocument(std::unique_ptr<platform::CDocument> document,
                                       platform::CMultiDocTemplate& docTemplate)
{
    // The active document goes with its window and view (a panel's link
    // object with its view).
    platform::SendMessage(this, platform::WM_COMMAND,
                          platform::CommandWParam(platform::ID_FILE_CLOSE, platform::CMD_MENU), 0);
    // Runs after the synchronous close has returned. Ownership of the document passes to
    // CreateChild.
    CreateChild(std::move(document), docTemplate);
}

}  // namespace corvane
