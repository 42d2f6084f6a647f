/*
 * A main window that holds several menu bars, a status bar with indicator panes, and keyboard
 * accelerators. Menu actions and accelerators carry a command id and post a WM_COMMAND instead of
 * acting directly. The posted message comes back through OnMessage to OnCommand, which tries the
 * frame, then the active view, then the application. Every menu bar's actions live on one
 * QMenuBar, and ShowMenuFor shows only the actions of one bar. Recent-file entries are rebuilt in
 * their menu each time it opens.
 */
#include "platform/ui/FrameWndBase.h"

#include <QAction>
#include <QDebug>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>

#include "platform/ui/DocView.h"
#include "platform/ui/WinApp.h"
#include "platform/wm/ModalLoops.h"

namespace platform {

CFrameWndBase::CFrameWndBase(QWidget* parent) : QMainWindow(parent) {}

CFrameWndBase::~CFrameWndBase() = default;

bool CFrameWndBase::LoadFrame(const QString& title, const QRect& geometry, std::vector<MenuSpec> menus)
{
    baseTitle_ = title;
    setWindowTitle(title);
    setGeometry(geometry);
    // Clients are created before the menus and OnCreate, so OnCreate can rely on them.
    OnCreateClient();
    BuildMenus(menus);
    if (!menus.empty())
        frameMenu_ = menus.front().resourceId;
    ShowMenuFor(frameMenu_);
    // Following the frame convention, OnCreate returns -1 to fail.
    return OnCreate() != -1;
}

int CFrameWndBase::CreateStandardStatusBar()
{
    if (!CreateStatusBar({ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL})) {
        qDebug("Failed to create status bar\n");
        return -1;
    }
    return 0;
}

bool CFrameWndBase::CreateStatusBar(const std::vector<int>& indicators)
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("ctl%1").arg(AFX_IDW_STATUS_BAR));
    // Same property key the form builder uses, so ControlIdOf also finds the status bar and its
    // panes.
    bar->setProperty("controlId", AFX_IDW_STATUS_BAR);
    for (int id : indicators) {
        QString sample;
        switch (id) {
        case ID_SEPARATOR: break;
        case ID_INDICATOR_CAPS: sample = QStringLiteral("CAP"); break;
        case ID_INDICATOR_NUM: sample = QStringLiteral("NUM"); break;
        case ID_INDICATOR_SCRL: sample = QStringLiteral("SCRL"); break;
        // Panes added before an unknown id stay in the bar and in panes_.
        default: return false;  // no such indicator
        }
        auto* label = new QLabel(bar);
        label->setProperty("controlId", id);
        if (id == ID_SEPARATOR) {
            label->setText(QStringLiteral("就绪"));
            // Stretch factor 1 lets the message pane take all width the indicators leave.
            bar->addWidget(label, 1);
        } else {
            // Lock indicators show their text only while the lock is on; the
            // pane keeps the width of its text.
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(sample) + 8);
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            bar->addPermanentWidget(label);
        }
        panes_.push_back({id, label});
    }
    bar->setSizeGripEnabled(false);
    bar->show();
    return true;
}

int CFrameWndBase::PaneId(int index) const
{
    // Out-of-range indexes give -1, an empty text, or no change, never a crash.
    return index >= 0 && index < PaneCount() ? panes_[static_cast<size_t>(index)].id : -1;
}

QString CFrameWndBase::GetPaneText(int index) const
{
    return index >= 0 && index < PaneCount() ? panes_[static_cast<size_t>(index)].label->text() : QString();
}

void CFrameWndBase::SetPaneText(int index, const QString& text)
{
    if (index >= 0 && index < PaneCount())
        panes_[static_cast<size_t>(index)].label->setText(text);
}

void CFrameWndBase::AddAccelerator(const QKeySequence& keys, int id)
{
    auto* shortcut = new QShortcut(keys, this);
    // Accelerators post their command like menu items do, so both run through the same OnCommand
    // path.
    connect(shortcut, &QShortcut::activated, this, [this, id] { PostCommand(id); });
}

std::vector<QAction*> CFrameWndBase::MenuBarActions(int resourceId) const
{
    for (const MenuBar& bar : menuBars_)
        if (bar.resourceId == resourceId)
            return bar.actions;
    return {};
}

