#pragma once
// The main frame of a multiple-document program (a main window holding child
// frames in an MDI area, with the menus, status bar and accelerators every
// frame has) and the child frame that owns one document and its view.
#include <QMdiSubWindow>
#include <memory>
#include <vector>

#include "platform/ui/DocView.h"
#include "platform/ui/FrameWndBase.h"

class QMdiArea;

namespace platform {

namespace detail {
// Holds a child frame's document. A base listed before the window, so the
// document outlives the view that the window destroys with its children.
struct DocumentSlot {
    std::unique_ptr<CDocument> document;
};
}  // namespace detail

class CMdiChildWnd : private detail::DocumentSlot, public QMdiSubWindow {
public:
    CMdiChildWnd(std::unique_ptr<CDocument> document, CMultiDocTemplate* docTemplate,
                 std::unique_ptr<CView> view);
    ~CMdiChildWnd() override;

    CDocument* GetActiveDocument() const { return document.get(); }
    CView* GetActiveView() const { return view_; }
    CMultiDocTemplate* GetTemplate() const { return template_; }
    // Title follows the document's.
    void UpdateTitle();

private:
    CMultiDocTemplate* template_;
    CView* view_;
};

class CMdiFrameWnd : public CFrameWndBase {
    Q_OBJECT
public:
    explicit CMdiFrameWnd(QWidget* parent = nullptr);
    ~CMdiFrameWnd() override;

    QMdiArea* MdiArea() const { return area_; }
    CMdiChildWnd* MDIGetActive() const;
    std::vector<CMdiChildWnd*> Children() const;
    CDocument* GetActiveDocument() const override;
    CView* GetActiveView() const override;

    // Makes a child frame for the document with a new view of the template,
    // shows it maximised and active, and runs the view's first update.
    // Nullptr (and nothing shown) when the view cannot be made.
    CMdiChildWnd* CreateChild(std::unique_ptr<CDocument> document, CMultiDocTemplate& docTemplate);
    // Closes the active child with its document and view at once. Never call
    // it from inside a handler of that child: post the command instead.
    bool CloseActiveChild();

    // "<title>" with " - [document title]" while a maximised child's
    // document has a title.
    void UpdateFrameTitle() override;

protected:
    // The MDI area; a child shows the menu of its template's resource id.
    void OnCreateClient() override;
    // Closes the active child on ID_FILE_CLOSE; the rest as every frame.
    bool OnCommand(int id, unsigned code) override;

private:
    void OnChildActivated();

    QMdiArea* area_ = nullptr;
};

}  // namespace platform
