/*
 * Registers each Brevik control class with the form builder under its "brevik::" name. Each class
 * is registered as a factory lambda that makes the widget from a control spec, its parent and the
 * form's owner.
 */
#include "brevik/ui/ControlClasses.h"

#include "brevik/ui/EditTrans.h"
#include "brevik/ui/FStatic.h"
#include "brevik/ui/NumEdit.h"
#include "brevik/ui/NumSpin.h"
#include "brevik/ui/SLamp.h"
#include "brevik/ui/SxGroupBox.h"
#include "brevik/ui/XPStyleButton.h"
#include "platform/ui/FormBuilder.h"

namespace brevik {

namespace {

using platform::ControlSpec;
using platform::CWndTarget;

// Chooses the caption alignment from the style bits. Centre wins when both centre and right are
// set, and neither bit gives left.
CSxGroupBox::Align GroupAlign(unsigned style)
{
    if (style & platform::StyleCenter)
        return CSxGroupBox::Align::Centre;
    if (style & platform::StyleRight)
        return CSxGroupBox::Align::Right;
    return CSxGroupBox::Align::Left;
}

}  // namespace

void RegisterControlClasses()
{
    using platform::RegisterControlClass;
    // The numeric edit and the spin are made reporting, so their commits reach `owner`.
    RegisterControlClass("brevik::CNumEdit", [](const ControlSpec&, QWidget* parent, CWndTarget* owner) {
        return platform::MakeReporting<CNumEdit>(parent, owner);
    });
    RegisterControlClass("brevik::CNumSpin", [](const ControlSpec&, QWidget* parent, CWndTarget* owner) {
        return platform::MakeReporting<CNumSpin>(parent, owner);
    });
    // The edit starts with the spec's caption as its text and is wired to `owner` under the spec's
    // id.
    RegisterControlClass("brevik::CEditTrans", [](const ControlSpec& spec, QWidget* parent, CWndTarget* owner) {
        auto* edit = new CEditTrans(parent);
        edit->setText(spec.caption);
        platform::WireEdit(edit, spec.id, owner);
        return edit;
    });
    // The lamp, the group box and the graph are not wired to the owner.
    RegisterControlClass("brevik::CSLamp", [](const ControlSpec&, QWidget* parent, CWndTarget*) {
        return new CSLamp(parent);
    });
    RegisterControlClass("brevik::CSxGroupBox", [](const ControlSpec& spec, QWidget* parent, CWndTarget*) {
        auto* box = new CSxGroupBox(spec.caption, GroupAlign(spec.style), parent);
        box->lower();  // behind the controls it frames
        return box;
    });
    // The caption comes from the spec, and WireButton sends the clicks to `owner` under the spec's
    // id.
    RegisterControlClass("brevik::CXPStyleButton", [](const ControlSpec& spec, QWidget* parent, CWndTarget* owner) {
        auto* button = new CXPStyleButton(parent);
        button->setText(spec.caption);
        platform::WireButton(button, spec.id, owner);
        return button;
    });
    RegisterControlClass("brevik::CFStatic", [](const ControlSpec&, QWidget* parent, CWndTarget*) {
        return new CFStatic(parent);
    });
}

}  // namespace brevik
