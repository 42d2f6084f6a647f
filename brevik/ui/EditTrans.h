#pragma once
// Brevik's colour edit: black on white until it is first clicked, red text
// on white while it is typed into after a click, light pink on slate blue
// once it has lost the focus. Every text change and colour change repaints
// the holder behind the edit. An edit that shows a fixed text in its own
// colours (the warning's text) can be told not to follow the focus.
#include "platform/ui/ColourEdit.h"

namespace brevik {

class CEditTrans : public platform::CColourEdit {
    Q_OBJECT
public:
    static inline const QColor kClickedText{255, 83, 83};
    static inline const QColor kClickedBack{255, 255, 255};
    static inline const QColor kLeftText{255, 230, 255};
    static inline const QColor kLeftBack{74, 92, 137};

    explicit CEditTrans(QWidget* parent = nullptr);

    // The holder's area under the edit is invalidated (2 pixels in).
    void UpdateCtrl() { InvalidateFrame(); }
    // Whether a click and a loss of focus change the colours (default on).
    void SetFollowsFocus(bool follows) { followsFocus_ = follows; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool followsFocus_ = true;
};

}  // namespace brevik
