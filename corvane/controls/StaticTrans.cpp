/*
 * Keeps the text and background colours in two fields and pushes them into the label's palette
 * through ApplyColours. Both constructors and each setter call ApplyColours, so a change shows at
 * once without a separate refresh.
 */
#include "corvane/controls/StaticTrans.h"

#include <QPalette>

namespace corvane {

CStaticTrans::CStaticTrans(QWidget* parent) : QLabel(parent)
{
    ApplyColours();
}

CStaticTrans::CStaticTrans(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    ApplyColours();
}

void CStaticTrans::SetTextColor(const QColor& colour)
{
    text_ = colour;
    ApplyColours();
}

void CStaticTrans::SetBkColor(const QColor& colour)
{
    back_ = colour;
    ApplyColours();
}

void CStaticTrans::ApplyColours()
{
    // An invalid colour (back_'s default) or alpha 0 leaves Window unset and auto-fill off, so the
    // holder's background shows through.
    const bool transparent = !back_.isValid() || back_.alpha() == 0;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, text_);
    if (!transparent)
        pal.setColor(QPalette::Window, back_);
    setPalette(pal);
    setAutoFillBackground(!transparent);
    update();
}

}  // namespace corvane
