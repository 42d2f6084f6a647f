#include "corvane/controls/EditTrans.h"

#include <QFocusEvent>
#include <QMouseEvent>

namespace corvane {

CEditTrans::CEditTrans(QWidget* parent) : CColourEditBase(parent)
{
    // Every text change repaints the holder under the edit, so that a
    // transparent edit leaves no old glyphs behind.
    connect(this, &QLineEdit::textChanged, this, [this] { UpdateCtrl(); });
}

void CEditTrans::mousePressEvent(QMouseEvent* event)
{
    UpdateCtrl();
    SetBkColor(kEditActiveBack);
    SetTextColor(kEditActiveText);
    QLineEdit::mousePressEvent(event);
}

void CEditTrans::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Under a popup (the context menu) the edit keeps its typing colours.
    if (!platform::FocusLeavesForGood(*event))
        return;
    UpdateCtrl();
    SetBkColor(kEditIdleBack);
    SetTextColor(kEditIdleText);
}

}  // namespace corvane
