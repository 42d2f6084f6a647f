#pragma once
// Brevik's own controls as classes of the form builder. Corvane registers
// controls of the same names that behave differently, so a Brevik form names
// these with the prefix "brevik::" in a control's custom class:
// "brevik::CNumEdit", "brevik::CNumSpin", "brevik::CEditTrans",
// "brevik::CSLamp", "brevik::CSxGroupBox", "brevik::CXPStyleButton".
// The numeric edit and the spin report their commits to the form's owner as
// WM_COMMAND with code 0, the buttons their clicks as BN_CLICKED.
namespace brevik {

// Registers every class above with the form builder; calling it again is
// harmless.
void RegisterControlClasses();

}  // namespace brevik
