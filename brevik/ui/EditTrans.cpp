/*
 * Colour edit that repaints its holder after every text change, and swaps colours on a click and
 * on a final loss of focus, both only while followsFocus_ is set.
 */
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
    // The base handler runs first; the colours change only when FocusLeavesForGood judges that the
    // focus has really left.
    if (followsFocus_ && platform::FocusLeavesForGood(*event)) {
        SetBkColor(kLeftBack);
        SetTextColor(kLeftText);
    }
}

}  // namespace brevik
