/*
 * Works out, for a drawn control, the id it reports under and the window it posts to. An id set on
 * the link wins over the id the form builder gave, and IDC_STATIC maps to 0. An explicit target is
 * used only while its liveness token is alive. Without one, the nearest CWndTarget ancestor
 * receives the post.
 */
#include "corvane/controls/ControlLink.h"

#include <QWidget>

#include "platform/ui/FormBuilder.h"

namespace corvane {

int CControlLink::GetDlgCtrlID(const QWidget* control) const
{
    if (id_ != 0)
        return id_;
    const int built = platform::ControlIdOf(control);
    return built == platform::IDC_STATIC ? 0 : built;
}

void CControlLink::SetNotifyTarget(platform::CWndTarget* target)
{
    explicit_ = target;
    explicitAlive_ = target ? target->Liveness() : std::weak_ptr<void>();
}

platform::CWndTarget* CControlLink::Target(const QWidget* control) const
{
    // A dead explicit target gives nullptr; the ancestor search is not tried in its place.
    if (explicit_)
        return explicitAlive_.expired() ? nullptr : explicit_;
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* target = dynamic_cast<platform::CWndTarget*>(w))
            return target;
    }
    return nullptr;
}

bool CControlLink::Post(const QWidget* control, platform::UINT msg, platform::WPARAM wParam,
                        platform::LPARAM lParam) const
{
    platform::CWndTarget* target = Target(control);
    // Returns false when there is no target, as well as when the post fails.
    return target && platform::PostMessage(target, msg, wParam, lParam);
}

}  // namespace corvane
