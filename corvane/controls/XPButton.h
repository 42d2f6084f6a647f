#pragma once
// Bitmap button: one of two pictures stretched to the button, the normal one
// in state 0 and the selected one in any other state, with a caption over
// it in white (state 0) or red (other states). The input strips show their
// delay on it; the equaliser dialog its "dB:" and "Oct:" switches. Nothing is
// drawn until all three picture ids are set. A click does not change the
// state; it reaches the holder as a click.
#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

namespace corvane {

// The pictures the buttons use, by id, drawn by the program itself:
inline constexpr unsigned IDB_DELAY_SELECTED = 284;  // 63 x 20, light grey
inline constexpr unsigned IDB_DELAY_NORMAL = 285;    // 63 x 20, grey
inline constexpr unsigned IDB_EQ_DB = 287;           // 28 x 18, "dB:" on slate
inline constexpr unsigned IDB_EQ_OCT = 288;          // 26 x 18, "Oct:" on slate

// The picture of an id; a null image for an id that has none.
QImage XPButtonBitmap(unsigned id);

class CXPButton : public QAbstractButton {
    Q_OBJECT
public:
    static inline const QColor kState0Text{255, 255, 255};
    static inline const QColor kState1Text{255, 0, 0};

    explicit CXPButton(QWidget* parent = nullptr);

    // Each stores its id and redraws.
    void SetNormalBitmap(unsigned id);
    void SetSelectedBitmap(unsigned id);
    void SetExtraBitmap(unsigned id);
    void SetState(int state);
    int GetState() const { return state_; }
    // Stores the caption, shown instead of the window text from then on
    // (even when empty); no redraw.
    void SetText(const QString& text);

    // The text the button shows: the caption once set, else the window text.
    QString ShownText() const;
    // Whether all three picture ids are set (before that nothing is drawn).
    bool CanDraw() const { return normal_ && selected_ && extra_; }
    // The look with the present settings; a null image while CanDraw is false.
    QImage RenderLook() const;
    // The look last drawn.
    const QImage& Face() const { return face_; }

    // The caption's font at its normal width, and the width it has to be
    // drawn in: the button less a margin at each end.
    static QFont CaptionFont();
    int CaptionRoom() const;
    // Narrows the caption's font to `stretch` percent of its normal width
    // (100 at first) and redraws.
    void SetCaptionStretch(int stretch);
    int CaptionStretch() const { return captionStretch_; }

    // A caption shortened at a word end with an ellipsis to fit `width`.
    static QString FitCaption(const QString& text, const QFontMetrics& fm, int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Redraw();

    unsigned normal_ = 0;
    unsigned selected_ = 0;
    unsigned extra_ = 0;
    int state_ = 0;
    QString caption_;
    bool captionSet_ = false;
    int captionStretch_ = 100;
    QImage face_;
};

}  // namespace corvane
