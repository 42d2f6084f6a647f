#pragma once
// The look of the shell's own windows (the model chooser, the front panels,
// the connection and setting dialogs): white text on the slate background of
// Corvane's panels and dialogs, and kit buttons with a blue face.
#include <QColor>

namespace platform {
class CButtonST;
}

namespace corvane {

inline constexpr QColor kShellBackground(48, 54, 68);
inline constexpr QColor kShellText(255, 255, 255);
inline constexpr QColor kBlueButtonFace(0, 98, 184);
inline constexpr QColor kBlueButtonHover(0, 118, 214);

// Gives a kit button the blue face, lighter under the mouse, with white
// text; a null button is left alone.
void StyleBlueButton(platform::CButtonST* button);

}  // namespace corvane
