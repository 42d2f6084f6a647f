/*
 * Draws two stacked arrow buttons and keeps a clamped position that mouse presses, the auto-repeat
 * and the Up and Down keys step. Every step goes through Step, which clamps, repaints and emits
 * stepped with the requested delta. A press sets held_ and overHeld_, mouse moves keep overHeld_
 * current, OnRepeat steps only while both hold, and Release clears them and stops the repeat. Key
 * presses in the buddy reach StepByKey through the event filter that SetBuddy installs.
 */
#include "platform/ui/SpinButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/ui/KitDrawing.h"

namespace platform {

CSpinButton::CSpinButton(QWidget* parent)
    : QWidget(parent), repeat_([this] { OnRepeat(); }, 400, 100)
{
    setFocusPolicy(Qt::NoFocus);  // the buddy keeps the keyboard
}

CSpinButton::~CSpinButton()
{
    // buddy_ is a QPointer, so it is null here when the buddy was destroyed first and only a live
    // buddy is touched.
    if (buddy_)
        buddy_->removeEventFilter(this);
}

void CSpinButton::SetBuddy(QWidget* buddy)
{
    // Changing the buddy takes the filter off the old one, so only one buddy's keys step the spin.
    if (buddy_)
        buddy_->removeEventFilter(this);
    buddy_ = buddy;
    if (buddy_)
        buddy_->installEventFilter(this);
}

void CSpinButton::SetRange(int lower, int upper)
{
    lower_ = std::min(lower, upper);
    upper_ = std::max(lower, upper);
    pos_ = std::clamp(pos_, lower_, upper_);
    update();
}

int CSpinButton::SetPos(int pos)
{
    const int previous = pos_;
    pos_ = std::clamp(pos, lower_, upper_);
    update();
    return previous;
}

void CSpinButton::SetAccel(std::vector<Accel> accel)
{
    // Sorted by time so that Increment can keep the last entry reached.
    std::sort(accel.begin(), accel.end(), [](const Accel& a, const Accel& b) { return a.seconds < b.seconds; });
    accel_ = std::move(accel);
}

int CSpinButton::Increment() const
{
    int increment = 1;
    const int held = repeat_.HeldMs();
    // The last entry whose time has passed wins: with {0,1}, {2,5} and {5,20}, holding for 3 s
    // gives steps of 5. An increment below 1 becomes 1.
    for (const Accel& a : accel_)
        if (held >= a.seconds * 1000)
            increment = std::max(1, a.increment);
    return increment;
}

void CSpinButton::Step(int delta)
{
    pos_ = std::clamp(pos_ + delta, lower_, upper_);
    update();
    // delta is the requested step, not the change made: at position 100 with upper 100, an up step
    // still emits +1.
    emit stepped(delta);
}

void CSpinButton::OnRepeat()
{
    // A repeat while the mouse is off the held arrow does nothing, but the timer keeps running, so
    // stepping resumes when the mouse returns.
    if (held_ == Arrow::None || !overHeld_)
        return;
    const int size = Increment();
    Step(held_ == Arrow::Up ? size : -size);
}

void CSpinButton::Release()
{
    if (held_ == Arrow::None)
        return;
    repeat_.Stop();
    held_ = Arrow::None;
    overHeld_ = false;
    update();
    emit released();
}

QRect CSpinButton::ArrowRect(Arrow arrow) const
{
    // The up arrow takes the upper half and the down arrow the rest, so an odd height gives the
    // down arrow the extra pixel.
    const int half = height() / 2;
    if (arrow == Arrow::Up)
        return QRect(0, 0, width(), half);
    if (arrow == Arrow::Down)
        return QRect(0, half, width(), height() - half);
    return {};
}

QSize CSpinButton::sizeHint() const
{
    return {16, 22};
}

void CSpinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || held_ != Arrow::None) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    held_ = ArrowRect(Arrow::Up).contains(p) ? Arrow::Up : (ArrowRect(Arrow::Down).contains(p) ? Arrow::Down : Arrow::None);
    if (held_ == Arrow::None)
        return;
    overHeld_ = true;
    emit pressed();
    // The first step of a press is always one, whatever the acceleration table says.
    Step(held_ == Arrow::Up ? 1 : -1);
    repeat_.Start();
}

void CSpinButton::mouseMoveEvent(QMouseEvent* event)
{
    if (held_ == Arrow::None)
        return;
    const bool over = ArrowRect(held_).contains(event->position().toPoint());
    if (over != overHeld_) {
        overHeld_ = over;
        update();
    }
}

void CSpinButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Release();
}

void CSpinButton::hideEvent(QHideEvent* event)
{
    Release();  // a hidden spin gets no release
    QWidget::hideEvent(event);
}

bool CSpinButton::StepByKey(int key)
{
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    Step(key == Qt::Key_Up ? 1 : -1);
    return true;
}

void CSpinButton::keyPressEvent(QKeyEvent* event)
{
    if (!StepByKey(event->key()))
        QWidget::keyPressEvent(event);
}

bool CSpinButton::eventFilter(QObject* watched, QEvent* event)
{
    // Buddy keys step the spin only while it is enabled. Up and Down return true so the buddy does
    // not see them; other keys pass on.
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled())
        return StepByKey(static_cast<QKeyEvent*>(event)->key());
    return QWidget::eventFilter(watched, event);
}

void CSpinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (Arrow arrow : {Arrow::Up, Arrow::Down}) {
        const QRect r = ArrowRect(arrow);
        DrawButtonFace(painter, r, palette(), held_ == arrow && overHeld_);
        DrawArrow(painter, r, arrow == Arrow::Up ? Qt::UpArrow : Qt::DownArrow, palette(), isEnabled());
    }
}

}  // namespace platform
