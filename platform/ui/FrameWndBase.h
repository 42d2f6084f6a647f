#pragma once
// What every main frame of the window layer has, whether it holds one
// document or many: a title, a place, menu bars from tables (with the
// recent-file list), a status bar of panes, accelerators, and the routing of
// commands from the frame to the active view and on to the application.
#include <QKeySequence>
#include <QMainWindow>
#include <QRect>
#include <QString>
#include <vector>

#include "platform/ui/UiMessages.h"
#include "platform/wm/WndTarget.h"

class QAction;
class QLabel;
class QMenu;

namespace platform {

class CDocument;
class CView;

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

class CFrameWndBase : public QMainWindow, public CWndTarget {
    Q_OBJECT
public:
    explicit CFrameWndBase(QWidget* parent = nullptr);
    ~CFrameWndBase() override;

    // Makes the frame: title, place, its client (OnCreateClient), menus (the
    // first one is the frame's own and shown at first), then OnCreate. False
    // when OnCreate fails.
    bool LoadFrame(const QString& title, const QRect& geometry, std::vector<MenuSpec> menus);

    // The document and view commands go to; nullptr while there is none.
    virtual CDocument* GetActiveDocument() const = 0;
    virtual CView* GetActiveView() const = 0;
    // Sets the window title from the title given to LoadFrame and the
    // active document's.
    virtual void UpdateFrameTitle() = 0;
    const QString& BaseTitle() const { return baseTitle_; }

    // Status bar with one pane per indicator id (ID_SEPARATOR is the
    // message pane); false when it cannot be made.
    bool CreateStatusBar(const std::vector<int>& indicators);
    // The status bar of the programs' main frames: the message pane, then
    // caps, num and scroll lock. As OnCreate answers: 0, or -1 after the
    // trace line "Failed to create status bar" when it cannot be made.
    int CreateStandardStatusBar();
    int PaneCount() const { return static_cast<int>(panes_.size()); }
    int PaneId(int index) const;
    QString GetPaneText(int index) const;
    void SetPaneText(int index, const QString& text);

    // A key that sends the command to this frame.
    void AddAccelerator(const QKeySequence& keys, int id);
    // Sends the command to this frame from the event loop, as its menus and
    // accelerators do: never nested in the handler that asked for it, which
    // may belong to a window the command closes, nor inside a modal loop (a
    // command asked just before a dialog opened waits until it has closed:
    // platform/wm/ModalLoops.h).
    void PostCommand(int id);

    // The resource id of the menu bar being shown.
    int ShownMenu() const { return shownMenu_; }
    // The actions of the menu bar resource (top level, in order).
    std::vector<QAction*> MenuBarActions(int resourceId) const;
    // The command action with that id in a menu resource, or nullptr.
    QAction* FindMenuCommand(int resourceId, int id) const;

    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    // Makes the frame's client window, before the menus.
    virtual void OnCreateClient() {}
    // 0 to go on, -1 to fail the frame's creation.
    virtual int OnCreate() { return 0; }
    // Commands: the frame's own first, then the active view, then the
    // application. True when handled.
    virtual bool OnCommand(int id, unsigned code);
    // Sets a menu command's enabled and checked state before its menu opens.
    virtual void OnUpdateCommandUI(int id, QAction* action);

    // Shows the menu bar of that resource, the frame's own for an unknown one.
    void ShowMenuFor(int resourceId);
    int FrameMenu() const { return frameMenu_; }

private:
    void BuildMenus(const std::vector<MenuSpec>& menus);
    void AddMenuItems(QMenu* menu, const std::vector<MenuItemSpec>& items, int resourceId);
    void RefreshRecentFiles(QMenu* menu);
    // The action carries the command id and posts the command when triggered.
    void BindCommand(QAction* action, int id);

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
