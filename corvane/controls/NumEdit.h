#pragma once
// Numeric edit: a value kept as a whole number of steps (the value index),
// shown and typed as index x step - offset with one decimal and a unit.
// When it loses the keyboard focus after the user changed its text it reads
// the number back, limits it to its range, stores its index, rewrites the
// text and posts the commit message to its holder: the message whose number
// is the edit's own control id, wParam the control id, lParam the index.
#include <string>
#include <vector>

#include "corvane/controls/ColourEditBase.h"
#include "corvane/controls/NumEditText.h"
#include "corvane/model/ChannelScales.h"
#include "platform/ui/ControlLink.h"

namespace corvane {

class CNumEdit : public CColourEditBase {
    Q_OBJECT
public:
    explicit CNumEdit(QWidget* parent = nullptr);

    platform::CControlLink& Link() { return link_; }
    void SetDlgCtrlID(int id) { link_.SetDlgCtrlID(id); }
    int GetDlgCtrlID() const { return link_.GetDlgCtrlID(this); }

    // Stores both bounds; index and text stay as they are.
    void SetRange(int min, int max);
    // Ignored for an index outside the range; otherwise stored and shown.
    // During a refresh an edit the user is typing in stores the index and
    // keeps its text (platform/ui/TypedText.h), which its commit then reads.
    void SetValue(int index);
    void SetStep(double step) { step_ = step; }
    void SetOffset(double offset) { offset_ = offset; }
    // Stores the kind and rewrites the text in its format.
    void SetKind(int kind);

    // The index; when the user changed the text since the last read, the
    // text is read first (a number outside the range leaves the index as it
    // is) and nothing is posted.
    int GetValue();

    // Writes the index in the kind's format (but not over the text being
    // typed during a refresh); never counts as the user's edit.
    virtual void UpdateText();

    int GetRangeMin() const { return min_; }
    int GetRangeMax() const { return max_; }
    double GetStep() const { return step_; }
    double GetOffset() const { return offset_; }
    int GetKind() const { return kind_; }
    bool IsTyped() const { return typed_; }
    // The text of every index of the range (or of its two ends, see
    // EditValues), as the edit writes it.
    std::vector<std::string> RangeTexts(EditValues values = EditValues::Every) const;
    // The values the range stands for.
    double UpperBound() const { return max_ * step_ - offset_; }
    double LowerBound() const { return min_ * step_ - offset_; }

    // The focus-loss commit (run by focusOutEvent).
    void Commit();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The index of a number, kept within the range; nothing when the step
    // does not allow one.
    std::optional<int> IndexOf(double number) const;
    double ReadText() const;

    platform::CControlLink link_;
    int index_ = 0;
    int kind_ = 0;
    int max_ = 0;
    int min_ = 0;
    bool typed_ = false;
    double step_ = 0.0;
    double offset_ = 0.0;
};

}  // namespace corvane
