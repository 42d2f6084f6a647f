#pragma once
// An edit that paints its text and background in colours of its own, where
// an invalid or fully transparent background colour lets the holder's
// background show through. Changing a colour invalidates the holder's area
// under the edit, shrunk by 2 pixels on each side.
//
// Without the keyboard focus the edit shows the beginning of its text: a
// text given while it has no focus, or left by the user when the focus goes
// elsewhere (not to a context menu), puts the cursor at its start, so a text
// wider than the box is cut at its end rather than at its beginning.
//
// It counts the user's typing from each focus it gets, so that a refresh
// leaves the text being typed alone (TypedText.h).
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

protected:
    bool event(QEvent* event) override;
    // Also a text given with the edit's signals blocked is shown from its
    // beginning.
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyColours();
    void ShowStart();
    // The user is in the box: it has the focus, or has had a key or a click
    // since it last lost the focus.
    bool UserIn() const { return userIn_ || hasFocus(); }

    QColor text_;
    QColor back_;
    bool userIn_ = false;
};

}  // namespace platform
