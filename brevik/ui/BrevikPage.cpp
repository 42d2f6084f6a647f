#include "brevik/ui/BrevikPage.h"

#include <QKeyEvent>

namespace brevik {

CBrevikPage::CBrevikPage(platform::FormTemplate form, QWidget* parent) : platform::CDialog(std::move(form), parent)
{
    // A child window inside the host's tab control, not a dialog window.
    setWindowFlags(Qt::Widget);
    setFocusPolicy(Qt::ClickFocus);
}

CBrevikPage::~CBrevikPage() = default;

void CBrevikPage::TakeFocus()
{
    setFocus(Qt::OtherFocusReason);
}

bool CBrevikPage::PreTranslateKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        TakeFocus();
        return true;
    default:
        return false;
    }
}

void CBrevikPage::keyPressEvent(QKeyEvent* event)
{
    // No dialog keys of the page's own; what it does not take goes on to
    // its host.
    if (!PreTranslateKey(event))
        event->ignore();
}

}  // namespace brevik
