#pragma once
// Text being typed survives a refresh. When a window shows its records
// again (the end of a read of the device, a new derating), every edit takes
// the program's value except the one the user is typing in: the edit that
// has the keyboard focus and has been typed into since it got it. That edit
// keeps its text, and Enter or leaving it commits the text as any typed
// text.
//
// An edit counts its typing from the moment it gets the focus (a popup's
// return excepted) until the program next writes its text.
//
// The edit with the focus that a refresh does write keeps what the user
// selected in it: all selected stays all selected, so that typing replaces
// the new text; a caret keeps its place and a partial selection its start
// and length, cut at the new text's end.
#include <QString>

class QLineEdit;

namespace platform {

// Lets `edit` count its typing from each focus it gets; the edit classes
// call it once when they are made.
void TrackTyping(QLineEdit& edit);

// The edit has the keyboard focus and the user typed into it since it got
// it and since the program last wrote its text.
bool IsBeingTyped(const QLineEdit& edit);

// While one lives, the program is refreshing its windows from the records.
class CTextRefresh {
public:
    CTextRefresh();
    ~CTextRefresh();
    CTextRefresh(const CTextRefresh&) = delete;
    CTextRefresh& operator=(const CTextRefresh&) = delete;

    static bool Running();
};

// The edit would keep its text if a refresh wrote it now.
bool KeepsTypedText(const QLineEdit& edit);

// Writes the program's text into the edit; during a refresh the edit with
// the focus keeps its selection on the new text. For an edit whose text the
// program always writes, typed or not.
void WriteProgramText(QLineEdit& edit, const QString& text);

// The program's text for an edit: written (as WriteProgramText), unless a
// refresh runs and the user is typing in the edit. True when written.
bool ShowProgramText(QLineEdit& edit, const QString& text);

}  // namespace platform
