#pragma once
// File open and save dialogs behind one small interface that tests replace.
// A dialog starts from a path (a folder and, optionally, a file name or a
// pattern such as "*.dia") and returns the chosen full path, or nothing when
// the user cancels.
#include <QString>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // `filter` in Qt's form, e.g. "All files (*.dat)".
    virtual std::optional<QString> Open(QWidget* parent, const QString& startPath, const QString& filter) = 0;
    virtual std::optional<QString> Save(QWidget* parent, const QString& startPath, const QString& filter) = 0;
};

std::optional<QString> GetOpenFileName(QWidget* parent, const QString& startPath, const QString& filter);
std::optional<QString> GetSaveFileName(QWidget* parent, const QString& startPath, const QString& filter);

// Installs an implementation (not owned); null brings back the real dialogs.
FileDialogs* SetFileDialogs(FileDialogs* dialogs);

// Answers from a list prepared by a test and records each request.
class ScriptedFileDialogs : public FileDialogs {
public:
    ScriptedFileDialogs() : previous_(SetFileDialogs(this)) {}
    ~ScriptedFileDialogs() override { SetFileDialogs(previous_); }
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    std::optional<QString> Open(QWidget*, const QString& startPath, const QString& filter) override;
    std::optional<QString> Save(QWidget*, const QString& startPath, const QString& filter) override;

    struct Request {
        bool save;
        QString startPath;
        QString filter;
    };
    std::vector<Request> requests;
    std::vector<QString> answers;  // taken from the front; an empty text or none left = cancel

private:
    std::optional<QString> Next();
    FileDialogs* previous_;
};

}  // namespace platform
