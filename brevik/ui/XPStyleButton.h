#pragma once
// Brevik's curve button: a rounded button with a black outline whose face
// shows its colour while active and grey while not, with a white bold
// caption that moves one pixel right and down while pressed. Entering and
// leaving with the mouse repaint it; the face does not depend on the hover.
// A click reaches the holder as an ordinary click.
#include <QAbstractButton>
#include <QColor>

namespace brevik {

class CXPStyleButton : public QAbstractButton {
    Q_OBJECT
public:
    static inline const QColor kDefaultActive{0, 0, 255};
    static inline const QColor kInactive{128, 128, 128};
    static inline const QColor kCaption{255, 255, 255};
    static inline const QColor kDarkCaption{0, 0, 0};
    static inline const QColor kOutline{0, 0, 0};
    static constexpr int kEdge = 2;  // the face sits this far inside the outline

    explicit CXPStyleButton(QWidget* parent = nullptr);

    // The face colour while active; no repaint.
    void SetActiveColor(const QColor& colour) { active_ = colour; }
    QColor GetActiveColor() const { return active_; }
    // Which face colour shows; repaints.
    void SetActive(bool active);
    bool IsActive() const { return isActive_; }
    bool IsHover() const { return hover_; }

    // The face colour shown now.
    QColor FaceColour() const { return isActive_ ? active_ : kInactive; }
    // White, except on a face too light to read it (a pale curve colour):
    // then black.
    QColor CaptionColour() const;
    QSize sizeHint() const override { return {48, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor active_ = kDefaultActive;
    bool isActive_ = true;
    bool hover_ = false;
};

}  // namespace brevik
