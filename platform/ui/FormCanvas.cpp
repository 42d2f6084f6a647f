#include "platform/ui/FormCanvas.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>

namespace platform {

void ApplyCtlColor(QWidget* control, const CtlColor& colours)
{
    if (!control)
        return;
    QPalette palette = control->palette();
    if (colours.text.isValid()) {
        palette.setColor(QPalette::WindowText, colours.text);
        palette.setColor(QPalette::Text, colours.text);
        palette.setColor(QPalette::ButtonText, colours.text);
    }
    if (colours.transparent) {
        control->setAutoFillBackground(false);
    } else if (colours.background.isValid()) {
        palette.setColor(QPalette::Window, colours.background);
        palette.setColor(QPalette::Base, colours.background);
        control->setAutoFillBackground(true);
    }
    control->setPalette(palette);
}

CFormCanvas::CFormCanvas(QWidget* parent) : QWidget(parent) {}

void CFormCanvas::SetBackground(QColor colour)
{
    background_ = colour;
    update();
}

void CFormCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), background_.isValid() ? background_ : palette().color(QPalette::Window));
    if (painter_)
        painter_(p);
}

}  // namespace platform
