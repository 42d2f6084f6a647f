#include "brevik/ui/ControlClasses.h"

#include "brevik/ui/NumEdit.h"
#include "brevik/ui/NumSpin.h"
#include "platform/ui/FormBuilder.h"

namespace brevik {

namespace {

using platform::ControlSpec;
using platform::CWndTarget;

// A control that reports through its own link, to the form's owner.
template <class T>
T* Reporting(QWidget* parent, CWndTarget* owner)
{
    auto* control = new T(parent);
    if (owner)
        control->Link().SetNotifyTarget(owner);
    return control;
}

}  // namespace

void RegisterControlClasses()
{
    using platform::RegisterControlClass;
    RegisterControlClass("brevik::CNumEdit", [](const ControlSpec&, QWidget* parent, CWndTarget* owner) {
        return Reporting<CNumEdit>(parent, owner);
    });
    RegisterControlClass("brevik::CNumSpin", [](const ControlSpec&, QWidget* parent, CWndTarget* owner) {
        return Reporting<CNumSpin>(parent, owner);
    });
}

}  // namespace brevik
