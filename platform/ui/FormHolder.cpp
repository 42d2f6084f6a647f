/*
 * Glue between a form template and the window that shows it. MakeCanvas must run first, because
 * BuildFormControls parents the controls to the canvas and the canvas paints through the virtual
 * OnPaint. After the controls are built, ApplyCtlColors and FilterKey route colours and key
 * presses through the overridable hooks.
 */
#include "platform/ui/FormHolder.h"

#include <QKeyEvent>
#include <QPainter>

namespace platform {

CFormHolder::CFormHolder(FormTemplate form) : form_(std::move(form)) {}

CFormHolder::~CFormHolder() = default;

void CFormHolder::ApplyCtlColors()
{
    if (canvas_)
        canvas_->SetBackground(BackgroundColor());
    // Controls whose OnCtlColor returns false keep their current palette; it is not reset.
    for (QWidget* control : controls_.All()) {
        CtlColor colours;
        if (OnCtlColor(ControlIdOf(control), control, colours))
            ApplyCtlColor(control, colours);
    }
}

void CFormHolder::OnPaint(QPainter&) {}

bool CFormHolder::OnCtlColor(int, QWidget*, CtlColor&)
{
    return false;
}

bool CFormHolder::PreTranslateKey(QKeyEvent*)
{
    return false;
}

QWidget* CFormHolder::MakeControl(const ControlSpec&, QWidget*)
{
    return nullptr;
}

CFormCanvas* CFormHolder::MakeCanvas(QWidget* parent)
{
    canvas_ = new CFormCanvas(parent);
    canvas_->SetBackground(BackgroundColor());
    // Captures `this`, so the holder must outlive the canvas painting it.
    canvas_->SetPainter([this](QPainter& p) { OnPaint(p); });
    return canvas_;
}

void CFormHolder::BuildFormControls(CWndTarget* owner, QObject* keyFilter)
{
    controls_ = BuildControls(form_, canvas_, owner,
                              [this](const ControlSpec& spec, QWidget* parent, CWndTarget*) {
                                  return MakeControl(spec, parent);
                              });
    // Static controls get the filter too, so no key press bypasses PreTranslateKey.
    for (QWidget* control : controls_.All())
        control->installEventFilter(keyFilter);
}

bool CFormHolder::FilterKey(QEvent* event)
{
    // Only key presses reach the hook; every other event passes unfiltered.
    return event->type() == QEvent::KeyPress && PreTranslateKey(static_cast<QKeyEvent*>(event));
}

}  // namespace platform
