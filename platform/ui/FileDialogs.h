#pragma once
// File open and save dialogs behind one small interface that tests replace.
// A dialog starts from a path (a folder and, optionally, a file name or a
// pattern such as "*.dia") and returns the chosen full path, or nothing when
// the user cancels.
//
// Saving keeps the file type the user chose: a name typed without a suffix
// gets the suffix of the chosen filter ("live" under "Corvane (*.dia)" is
// saved as "live.dia"), whichever implementation answered, so that the open
// dialog lists the file afterwards.
#include <QString>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // `filter` in Qt's form: filters separated by ";;", each a caption with
    // its patterns in parentheses, e.g. "Corvane (*.dia);;All files (*)".
    virtual std::optional<QString> Open(QWidget* parent, const QString& startPath, const QString& filter) = 0;
    // `selectedFilter` receives the filter the user chose, or stays empty
    // when that is the first one. `askBeforeReplacing` false: the dialog
    // does not ask before a file is replaced (its caller asks).
    virtual std::optional<QString> Save(QWidget* parent, const QString& startPath, const QString& filter,
                                        QString& selectedFilter, bool askBeforeReplacing) = 0;
};

std::optional<QString> GetOpenFileName(QWidget* parent, const QString& startPath, const QString& filter);
// The chosen path with the chosen filter's suffix added when its file name
// has none (AddFilterSuffix).
std::optional<QString> GetSaveFileName(QWidget* parent, const QString& startPath, const QString& filter);
// A save dialog for a file whose name must hold `suffix` (".dia"): the path
// returned is WithSuffixUnlessNamed (platform/FileIo.h) of the chosen one,
// and the question before replacing a file is about that path. Answering
// No to it shows the dialog again at the chosen file.
std::optional<QString> GetStoreFileName(QWidget* parent, const QString& startPath, const QString& filter,
                                        const QString& suffix);
// The question asked before `path` is replaced.
QString ReplaceQuestion(const QString& path);

// The suffix a filter gives a file name typed without one: that of its first
// pattern of the form "*.ext" ("dia" for "Corvane (*.dia)"); empty when it
// has none ("All files (*)"). Of a list of filters, the first one counts.
QString FilterSuffix(const QString& filter);
// `path` with "." and the filter's suffix added when its file name has no
// suffix of its own; otherwise `path` as it is.
QString AddFilterSuffix(const QString& path, const QString& filter);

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
    std::optional<QString> Save(QWidget*, const QString& startPath, const QString& filter,
                                QString& selectedFilter, bool askBeforeReplacing) override;

    struct Request {
        bool save;
        QString startPath;
        QString filter;
        bool asksBeforeReplacing = false;  // a save dialog that asks itself
    };
    std::vector<Request> requests;
    std::vector<QString> answers;  // taken from the front; an empty text or none left = cancel
    QString selectedFilter;        // the filter a save answer was given under; empty = the first

private:
    std::optional<QString> Next();
    FileDialogs* previous_;
};

}  // namespace platform
