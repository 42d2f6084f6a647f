#include "platform/ui/TypedText.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace platform {

namespace {

int refreshes = 0;

// Restarts an edit's count of typing at each focus it gets. The line edit's
// own modified mark is the count: the user's changes raise it and every
// text the program writes lowers it.
class CTypingStart : public QObject {
public:
    explicit CTypingStart(QLineEdit& edit) : QObject(&edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            static_cast<QLineEdit*>(watched)->setModified(false);
        return false;
    }
};

}  // namespace

void TrackTyping(QLineEdit& edit)
{
    edit.installEventFilter(new CTypingStart(edit));
}

bool IsBeingTyped(const QLineEdit& edit)
{
    return edit.hasFocus() && edit.isModified();
}

CTextRefresh::CTextRefresh() { ++refreshes; }

CTextRefresh::~CTextRefresh() { --refreshes; }

bool CTextRefresh::Running() { return refreshes > 0; }

bool KeepsTypedText(const QLineEdit& edit)
{
    return CTextRefresh::Running() && IsBeingTyped(edit);
}

bool ShowProgramText(QLineEdit& edit, const QString& text)
{
    if (KeepsTypedText(edit))
        return false;
    edit.setText(text);
    return true;
}

}  // namespace platform
