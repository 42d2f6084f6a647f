#pragma once
// The surface a form's controls live on: filled with the holder's
// background colour, then painted by the holder, with the controls on top.
// Also the control-colour answer a holder gives each control.
#include <QColor>
#include <QWidget>
#include <functional>

class QPainter;

namespace platform {

// What a holder answers for one control's colours (the framework's
// control-colour message): invalid colours keep the control's own.
struct CtlColor {
    QColor text;
    QColor background;
    bool transparent = false;  // no background of its own: the form shows through
};

// Applies an answer to a control's palette. A radio button's or check box's
// mark keeps the application's text colour; its caption takes the answer's.
void ApplyCtlColor(QWidget* control, const CtlColor& colours);

class CFormCanvas : public QWidget {
    Q_OBJECT
public:
    explicit CFormCanvas(QWidget* parent = nullptr);

    void SetBackground(QColor colour);
    QColor Background() const { return background_; }
    void SetPainter(std::function<void(QPainter&)> painter) { painter_ = std::move(painter); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background_;
    std::function<void(QPainter&)> painter_;
};

}  // namespace platform
