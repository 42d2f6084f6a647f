#include "platform/ui/ColourEdit.h"

#include <QFocusEvent>
#include <QPalette>

namespace platform {

bool FocusLeavesForGood(const QFocusEvent& event)
{
    return event.reason() != Qt::PopupFocusReason;
}

CColourEdit::CColourEdit(QWidget* parent, const QColor& text, const QColor& back)
    : QLineEdit(parent), text_(text), back_(back)
{
    ApplyColours();
}

void CColourEdit::SetTextColor(const QColor& colour)
{
    text_ = colour;
    ApplyColours();
    InvalidateFrame();
}

void CColourEdit::SetBkColor(const QColor& colour)
{
    back_ = colour;
    ApplyColours();
    InvalidateFrame();
}

void CColourEdit::InvalidateFrame()
{
    if (QWidget* holder = parentWidget())
        holder->update(geometry().adjusted(2, 2, -2, -2));
}

void CColourEdit::ApplyColours()
{
    QPalette pal = palette();
    const QColor back = IsTransparent() ? QColor(Qt::transparent) : back_;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Text, text_);
        pal.setColor(group, QPalette::Base, back);
        pal.setColor(group, QPalette::Window, back);
    }
    setAutoFillBackground(false);
    setPalette(pal);
    update();
}

}  // namespace platform
