/*
 * Draws a scroll bar and turns mouse and key input into scrolled(code, pos) reports. The geometry
 * comes from ArrowLength, ThumbSpan and PartRect, worked out again from the widget size and range
 * on every hit test and paint, so nothing goes stale on a resize. A mouse press records the held
 * part in held_. Arrow and trough presses report at once and start the auto-repeat, whose OnRepeat
 * reports again while the mouse stays on that part. A thumb press starts tracking instead, so
 * mouse moves report SB_THUMBTRACK. EndGesture, reached from the release or from hiding, stops the
 * repeat and clears the state before it reports the end.
 */
#include "platform/ui/ScrollBarCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/ui/KitDrawing.h"
#include "platform/ui/ScrollCodes.h"

namespace platform {

namespace {
// The thumb is never shorter than this, and a trough shorter than this gets no thumb at all.
constexpr int kMinThumb = 8;

// The code a key reports, or -1 for a key the bar does not take.
int KeyCode(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left: return SB_LINEUP;
    case Qt::Key_Down:
    case Qt::Key_Right: return SB_LINEDOWN;
    case Qt::Key_PageUp: return SB_PAGEUP;
    case Qt::Key_PageDown: return SB_PAGEDOWN;
    case Qt::Key_Home: return SB_TOP;
    case Qt::Key_End: return SB_BOTTOM;
    default: return -1;
    }
}
}  // namespace

CScrollBarCtrl::CScrollBarCtrl(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation), repeat_([this] { OnRepeat(); }, 400, 80)
{
    // A click does not give the bar the focus; only tabbing does, so the arrow keys reach
    // keyPressEvent only after the user tabs to the bar.
    setFocusPolicy(Qt::TabFocus);
}

CScrollBarCtrl::~CScrollBarCtrl() = default;

void CScrollBarCtrl::SetOrientation(Qt::Orientation orientation)
{
    orientation_ = orientation;
    update();
}

void CScrollBarCtrl::SetScrollRange(int min, int max, bool redraw)
{
    // Reversed bounds are swapped, so SetScrollRange(100, 0) gives the range 0..100.
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    pos_ = std::clamp(pos_, min_, MaxPos());
    if (redraw)
        update();
}

void CScrollBarCtrl::SetPageSize(int page, bool redraw)
{
    page_ = std::max(0, page);
    pos_ = std::clamp(pos_, min_, MaxPos());
    if (redraw)
        update();
}

int CScrollBarCtrl::MaxPos() const
{
    // With a page, the last position puts the page's last unit at max: min 0, max 100 and page 10
    // give 91. A page of 0 or 1 gives max, and a page larger than the range gives min.
    return std::max(min_, max_ - std::max(page_ - 1, 0));
}

int CScrollBarCtrl::SetScrollPos(int pos, bool redraw)
{
    const int previous = pos_;
    pos_ = std::clamp(pos, min_, MaxPos());
    if (redraw)
        update();
    return previous;
}

int CScrollBarCtrl::ArrowLength() const
{
    // The arrows are square, but on a bar shorter than two thicknesses each arrow takes half the
    // length, which leaves no trough.
    return std::min(Thickness(), Length() / 2);
}

std::pair<int, int> CScrollBarCtrl::ThumbSpan() const
{
    const int arrow = ArrowLength();
    const int trough = Length() - 2 * arrow;
    // An empty range, or a trough too short for the minimum thumb, gives no thumb; its start is
    // then the first pixel after the up arrow.
    if (max_ <= min_ || trough < kMinThumb)
        return {arrow, 0};
    // The thumb's share of the trough is the page over the range size: a trough of 200, page 10
    // and range 0..99 give 20 pixels. Without a page the thumb is as long as the bar is thick. The
    // product is taken in long long so that large ranges cannot overflow.
    int length = page_ > 0 ? static_cast<int>(static_cast<long long>(trough) * page_ / (max_ - min_ + 1))
                           : Thickness();
    length = std::clamp(length, kMinThumb, trough);
    const int room = trough - length;
    const int span = MaxPos() - min_;
    const int shown = GetTrackPos();
    // The offset scales the position over the thumb's travel: room 180, positions 0..90 and
    // position 45 give an offset of 90. GetTrackPos places a dragged thumb under the mouse, not
    // where the owner last set it.
    const int offset = span > 0 ? static_cast<int>(static_cast<long long>(shown - min_) * room / span) : 0;
    return {arrow + offset, length};
}

