/*
 * Draws a round knob whose dot travels clockwise round a track, with 0° at the top and no dot
 * inside the bottom gap between 120° and 240°. It maps the dot's angle to and from an integer
 * value in [min_, max_]. Every state change goes through Redraw, which lays out again after a
 * resize, renders the whole face into an offscreen image, and lets paintEvent copy it to the
 * screen. A mouse drag outside the inner three quarters sets the angle from the pointer and posts
 * a scroll message and a moved message with the value. Keys change the value through SetValue and
 * post a key message. Reaching the lower dead zone ends a drag.
 */
#include "corvane/controls/KbutsliderCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

#include "corvane/model/CorvaneMessages.h"

namespace corvane {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A circle drawn the way the track is drawn: 360 one-degree steps, each a
// straight pixel line between consecutive points.
void DrawTrackCircle(QPainter& painter, QPoint centre, int radius, const QColor& colour)
{
    painter.setPen(QPen(colour, 1));
    // x uses sin and y subtracts cos, so 0° points up and angles grow clockwise on a screen whose
    // y grows downward.
    auto point = [&](int deg) {
        const double t = deg * kPi / 180.0;
        return QPoint(static_cast<int>(centre.x() + std::sin(t) * radius),
                      static_cast<int>(centre.y() - std::cos(t) * radius));
    };
    QPoint previous = point(0);
    // The loop runs to 360 so the last segment closes the circle on its starting point.
    for (int deg = 1; deg <= 360; ++deg) {
        const QPoint next = point(deg);
        painter.drawLine(previous, next);
        previous = next;
    }
}

}  // namespace

