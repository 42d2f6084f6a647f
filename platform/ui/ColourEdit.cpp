/*
 * Implements the colour edit. Colours go into the palette for every colour group, and the base is
 * transparent when the background is invalid or has zero alpha. The event override tracks whether
 * the user is in the box: keys, clicks and focus-in set the flag, and only a focus loss that is
 * not to a popup clears it. While the user is out, text changes and paints put the cursor at
 * position 0, so the text shows from its start.
 */
#include "platform/ui/ColourEdit.h"

#include <QFocusEvent>
#include <QPalette>

#include "platform/ui/TypedText.h"

namespace platform {

bool FocusLeavesForGood(const QFocusEvent& event)
{
    // A popup focus reason means a menu took the keys over the edit; any other reason counts as a
    // real loss.
    return event.reason() != Qt::PopupFocusReason;
}

CColourEdit::CColourEdit(QWidget* parent, const QColor& text, const QColor& back)
    : QLineEdit(parent), text_(text), back_(back)
{
    ApplyColours();
    TrackTyping(*this);
    // A text set while the user is out shows from its start; while the user is in, the cursor is
    // left where it is.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!UserIn())
            ShowStart();
    });
}

bool CColourEdit::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::InputMethod:
        // Coming in by keyboard, the cursor goes back to the end of the
        // text unless a selection waits (a click puts it where it clicks).
        if (!hasSelectedText() &&
            (!UserIn() || (event->type() == QEvent::FocusIn &&
                           static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason &&
                           static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)))
            end(false);
        // Set only after the check above, so that check still sees whether the user was in before
        // this event.
        userIn_ = true;
        break;
    case QEvent::MouseButtonPress:
        userIn_ = true;
        break;
    default:
        break;
    }
    const bool handled = QLineEdit::event(event);
    if (event->type() == QEvent::FocusOut && FocusLeavesForGood(*static_cast<QFocusEvent*>(event))) {
        userIn_ = false;
        ShowStart();
    }
    return handled;
}

void CColourEdit::paintEvent(QPaintEvent* event)
{
    if (!UserIn())
        ShowStart();
    QLineEdit::paintEvent(event);
}

void CColourEdit::ShowStart()
{
    if (cursorPosition() != 0)
        setCursorPosition(0);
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
    // Example: back_ of (255, 255, 255, 0) has alpha 0, so Base and Window both become
    // Qt::transparent.
    const QColor back = IsTransparent() ? QColor(Qt::transparent) : back_;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Text, text_);
        pal.setColor(group, QPalette::Base, back);
        pal.setColor(group, QPalette::Window, back);
    }
    // With auto-fill off the widget does not fill its rectangle with Window first, so a
    // transparent base lets the holder show through.
    setAutoFillBackground(false);
    setPalette(pal);
    update();
}

}  // namespace platform
