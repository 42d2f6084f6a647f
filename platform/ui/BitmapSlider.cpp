/*
 * The fader maps its position linearly onto the pixels its thumb's leading edge can travel:
 * ThumbRect converts position to pixels, and PosAt converts back with rounding. A mouse drag
 * remembers where in the thumb it grabbed (grab_), so the thumb does not jump under the pointer.
 * Keys go through SetPos and then emit moved, while drags emit moving on each change and moved on
 * release. Every geometry value is recomputed from the current size, margins and thumb on each
 * call.
 */
#include "platform/ui/BitmapSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/ui/FormBuilder.h"
#include "platform/ui/KeyedPicture.h"
#include "platform/ui/KitDrawing.h"

namespace platform {

namespace {
constexpr int kPlainThumbLength = 10;  // along the travel, without a thumb picture
}

CBitmapSlider::CBitmapSlider(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

CBitmapSlider::~CBitmapSlider() = default;

void CBitmapSlider::SetBitmapChannel(const QImage& channel)
{
    channel_ = channel;
    update();
}

void CBitmapSlider::SetBitmapThumb(const QImage& thumb, QColor transparent)
{
    thumb_ = WithoutColour(thumb, transparent);
    update();
}

void CBitmapSlider::SetMargin(int left, int top, int right, int bottom)
{
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    update();
}

void CBitmapSlider::SetVertical(bool vertical)
{
    vertical_ = vertical;
    update();
}

void CBitmapSlider::SetRange(int min, int max, bool redraw)
{
    // A reversed range is swapped, so SetRange(100, 0) gives 0..100. The clamped position is only
    // repainted when redraw is set.
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    pos_ = std::clamp(pos_, min_, max_);
    if (redraw)
        update();
}

void CBitmapSlider::SetPos(int pos)
{
    pos = std::clamp(pos, min_, max_);
    // An unchanged position skips the repaint; SetPos never emits a signal.
    if (pos == pos_)
        return;
    pos_ = pos;
    update();
}

void CBitmapSlider::SetPageSize(int page)
{
    page_ = std::max(0, page);
}

int CBitmapSlider::GetPageSize() const
{
    // Example: range 0..100 gives a page of 20, and range 0..3 gives max(1, 0) = 1.
    return page_ > 0 ? page_ : std::max(1, (max_ - min_) / 5);
}

QSize CBitmapSlider::ThumbSize() const
{
    if (!thumb_.isNull())
        return thumb_.size();
    // Without a picture the thumb fills the cross direction between the margins, and is at least 8
    // pixels thick.
    return vertical_ ? QSize(std::max(8, width() - left_ - right_), kPlainThumbLength)
                     : QSize(kPlainThumbLength, std::max(8, height() - top_ - bottom_));
}

int CBitmapSlider::Travel() const
{
    const QSize thumb = ThumbSize();
    // Example: width 120, no margins and a 10-pixel thumb give 110 pixels of travel.
    const int travel = vertical_ ? height() - top_ - bottom_ - thumb.height() : width() - left_ - right_ - thumb.width();
    return std::max(0, travel);
}

QRect CBitmapSlider::ThumbRect() const
{
    const int span = max_ - min_;
    // The product is taken in long long so large ranges do not overflow. Example: pos 50 in 0..100
    // with travel 110 gives offset 55. An empty range keeps the thumb at the start.
    const int offset = span > 0 ? static_cast<int>(static_cast<long long>(pos_ - min_) * Travel() / span) : 0;
    const QSize thumb = ThumbSize();
    return vertical_ ? QRect(QPoint(left_, top_ + offset), thumb) : QRect(QPoint(left_ + offset, top_), thumb);
}

int CBitmapSlider::PosAt(int edge) const
{
    const int travel = Travel();
    if (travel <= 0)
        return min_;
    const int offset = std::clamp(edge - (vertical_ ? top_ : left_), 0, travel);
    const long long span = max_ - min_;
    // Rounds to the nearest position: with travel 110 and span 100, offset 55 gives (5500 + 55) /
    // 110 = 50, and offset 56 gives 51.
    return min_ + static_cast<int>((offset * span + travel / 2) / travel);
}

void CBitmapSlider::DragTo(QPoint p)
{
    // Subtracting the grab offset turns the pointer into the thumb's leading-edge coordinate that
    // PosAt expects.
    const int pos = PosAt(Along(p) - grab_);
    if (pos == pos_)
        return;
    pos_ = pos;
    update();
    emit moving(ControlIdOf(this), pos_);
}

void CBitmapSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    const QRect thumb = ThumbRect();
    dragging_ = true;
    if (thumb.contains(p)) {
        // Pressing inside the thumb keeps the pointer's place in it, so the position does not
        // change until the mouse moves.
        grab_ = Along(p) - Along(thumb.topLeft());
    } else {
        // A press outside the thumb centres it on the pointer and moves it at once, emitting
        // moving.
        grab_ = (vertical_ ? thumb.height() : thumb.width()) / 2;
        DragTo(p);
    }
}

void CBitmapSlider::mouseMoveEvent(QMouseEvent* event)
{
    // dragging_ is only set by a left press, so moves without one are ignored.
    if (dragging_)
        DragTo(event->position().toPoint());
}

void CBitmapSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    dragging_ = false;
    // Sent on every left release that ends a drag, even when the position did not change.
    emit moved(ControlIdOf(this), pos_);
}

