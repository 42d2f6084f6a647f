#pragma once
// A note under a dialog's form: a label of the form, hidden until there is
// something to say, that wraps its text and grows the dialog downwards so
// that the whole note shows. The connection dialogs say with it which ports
// this user may not open (PortDenialNote).
#include <QString>

class QLabel;

namespace platform {

class CDialog;

// Shows `text` in the dialog's label `labelId`, the dialog grown so the
// label's every line shows below the form's controls; an empty text hides
// the label and gives the dialog its form's size back. The label's width
// and top come from its place in the form.
void ShowDialogNote(CDialog& dialog, int labelId, const QString& text);

}  // namespace platform
