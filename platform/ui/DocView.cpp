/*
 * Provides the document, view and document-template pieces, plus helpers to open and save document
 * files. A document keeps a path and a title; the title follows the path's file name and is
 * reported through titleChanged. The document's open and save hooks fail unless overridden. A view
 * is created once through OnCreate and finds its frame by walking up its parents; a form view puts
 * its form canvas in a scroll area. Templates make documents and views through factories and
 * number untitled documents.
 */
#include "platform/ui/DocView.h"

#include <QDir>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/ui/FileDialogs.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WinApp.h"

namespace platform {

void CDocument::SetTitle(const QString& title)
{
    title_ = title;
    // titleChanged is optional; when it is empty, nobody is told.
    if (titleChanged)
        titleChanged();
}

void CDocument::SetPathName(const QString& path)
{
    path_ = path;
    // Only the file name becomes the title: "/x/a.cfg" gives "a.cfg".
    SetTitle(QFileInfo(path).fileName());
}

bool CDocument::OnOpenDocument(const QString&)
{
    // The base hooks fail, so ReadDocumentFile and SaveDocumentFile show their error text unless a
    // subclass does the reading or writing.
    return false;
}

bool CDocument::OnSaveDocument(const QString&)
{
    return false;
}

CView::CView(QWidget* parent) : QWidget(parent) {}

CView::~CView() = default;

bool CView::Create()
{
    if (created_)
        return true;
    // A failed OnCreate leaves created_ false, so a later Create tries again.
    created_ = OnCreate();
    return created_;
}

CMdiChildWnd* CView::GetParentFrame() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = dynamic_cast<CMdiChildWnd*>(w))
            return frame;
    return nullptr;
}

QString CView::RuntimeClassName() const
{
    QString name = QString::fromLatin1(metaObject()->className());
    const int colons = name.lastIndexOf(QLatin1String("::"));
    // "platform::CFormView" becomes "CFormView"; a name without "::" comes back whole.
    return colons >= 0 ? name.mid(colons + 2) : name;
}

LRESULT CView::OnMessage(UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_COMMAND)
        return OnCommand(static_cast<int>(LoWord(wParam)), HiWord(wParam)) ? 1 : 0;
    return 0;
}

bool CView::OnCommand(int, unsigned)
{
    return false;
}

CFormView::CFormView(FormTemplate form, QWidget* parent) : CView(parent), CFormHolder(std::move(form)) {}

CFormView::~CFormView() = default;

bool CFormView::OnCreate()
{
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);

    // The canvas gets no parent here; setWidget gives it to the scroll area.
    CFormCanvas* canvas = MakeCanvas(nullptr);
    // A minimum size, not a fixed one: the resizable scroll area grows the canvas with the
    // viewport, and scroll bars appear only when the viewport is smaller than the form.
    canvas->setMinimumSize(Template().PixelSize());
    scroll_->setWidget(canvas);
    const QColor background = BackgroundColor();
    if (background.isValid()) {
        QPalette palette = scroll_->palette();
        palette.setColor(QPalette::Window, background);
        scroll_->setPalette(palette);
    }

    BuildFormControls(this, this);
    installEventFilter(this);

    // Any move of either scroll bar repaints the whole canvas.
    auto scrolled = [canvas] { canvas->update(); };
    connect(scroll_->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    ApplyCtlColors();
    return true;
}

QRect CFormView::ClientRect() const
{
    if (!scroll_)
        return rect();
    // The visible area in canvas coordinates: the scroll offset is the origin and the viewport
    // gives the size.
    return QRect(ScrollPosition(), scroll_->viewport()->size());
}

QPoint CFormView::ScrollPosition() const
{
    if (!scroll_)
        return {};
    return {scroll_->horizontalScrollBar()->value(), scroll_->verticalScrollBar()->value()};
}

void CFormView::ResizeParentToFit(bool shrinkOnly)
{
    QWidget* frame = GetParentFrame();
    if (!frame || frame->isMaximized())
        return;  // a maximised frame keeps the size of its area
    // The frame's size beyond the view is added to the form's pixel size, so the view itself ends
    // up the form's size.
    const QSize extra = frame->size() - size();
    QSize wanted = Template().PixelSize() + extra;
    // Example: a 500x400 frame and a wanted 600x300 gives 500x300, so the frame can shrink but
    // never grow.
    if (shrinkOnly)
        wanted = wanted.boundedTo(frame->size());
    frame->resize(wanted);
}

bool CFormView::eventFilter(QObject* watched, QEvent* event)
{
    return FilterKey(event) || CView::eventFilter(watched, event);
}

CDocTemplate::CDocTemplate(int resourceId, QString documentName, DocumentFactory makeDocument,
                                     QString viewClassName, ViewFactory makeView)
    : resourceId_(resourceId),
      documentName_(std::move(documentName)),
      makeDocument_(std::move(makeDocument)),
      viewClassName_(std::move(viewClassName)),
      makeView_(std::move(makeView))
{
}

std::unique_ptr<CDocument> CDocTemplate::CreateNewDocument() const
{
    // Without a factory, a plain CDocument is made, and its open and save always fail.
    return makeDocument_ ? makeDocument_() : std::make_unique<CDocument>();
}

QString CDocTemplate::NextUntitledTitle()
{
    // Pre-increment, so the first call gives the document name followed by "1".
    return documentName_ + QString::number(++untitledCount_);
}

std::unique_ptr<CView> CDocTemplate::CreateView() const
{
    // Without a factory the view is null, and callers must check for it.
    return makeView_ ? makeView_() : nullptr;
}

QString CSingleDocTemplate::NextUntitledTitle()
{
    // A single-document template keeps no counter: it returns the document name, or "Untitled"
    // when that is empty.
    return DocumentName().isEmpty() ? QStringLiteral("Untitled") : DocumentName();
}

void CDocTemplate::SetViewFactory(QString viewClassName, ViewFactory makeView)
{
    viewClassName_ = std::move(viewClassName);
    makeView_ = std::move(makeView);
}

std::unique_ptr<CDocument> ReadDocumentFile(const CDocTemplate& docTemplate, const QString& path,
                                            const QString& errorText)
{
    std::unique_ptr<CDocument> document = docTemplate.CreateNewDocument();
    if (!document->OnOpenDocument(path)) {
        AfxMessageBox(errorText);
        return nullptr;
    }
    document->SetPathName(path);
    return document;
}

bool SaveDocumentFile(QWidget* parent, CDocument& document, const QString& untitledName, const QString& filter,
                      const QString& errorText)
{
    QString path = document.GetPathName();
    // Only a document without a path asks for one, offering its title (or untitledName) in the
    // current directory; cancelling returns false with no message.
    if (path.isEmpty()) {
        const QString name = document.GetTitle().isEmpty() ? untitledName : document.GetTitle();
        const std::optional<QString> chosen = GetSaveFileName(parent, QDir::current().filePath(name), filter);
        if (!chosen)
            return false;
        path = *chosen;
    }
    if (!document.OnSaveDocument(path)) {
        AfxMessageBox(errorText);
        return false;
    }
    // The path is set only after a successful save, so a failed save-as leaves the document's path
    // unchanged; the title then follows the new file name.
    document.SetPathName(path);
    if (CWinApp* app = AfxGetApp())
        app->AddToRecentFileList(path);
    return true;
}

}  // namespace platform