CKbutsliderCtrl::CKbutsliderCtrl(QWidget* parent) : QWidget(parent)
{
    // StrongFocus lets both clicks and Tab give the knob keys. Mouse tracking delivers button-less
    // moves for the hover state. The face image covers the whole widget, so it paints opaque.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CKbutsliderCtrl::SetRange(int min, int max, bool redraw)
{
    min_ = min;
    max_ = max;
    if (redraw)
        Redraw();
}

void CKbutsliderCtrl::SetValue(int v)
{
    // When max_ < min_, the inner min gives max_ and the outer max then returns min_.
    value_ = std::max(std::min(v, max_), min_);
    // A range that is empty or reversed has no sweep: the dot rests at the start.
    const long long span = static_cast<long long>(max_) - min_;
    // Example: range 0..100 with value 50 gives a step of kSweep / 2. The long long keeps the
    // product from overflowing int.
    const long long step = span > 0 ? (static_cast<long long>(value_) - min_) * kSweep / span : 0;
    // The modulo wraps sums past 360 back through 0. For example, 400 becomes 40.
    angle_ = static_cast<int>((kStartAngle + step) % 360);
    Redraw();
}

int CKbutsliderCtrl::AngleOfPoint(QPoint p) const
{
    const double dx = p.x() - centre_.x();
    const double dy = p.y() - centre_.y();
    // atan(-dy/dx) is the pointer's angle above the horizontal, and 90 minus it measures clockwise
    // from the top for the right half. The left half, and straight down, add 180. Examples:
    // straight right gives 90, straight left 270, straight up 0.
    double a = dx != 0 ? 90.0 - std::atan(-dy / dx) * 180.0 / kPi : 0.0;
    if (dx < 0 || (dx == 0 && dy >= 0))
        a += 180.0;
    while (a < 0)
        a += 360.0;
    while (a >= 360.0)
        a -= 360.0;
    // After wrapping into [0, 360), truncation gives 0..359.
    return static_cast<int>(a);
}

QPoint CKbutsliderCtrl::PointOfAngle(int angle) const
{
    // The double modulo brings negative angles into range too, for example -30 becomes 330.
    const int reduced = ((angle % 360) + 360) % 360;
    const double t = reduced * kPi / 180.0;
    return QPoint(static_cast<int>(centre_.x() + std::sin(t) * radius_),
                  static_cast<int>(centre_.y() - std::cos(t) * radius_));
}

int CKbutsliderCtrl::ValueOfAngle(int angle) const
{
    // Angles from 240 up are counted from the start angle, and angles up to 120 continue past 360.
    // Angles in between keep their value and are then clamped into 0..kSweep.
    int f = angle;
    if (f >= 240)
        f -= kStartAngle;
    else if (f <= 120)
        f += 360 - kStartAngle;
    f = std::clamp(f, 0, kSweep);
    // long long keeps f * (max_ - min_) from overflowing int. The division truncates toward zero.
    return static_cast<int>(min_ + f * (static_cast<long long>(max_) - min_) / kSweep);
}

double CKbutsliderCtrl::Distance(QPoint p) const
{
    return std::hypot(double(p.x() - centre_.x()), double(p.y() - centre_.y()));
}

bool CKbutsliderCtrl::InDeadZone(QPoint p) const
{
    const int below = p.y() - centre_.y();
    const int d = static_cast<int>(Distance(p));
    // Below the centre, with the drop more than half the distance, means roughly within 60° either
    // side of straight down. Example: a point 10 px straight below gives d = 10 and 5 < 10, so it
    // is in the dead zone.
    return below > 0 && d / 2 < below;
}

bool CKbutsliderCtrl::InInnerHalf(QPoint p) const
{
    return Distance(p) < radius_ * 2 / 4;
}

bool CKbutsliderCtrl::InInnerThreeQuarters(QPoint p) const
{
    return Distance(p) < radius_ * 3 / 4;
}

void CKbutsliderCtrl::PostScroll(int code)
{
    // The low 16 bits carry the scroll code and the high bits the current angle, not the value.
    // LPARAM carries the control itself.
    const auto wParam = static_cast<platform::WPARAM>(code) |
                        (static_cast<platform::WPARAM>(angle_) << 16);
    link_.Post(this, platform::WM_HSCROLL, wParam, reinterpret_cast<platform::LPARAM>(this));
}

void CKbutsliderCtrl::EnsureLayout()
{
    // Layout is redone only when the size changed since the last one.
    if (layoutSize_ == size())
        return;
    layoutSize_ = size();
    // The knob uses the largest square at the top-left. Example: 100 x 80 gives s = 80, centre
    // (40, 40), and radius 40 - kDotRadius + 1, leaving room for the dot. The mask clips the
    // widget to that circle.
    const int s = std::min(width(), height());
    centre_ = QPoint(s / 2, s / 2);
    radius_ = s / 2 - kDotRadius + 1;
    if (s > 0)
        setMask(QRegion(0, 0, s, s, QRegion::Ellipse));
}

void CKbutsliderCtrl::Redraw()
{
    EnsureLayout();
    // expandedTo gives at least a 1 x 1 image when the widget has no size.
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    Render(image);
    face_ = std::move(image);
    update();
}

void CKbutsliderCtrl::Render(QImage& image) const
{
    image.fill(QColor(54, 27, 136));
    QPainter painter(&image);
    painter.setBrush(Qt::NoBrush);

    // The ring is two light circles at radius_ and radius_ - 1, then kDotRadius + 1 circles
    // outward, each 30 darker than the last, starting from grey 200.
    DrawTrackCircle(painter, centre_, radius_, QColor(230, 230, 230));
    DrawTrackCircle(painter, centre_, radius_ - 1, QColor(230, 230, 230));
    for (int i = 0; i <= kDotRadius; ++i)
        DrawTrackCircle(painter, centre_, radius_ + i, QColor(200 - 30 * i, 200 - 30 * i, 200 - 30 * i));

    // Angles strictly inside the bottom gap have no dot.
    if (angle_ > 120 && angle_ < 240)
        return;
    const QPoint p = PointOfAngle(angle_);
    const QColor red(255, 0, 0);
    const QColor yellow(255, 255, 0);
    painter.setPen(QPen(red, 1));
    painter.setBrush(red);
    painter.drawEllipse(p, kDotRadius, kDotRadius);
    painter.setBrush(Qt::NoBrush);
    // The dot's inner rims turn yellow while dragging. Two small yellow rings mark keyboard focus.
    DrawTrackCircle(painter, p, kDotRadius - 1, dragging_ ? yellow : red);
    DrawTrackCircle(painter, p, kDotRadius - 2, dragging_ ? yellow : red);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(centre_, p);
    if (hasFocus()) {
        DrawTrackCircle(painter, p, 1, yellow);
        DrawTrackCircle(painter, p, 3, yellow);
    }
}

void CKbutsliderCtrl::paintEvent(QPaintEvent*)
{
    // This catches a size change that has not yet been rendered into face_.
    if (face_.size() != size())
        Redraw();
    QPainter painter(this);
    painter.drawImage(0, 0, face_);
}

void CKbutsliderCtrl::resizeEvent(QResizeEvent*)
{
    Redraw();
}

void CKbutsliderCtrl::mousePressEvent(QMouseEvent* event)
{
    // Layout is refreshed first so the hit tests use the current centre and radius.
    EnsureLayout();
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    if (InDeadZone(p)) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A press in the inner half marks the centre as pressed (hover 2) and still goes on to start
    // the drag.
    if (InInnerHalf(p)) {
        pressedInCentre_ = true;
        hover_ = 2;
        Redraw();
    }
    // A second press during a drag is left to QWidget.
    if (dragging_) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The press only starts the drag; the value follows the first drag step.
    dragging_ = true;
    setFocus(Qt::MouseFocusReason);
    // The angle posted here is the unchanged one, so the listener sees the drag start at the
    // current position.
    PostScroll(platform::SB_THUMBTRACK);
    Redraw();
}

void CKbutsliderCtrl::mouseMoveEvent(QMouseEvent* event)
{
    EnsureLayout();
    const QPoint p = event->position().toPoint();
    // Entering the dead zone ends the drag at once. The value stays at what the last step made it.
    const bool stopped = dragging_ && InDeadZone(p);
    if (stopped)
        dragging_ = false;
    const int oldHover = hover_;
    // hover_ is 0 outside the inner half, and inside it 1, or 2 while a centre press is held.
    hover_ = InInnerHalf(p) ? (pressedInCentre_ ? 2 : 1) : 0;
    // Within three quarters of the radius no angle is taken from the pointer, even while dragging.
    // The knob only repaints there.
    if (InInnerThreeQuarters(p)) {
        Redraw();
        return;
    }
    if (dragging_) {
        angle_ = AngleOfPoint(p);
        PostScroll(platform::SB_THUMBTRACK);
        Redraw();
        // value_ is derived after the scroll message, which carries the angle. The moved message
        // then carries the value, tagged with the control ID.
        value_ = ValueOfAngle(angle_);
        link_.Post(this, WM_KBUTSLIDER_MOVED, static_cast<platform::WPARAM>(GetDlgCtrlID()),
                   value_);
        return;
    }
    // Outside a drag, the knob repaints only when the hover state changed or a drag just stopped.
    if (hover_ != oldHover || stopped)
        Redraw();
    QWidget::mouseMoveEvent(event);
}

void CKbutsliderCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    EnsureLayout();
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    // A release in the dead zone ends any drag without a final scroll message.
    if (InDeadZone(p)) {
        dragging_ = false;
        Redraw();
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // A release over the inner half clears the centre press.
    if (InInnerHalf(p)) {
        pressedInCentre_ = false;
        Redraw();
    }
    if (!dragging_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The release ends the drag; the value stays what the last step made it.
    dragging_ = false;
    // A final scroll message reports the last angle the drag reached.
    PostScroll(platform::SB_THUMBTRACK);
    Redraw();
}

void CKbutsliderCtrl::keyPressEvent(QKeyEvent* event)
{
    int next = value_;
    switch (event->key()) {
    // PageUp lowers and PageDown raises the value by 3. Up and Left lower it by 1, Down and Right
    // raise it by 1. SetValue clamps the result, so Up at min_ stays at min_.
    case Qt::Key_PageUp: next = value_ - 3; break;
    case Qt::Key_PageDown: next = value_ + 3; break;
    case Qt::Key_End: next = max_; break;
    case Qt::Key_Home: next = min_; break;
    case Qt::Key_Right:
    case Qt::Key_Down: next = value_ + 1; break;
    case Qt::Key_Left:
    case Qt::Key_Up: next = value_ - 1; break;
    default: QWidget::keyPressEvent(event); return;
    }
    SetValue(next);
    // The message is posted after SetValue has clamped, so it carries the value actually shown.
    link_.Post(this, WM_KBUTSLIDER_KEY, static_cast<platform::WPARAM>(GetDlgCtrlID()), value_);
    event->accept();
}

void CKbutsliderCtrl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The focus rings on the dot depend on hasFocus, so the face is redrawn.
    Redraw();
}

void CKbutsliderCtrl::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // This redraw removes the focus rings.
    Redraw();
}

}  // namespace corvane
