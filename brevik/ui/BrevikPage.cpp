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

bool CBrevikPage::IsCommitKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

bool CBrevikPage::PreTranslateKey(QKeyEvent* event)
{
    if (!IsCommitKey(event->key()))
        return false;
    TakeFocus();
    return true;
}

void CBrevikPage::keyPressEvent(QKeyEvent* event)
{
    // No dialog keys of the page's own; what it does not take goes on to
    // its host.
    if (!PreTranslateKey(event))
        event->ignore();
}

}  // namespace brevik
