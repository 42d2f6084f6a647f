/*
 * Gives a CButtonST the blue face for its idle and focused states, a lighter blue while the mouse
 * is in it, and the shell text colour in all three. A null button is ignored.
 */
#include "corvane/controls/ShellLook.h"

#include "platform/ui/ButtonST.h"

namespace corvane {

void StyleBlueButton(platform::CButtonST* button)
{
    if (!button)
        return;
    using platform::CButtonST;
    button->SetColor(CButtonST::BTNST_COLOR_BK_OUT, kBlueButtonFace, false);
    button->SetColor(CButtonST::BTNST_COLOR_BK_FOCUS, kBlueButtonFace, false);
    button->SetColor(CButtonST::BTNST_COLOR_BK_IN, kBlueButtonHover, false);
    button->SetColor(CButtonST::BTNST_COLOR_FG_OUT, kShellText, false);
    button->SetColor(CButtonST::BTNST_COLOR_FG_FOCUS, kShellText, false);
    button->SetColor(CButtonST::BTNST_COLOR_FG_IN, kShellText, true);
}

}  // namespace corvane
