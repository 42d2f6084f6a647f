/*
 * Works out a control's id and its report target, and delivers posted or sent messages through
 * that target.
 */
#include "platform/ui/ControlLink.h"

#include <QWidget>

#include "platform/ui/FormBuilder.h"

namespace platform {

int CControlLink::GetDlgCtrlID(const QWidget* control) const
{
    // A given id wins; IDC_STATIC from the form builder reads as 0, meaning no id.
    if (id_ != 0)
        return id_;
    const int built = ControlIdOf(control);
    return built == IDC_STATIC ? 0 : built;
}

void CControlLink::SetNotifyTarget(CWndTarget* target)
{
    explicit_ = target;
    // The liveness handle is held weakly, so a destroyed explicit target shows as expired.
    explicitAlive_ = target ? target->Liveness() : std::weak_ptr<void>();
}

CWndTarget* CControlLink::Target(const QWidget* control) const
{
    // A dead explicit target gives null; it does not fall back to the parent chain.
    if (explicit_)
        return explicitAlive_.expired() ? nullptr : explicit_;
    // The search starts at the parent, so the control itself is never its own target.
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* target = dynamic_cast<CWndTarget*>(w))
            return target;
    }
    return nullptr;
}

bool CControlLink::Post(const QWidget* control, UINT msg, WPARAM wParam, LPARAM lParam) const
{
    CWndTarget* target = Target(control);
    return target && PostMessage(target, msg, wParam, lParam);
}

bool CControlLink::Send(const QWidget* control, UINT msg, WPARAM wParam, LPARAM lParam) const
{
    CWndTarget* target = Target(control);
    if (!target)
        return false;
    SendMessage(target, msg, wParam, lParam);
    return true;
}

}  // namespace platform
