/*
 * Shows a row of tabs above a framed page area and keeps only the current tab's page visible.
 * tabs_ holds each tab's text and optional page, and current_ indexes the selected tab, becoming
 * -1 when the last tab is removed. InsertPage, RemovePage and SetCurSel adjust current_ and then
 * call ShowCurrentPage, which sizes the current page to PageRect and hides the others. Clicks and
 * the Left and Right keys go through Choose, which alone emits currentChanged.
 */
#include "platform/ui/TabSheet.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/ui/KitDrawing.h"

namespace platform {

namespace {
constexpr int kTabPadding = 10;  // each side of a tab's text
constexpr int kMinTabWidth = 40;
constexpr int kRowIndent = 2;
constexpr int kRaise = 2;        // the selected tab stands this much taller
}  // namespace

CTabSheet::CTabSheet(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

CTabSheet::~CTabSheet() = default;

int CTabSheet::InsertPage(int index, const QString& text, QWidget* page)
{
    // An out-of-range index is clamped, so -1 inserts first and a large index appends; the index
    // used is returned.
    index = std::clamp(index, 0, Count());
    if (page) {
        // The sheet takes the page as a child and keeps it hidden until it becomes current.
        page->setParent(this);
        page->setGeometry(PageRect());
        page->hide();
    }
    tabs_.insert(tabs_.begin() + index, Tab{text, page});
    // A tab inserted at or before the current one moves the selection up by one, so the same tab
    // stays selected.
    if (current_ >= index)
        ++current_;
    // With no current tab, the first tab becomes current.
    if (current_ < 0)
        current_ = 0;
    ShowCurrentPage();
    update();
    return index;
}

QWidget* CTabSheet::RemovePage(int index)
{
    if (index < 0 || index >= Count())
        return nullptr;
    QWidget* page = tabs_[static_cast<size_t>(index)].page;
    tabs_.erase(tabs_.begin() + index);
    // The page is hidden but not deleted or reparented, and the caller gets it back.
    if (page)
        page->hide();
    // Removing a tab before the current one moves the selection down with it. Removing the current
    // tab when it was last selects the one before it, and removing the only tab leaves -1.
    // Removing the current tab elsewhere selects the tab that takes its index.
    if (current_ > index || current_ >= Count())
        --current_;
    ShowCurrentPage();
    update();
    return page;
}

QWidget* CTabSheet::Page(int index) const
{
    return index >= 0 && index < Count() ? tabs_[static_cast<size_t>(index)].page : nullptr;
}

int CTabSheet::IndexOf(const QWidget* page) const
{
    for (int i = 0; i < Count(); ++i)
        if (page && tabs_[static_cast<size_t>(i)].page == page)
            return i;
    return -1;
}

QString CTabSheet::TabText(int index) const
{
    return index >= 0 && index < Count() ? tabs_[static_cast<size_t>(index)].text : QString();
}

void CTabSheet::SetTabText(int index, const QString& text)
{
    if (index < 0 || index >= Count())
        return;
    tabs_[static_cast<size_t>(index)].text = text;
    update();
}

int CTabSheet::SetCurSel(int index)
{
    // Changes the selection without emitting currentChanged and returns the previous index, or -1
    // for an index outside the row.
    if (index < 0 || index >= Count())
        return -1;
    const int previous = current_;
    current_ = index;
    ShowCurrentPage();
    update();
    return previous;
}

void CTabSheet::Choose(int index)
{
    // Choosing the current tab or an index outside the row does nothing, so Left on the first tab
    // and Right on the last are ignored and no signal fires.
    if (index < 0 || index >= Count() || index == current_)
        return;
    SetCurSel(index);
    emit currentChanged(index);
}

void CTabSheet::ShowCurrentPage()
{
    // The new page shows before the old one hides, so the focus has a
    // visible place to go.
    QWidget* shown = Page(current_);
    if (shown) {
        shown->setGeometry(PageRect());
        shown->show();
    }
    for (const Tab& tab : tabs_)
        if (tab.page && tab.page != shown)
            tab.page->hide();
}

QRect CTabSheet::PageRect() const
{
    // The page area lies inside a one-pixel frame below the tab row.
    return QRect(1, kTabRowHeight + 1, std::max(0, width() - 2), std::max(0, height() - kTabRowHeight - 2));
}

QRect CTabSheet::TabRect(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    int x = kRowIndent;
    // Each tab's left edge depends on the widths of all the tabs before it, so every call measures
    // again from the first. The loop ends at index, which was checked to be in range.
    for (int i = 0;; ++i) {
        // A tab is its text's width plus padding on both sides, at least 40: text 50 wide gives a
        // tab of 70.
        const int w = std::max(kMinTabWidth,
                               fontMetrics().horizontalAdvance(tabs_[static_cast<size_t>(i)].text) + 2 * kTabPadding);
        if (i == index)
            return QRect(x, kRaise, w, kTabRowHeight - kRaise);
        x += w;
    }
}

int CTabSheet::TabAt(QPoint p) const
{
    for (int i = 0; i < Count(); ++i)
        if (TabRect(i).adjusted(0, -kRaise, 0, 0).contains(p))
            return i;
    return -1;
}

QSize CTabSheet::sizeHint() const
{
    QSize size(200, 120);
    for (const Tab& tab : tabs_)
        if (tab.page)
            size = size.expandedTo(tab.page->sizeHint() + QSize(2, kTabRowHeight + 2));
    return size;
}

void CTabSheet::resizeEvent(QResizeEvent* event)
{
    // Only the current page is resized; the others get PageRect when they are shown.
    if (QWidget* page = Page(current_))
        page->setGeometry(PageRect());
    QWidget::resizeEvent(event);
}

void CTabSheet::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Choose(TabAt(event->position().toPoint()));
}

void CTabSheet::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left: Choose(current_ - 1); break;
    case Qt::Key_Right: Choose(current_ + 1); break;
    default: QWidget::keyPressEvent(event); break;
    }
}

void CTabSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor window = palette().color(QPalette::Window);
    const QColor light = window.lighter(170);
    const QColor dark = window.darker(200);
    const QColor text = palette().color(QPalette::WindowText);

    // The page area with a raised frame; the selected tab opens into it.
    const QRect frame(0, kTabRowHeight, width(), height() - kTabRowHeight);
    painter.fillRect(frame, window);
    DrawEdgeLines(painter, frame, light, dark);

    for (int i = 0; i < Count(); ++i) {
        const bool selected = i == current_;
        QRect tab = TabRect(i);
        if (selected)
            tab.adjust(-kRaise, -kRaise, kRaise, 1);  // over the frame's top line
        painter.fillRect(tab, selected ? window : window.darker(118));
        // Unselected tabs stop one pixel short, so the frame's top line shows beneath them; the
        // selected tab covers it and opens into the page.
        const QRect t = tab.adjusted(0, 0, 0, selected ? 0 : -1);
        painter.setPen(light);
        painter.drawLine(t.bottomLeft(), QPoint(t.left(), t.top() + 2));
        painter.drawLine(QPoint(t.left() + 2, t.top()), QPoint(t.right() - 2, t.top()));
        painter.drawPoint(t.left() + 1, t.top() + 1);
        painter.setPen(dark);
        painter.drawLine(QPoint(t.right(), t.top() + 2), t.bottomRight());
        painter.drawPoint(t.right() - 1, t.top() + 1);

        QColor caption = text;
        if (!selected)
            caption.setAlpha(190);
        // A disabled sheet uses a fainter alpha that replaces the one for unselected tabs.
        if (!isEnabled())
            caption.setAlpha(110);
        painter.setPen(caption);
        painter.drawText(tab, Qt::AlignCenter, tabs_[static_cast<size_t>(i)].text);
        if (selected && hasFocus()) {
            QPen focus(text, 1, Qt::DotLine);
            painter.setPen(focus);
            painter.drawRect(tab.adjusted(3, 3, -4, -3));
        }
    }
}

}  // namespace platform
