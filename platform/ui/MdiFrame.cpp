#include "platform/ui/MdiFrame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>

#include "platform/ui/WinApp.h"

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
    if (document)
        document->titleChanged = nullptr;
}

void CMdiChildWnd::UpdateTitle()
{
    setWindowTitle(document ? document->GetTitle() : QString());
}

CMdiFrameWnd::CMdiFrameWnd(QWidget* parent) : QMainWindow(parent) {}

CMdiFrameWnd::~CMdiFrameWnd()
{
    // The area outlives this part of the frame while the window base tears
    // down its children; it must not call back into it.
    if (area_)
        area_->disconnect(this);
}

bool CMdiFrameWnd::LoadFrame(const QString& title, const QRect& geometry, std::vector<MenuSpec> menus)
{
    baseTitle_ = title;
    setWindowTitle(title);
    setGeometry(geometry);
    area_ = new QMdiArea(this);
    area_->setBackground(QColor(128, 128, 128));
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(area_);
    connect(area_, &QMdiArea::subWindowActivated, this, [this] { OnChildActivated(); });
    BuildMenus(menus);
    if (!menus.empty())
        frameMenu_ = menus.front().resourceId;
    ShowMenuFor(frameMenu_);
    return OnCreate() != -1;
}

CMdiChildWnd* CMdiFrameWnd::MDIGetActive() const
{
    if (!area_)
        return nullptr;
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
    std::unique_ptr<CView> view = docTemplate.CreateView();
    if (!view || !view->Create())
        return nullptr;
    CView* rawView = view.get();
    rawView->SetDocument(document.get());
    auto child = std::make_unique<CMdiChildWnd>(std::move(document), &docTemplate, std::move(view));
    CMdiChildWnd* raw = child.get();
    area_->addSubWindow(child.release());  // the area owns the child from here on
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
    if (Children().empty())
        ShowMenuFor(frameMenu_);
    UpdateFrameTitle();
    return true;
}