void CBitmapSlider::keyPressEvent(QKeyEvent* event)
{
    int pos = pos_;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left: pos -= 1; break;
    case Qt::Key_Down:
    case Qt::Key_Right: pos += 1; break;
    case Qt::Key_PageUp: pos -= GetPageSize(); break;
    case Qt::Key_PageDown: pos += GetPageSize(); break;
    case Qt::Key_Home: pos = min_; break;
    case Qt::Key_End: pos = max_; break;
    default: QWidget::keyPressEvent(event); return;
    }
    SetPos(pos);
    // Sent after each handled key, even when clamping left the position unchanged, for instance
    // Left at the minimum.
    emit moved(ControlIdOf(this), pos_);
}

void CBitmapSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!channel_.isNull()) {
        // The channel ignores the margins and is drawn at the widget's corner.
        painter.drawImage(0, 0, channel_);
    } else {
        // A groove along the middle of the travel.
        const QSize thumb = ThumbSize();
        // The 4-pixel groove runs from the thumb's centre at the first position to its centre at
        // the last, so its length equals the travel.
        const QRect groove = vertical_ ? QRect(left_ + thumb.width() / 2 - 2, top_ + thumb.height() / 2, 4,
                                               height() - top_ - bottom_ - thumb.height())
                                       : QRect(left_ + thumb.width() / 2, top_ + thumb.height() / 2 - 2,
                                               width() - left_ - right_ - thumb.width(), 4);
        DrawGroove(painter, groove, palette());
    }
    const QRect thumb = ThumbRect();
    if (!thumb_.isNull()) {
        painter.drawImage(thumb.topLeft(), thumb_);
    } else {
        // While dragging, the plain thumb is drawn as a pressed face.
        DrawButtonFace(painter, thumb, palette(), dragging_);
        // A grip line across the middle.
        painter.setPen(palette().color(QPalette::ButtonText));
        const QPoint c = thumb.center();
        if (vertical_)
            painter.drawLine(thumb.left() + 2, c.y(), thumb.right() - 2, c.y());
        else
            painter.drawLine(c.x(), thumb.top() + 2, c.x(), thumb.bottom() - 2);
    }
}

QSize CBitmapSlider::sizeHint() const
{
    if (!channel_.isNull())
        return channel_.size();
    // Without a channel picture there is no natural size, so a fixed 120 × 24 strip (24 × 120
    // vertical) is suggested.
    return vertical_ ? QSize(24, 120) : QSize(120, 24);
}

}  // namespace platform
