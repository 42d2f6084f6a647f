#pragma once
// Message boxes behind one small interface. Production shows real boxes;
// tests install a recording implementation that answers without a modal
// loop. Texts are the fixed texts of the programs.
#include <QString>
#include <memory>
#include <vector>

class QWidget;

namespace platform {

// Buttons and icon of a box (the system's values).
enum MessageBoxFlags : unsigned {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_ICONERROR = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONWARNING = 0x0030,
    MB_ICONINFORMATION = 0x0040,
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows the box and returns the button chosen (IDOK, IDCANCEL, IDYES, IDNO).
    virtual int Show(QWidget* parent, const QString& text, const QString& caption, unsigned flags) = 0;
};

// Shows a box through the installed implementation. An empty caption is the
// program's name (AfxGetAppName).
int MessageBox(QWidget* parent, const QString& text, const QString& caption = {}, unsigned flags = MB_OK);
// A box owned by the application's main window, captioned with its name.
int AfxMessageBox(const QString& text, unsigned flags = MB_OK);

// Installs an implementation (not owned; it must outlive its use); null
// brings back the real boxes. Returns the previous one (null for the real).
MessageBoxes* SetMessageBoxes(MessageBoxes* boxes);

// A box that shows nothing and keeps what it was asked, for tests.
class RecordingMessageBoxes : public MessageBoxes {
public:
    struct Shown {
        QString text;
        QString caption;
        unsigned flags;
    };

    int Show(QWidget* parent, const QString& text, const QString& caption, unsigned flags) override;

    std::vector<Shown> shown;
    int answer = 1;  // IDOK
};

// Installs a recording implementation for the life of the object.
class ScopedRecordingMessageBoxes : public RecordingMessageBoxes {
public:
    ScopedRecordingMessageBoxes() : previous_(SetMessageBoxes(this)) {}
    ~ScopedRecordingMessageBoxes() override { SetMessageBoxes(previous_); }
    ScopedRecordingMessageBoxes(const ScopedRecordingMessageBoxes&) = delete;
    ScopedRecordingMessageBoxes& operator=(const ScopedRecordingMessageBoxes&) = delete;

private:
    MessageBoxes* previous_;
};

}  // namespace platform
