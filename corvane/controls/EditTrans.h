#pragma once
// Colour edit: an edit in its own colours that follows the user's attention:
// light text on slate while idle, red text on white once clicked into, and
// back to idle when it loses the keyboard focus. Entering with the keyboard
// keeps the colours it has.
#include "corvane/controls/ColourEditBase.h"

namespace corvane {

class CEditTrans : public CColourEditBase {
    Q_OBJECT
public:
    explicit CEditTrans(QWidget* parent = nullptr);

    // The holder's area under the edit is invalidated (see InvalidateFrame).
    void UpdateCtrl() { InvalidateFrame(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace corvane
