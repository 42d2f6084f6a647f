#include "platform/ui/FileDialogs.h"

#include <QFileDialog>

namespace platform {

namespace {

class RealFileDialogs : public FileDialogs {
public:
    std::optional<QString> Open(QWidget* parent, const QString& startPath, const QString& filter) override
    {
        const QString path = QFileDialog::getOpenFileName(parent, {}, startPath, filter);
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }
    std::optional<QString> Save(QWidget* parent, const QString& startPath, const QString& filter) override
    {
        const QString path = QFileDialog::getSaveFileName(parent, {}, startPath, filter);
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }
};

RealFileDialogs& Real()
{
    static RealFileDialogs real;
    return real;
}

FileDialogs* installed = nullptr;

FileDialogs& Current()
{
    return installed ? *installed : Real();
}

}  // namespace

FileDialogs* SetFileDialogs(FileDialogs* dialogs)
{
    FileDialogs* previous = installed;
    installed = dialogs;
    return previous;
}

std::optional<QString> GetOpenFileName(QWidget* parent, const QString& startPath, const QString& filter)
{
    return Current().Open(parent, startPath, filter);
}

std::optional<QString> GetSaveFileName(QWidget* parent, const QString& startPath, const QString& filter)
{
    return Current().Save(parent, startPath, filter);
}

std::optional<QString> ScriptedFileDialogs::Next()
{
    if (answers.empty())
        return std::nullopt;
    const QString answer = answers.front();
    answers.erase(answers.begin());
    if (answer.isEmpty())
        return std::nullopt;
    return answer;
}

std::optional<QString> ScriptedFileDialogs::Open(QWidget*, const QString& startPath, const QString& filter)
{
    requests.push_back({false, startPath, filter});
    return Next();
}

std::optional<QString> ScriptedFileDialogs::Save(QWidget*, const QString& startPath, const QString& filter)
{
    requests.push_back({true, startPath, filter});
    return Next();
}

}  // namespace platform