bool CMdiFrameWnd::CreateStatusBar(const std::vector<int>& indicators)
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("ctl%1").arg(AFX_IDW_STATUS_BAR));
    bar->setProperty("controlId", AFX_IDW_STATUS_BAR);
    for (int id : indicators) {
        QString sample;
        switch (id) {
        case ID_SEPARATOR: break;
        case ID_INDICATOR_CAPS: sample = QStringLiteral("CAP"); break;
        case ID_INDICATOR_NUM: sample = QStringLiteral("NUM"); break;
        case ID_INDICATOR_SCRL: sample = QStringLiteral("SCRL"); break;
        default: return false;  // no such indicator
        }
        auto* label = new QLabel(bar);
        label->setProperty("controlId", id);
        if (id == ID_SEPARATOR) {
            label->setText(QStringLiteral("就绪"));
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

int CMdiFrameWnd::PaneId(int index) const
{
    return index >= 0 && index < PaneCount() ? panes_[static_cast<size_t>(index)].id : -1;
}

QString CMdiFrameWnd::GetPaneText(int index) const
{
    return index >= 0 && index < PaneCount() ? panes_[static_cast<size_t>(index)].label->text() : QString();
}

void CMdiFrameWnd::SetPaneText(int index, const QString& text)
{
    if (index >= 0 && index < PaneCount())
        panes_[static_cast<size_t>(index)].label->setText(text);
}

void CMdiFrameWnd::AddAccelerator(const QKeySequence& keys, int id)
{
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [this, id] { PostCommand(id); });
}

void CMdiFrameWnd::UpdateFrameTitle()
{
    QString title = baseTitle_;
    if (CMdiChildWnd* child = MDIGetActive()) {
        const CDocument* document = child->GetActiveDocument();
        const QString docTitle = document ? document->GetTitle() : QString();
        if (!docTitle.isEmpty())
            title += child->isMaximized() ? QStringLiteral(" - [%1]").arg(docTitle)
                                          : QStringLiteral(" - %1").arg(docTitle);
    }
    setWindowTitle(title);
}

std::vector<QAction*> CMdiFrameWnd::MenuBarActions(int resourceId) const
{
    for (const MenuBar& bar : menuBars_)
        if (bar.resourceId == resourceId)
            return bar.actions;
    return {};
}

QAction* CMdiFrameWnd::FindMenuCommand(int resourceId, int id) const
{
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

void CMdiFrameWnd::BuildMenus(const std::vector<MenuSpec>& menus)
{
    for (const MenuSpec& spec : menus) {
        MenuBar bar{spec.resourceId, {}};
        for (const MenuItemSpec& item : spec.bar) {
            if (!item.items.empty()) {
                auto* menu = new QMenu(item.caption, menuBar());
                AddMenuItems(menu, item.items, spec.resourceId);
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

void CMdiFrameWnd::AddMenuItems(QMenu* menu, const std::vector<MenuItemSpec>& items, int resourceId)
{
    for (const MenuItemSpec& item : items) {
        if (!item.items.empty()) {
            AddMenuItems(menu->addMenu(item.caption), item.items, resourceId);
            continue;
        }
        if (item.caption.isEmpty() && item.id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(item.caption);
        BindCommand(action, item.id);
        if (item.id == ID_FILE_MRU_FILE1) {
            action->setEnabled(false);
            recent_.push_back({menu, action, {}});
        }
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        RefreshRecentFiles(menu);
        for (QAction* action : menu->actions()) {
            const QVariant id = action->property("commandId");
            if (id.isValid() && !action->property("recentEntry").toBool())
                OnUpdateCommandUI(id.toInt(), action);
        }
    });
}

void CMdiFrameWnd::RefreshRecentFiles(QMenu* menu)
{
    const CWinApp* app = AfxGetApp();
    const CRecentFileList* list = app ? app->GetRecentFileList() : nullptr;
    for (Recent& recent : recent_) {
        if (recent.menu != menu)
            continue;
        for (QAction* old : recent.entries) {
            menu->removeAction(old);
            old->deleteLater();
        }
        recent.entries.clear();
        const int count = list ? list->Count() : 0;
        for (int i = 0; i < count; ++i) {
            auto* action = new QAction(list->MenuText(i), menu);
            BindCommand(action, ID_FILE_MRU_FILE1 + i);
            action->setProperty("recentEntry", true);
            menu->insertAction(recent.placeholder, action);
            recent.entries.push_back(action);
        }
        recent.placeholder->setVisible(count == 0);
    }
}

void CMdiFrameWnd::ShowMenuFor(int resourceId)
{
    bool known = false;
    for (const MenuBar& bar : menuBars_)
        known = known || bar.resourceId == resourceId;
    if (!known)
        resourceId = frameMenu_;
    for (const MenuBar& bar : menuBars_)
        for (QAction* action : bar.actions)
            action->setVisible(bar.resourceId == resourceId);
    shownMenu_ = resourceId;
}

void CMdiFrameWnd::OnChildActivated()
{
    CMdiChildWnd* child = MDIGetActive();
    ShowMenuFor(child && child->GetTemplate() ? child->GetTemplate()->ResourceId() : frameMenu_);
    UpdateFrameTitle();
}

void CMdiFrameWnd::PostCommand(int id)
{
    PostMessage(this, WM_COMMAND, CommandWParam(id, CMD_MENU), 0);
}

void CMdiFrameWnd::BindCommand(QAction* action, int id)
{
    action->setProperty("commandId", id);
    connect(action, &QAction::triggered, this, [this, id] { PostCommand(id); });
}

LRESULT CMdiFrameWnd::OnMessage(UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_COMMAND)
        return OnCommand(static_cast<int>(LoWord(wParam)), HiWord(wParam)) ? 1 : 0;
    return 0;
}

bool CMdiFrameWnd::OnCommand(int id, unsigned code)
{
    switch (id) {
    case ID_FILE_CLOSE:
        CloseActiveChild();
        return true;
    case ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(!statusBar()->isVisible());
        return true;
    case ID_APP_EXIT:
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

void CMdiFrameWnd::OnUpdateCommandUI(int id, QAction* action)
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
