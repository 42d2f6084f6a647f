/*
 * Ties MDI child windows to the frame. CreateChild builds a view from the template and hands the
 * document and view to a new CMdiChildWnd, which it gives to the QMdiArea. Activating a child
 * shows its template's menu and refreshes the frame title. CloseActiveChild deletes the child at
 * once and returns to the frame's own menu when none is left. A document's titleChanged callback
 * keeps the child's title and the frame's title in step.
 */
#include "platform/ui/MdiFrame.h"

#include <QMdiArea>

namespace platform {

CMdiChildWnd::CMdiChildWnd(std::unique_ptr<CDocument> doc, CMultiDocTemplate* docTemplate,
                           std::unique_ptr<CView> view)
    : template_(docTemplate), view_(view.get())
{
    document = std::move(doc);
    setWidget(view.release());  // the window owns its view from here on
    setAttribute(Qt::WA_DeleteOnClose);
    if (document) {
        document->titleChanged = [this] {
            UpdateTitle();
            // Walks up the parent chain to the first CMdiFrameWnd, since the subwindow sits inside
            // the area rather than directly in the frame.
            for (QWidget* w = parentWidget(); w; w = w->parentWidget())
                if (auto* frame = dynamic_cast<CMdiFrameWnd*>(w)) {
                    frame->UpdateFrameTitle();
                    break;
                }
        };
    }
    UpdateTitle();
}

CMdiChildWnd::~CMdiChildWnd()
{
    // Cleared because the document lives in a base that is destroyed after this window, so a later
    // title change must not call back into it.
    if (document)
        document->titleChanged = nullptr;
}

void CMdiChildWnd::UpdateTitle()
{
    setWindowTitle(document ? document->GetTitle() : QString());
}

CMdiFrameWnd::CMdiFrameWnd(QWidget* parent) : CFrameWndBase(parent) {}

CMdiFrameWnd::~CMdiFrameWnd()
{
    // The area outlives this part of the frame while the window base tears
    // down its children; it must not call back into it.
    if (area_)
        area_->disconnect(this);
}

void CMdiFrameWnd::OnCreateClient()
{
    area_ = new QMdiArea(this);
    area_->setBackground(QColor(128, 128, 128));
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(area_);
    connect(area_, &QMdiArea::subWindowActivated, this, [this] { OnChildActivated(); });
}

CMdiChildWnd* CMdiFrameWnd::MDIGetActive() const
{
    if (!area_)
        return nullptr;
    // When the area reports no current subwindow, for example while the frame itself is inactive,
    // falls back to the last child in the area's list.
    if (auto* current = dynamic_cast<CMdiChildWnd*>(area_->currentSubWindow()))
        return current;
    const auto children = Children();
    return children.empty() ? nullptr : children.back();
}

std::vector<CMdiChildWnd*> CMdiFrameWnd::Children() const
{
    std::vector<CMdiChildWnd*> out;
    if (!area_)
        return out;
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (auto* child = dynamic_cast<CMdiChildWnd*>(sub))
            out.push_back(child);
    return out;
}

CDocument* CMdiFrameWnd::GetActiveDocument() const
{
    CMdiChildWnd* child = MDIGetActive();
    return child ? child->GetActiveDocument() : nullptr;
}

CView* CMdiFrameWnd::GetActiveView() const
{
    CMdiChildWnd* child = MDIGetActive();
    return child ? child->GetActiveView() : nullptr;
}

CMdiChildWnd* CMdiFrameWnd::CreateChild(std::unique_ptr<CDocument> document, CMultiDocTemplate& docTemplate)
{
    if (!area_)
        return nullptr;
    // The view is made and its Create checked before anything is shown. On failure the document is
    // destroyed with its unique_ptr when this returns.
    std::unique_ptr<CView> view = docTemplate.CreateView();
    if (!view || !view->Create())
        return nullptr;
    CView* rawView = view.get();
    // Raw pointers are kept because ownership moves into the child and then into the area below.
    rawView->SetDocument(document.get());
    auto child = std::make_unique<CMdiChildWnd>(std::move(document), &docTemplate, std::move(view));
    CMdiChildWnd* raw = child.get();
    area_->addSubWindow(child.release());  // the area owns the child from here on
    // Shown, activated and focused before OnInitialUpdate, so the view's first update runs in a
    // visible, active window; the title and menu follow afterwards.
    raw->showMaximized();
    area_->setActiveSubWindow(raw);
    rawView->setFocus();
    rawView->OnInitialUpdate();
    raw->UpdateTitle();
    ShowMenuFor(docTemplate.ResourceId());
    UpdateFrameTitle();
    return raw;
}

bool CMdiFrameWnd::CloseActiveChild()
{
    CMdiChildWnd* child = MDIGetActive();
    if (!child)
        return false;
    area_->removeSubWindow(child);
    std::unique_ptr<CMdiChildWnd> doomed(child);  // no parent any more: ours to end
    doomed.reset();
    // Returns to the frame's own menu only once no child remains.
    if (Children().empty())
        ShowMenuFor(FrameMenu());
    UpdateFrameTitle();
    return true;
}

void CMdiFrameWnd::UpdateFrameTitle()
{
    QString title = BaseTitle();
    if (CMdiChildWnd* child = MDIGetActive()) {
        const CDocument* document = child->GetActiveDocument();
        const QString docTitle = document ? document->GetTitle() : QString();
        // An empty document title leaves the base title alone. With base "App" and a document
        // "Doc1", a maximised child gives "App - [Doc1]" and a normal one "App - Doc1".
        if (!docTitle.isEmpty())
            title += child->isMaximized() ? QStringLiteral(" - [%1]").arg(docTitle)
                                          : QStringLiteral(" - %1").arg(docTitle);
    }
    setWindowTitle(title);
}

void CMdiFrameWnd::OnChildActivated()
{
    CMdiChildWnd* child = MDIGetActive();
    // With no active child, or a child without a template, the frame's own menu is shown.
    ShowMenuFor(child && child->GetTemplate() ? child->GetTemplate()->ResourceId() : FrameMenu());
    UpdateFrameTitle();
}

bool CMdiFrameWnd::OnCommand(int id, unsigned code)
{
    // Handled before the base routing, so the view and the application never see ID_FILE_CLOSE; it
    // counts as handled even when there was no child to close.
    if (id == ID_FILE_CLOSE) {
        CloseActiveChild();
        return true;
    }
    return CFrameWndBase::OnCommand(id, code);
}

}  // namespace platform
