#include "platform/ui/FormCanvas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

namespace platform {

void ApplyCtlColor(QWidget* control, const CtlColor& colours)
{
    if (!control)
        return;
    QPalette palette = control->palette();
    if (colours.text.isValid()) {
        palette.setColor(QPalette::WindowText, colours.text);
        palette.setColor(QPalette::ButtonText, colours.text);
        // A radio button's dot and a check box's tick are drawn in the text
        // colour on the base colour: they keep the application's dark mark
        // on its light box, so a chosen one stands out whatever the caption's
        // colour (a light caption would make a faint mark on white).
        const bool marked = qobject_cast<QRadioButton*>(control) || qobject_cast<QCheckBox*>(control);
        const QPalette usual = QApplication::palette(control);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::Text, marked ? usual.color(group, QPalette::Text) : colours.text);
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
