#pragma once
// The drawn controls as classes of the form builder: a form template names
// them in a control's custom class ("CKbutsliderCtrl", "CNumEdit",
// "CEditTrans", "CStaticTrans", "CDynamicLED", "CSLamp", "CDrawMap",
// "CStateButton", "CXPButton"). Each control built so reports to the form's
// owner under its control id: the knob, the numeric edit and the curve
// display post their own messages, the buttons send BN_CLICKED and the two
// edits EN_CHANGE as WM_COMMAND notifications.
namespace corvane {

// Registers every class above with the form builder; calling it again is
// harmless.
void RegisterControlClasses();

}  // namespace corvane
