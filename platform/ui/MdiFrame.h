#pragma once
// The main frame of a multiple-document program (a main window holding child
// frames in an MDI area, a status bar of panes, menus from tables and
// accelerators) and the child frame that owns one document and its view.
#include <QKeySequence>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QRect>
#include <memory>
#include <vector>

#include "platform/ui/DocView.h"
#include "platform/ui/UiMessages.h"
#include "platform/wm/WndTarget.h"

class QLabel;
class QMdiArea;
class QMenu;

namespace platform {

// One menu item: a command (id and caption, "\t" before the shortcut text),
// a popup (items not empty), or a separator (no caption, id 0, no items).
// An item with id ID_FILE_MRU_FILE1 stands for the recent-file list.
struct MenuItemSpec {
    QString caption;
    int id = 0;
    std::vector<MenuItemSpec> items;
};

// A menu bar resource.
struct MenuSpec {
    int resourceId = 0;
    std::vector<MenuItemSpec> bar;
};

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

class CMdiFrameWnd : public QMainWindow, public CWndTarget {
    Q_OBJECT
public:
    explicit CMdiFrameWnd(QWidget* parent = nullptr);
    ~CMdiFrameWnd() override;

    // Makes the frame: title, place, menus (the first one is shown while no
    // child is open; a child shows the menu of its template's resource id),
    // then OnCreate. False when OnCreate fails.
    bool LoadFrame(const QString& title, const QRect& geometry, std::vector<MenuSpec> menus);

    QMdiArea* MdiArea() const { return area_; }
    CMdiChildWnd* MDIGetActive() const;
    std::vector<CMdiChildWnd*> Children() const;
    CDocument* GetActiveDocument() const;
    CView* GetActiveView() const;

    // Makes a child frame for the document with a new view of the template,
    // shows it maximised and active, and runs the view's first update.
    // Nullptr (and nothing shown) when the view cannot be made.
    CMdiChildWnd* CreateChild(std::unique_ptr<CDocument> document, CMultiDocTemplate& docTemplate);
    // Closes the active child with its document and view at once. Never call
    // it from inside a handler of that child: post the command instead.
    bool CloseActiveChild();

    // Status bar with one pane per indicator id (ID_SEPARATOR is the
    // message pane); false when it cannot be made.
    bool CreateStatusBar(const std::vector<int>& indicators);
    int PaneCount() const { return static_cast<int>(panes_.size()); }
    int PaneId(int index) const;
    QString GetPaneText(int index) const;
    void SetPaneText(int index, const QString& text);

    // A key that sends the command to this frame.
    void AddAccelerator(const QKeySequence& keys, int id);
    // Sends the command to this frame from the event loop, as its menus and
    // accelerators do: never nested in the handler that asked for it, which
    // may belong to a window the command closes.
    void PostCommand(int id);

    // "<title>" with " - [document title]" while a maximised child's
    // document has a title.
    void UpdateFrameTitle();
    const QString& BaseTitle() const { return baseTitle_; }

    // The resource id of the menu bar being shown.
    int ShownMenu() const { return shownMenu_; }
    // The actions of the menu bar resource (top level, in order).
    std::vector<QAction*> MenuBarActions(int resourceId) const;
    // The command action with that id in a menu resource, or nullptr.
    QAction* FindMenuCommand(int resourceId, int id) const;

    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    // 0 to go on, -1 to fail the frame's creation.
    virtual int OnCreate() { return 0; }
    // Commands: the frame's own first, then the active view, then the
    // application. True when handled.
    virtual bool OnCommand(int id, unsigned code);
    // Sets a menu command's enabled and checked state before its menu opens.
    virtual void OnUpdateCommandUI(int id, QAction* action);

private:
    void BuildMenus(const std::vector<MenuSpec>& menus);
    void AddMenuItems(QMenu* menu, const std::vector<MenuItemSpec>& items, int resourceId);
    void RefreshRecentFiles(QMenu* menu);
    void ShowMenuFor(int resourceId);
    void OnChildActivated();
    // The action carries the command id and posts the command when triggered.
    void BindCommand(QAction* action, int id);

    QMdiArea* area_ = nullptr;
    QString baseTitle_;
    struct Pane {
        int id;
        QLabel* label;
    };
    std::vector<Pane> panes_;
    struct MenuBar {
        int resourceId;
        std::vector<QAction*> actions;
    };
    std::vector<MenuBar> menuBars_;
    int frameMenu_ = 0;
    int shownMenu_ = 0;
    struct Recent {
        QMenu* menu;
        QAction* placeholder;
        std::vector<QAction*> entries;
    };
    std::vector<Recent> recent_;
};

}  // namespace platform
