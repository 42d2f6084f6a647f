/*
 * Registers one factory per drawn control under its class name. The form builder calls the factory
 * with the control's spec, its parent widget and the form's owner. The knob, the numeric edit and
 * the curve display are made through MakeReporting, which is given the owner. The numeric edit and
 * the transparent edit are also wired as edits under the spec's id, and the two buttons as buttons
 * after their caption is set. The transparent static gets its caption in its constructor, and the
 * LED and the lamp ignore both the spec and the owner.
 */
#include "corvane/controls/ControlClasses.h"

#include "corvane/controls/DrawMap.h"
#include "platform/ui/DynamicLED.h"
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

}  // namespace

void RegisterControlClasses()
{
    using platform::RegisterControlClass;
    // The knob's spec is unused, so no caption or id reaches it here.
    RegisterControlClass("CKbutsliderCtrl", [](const ControlSpec&, QWidget* parent, CWndTarget* owner) {
        return platform::MakeReporting<CKbutsliderCtrl>(parent, owner);
    });
    RegisterControlClass("CNumEdit", [](const ControlSpec& spec, QWidget* parent, CWndTarget* owner) {
        auto* edit = platform::MakeReporting<CNumEdit>(parent, owner);
        // The spec's id is the one the edit's change notifications carry to the owner.
        platform::WireEdit(edit, spec.id, owner);
        return edit;
    });
    RegisterControlClass("CDrawMap", [](const ControlSpec&, QWidget* parent, CWndTarget* owner) {
        return platform::MakeReporting<CDrawMap>(parent, owner);
    });
    RegisterControlClass("CEditTrans", [](const ControlSpec& spec, QWidget* parent, CWndTarget* owner) {
        auto* edit = new CEditTrans(parent);
        // The caption becomes the starting text before WireEdit connects the edit.
        edit->setText(spec.caption);
        platform::WireEdit(edit, spec.id, owner);
        return edit;
    });
    RegisterControlClass("CStaticTrans", [](const ControlSpec& spec, QWidget* parent, CWndTarget*) {
        // No owner and no wiring, so this control sends nothing.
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
        // The caption is set first, then clicks are wired to report under the spec's id.
        platform::WireButton(button, spec.id, owner);
        return button;
    });
    RegisterControlClass("CXPButton", [](const ControlSpec& spec, QWidget* parent, CWndTarget* owner) {
        auto* button = new CXPButton(parent);
        button->setText(spec.caption);
        platform::WireButton(button, spec.id, owner);
        return button;
    });
}

}  // namespace corvane
