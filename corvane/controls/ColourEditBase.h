#pragma once
// The colour mechanism the colour edit and the numeric edit share: an edit
// that paints its text and background in colours of its own, where an
// invalid or fully transparent background colour lets the holder's
// background show through. Changing a colour invalidates the holder's area
// under the edit, shrunk by 2 pixels on each side.
#include <QColor>
#include <QLineEdit>

namespace corvane {

// The colours of the panels' and dialogs' edits.
inline const QColor kEditIdleText(255, 230, 255);
inline const QColor kEditIdleBack(48, 54, 68);
inline const QColor kEditActiveText(255, 83, 83);
inline const QColor kEditActiveBack(255, 255, 255);
// Background value that means "transparent".
inline const QColor kTransparent;

class CColourEditBase : public QLineEdit {
    Q_OBJECT
public:
    explicit CColourEditBase(QWidget* parent = nullptr);

    void SetTextColor(const QColor& colour);
    // An invalid or fully transparent colour makes the background transparent.
    void SetBkColor(const QColor& colour);
    QColor GetTextColor() const { return text_; }
    QColor GetBkColor() const { return back_; }
    bool IsTransparent() const { return !back_.isValid() || back_.alpha() == 0; }

    // Invalidates the holder's area under the edit, 2 pixels in from each
    // side, so a transparent edit never leaves old glyphs behind.
    void InvalidateFrame();

private:
    void ApplyColours();

    QColor text_ = kEditIdleText;
    QColor back_ = kTransparent;
};

}  // namespace corvane