QRect CScrollBarCtrl::Across(int start, int length) const
{
    if (length <= 0)
        return {};
    return Vertical() ? QRect(0, start, width(), length) : QRect(start, 0, length, height());
}

QRect CScrollBarCtrl::PartRect(Part part) const
{
    const int arrow = ArrowLength();
    const auto [start, length] = ThumbSpan();
    switch (part) {
    case Part::LineUp: return Across(0, arrow);
    case Part::LineDown: return Across(Length() - arrow, arrow);
    case Part::Thumb: return Across(start, length);
    // The trough parts exist only beside a thumb; without one, a press in the trough hits nothing.
    case Part::PageUp: return length > 0 ? Across(arrow, start - arrow) : QRect();
    case Part::PageDown: return length > 0 ? Across(start + length, Length() - arrow - start - length) : QRect();
    case Part::None: break;
    }
    return {};
}

CScrollBarCtrl::Part CScrollBarCtrl::PartAt(QPoint p) const
{
    for (Part part : {Part::LineUp, Part::LineDown, Part::Thumb, Part::PageUp, Part::PageDown})
        if (PartRect(part).contains(p))
            return part;
    return Part::None;
}

int CScrollBarCtrl::TrackPosAt(int along) const
{
    const int arrow = ArrowLength();
    const int length = ThumbSpan().second;
    const int room = Length() - 2 * arrow - length;
    // A thumb that fills the trough, or no trough at all, leaves no travel, so the drag stays at
    // the current position.
    if (room <= 0)
        return pos_;
    // Subtracting grab_ keeps the pointer at the same point of the thumb it was pressed on, so the
    // thumb does not jump. The offset is held within the travel.
    const int offset = std::clamp(along - grab_ - arrow, 0, room);
    const long long span = MaxPos() - min_;
    // Rounds to the nearest position: room 180, span 90 and an offset of 101 give (9090 + 90) /
    // 180 = 51.
    return min_ + static_cast<int>((offset * span + room / 2) / room);
}

int CScrollBarCtrl::CodeOf(Part part)
{
    switch (part) {
    case Part::LineUp: return SB_LINEUP;
    case Part::LineDown: return SB_LINEDOWN;
    case Part::PageUp: return SB_PAGEUP;
    case Part::PageDown: return SB_PAGEDOWN;
    default: return -1;
    }
}

void CScrollBarCtrl::OnRepeat()
{
    // The page parts follow the thumb, so a trough repeat stops once the
    // owner has moved the thumb under the mouse.
    const int code = CodeOf(held_);
    // CodeOf gives -1 for the thumb, so a held thumb never repeats. An arrow repeat pauses while
    // the mouse is off the arrow and resumes when it comes back, because the timer keeps running.
    if (code >= 0 && PartAt(mouse_) == held_)
        emit scrolled(code, pos_);
}

void CScrollBarCtrl::EndGesture()
{
    if (held_ == Part::None)
        return;
    repeat_.Stop();
    // The state is copied and cleared before anything is emitted. A handler that reads IsTracking
    // then sees the gesture already over, and one that hides the bar finds held_ cleared, so
    // EndGesture does not report twice.
    const bool thumb = tracking_;
    const int track = trackPos_;
    tracking_ = false;
    held_ = Part::None;
    update();
    if (thumb)
        emit scrolled(SB_THUMBPOSITION, track);
    emit scrolled(SB_ENDSCROLL, pos_);
}

void CScrollBarCtrl::mousePressEvent(QMouseEvent* event)
{
    // A second button pressed while a part is held is passed on, so a gesture has only one held
    // part.
    if (event->button() != Qt::LeftButton || held_ != Part::None) {
        QWidget::mousePressEvent(event);
        return;
    }
    mouse_ = event->position().toPoint();
    const Part part = PartAt(mouse_);
    if (part == Part::None)
        return;
    held_ = part;
    if (part == Part::Thumb) {
        // grab_ is the distance along the bar from the thumb's start to the pointer.
        grab_ = (Vertical() ? mouse_.y() : mouse_.x()) - ThumbSpan().first;
        trackPos_ = pos_;
        tracking_ = true;
        update();
        return;
    }
    update();
    // An arrow or trough press reports once at once; the repeat adds further reports after its
    // initial delay.
    emit scrolled(CodeOf(part), pos_);
    repeat_.Start();
}

void CScrollBarCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (held_ == Part::None)
        return;
    mouse_ = event->position().toPoint();
    // Outside a thumb drag a move only updates mouse_, which OnRepeat and paintEvent test against
    // the held part.
    if (!tracking_)
        return;
    const int track = TrackPosAt(Vertical() ? mouse_.y() : mouse_.x());
    // A move that stays within one position reports nothing, so SB_THUMBTRACK comes only when the
    // position changes.
    if (track == trackPos_)
        return;
    trackPos_ = track;
    update();
    emit scrolled(SB_THUMBTRACK, trackPos_);
}

void CScrollBarCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        EndGesture();
}

void CScrollBarCtrl::hideEvent(QHideEvent* event)
{
    // A hidden bar gets no mouse release, so the gesture is ended here with the usual reports.
    EndGesture();
    QWidget::hideEvent(event);
}

void CScrollBarCtrl::keyPressEvent(QKeyEvent* event)
{
    const int code = KeyCode(event->key());
    if (code < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    emit scrolled(code, pos_);
}

void CScrollBarCtrl::keyReleaseEvent(QKeyEvent* event)
{
    if (KeyCode(event->key()) < 0) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // Auto-repeated key releases come between repeated presses; only the real release ends the
    // gesture.
    if (!event->isAutoRepeat())
        emit scrolled(SB_ENDSCROLL, pos_);
}

QSize CScrollBarCtrl::sizeHint() const
{
    return Vertical() ? QSize(16, 120) : QSize(120, 16);
}

void CScrollBarCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor trough = palette().color(QPalette::Window).darker(135);
    painter.fillRect(rect(), trough);
    for (Part page : {Part::PageUp, Part::PageDown})
        if (held_ == page)
            painter.fillRect(PartRect(page), trough.darker(140));

    const bool enabled = isEnabled() && max_ > min_;
    // A held arrow is drawn pressed only while the mouse stays on it, the same test that lets it
    // repeat.
    const bool over = PartAt(mouse_) == held_;
    DrawButtonFace(painter, PartRect(Part::LineUp), palette(), held_ == Part::LineUp && over);
    DrawButtonFace(painter, PartRect(Part::LineDown), palette(), held_ == Part::LineDown && over);
    DrawArrow(painter, PartRect(Part::LineUp), Vertical() ? Qt::UpArrow : Qt::LeftArrow, palette(), enabled);
    DrawArrow(painter, PartRect(Part::LineDown), Vertical() ? Qt::DownArrow : Qt::RightArrow, palette(), enabled);

    const QRect thumb = PartRect(Part::Thumb);
    // A disabled bar, or one with no room for a thumb, shows only the trough and the arrows.
    if (thumb.isEmpty() || !isEnabled())
        return;
    DrawButtonFace(painter, thumb, palette(), false);
    // Three grip lines across the middle of a thumb long enough for them.
    const QPoint c = thumb.center();
    const int along = Vertical() ? thumb.height() : thumb.width();
    // Grip lines sit at -3, 0 and +3 from the centre; a thumb under 14 pixels long is drawn plain.
    if (along < 14)
        return;
    // Each grip line reaches a quarter of the thickness on each side of the centre, at least 2: a
    // bar 16 thick gives lines from 4 before to 4 after the centre.
    const int reach = std::max(2, (Vertical() ? thumb.width() : thumb.height()) / 4);
    painter.setPen(palette().color(QPalette::Button).darker(170));
    for (int d = -3; d <= 3; d += 3) {
        if (Vertical())
            painter.drawLine(c.x() - reach, c.y() + d, c.x() + reach, c.y() + d);
        else
            painter.drawLine(c.x() + d, c.y() - reach, c.x() + d, c.y() + reach);
    }
}

}  // namespace platform
