#pragma once
// How a drawn control reports to the window that holds it: a control id and
// the target its messages go to. The id is the one given with SetDlgCtrlID,
// else the one the form builder gave the widget; the target is the one given
// with SetNotifyTarget, else the nearest enclosing widget that is a window
// target.
#include <memory>

#include "platform/wm/WndTarget.h"

class QWidget;

namespace platform {

class CControlLink {
public:
    void SetDlgCtrlID(int id) { id_ = id; }
    // The id given, else the form builder's id of the control (0 for none).
    int GetDlgCtrlID(const QWidget* control) const;

    // An explicit target; a destroyed target is noticed and never reached.
    void SetNotifyTarget(CWndTarget* target);

    // The window the control reports to, or null.
    CWndTarget* Target(const QWidget* control) const;

    // Posts to the target; false when there is none.
    bool Post(const QWidget* control, UINT msg, WPARAM wParam, LPARAM lParam) const;
    // Sends to the target at once; false when there is none.
    bool Send(const QWidget* control, UINT msg, WPARAM wParam, LPARAM lParam) const;

private:
    int id_ = 0;  // 0: not given
    CWndTarget* explicit_ = nullptr;
    std::weak_ptr<void> explicitAlive_;
};

// Makes a control of a form factory that reports through its own link
// (`Link()`) to the form's owner, when there is one.
template <class T>
T* MakeReporting(QWidget* parent, CWndTarget* owner)
{
    auto* control = new T(parent);
    if (owner)
        control->Link().SetNotifyTarget(owner);
    return control;
}

}  // namespace platform
