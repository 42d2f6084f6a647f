#include "brevik/ui/NumEdit.h"

#include <QFocusEvent>
#include <algorithm>

#include "platform/ui/ColourEdit.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/TypedText.h"
#include "platform/ui/UiMessages.h"

namespace brevik {

namespace {

const QString kOutOfRange = QStringLiteral("Out of Range");

}  // namespace

CNumEdit::CNumEdit(QWidget* parent) : QLineEdit(parent)
{
    // Only the user's own changes (typing, deleting, pasting) count.
    connect(this, &QLineEdit::textEdited, this, [this] { modified_ = true; });
    platform::TrackTyping(*this);
}

void CNumEdit::SetRange(int min, int max)
{
    format_.minimum = min;
    format_.maximum = max;
}

void CNumEdit::SetKind(int kind)
{
    format_.kind = kind;
    UpdateText();
}

void CNumEdit::SetValue(int index)
{
    if (index > format_.maximum || index < format_.minimum)
        return;
    value_ = index;
    UpdateText();
}

void CNumEdit::SetValueClamped(int index)
{
    if (format_.minimum <= format_.maximum)
        SetValue(std::clamp(index, format_.minimum, format_.maximum));
}

int CNumEdit::GetValue()
{
    if (modified_) {
        value_ = ReadNumEditText(format_, value_, text().toStdString());
        modified_ = false;
    }
    return value_;
}

void CNumEdit::UpdateText()
{
    if (const std::optional<std::string> shown = NumEditText(format_, value_))
        platform::ShowProgramText(*this, QString::fromStdString(*shown));
}

void CNumEdit::Commit()
{
    const NumEditCommit commit = CommitNumEditText(format_, value_, text().toStdString(), modified_);
    // The stored value and its text come first: the box runs a modal loop,
    // in which a refresh may show another value and nothing is read twice.
    value_ = commit.value;
    if (commit.rewrite) {
        UpdateText();
        modified_ = false;
    }
    if (commit.box == OutOfRangeBox::Edit)
        platform::MessageBox(this, kOutOfRange);
    else if (commit.box == OutOfRangeBox::Application)
        platform::AfxMessageBox(kOutOfRange);
    if (commit.notify)
        link_.Send(this, platform::WM_COMMAND, platform::CommandWParam(GetDlgCtrlID(), 0),
                   platform::ControlLParam(this));
}

void CNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Nothing is committed under a popup, only when the focus really goes.
    if (platform::FocusLeavesForGood(*event))
        Commit();
}

}  // namespace brevik
