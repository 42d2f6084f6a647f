/*
 * Routes open and save requests through whichever FileDialogs implementation is installed, falling
 * back to one static instance that shows Qt's file dialogs. GetSaveFileName adds the chosen
 * filter's suffix to a bare name; GetStoreFileName turns off the dialog's own replace question,
 * applies WithSuffixUnlessNamed, and asks itself, showing the dialog again after No.
 * ScriptedFileDialogs is installed for its lifetime and answers from its list.
 */
#include "platform/ui/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/FileIo.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/UiMessages.h"
#include "platform/wm/ModalLoops.h"

namespace platform {

namespace {

class RealFileDialogs : public FileDialogs {
public:
    std::optional<QString> Open(QWidget* parent, const QString& startPath, const QString& filter) override
    {
        QString path;
        {
            // Each Qt dialog runs only while a CModalLoop object is alive in this inner scope.
            const CModalLoop loop;
            path = QFileDialog::getOpenFileName(parent, {}, startPath, filter);
        }
        // Qt returns an empty path on cancel, which becomes nullopt.
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }
    std::optional<QString> Save(QWidget* parent, const QString& startPath, const QString& filter,
                                QString& selectedFilter, bool askBeforeReplacing) override
    {
        QFileDialog dialog(parent, {}, startPath, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // With askBeforeReplacing false the dialog stays silent and GetStoreFileName asks about
        // the suffixed path instead.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !askBeforeReplacing);
        // The dialog adds the suffix itself too, so that its question before
        // replacing a file is about the file that will be written.
        dialog.setDefaultSuffix(FilterSuffix(dialog.selectedNameFilter()));
        // Keeps the default suffix in step with whichever filter the user switches to.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& chosen) { dialog.setDefaultSuffix(FilterSuffix(chosen)); });
        int result = QDialog::Rejected;
        {
            const CModalLoop loop;
            result = dialog.exec();
        }
        // Rejected, or accepted with nothing selected, both count as cancel.
        if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        selectedFilter = dialog.selectedNameFilter();
        const QString path = dialog.selectedFiles().front();
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }
};

RealFileDialogs& Real()
{
    // Built on first use and kept for the rest of the program.
    static RealFileDialogs real;
    return real;
}

// Not owned; null means Real() answers.
FileDialogs* installed = nullptr;

FileDialogs& Current()
{
    return installed ? *installed : Real();
}

}  // namespace

QString FilterSuffix(const QString& filter)
{
    // Worked example: "Corvane (*.dia);;All files (*)" keeps "Corvane (*.dia)", the parentheses
    // give "*.dia", and "dia" is returned.
    QString first = filter.section(QStringLiteral(";;"), 0, 0);
    // The patterns are in the parentheses; a filter without them is patterns only.
    static const QRegularExpression inParentheses(QStringLiteral("\\(([^)]*)\\)"));
    const QRegularExpressionMatch match = inParentheses.match(first);
    if (match.hasMatch())
        first = match.captured(1);
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    for (const QString& pattern : first.split(whitespace, Qt::SkipEmptyParts)) {
        // "*" is skipped here; "*.*" fails the wildcard test below, so "All files (*)" yields an
        // empty suffix.
        if (!pattern.startsWith(QStringLiteral("*.")))
            continue;
        const QString suffix = pattern.mid(2);
        static const QRegularExpression wildcard(QStringLiteral("[*?\\[\\]]"));
        if (!suffix.isEmpty() && !suffix.contains(wildcard))
            return suffix;
    }
    return {};
}

QString AddFilterSuffix(const QString& path, const QString& filter)
{
    const QString suffix = FilterSuffix(filter);
    const QString name = QFileInfo(path).fileName();
    // Examples under "(*.dia)": "live" becomes "live.dia", "live.txt" stays, and a path ending in
    // a separator has no file name and stays.
    if (suffix.isEmpty() || name.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    // A name typed with a dot at its end ("live.") takes the suffix after it.
    return name.endsWith(QLatin1Char('.')) ? path + suffix : path + QLatin1Char('.') + suffix;
}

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
    QString selectedFilter;
    const std::optional<QString> path = Current().Save(parent, startPath, filter, selectedFilter, true);
    if (!path)
        return std::nullopt;
    // An empty selectedFilter means the whole list, whose first filter FilterSuffix then uses.
    return AddFilterSuffix(*path, selectedFilter.isEmpty() ? filter : selectedFilter);
}

QString ReplaceQuestion(const QString& path)
{
    return QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName());
}

std::optional<QString> GetStoreFileName(QWidget* parent, const QString& startPath, const QString& filter,
                                        const QString& suffix)
{
    QString start = startPath;
    // Repeats until the user cancels, picks a path that is not an existing file, or answers Yes.
    for (;;) {
        QString selectedFilter;
        const std::optional<QString> chosen = Current().Save(parent, start, filter, selectedFilter, false);
        if (!chosen)
            return std::nullopt;
        const QString path = WithSuffixUnlessNamed(*chosen, suffix);
        // A folder of that name is not replaced: writing to it fails.
        if (!QFileInfo(path).isFile() ||
            MessageBox(parent, ReplaceQuestion(path), {}, MB_YESNO | MB_ICONWARNING) == IDYES)
            return path;
        // The next dialog starts at the name as chosen, not the suffixed one.
        start = *chosen;
    }
}

std::optional<QString> ScriptedFileDialogs::Next()
{
    if (answers.empty())
        return std::nullopt;
    const QString answer = answers.front();
    // Answers are consumed from the front, so a test lists them in call order.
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

std::optional<QString> ScriptedFileDialogs::Save(QWidget*, const QString& startPath, const QString& filter,
                                                 QString& chosen, bool askBeforeReplacing)
{
    requests.push_back({true, startPath, filter, askBeforeReplacing});
    // Every scripted save reports the same selectedFilter, whichever answer it gives.
    chosen = selectedFilter;
    return Next();
}

}  // namespace platform
