#pragma once
// Brevik's numeric edit: one index in the device's own units, shown by its
// kind (brevik/ui/core/NumEditText.h). When it loses the keyboard focus after
// the user typed, it reads the text back, checks the range ("Out of Range"),
// stores the index, rewrites the text and tells its owner at once with
// WM_COMMAND, its control id and code 0. The index a commit stores is final:
// GetValue never reads back a text the edit wrote itself.
#include <QLineEdit>

#include "brevik/ui/core/NumEditText.h"
#include "platform/ui/ControlLink.h"

namespace brevik {

class CNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CNumEdit(QWidget* parent = nullptr);

    // Who hears the commits (default: the nearest enclosing window target)
    // and under which id (default: the form builder's id).
    platform::CControlLink& Link() { return link_; }
    void SetDlgCtrlID(int id) { link_.SetDlgCtrlID(id); }
    int GetDlgCtrlID() const { return link_.GetDlgCtrlID(this); }

    // Stores both ends; the value and the text stay as they are.
    void SetRange(int min, int max);
    void SetStep(double step) { format_.step = step; }
    void SetOffset(double offset) { format_.offset = offset; }
    // Stores the kind and rewrites the text.
    void SetKind(int kind);
    // Ignored outside the range; otherwise stored and shown. The typed flag
    // is left as it is. During a refresh an edit the user is typing in
    // stores the index and keeps its text (platform/ui/TypedText.h), which
    // its commit then reads.
    void SetValue(int index);
    // For refreshes: shows the index limited to the range (display only;
    // the caller's record keeps its value).
    void SetValueClamped(int index);
    // The index; a text the user typed since the last commit or read is read
    // quietly first (no message; outside the span keeps the index).
    int GetValue();
    // The user typed since the last commit or read.
    bool IsModified() const { return modified_; }

    // Rewrites the text from the index (the release kind writes nothing).
    virtual void UpdateText();

    // The focus-loss commit.
    void Commit();

    int GetKind() const { return format_.kind; }
    int GetRangeMin() const { return format_.minimum; }
    int GetRangeMax() const { return format_.maximum; }
    const NumEditFormat& Format() const { return format_; }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    platform::CControlLink link_;
    NumEditFormat format_;
    int value_ = 0;
    bool modified_ = false;
};

}  // namespace brevik
