/*
 * Keeps a text colour and a background colour for a line edit and writes them into its palette for
 * all three colour groups, so they hold when the edit is focused, unfocused or disabled. A
 * transparent background becomes Qt::transparent with autofill off. Each setter reapplies the
 * palette and then repaints the parent behind the edit.
 */
#include "corvane/controls/ColourEditBase.h"

#include <QPalette>

namespace corvane {

CColourEditBase::CColourEditBase(QWidget* parent) : QLineEdit(parent)
{
    ApplyColours();
}

void CColourEditBase::SetTextColor(const QColor& colour)
{
    text_ = colour;
    ApplyColours();
    InvalidateFrame();
}

void CColourEditBase::SetBkColor(const QColor& colour)
{
    back_ = colour;
    ApplyColours();
    InvalidateFrame();
}

void CColourEditBase::InvalidateFrame()
{
    // The parent repaints the edit's rectangle inset 2 pixels on each side, so the backdrop behind
    // a transparent edit is redrawn under the new colours.
    if (QWidget* holder = parentWidget())
        holder->update(geometry().adjusted(2, 2, -2, -2));
}

void CColourEditBase::ApplyColours()
{
    QPalette pal = palette();
    const QColor back = IsTransparent() ? QColor(Qt::transparent) : back_;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Text, text_);
        pal.setColor(group, QPalette::Base, back);
        pal.setColor(group, QPalette::Window, back);
    }
    // With autofill off, only the palette's Base decides the fill, and a transparent Base lets the
    // parent show through.
    setAutoFillBackground(false);
    setPalette(pal);
    update();
}

}  // namespace corvane
