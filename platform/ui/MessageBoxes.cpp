/*
 * Routes every message box through one MessageBoxes object: the one installed with
 * SetMessageBoxes, or else a built-in Qt one. MessageBox fills an empty caption with the
 * application name, and AfxMessageBox parents the box on the active window. The Qt box maps the
 * icon and button bits of the flags onto QMessageBox, runs it inside a CModalLoop and maps the
 * pressed button back to an ID result. RecordingMessageBoxes logs each request and returns a fixed
 * answer instead.
 */
#include "platform/ui/MessageBoxes.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/UiMessages.h"
#include "platform/ui/WinApp.h"
#include "platform/wm/ModalLoops.h"

namespace platform {

namespace {

class RealMessageBoxes : public MessageBoxes {
public:
    int Show(QWidget* parent, const QString& text, const QString& caption, unsigned flags) override
    {
        QMessageBox box(parent);
        box.setWindowTitle(caption);
        box.setText(text);
        // The second nibble of the flags picks the icon and the low nibble the buttons; other bits
        // are ignored.
        switch (flags & 0xF0u) {
        case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::Warning); break;  // the system's plain box shows an exclamation
        }
        struct Choice {
            QMessageBox::StandardButton button;
            int result;
        };
        std::vector<Choice> choices;
        // An unknown button code falls back to a single OK button.
        switch (flags & 0x0Fu) {
        case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
        case MB_YESNOCANCEL:
            choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
            break;
        case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
        default: choices = {{QMessageBox::Ok, IDOK}}; break;
        }
        QMessageBox::StandardButtons buttons;
        for (const Choice& c : choices)
            buttons |= c.button;
        box.setStandardButtons(buttons);
        int chosen = 0;
        {
            // The CModalLoop lives only for the exec call, so the window layer sees the box as a
            // modal loop exactly while it is open.
            const CModalLoop loop;
            chosen = box.exec();
        }
        // exec returns the standard button that was pressed, which is mapped back through the same
        // table.
        for (const Choice& c : choices)
            if (c.button == chosen)
                return c.result;
        // Closed by the window's close box: Cancel where there is one.
        return choices.size() == 1 ? IDOK : IDCANCEL;
    }
};

RealMessageBoxes& Real()
{
    // Made on first use and kept until the program ends.
    static RealMessageBoxes real;
    return real;
}

// Not owned. SetMessageBoxes returns the previous object so a caller can put it back, and setting
// nullptr returns to the Qt boxes.
MessageBoxes* installed = nullptr;

}  // namespace

MessageBoxes* SetMessageBoxes(MessageBoxes* boxes)
{
    MessageBoxes* previous = installed;
    installed = boxes;
    return previous;
}

int MessageBox(QWidget* parent, const QString& text, const QString& caption, unsigned flags)
{
    const QString title = caption.isEmpty() ? AfxGetAppName() : caption;
    MessageBoxes& boxes = installed ? *installed : Real();
    return boxes.Show(parent, text, title, flags);
}

int AfxMessageBox(const QString& text, unsigned flags)
{
    return MessageBox(QApplication::activeWindow(), text, {}, flags);
}

int RecordingMessageBoxes::Show(QWidget*, const QString& text, const QString& caption, unsigned flags)
{
    // The caption here is the resolved one, which is the application name when the caller gave
    // none.
    shown.push_back({text, caption, flags});
    return answer;
}

}  // namespace platform