QAction* CFrameWndBase::FindMenuCommand(int resourceId, int id) const
{
    // Depth-first over submenus using an explicit stack; submenu actions themselves never match,
    // only leaf actions with a commandId.
    std::vector<QAction*> pending = MenuBarActions(resourceId);
    while (!pending.empty()) {
        QAction* action = pending.back();
        pending.pop_back();
        if (action->menu()) {
            for (QAction* sub : action->menu()->actions())
                pending.push_back(sub);
        } else if (action->property("commandId").isValid() && action->property("commandId").toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

void CFrameWndBase::BuildMenus(const std::vector<MenuSpec>& menus)
{
    for (const MenuSpec& spec : menus) {
        MenuBar bar{spec.resourceId, {}};
        for (const MenuItemSpec& item : spec.bar) {
            if (!item.items.empty()) {
                auto* menu = new QMenu(item.caption, menuBar());
                AddMenuItems(menu, item.items, spec.resourceId);
                // Every bar's menus go onto the same QMenuBar; ShowMenuFor hides all but one bar's
                // actions.
                bar.actions.push_back(menuBar()->addMenu(menu));
            } else {
                QAction* action = menuBar()->addAction(item.caption);
                BindCommand(action, item.id);
                bar.actions.push_back(action);
            }
        }
        menuBars_.push_back(std::move(bar));
    }
}

void CFrameWndBase::AddMenuItems(QMenu* menu, const std::vector<MenuItemSpec>& items, int resourceId)
{
    for (const MenuItemSpec& item : items) {
        if (!item.items.empty()) {
            AddMenuItems(menu->addMenu(item.caption), item.items, resourceId);
            continue;
        }
        // An item with neither caption nor id becomes a separator.
        if (item.caption.isEmpty() && item.id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(item.caption);
        BindCommand(action, item.id);
        // The first recent-file item is a disabled placeholder that RefreshRecentFiles fills
        // around.
        if (item.id == ID_FILE_MRU_FILE1) {
            action->setEnabled(false);
            recent_.push_back({menu, action, {}});
        }
    }
    // Each menu and submenu gets its own hook, because AddMenuItems recurses per submenu. It
    // rebuilds recent entries first, then lets OnUpdateCommandUI adjust the other items.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        RefreshRecentFiles(menu);
        for (QAction* action : menu->actions()) {
            const QVariant id = action->property("commandId");
            if (id.isValid() && !action->property("recentEntry").toBool())
                OnUpdateCommandUI(id.toInt(), action);
        }
    });
}

void CFrameWndBase::RefreshRecentFiles(QMenu* menu)
{
    const CWinApp* app = AfxGetApp();
    const CRecentFileList* list = app ? app->GetRecentFileList() : nullptr;
    for (Recent& recent : recent_) {
        if (recent.menu != menu)
            continue;
        for (QAction* old : recent.entries) {
            menu->removeAction(old);
            // deleteLater, since the menu may still be handling the action when this runs.
            old->deleteLater();
        }
        recent.entries.clear();
        const int count = list ? list->Count() : 0;
        for (int i = 0; i < count; ++i) {
            auto* action = new QAction(list->MenuText(i), menu);
            BindCommand(action, ID_FILE_MRU_FILE1 + i);
            action->setProperty("recentEntry", true);
            // Entries go before the placeholder, in list order, and bind ids ID_FILE_MRU_FILE1 +
            // i.
            menu->insertAction(recent.placeholder, action);
            recent.entries.push_back(action);
        }
        // The disabled placeholder shows only while the list is empty.
        recent.placeholder->setVisible(count == 0);
    }
}

void CFrameWndBase::ShowMenuFor(int resourceId)
{
    bool known = false;
    for (const MenuBar& bar : menuBars_)
        known = known || bar.resourceId == resourceId;
    // An id with no bar of its own falls back to the frame's menu.
    if (!known)
        resourceId = frameMenu_;
    for (const MenuBar& bar : menuBars_)
        for (QAction* action : bar.actions)
            action->setVisible(bar.resourceId == resourceId);
    shownMenu_ = resourceId;
}

void CFrameWndBase::PostCommand(int id)
{
    // Posted, not sent, and delivered outside modal loops, so a command never runs inside the
    // handler that triggered it.
    PostOutsideModalLoops(this, WM_COMMAND, CommandWParam(id, CMD_MENU), 0);
}

void CFrameWndBase::BindCommand(QAction* action, int id)
{
    action->setProperty("commandId", id);
    connect(action, &QAction::triggered, this, [this, id] { PostCommand(id); });
}

LRESULT CFrameWndBase::OnMessage(UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_COMMAND)
        return OnCommand(static_cast<int>(LoWord(wParam)), HiWord(wParam)) ? 1 : 0;
    return 0;
}

bool CFrameWndBase::OnCommand(int id, unsigned code)
{
    switch (id) {
    case ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(!statusBar()->isVisible());
        return true;
    case ID_APP_EXIT:
        // Queued, so the window closes after the current command has returned.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return true;
    default: break;
    }
    if (CView* view = GetActiveView())
        if (view->OnMessage(WM_COMMAND, CommandWParam(id, code), 0) != 0)
            return true;
    CWinApp* app = AfxGetApp();
    return app && app->OnCommand(id, code);
}

void CFrameWndBase::OnUpdateCommandUI(int id, QAction* action)
{
    switch (id) {
    case ID_VIEW_STATUS_BAR:
        action->setCheckable(true);
        action->setChecked(statusBar()->isVisible());
        break;
    case ID_VIEW_TOOLBAR:
        // There is no tool bar.
        action->setCheckable(true);
        action->setChecked(false);
        action->setEnabled(false);
        break;
    default: break;
    }
}

}  // namespace platform
