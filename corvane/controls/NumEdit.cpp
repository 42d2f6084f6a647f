/*
 * Implements the numeric edit on top of the colour edit base: the index is the stored value, and
 * UpdateText turns it into text through FormatNumEditText and ShowProgramText. The textEdited hook
 * sets typed_ only for the user's own changes. GetValue reads such typed text back quietly. Commit
 * runs on a real focus loss: it limits the number to the range, stores the index, rewrites the
 * text and posts the message. A mouse press turns on the active colours, and Commit puts back the
 * idle ones.
 */
#include "corvane/controls/NumEdit.h"

#include <QFocusEvent>
#include <QMouseEvent>

#include <algorithm>

#include "corvane/model/CorvaneMessages.h"
#include "platform/ui/TypedText.h"

namespace corvane {

CNumEdit::CNumEdit(QWidget* parent) : CColourEditBase(parent)
{
    // Only the user's own changes (typing, deleting, pasting) count.
    connect(this, &QLineEdit::textEdited, this, [this] { typed_ = true; });
}

void CNumEdit::SetRange(int min, int max)
{
    min_ = min;
    max_ = max;
}

void CNumEdit::SetValue(int index)
{
    if (index > max_ || index < min_)
        return;
    index_ = index;
    UpdateText();
}

void CNumEdit::SetKind(int kind)
{
    kind_ = kind;
    UpdateText();
}

void CNumEdit::UpdateText()
{
    platform::ShowProgramText(*this, QString::fromStdString(FormatNumEditText(kind_, index_, step_, offset_)));
}

std::vector<std::string> CNumEdit::RangeTexts(EditValues values) const
{
    std::vector<std::string> texts;
    for (const int index : ValuesOf(min_, max_, values))
        texts.push_back(FormatNumEditText(kind_, index, step_, offset_));
    return texts;
}

double CNumEdit::ReadText() const
{
    return ReadLeadingNumber(text().toStdString());
}

std::optional<int> CNumEdit::IndexOf(double number) const
{
    const std::optional<int> step = NumberToStep(number, step_, offset_);
    // std::clamp needs min_ <= max_, so a reversed range gives nothing. Example with step 0.5 and
    // offset 60: -12.4 gives floor(47.6 / 0.5) = 95.
    if (!step || min_ > max_)
        return std::nullopt;
    return std::clamp(*step, min_, max_);
}

int CNumEdit::GetValue()
{
    if (typed_) {
        const double number = ReadText();
        // A number outside the range is dropped, but typed_ is still cleared, so the same text is
        // not read again.
        if (number >= LowerBound() && number <= UpperBound()) {
            if (const std::optional<int> index = IndexOf(number))
                index_ = *index;
        }
        typed_ = false;
    }
    return index_;
}

void CNumEdit::Commit()
{
    // Unlike GetValue, out-of-range text is pulled to the nearest bound. With range 0..120, step
    // 0.5 and offset 60, "20dB" becomes 0, which is index 120.
    double number = ReadText();
    if (number > UpperBound())
        number = UpperBound();
    if (number < LowerBound())
        number = LowerBound();
    if (typed_) {
        if (const std::optional<int> index = IndexOf(number)) {
            index_ = *index;
            UpdateText();
            // The id is both the source of the message number and wParam, and lParam carries the
            // new index.
            const auto id = static_cast<platform::UINT>(GetDlgCtrlID());
            link_.Post(this, NumEditCommitMessage(id), id, index_);
        }
    }
    // The idle look comes back whether or not anything was posted.
    InvalidateFrame();
    SetBkColor(kEditIdleBack);
    SetTextColor(kEditIdleText);
}

void CNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Nothing is committed under a popup, only when the focus really goes.
    if (platform::FocusLeavesForGood(*event))
        Commit();
}

void CNumEdit::mousePressEvent(QMouseEvent* event)
{
    SetBkColor(kEditActiveBack);
    SetTextColor(kEditActiveText);
    QLineEdit::mousePressEvent(event);
}

}  // namespace corvane
