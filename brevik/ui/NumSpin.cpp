/*
 * Drives a numeric edit from a spin button. Steps from the arrows or from the buddy's Up and Down
 * keys move a cached position, clamped to the range, and write it into the edit at once. A
 * changed_ flag gathers the moves until ReportChange sends WM_COMMAND through the control link and
 * clears the flag. Reports happen at release, on each timer tick while an arrow or key is held,
 * and at once for a single key press. When the user typed in the edit, the position is re-read
 * first so the step starts from the typed value.
 */
#include "brevik/ui/NumSpin.h"

#include <QKeyEvent>
#include <algorithm>

#include "platform/ui/MessageBoxes.h"
#include "platform/ui/UiMessages.h"

namespace brevik {

CNumSpin::CNumSpin(QWidget* parent) : platform::CSpinButton(parent)
{
    // Each pair is seconds held and step size. {2, 5} means five per repeat once the arrow has
    // been held for 2 s.
    SetAccel({{0, 1}, {2, 5}, {5, 20}});
    connect(this, &platform::CSpinButton::pressed, this, [this] { OnPressed(); });
    connect(this, &platform::CSpinButton::stepped, this, [this](int delta) { OnStep(delta); });
    connect(this, &platform::CSpinButton::released, this, [this] { OnReleased(); });
}

void CNumSpin::SetBuddy(CNumEdit* buddy)
{
    buddy_ = buddy;
    platform::CSpinButton::SetBuddy(buddy);
    AlignToBuddy();
}

void CNumSpin::AlignToBuddy()
{
    CNumEdit* buddy = GetBuddy();
    // Only a buddy with the same parent is moved, because both geometries are in that parent's
    // coordinates.
    if (!buddy || buddy->parentWidget() != parentWidget())
        return;
    const QRect edit = buddy->geometry();
    // Without this check, each later call would narrow the edit by another spin width.
    if (geometry().left() == edit.right() + 1 && geometry().top() == edit.top())
        return;  // placed already (the buddy was set before)
    // The width is the spin's own, else its size hint, kept to 1..edit width - 1 so the edit keeps
    // at least one pixel. For example, an edit 60 wide with a 16-wide spin becomes 44 wide, and
    // the spin sits at x + 44.
    const int w = std::clamp(width() > 0 ? width() : sizeHint().width(), 1, std::max(1, edit.width() - 1));
    buddy->setGeometry(edit.x(), edit.y(), edit.width() - w, edit.height());
    setGeometry(edit.x() + edit.width() - w, edit.y(), w, edit.height());
}

void CNumSpin::SetRange(int min, int max)
{
    minimum_ = min;
    maximum_ = max;
    // The edit gets the same range, because its SetValue ignores values outside its own range.
    if (CNumEdit* buddy = GetBuddy())
        buddy->SetRange(min, max);
    platform::CSpinButton::SetRange(min, max);
}

void CNumSpin::GetRange32(int& lower, int& upper) const
{
    lower = minimum_;
    upper = maximum_;
}

int CNumSpin::GetPos()
{
    // The edit's GetValue reads any typed text, so the cached position follows what the user
    // typed.
    if (CNumEdit* buddy = GetBuddy())
        position_ = buddy->GetValue();
    return position_;
}

void CNumSpin::SetPos(int v)
{
    if (v > maximum_ || v < minimum_) {
        platform::AfxMessageBox(QStringLiteral("Pos设定错误"));
        return;
    }
    position_ = v;
    if (CNumEdit* buddy = GetBuddy())
        buddy->SetValue(v);
}

void CNumSpin::SetPosClamped(int v)
{
    if (minimum_ <= maximum_)
        SetPos(std::clamp(v, minimum_, maximum_));
}

bool CNumSpin::IsModified() const
{
    const CNumEdit* buddy = GetBuddy();
    return buddy && buddy->IsModified();
}

void CNumSpin::OnStep(int delta)
{
    // Typing 50 over a shown 10 and then stepping up gives 51. Without this read it would give 11.
    if (IsModified())
        GetPos();  // the typed value is the base of the step
    // At an end, the clamp leaves the position unchanged. No flag is set, so nothing is reported.
    int next = position_ + delta;
    if (next > maximum_)
        next = maximum_;
    if (next < minimum_)
        next = minimum_;
    if (next != position_) {
        position_ = next;
        changed_ = true;
    }
    // The edit is rewritten even when the position did not move. This restores its text to the
    // clamped value.
    if (CNumEdit* buddy = GetBuddy())
        buddy->SetValue(position_);
}

void CNumSpin::ReportChange()
{
    if (!changed_)
        return;
    changed_ = false;
    link_.Send(this, platform::WM_COMMAND, platform::CommandWParam(GetDlgCtrlID(), 0),
               platform::ControlLParam(this));
}

void CNumSpin::OnPressed()
{
    // While the arrow is held, the moves are told once per tick.
    SetTimer(ID_TIMER_SPIN, kSpinReportMs);
}

void CNumSpin::OnReleased()
{
    // The release tells any move made after the last tick.
    KillTimer(ID_TIMER_SPIN);
    ReportChange();
}

void CNumSpin::OnTimer(platform::UINT id)
{
    if (id == ID_TIMER_SPIN)
        ReportChange();
}

bool CNumSpin::eventFilter(QObject* watched, QEvent* event)
{
    // Compared as objects only: a buddy on its way out is no edit any more.
    if (!watched || watched != platform::CSpinButton::GetBuddy())
        return platform::CSpinButton::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        // Only the real release of a held Up or Down key ends the hold; auto-repeat releases do
        // not. The ticks stop and the last moves are told.
        if (arrow && isEnabled() && type == QEvent::KeyRelease && !key->isAutoRepeat() && keyHeld_) {
            keyHeld_ = false;
            KillTimer(ID_TIMER_SPIN);
            ReportChange();
        }
        // The base filter performs the key's step. handled says whether it did.
        const bool handled = platform::CSpinButton::eventFilter(watched, event);
        if (handled && type == QEvent::KeyPress && !key->isAutoRepeat()) {
            // A single key step is told at once; a held key is told at the
            // ticks and at its release.
            ReportChange();
            keyHeld_ = true;
            SetTimer(ID_TIMER_SPIN, kSpinReportMs);
        }
        return handled;
    }
    // Leaving the edit with a key still held ends the hold as a release would. Otherwise the timer
    // would keep ticking.
    if (type == QEvent::FocusOut && keyHeld_) {
        keyHeld_ = false;
        KillTimer(ID_TIMER_SPIN);
        ReportChange();
    }
    return platform::CSpinButton::eventFilter(watched, event);
}

}  // namespace brevik
