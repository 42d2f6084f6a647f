#pragma once
// An edit that paints its text and background in colours of its own, where
// an invalid or fully transparent background colour lets the holder's
// background show through. Changing a colour invalidates the holder's area
// under the edit, shrunk by 2 pixels on each side.
#include <QColor>
#include <QLineEdit>

class QFocusEvent;

namespace platform {

// Whether an edit's focus loss is for good. A popup over the edit (its
// context menu, a window's menu) takes the keys for a while but leaves the
// edit the focus widget: an edit that commits or changes its look when the
// focus goes waits for the real loss.
bool FocusLeavesForGood(const QFocusEvent& event);

class CColourEdit : public QLineEdit {
    Q_OBJECT
public:
    CColourEdit(QWidget* parent, const QColor& text, const QColor& back);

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

    QColor text_;
    QColor back_;
};

}  // namespace platform
