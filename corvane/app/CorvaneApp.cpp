/*
 * Starts Corvane's application: the message hook for every link's boxes, the settings and the
 * recent-file list, a chooser template plus one template per model, and the main frame with its
 * menus and shortcuts, then an untitled chooser document. The file commands work on the template
 * of the active child window, falling back to the chooser, so new and open replace the shown
 * document with one of the same kind. The main frame owns the child windows and their documents,
 * and the destructor releases it first and clears the hook afterwards.
 */
#include "corvane/app/CorvaneApp.h"

#include <QDir>
#include <QKeySequence>

#include "corvane/model/CommandIds.h"
#include "corvane/app/CorvaneView.h"
#include "corvane/app/MainFrm.h"
#include "corvane/controls/ShellDocument.h"
#include "corvane/panels/FaceViews.h"
#include "platform/LinkCore.h"
#include "platform/ui/AboutDlg.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"

namespace corvane {

namespace {

const QString kAppName = QStringLiteral("Corvane");
const QString kDiaFilter = QStringLiteral("Corvane (*.dia);;All files (*)");

// Separators are items with no text and id 0. The recent-file placeholder uses ID_FILE_MRU_FILE1,
// the first id of the range that OnCommand treats as recent files.
std::vector<platform::MenuSpec> CorvaneMenus()
{
    using platform::MenuItemSpec;
    platform::MenuSpec frame{IDR_MAINFRAME,
                             {
                                 MenuItemSpec{QStringLiteral("文件(&F)"),
                                              0,
                                              {
                                                  {QStringLiteral("新建(&N)\tCtrl+N"), platform::ID_FILE_NEW, {}},
                                                  {QStringLiteral("打开(&O)...\tCtrl+O"), platform::ID_FILE_OPEN, {}},
                                                  {{}, 0, {}},
                                                  {QStringLiteral("打印设置(&R)..."), platform::ID_FILE_PRINT_SETUP, {}},
                                                  {{}, 0, {}},
                                                  {QStringLiteral("最近文件"), platform::ID_FILE_MRU_FILE1, {}},
                                                  {{}, 0, {}},
                                                  {QStringLiteral("退出(&X)"), platform::ID_APP_EXIT, {}},
                                              }},
                                 MenuItemSpec{QStringLiteral("查看(&V)"),
                                              0,
                                              {
                                                  {QStringLiteral("工具栏(&T)"), platform::ID_VIEW_TOOLBAR, {}},
                                                  {QStringLiteral("状态栏(&S)"), platform::ID_VIEW_STATUS_BAR, {}},
                                              }},
                                 MenuItemSpec{QStringLiteral("帮助(&H)"),
                                              0,
                                              {
                                                  {QStringLiteral("关于 Corvane(&A)..."), platform::ID_APP_ABOUT, {}},
                                              }},
                             }};
    // Every child window's menu: one empty item nothing handles.
    platform::MenuSpec child{IDR_CORVANTYPE, {MenuItemSpec{QString(), ID_CHILD_MENU_EMPTY, {}}}};
    return {frame, child};
}

std::unique_ptr<platform::CDocument> NewShellDocument()
{
    return std::make_unique<CShellDocument>();
}

// A new document of the template under its next untitled title, or nullptr
// when the document refuses to start.
std::unique_ptr<platform::CDocument> NewUntitledDocument(platform::CMultiDocTemplate& docTemplate)
{
    // OnNewDocument runs before the title is set, so a refused document is never given a title.
    std::unique_ptr<platform::CDocument> document = docTemplate.CreateNewDocument();
    if (!document->OnNewDocument())
        return nullptr;
    document->SetTitle(docTemplate.NextUntitledTitle());
    return document;
}

}  // namespace

CCorvaneApp::CCorvaneApp() : CWinApp(kAppName) {}

CCorvaneApp::~CCorvaneApp()
{
    // Windows (and the documents they own) go before the templates.
    mainFrame_.reset();
    // Undoes the hook set in InitInstance, after the frame and its panels are gone.
    platform::CLinkCore::SetDefaultMessageHook(nullptr);
}

platform::CMultiDocTemplate* CCorvaneApp::ModelTemplate(ModelId model) const
{
    const auto i = static_cast<std::size_t>(model);
    // An id beyond the four slots gives nullptr instead of reading past the array. A slot that
    // InitInstance did not fill is also nullptr, because the array is value-initialised.
    return i < models_.size() ? models_[i] : nullptr;
}

bool CCorvaneApp::InitInstance()
{
    // 1. The window layer's controls (fonts of the forms, C-locale numbers).
    platform::InitWindowLayer();
    // Boxes of every panel's link are real boxes. The link raises them
    // after its receive step, never inside it.
    platform::CLinkCore::SetDefaultMessageHook(
        [](const QString& text, unsigned flags) { platform::AfxMessageBox(text, flags); });

    // 2. Settings key and the recent-file list of four entries.
    SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
    LoadStdProfileSettings(4);

    // 3. The five templates: chooser, Tarvo, Wenro, Selka, Ulmo.
    chooser_ = AddDocTemplate(std::make_unique<platform::CMultiDocTemplate>(
        IDR_CORVANTYPE, kAppName, NewShellDocument, QStringLiteral("CCorvaneView"),
        [] { return std::make_unique<CCorvaneView>(); }));
    // Each model's template is stored at its ModelId index, where ModelTemplate reads it back. Its
    // view factory builds the model's face panel through MakeFacePanel.
    for (const ModelDescriptor& model : AllModels()) {
        models_[static_cast<std::size_t>(model.id)] = AddDocTemplate(std::make_unique<platform::CMultiDocTemplate>(
            IDR_CORVANTYPE, kAppName, NewShellDocument, QString::fromLatin1(model.viewClass),
            [&model] { return MakeFacePanel(model.id); }));
    }

    // 4. The main frame; failing it ends the start.
    mainFrame_ = std::make_unique<CMainFrame>(*this);
    // When the frame fails to load, it is released here, and returning false ends the start.
    if (!mainFrame_->LoadFrame(kAppName, CMainFrame::InitialGeometry(), CorvaneMenus())) {
        mainFrame_.reset();
        return false;
    }
    // The shortcuts are registered on the frame itself. Save and print get shortcuts even though
    // the menus have no items for them.
    mainFrame_->AddAccelerator(QKeySequence(Qt::CTRL | Qt::Key_N), platform::ID_FILE_NEW);
    mainFrame_->AddAccelerator(QKeySequence(Qt::CTRL | Qt::Key_O), platform::ID_FILE_OPEN);
    mainFrame_->AddAccelerator(QKeySequence(Qt::CTRL | Qt::Key_S), platform::ID_FILE_SAVE);
    mainFrame_->AddAccelerator(QKeySequence(Qt::CTRL | Qt::Key_P), platform::ID_FILE_PRINT);

    // 5. Main window, and a new document on the chooser.
    SetMainWnd(mainFrame_.get());
    // If the chooser document refuses to start, the start ends with false while the frame exists
    // but has not been shown.
    std::unique_ptr<platform::CDocument> document = NewUntitledDocument(*chooser_);
    if (!document)
        return false;
    platform::CMdiChildWnd* child = mainFrame_->CreateChild(std::move(document), *chooser_);

    // 6. Shown maximised, and its child too.
    mainFrame_->showMaximized();
    // CreateChild can give no child, and the frame is shown maximised anyway.
    if (child)
        child->showMaximized();
    mainFrame_->UpdateFrameTitle();
    return true;
}

bool CCorvaneApp::OnCommand(int id, unsigned)
{
    // Sixteen ids from ID_FILE_MRU_FILE1 count as recent-file entries. The third id gives index 2,
    // which opens only if the list holds at least three paths. Any id in the range is consumed,
    // even without a list or an entry.
    if (id >= platform::ID_FILE_MRU_FILE1 && id < platform::ID_FILE_MRU_FILE1 + 16) {
        platform::CRecentFileList* list = GetRecentFileList();
        const int index = id - platform::ID_FILE_MRU_FILE1;
        if (list && index < list->Count()) {
            // The path is copied out of the list, so it stays valid while opening adds to the list
            // and a failure removes the entry.
            const QString path = (*list)[index];
            if (!OpenDocumentFile(path))
                list->Remove(index);  // as the framework does with an entry it cannot open
        }
        return true;
    }
    switch (id) {
    case platform::ID_APP_ABOUT: OnAppAbout(); return true;
    case platform::ID_FILE_NEW: OnFileNew(); return true;
    case platform::ID_FILE_OPEN: OnFileOpen(); return true;
    case platform::ID_FILE_SAVE: OnFileSave(); return true;
    default: return false;
    }
}

void CCorvaneApp::OnAppAbout()
{
    platform::CAboutDlg about(kAppName, mainFrame_.get());
    about.DoModal();
}

platform::CMultiDocTemplate* CCorvaneApp::ShownTemplate() const
{
    platform::CMdiChildWnd* child = mainFrame_ ? mainFrame_->MDIGetActive() : nullptr;
    // Falls back to the chooser when there is no frame, no active child, or the child has no
    // template.
    return child && child->GetTemplate() ? child->GetTemplate() : chooser_;
}

void CCorvaneApp::OnFileNew()
{
    if (!mainFrame_)
        return;
    platform::CMultiDocTemplate* docTemplate = ShownTemplate();
    // A document that refuses to start leaves the shown one in place.
    if (std::unique_ptr<platform::CDocument> document = NewUntitledDocument(*docTemplate))
        mainFrame_->ReplaceActiveDocument(std::move(document), *docTemplate);
}

void CCorvaneApp::OnFileOpen()
{
    if (!mainFrame_)
        return;
    // The dialog starts in the current directory. A cancelled dialog gives no path, and nothing
    // happens.
    const std::optional<QString> path = platform::GetOpenFileName(mainFrame_.get(), QDir::currentPath(), kDiaFilter);
    if (path)
        OpenDocumentFile(*path);
}

platform::CDocument* CCorvaneApp::OpenDocumentFile(const QString& path)
{
    if (!mainFrame_)
        return nullptr;
    platform::CMultiDocTemplate* docTemplate = ShownTemplate();
    // A null result means nothing was replaced. The recent-file list is only updated after the
    // replacement succeeds.
    std::unique_ptr<platform::CDocument> document =
        platform::ReadDocumentFile(*docTemplate, path, QStringLiteral("MusicFile read Error"));
    if (!document)
        return nullptr;
    // The raw pointer is taken before the document moves into the frame, which owns it from then
    // on.
    platform::CDocument* opened = document.get();
    mainFrame_->ReplaceActiveDocument(std::move(document), *docTemplate);
    AddToRecentFileList(path);
    return opened;
}

void CCorvaneApp::OnFileSave()
{
    // With no frame or no active document, saving does nothing. Otherwise SaveDocumentFile gets
    // the application name, the .dia filter and its own error text.
    if (platform::CDocument* document = mainFrame_ ? mainFrame_->GetActiveDocument() : nullptr)
        platform::SaveDocumentFile(mainFrame_.get(), *document, kAppName, kDiaFilter,
                                   QStringLiteral("MusicFile Write Error"));
}

}  // namespace corvane
