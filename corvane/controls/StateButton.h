#pragma once
// Two-state button: state 1 raised and filled with one colour, state 0
// sunken and filled with another, with a caption in a colour of its own.
// The panels sink a command's button while that command's dialog is open.
// A click does not change the state; it reaches the holder as a click.
#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QString>

namespace corvane {

class CStateButton : public QAbstractButton {
    Q_OBJECT
public:
    static inline const QColor kState1Colour{48, 54, 68};
    static inline const QColor kState0Colour{207, 207, 215};
    static inline const QColor kTextColour{255, 250, 250};

    explicit CStateButton(QWidget* parent = nullptr);

    // Fill colours of state 1 and state 0; shown at the next repaint.
    void SetColors(const QColor& state1, const QColor& state0);
    // Stores the state and repaints; any state but 0 draws as state 1.
    void SetState(int state);
    int GetState() const { return state_; }
    // Caption; shown at the next repaint.
    void SetText(const QString& text) { caption_ = text; }
    QString GetText() const { return caption_; }
    // How far the caption starts left of the one-digit centring position;
    // repaints.
    void SetTextOffset(int pixels);
    int GetTextOffset() const { return textOffset_; }
    // Caption colour; shown at the next repaint.
    void SetTextColor(const QColor& colour) { textColour_ = colour; }
    QColor GetTextColor() const { return textColour_; }

    // The look with the present settings, as a repaint draws it.
    QImage RenderLook() const;
    // The look last painted.
    const QImage& Face() const { return face_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill1_ = kState1Colour;
    QColor fill0_ = kState0Colour;
    QColor textColour_ = kTextColour;
    int state_ = 1;
    QString caption_ = QStringLiteral("dafd");
    int textOffset_ = 8;
    QImage face_;
};

}  // namespace corvane
