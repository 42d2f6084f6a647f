#include "brevik/ui/EditTrans.h"

#include <QFocusEvent>
#include <QMouseEvent>

namespace brevik {

CEditTrans::CEditTrans(QWidget* parent) : platform::CColourEdit(parent, Qt::black, Qt::white)
{
    connect(this, &QLineEdit::textChanged, this, [this] { UpdateCtrl(); });
}

void CEditTrans::mousePressEvent(QMouseEvent* event)
{
    if (followsFocus_) {
        SetBkColor(kClickedBack);
        SetTextColor(kClickedText);
    }
    QLineEdit::mousePressEvent(event);
}

void CEditTrans::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A popup (the context menu) leaves the edit the focus.
    if (followsFocus_ && event->reason() != Qt::PopupFocusReason) {
        SetBkColor(kLeftBack);
        SetTextColor(kLeftText);
    }
}

}  // namespace brevik
