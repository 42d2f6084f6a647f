#include "corvane/controls/ControlClasses.h"

#include "corvane/controls/DrawMap.h"
#include "corvane/controls/DynamicLED.h"
#include "corvane/controls/EditTrans.h"
#include "corvane/controls/KbutsliderCtrl.h"
#include "corvane/controls/NumEdit.h"
#include "corvane/controls/SLamp.h"
#include "corvane/controls/StateButton.h"
#include "corvane/controls/StaticTrans.h"
#include "corvane/controls/XPButton.h"
#include "platform/ui/FormBuilder.h"

namespace corvane {

namespace {

using platform::ControlSpec;
using platform::CWndTarget;

void Notify(CWndTarget* owner, int id, unsigned code, QWidget* control)
{
    if (owner)
        platform::SendMessage(owner, platform::WM_COMMAND, platform::CommandWParam(id, code),
                              platform::ControlLParam(control));
}

void WireClicks(QAbstractButton* button, const ControlSpec& spec, CWndTarget* owner)
{
    const int id = spec.id;
    QObject::connect(button, &QAbstractButton::clicked, button, [owner, id, button] {
        Notify(owner, id, platform::BN_CLICKED, button);
    });
}

void WireEdits(QLineEdit* edit, const ControlSpec& spec, CWndTarget* owner)
{
    const int id = spec.id;
    QObject::connect(edit, &QLineEdit::textEdited, edit, [owner, id, edit] {
        Notify(owner, id, platform::EN_CHANGE, edit);
    });
}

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
    RegisterControlClass("CKbutsliderCtrl", [](const ControlSpec&, QWidget* parent, CWndTarget* owner) {
        return Reporting<CKbutsliderCtrl>(parent, owner);
    });
    RegisterControlClass("CNumEdit", [](const ControlSpec& spec, QWidget* parent, CWndTarget* owner) {
        auto* edit = Reporting<CNumEdit>(parent, owner);
        WireEdits(edit, spec, owner);
        return edit;
    });
    RegisterControlClass("CDrawMap", [](const ControlSpec&, QWidget* parent, CWndTarget* owner) {
        return Reporting<CDrawMap>(parent, owner);
    });
    RegisterControlClass("CEditTrans", [](const ControlSpec& spec, QWidget* parent, CWndTarget* owner) {
        auto* edit = new CEditTrans(parent);
        edit->setText(spec.caption);
        WireEdits(edit, spec, owner);
        return edit;
    });
    RegisterControlClass("CStaticTrans", [](const ControlSpec& spec, QWidget* parent, CWndTarget*) {
        return new CStaticTrans(spec.caption, parent);
    });
    RegisterControlClass("CDynamicLED", [](const ControlSpec&, QWidget* parent, CWndTarget*) {
        return new platform::CDynamicLED(parent);
    });
    RegisterControlClass("CSLamp", [](const ControlSpec&, QWidget* parent, CWndTarget*) {
        return new CSLamp(parent);
    });
    RegisterControlClass("CStateButton", [](const ControlSpec& spec, QWidget* parent, CWndTarget* owner) {
        auto* button = new CStateButton(parent);
        button->setText(spec.caption);
        WireClicks(button, spec, owner);
        return button;
    });
    RegisterControlClass("CXPButton", [](const ControlSpec& spec, QWidget* parent, CWndTarget* owner) {
        auto* button = new CXPButton(parent);
        button->setText(spec.caption);
        WireClicks(button, spec, owner);
        return button;
    });
}

}  // namespace corvane
