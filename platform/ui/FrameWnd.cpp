/*
 * A single-document frame that owns one document and points at the view the template makes for it.
 * ShowDocument swaps both at once. New, Open and the recent-file entries each build a document and
 * hand it to ShowDocument. OnCommand maps the recent-file ids onto list indexes before deferring
 * to the base frame.
 */
#include "platform/ui/FrameWnd.h"

#include <QDir>

#include "platform/ui/FileDialogs.h"
#include "platform/ui/WinApp.h"

namespace platform {

CFrameWnd::CFrameWnd(CSingleDocTemplate& docTemplate, QWidget* parent)
    : CFrameWndBase(parent), template_(docTemplate)
{
}

CFrameWnd::~CFrameWnd()
{
    RetireDocument();
}

void CFrameWnd::RetireDocument()
{
    // Cuts the document's title callback first, so a document ending later cannot call back into
    // this frame.
    if (document_)
        document_->titleChanged = nullptr;
    // The view may read its document while it ends.
    if (view_) {
        // The view is deleted at the end of this block, while document_ is still alive.
        std::unique_ptr<QWidget> view(takeCentralWidget());
        view_ = nullptr;
    }
    document_.reset();
}

bool CFrameWnd::ShowDocument(std::unique_ptr<CDocument> document)
{
    if (!document)
        return false;
    std::unique_ptr<CView> view = template_.CreateView();
    // The new view is made before the old one retires, so a failure leaves the shown document
    // untouched.
    if (!view || !view->Create())
        return false;
    RetireDocument();
    document_ = std::move(document);
    // Later title changes in the document update the frame title through this callback.
    document_->titleChanged = [this] { UpdateFrameTitle(); };
    view_ = view.get();
    view_->SetDocument(document_.get());
    setCentralWidget(view.release());  // the frame owns the view from here on
    view_->setFocus();
    ShowMenuFor(template_.ResourceId());
    view_->OnInitialUpdate();
    UpdateFrameTitle();
    return true;
}

bool CFrameWnd::OnFileNew()
{
    std::unique_ptr<CDocument> document = template_.CreateNewDocument();
    if (!document->OnNewDocument())
        return false;
    // An untitled number is taken only once the document has agreed to start.
    document->SetTitle(template_.NextUntitledTitle());
    return ShowDocument(std::move(document));
}

CDocument* CFrameWnd::OpenDocumentFile(const QString& path)
{
    std::unique_ptr<CDocument> document = ReadDocumentFile(template_, path, openError_);
    if (!document)
        return nullptr;
    // The pointer is kept before the move, since ShowDocument takes ownership.
    CDocument* opened = document.get();
    if (!ShowDocument(std::move(document)))
        return nullptr;
    if (CWinApp* app = AfxGetApp())
        app->AddToRecentFileList(path);
    return opened;
}

bool CFrameWnd::OnFileSave()
{
    return document_ && SaveDocumentFile(this, *document_, BaseTitle(), filter_, saveError_);
}

void CFrameWnd::SetFileErrorTexts(const QString& openError, const QString& saveError)
{
    openError_ = openError;
    saveError_ = saveError;
}

void CFrameWnd::UpdateFrameTitle()
{
    const QString docTitle = document_ ? document_->GetTitle() : QString();
    setWindowTitle(docTitle.isEmpty() ? BaseTitle() : QStringLiteral("%1 - %2").arg(docTitle, BaseTitle()));
}

void CFrameWnd::OnFileOpen()
{
    if (const std::optional<QString> path = GetOpenFileName(this, QDir::currentPath(), filter_))
        OpenDocumentFile(*path);
}

void CFrameWnd::OpenRecentFile(int index)
{
    CWinApp* app = AfxGetApp();
    CRecentFileList* list = app ? app->GetRecentFileList() : nullptr;
    if (!list || index >= list->Count())
        return;
    if (!OpenDocumentFile((*list)[index]))
        list->Remove(index);  // an entry that cannot be opened leaves the list
}

bool CFrameWnd::OnCommand(int id, unsigned code)
{
    // Sixteen ids map onto list indexes 0 to 15; for example ID_FILE_MRU_FILE1 + 3 opens entry 3.
    if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + 16) {
        OpenRecentFile(id - ID_FILE_MRU_FILE1);
        return true;
    }
    switch (id) {
    case ID_FILE_NEW: OnFileNew(); return true;
    case ID_FILE_OPEN: OnFileOpen(); return true;
    case ID_FILE_SAVE: OnFileSave(); return true;
    default: return CFrameWndBase::OnCommand(id, code);
    }
}

}  // namespace platform
