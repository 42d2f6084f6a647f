#include "platform/ui/TypedText.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

#include <algorithm>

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

// A selection, or a caret where its length is 0, with the caret at its start
// or its end.
struct Selection {
    int start = 0;
    int length = 0;
    bool caretAtStart = false;
};

Selection SelectionOf(const QLineEdit& edit)
{
    if (!edit.hasSelectedText())
        return {edit.cursorPosition(), 0, false};
    const int start = edit.selectionStart();
    return {start, edit.selectionLength(), edit.cursorPosition() == start};
}

// Where a selection in a text of `oldLength` characters goes on a new text
// of `newLength`.
Selection OnNewText(Selection s, int oldLength, int newLength)
{
    if (s.length > 0 && s.length == oldLength)
        return {0, newLength, s.caretAtStart};
    s.start = std::min(s.start, newLength);
    s.length = std::min(s.length, newLength - s.start);
    return s;
}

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

void WriteProgramText(QLineEdit& edit, const QString& text)
{
    if (!CTextRefresh::Running() || !edit.hasFocus()) {
        edit.setText(text);
        return;
    }
    const Selection before = SelectionOf(edit);
    const int oldLength = static_cast<int>(edit.text().size());
    edit.setText(text);
    const Selection after = OnNewText(before, oldLength, static_cast<int>(edit.text().size()));
    if (after.length == 0)
        edit.setCursorPosition(after.start);
    else if (after.caretAtStart)
        edit.setSelection(after.start + after.length, -after.length);
    else
        edit.setSelection(after.start, after.length);
}

bool ShowProgramText(QLineEdit& edit, const QString& text)
{
    if (KeepsTypedText(edit))
        return false;
    WriteProgramText(edit, text);
    return true;
}

}  // namespace platform
