/*
 * Keeps where a panel's program-file dialogs start and runs the three file commands through them
 * against the document. Every command first fixes the start directory and makes the MusicFile
 * folder, then asks for a path, remembers it as that dialog's next start and calls the document's
 * store or load, showing a box when that fails. The bank has separate load and store paths, so one
 * dialog's choice does not move the other.
 */
#include "corvane/panels/ProgramFiles.h"

#include <QDir>
#include <QFileInfo>

#include "corvane/model/CorvaneDoc.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"

namespace corvane {

namespace {

const QString kDiaFilter = QStringLiteral("*.dia (*.dia)");
const QString kDatFilter = QStringLiteral("All files (*.dat)");
// A stored file's name holds its suffix, in this case, or gets it added.
const QString kDiaSuffix = QStringLiteral(".dia");
const QString kDatSuffix = QStringLiteral(".dat");

}  // namespace

CProgramFiles::CProgramFiles(CCorvaneDoc& document, QWidget* parent) : document_(document), parent_(parent) {}

void CProgramFiles::OnFirstUpdate(const QString& currentDirectory)
{
    // The start directory is set once; a non-empty one means a first update already ran.
    if (!startDirectory_.isEmpty())
        return;
    startDirectory_ = QDir(currentDirectory.isEmpty() ? QDir::currentPath() : currentDirectory).absolutePath();
    const QDir folder(MusicFolder());
    // At first each dialog opens in the folder with a wildcard name that filters its kind.
    diaPath_ = folder.filePath(QStringLiteral("*.dia"));
    datLoadPath_ = folder.filePath(QStringLiteral("*.dat"));
    datStorePath_ = datLoadPath_;
}

QString CProgramFiles::MusicFolder() const
{
    return QDir(startDirectory_).filePath(QString::fromLatin1(kMusicFolder));
}

void CProgramFiles::EnsureMusicFolder() const
{
    if (startDirectory_.isEmpty() || QFileInfo::exists(MusicFolder()))
        return;
    QDir(startDirectory_).mkdir(QString::fromLatin1(kMusicFolder));
}

bool CProgramFiles::Store(QString& path, const QString& filter, const QString& suffix,
                          bool (CCorvaneDoc::*store)(const QString&) const)
{
    // A store before the panel's first update takes the current directory as start.
    OnFirstUpdate();
    EnsureMusicFolder();
    const std::optional<QString> chosen = platform::GetStoreFileName(parent_, path, filter, suffix);
    if (!chosen)
        return false;
    // The chosen path is kept even when the write below fails, so the next dialog starts at it.
    path = *chosen;
    // Member-function pointer, so the live-settings and bank stores share this one path.
    if (!(document_.*store)(*chosen)) {
        platform::MessageBox(parent_, QString::fromLatin1(kTextMusicFileWriteError));
        return false;
    }
    return true;
}

bool CProgramFiles::StoreProgramFile()
{
    return Store(diaPath_, kDiaFilter, kDiaSuffix, &CCorvaneDoc::StoreLiveSettingsFile);
}

bool CProgramFiles::StoreAllProgramsFile()
{
    return Store(datStorePath_, kDatFilter, kDatSuffix, &CCorvaneDoc::StoreProgramsFile);
}

bool CProgramFiles::LoadAllProgramsFile()
{
    OnFirstUpdate();
    EnsureMusicFolder();
    const std::optional<QString> path = platform::GetOpenFileName(parent_, datLoadPath_, kDatFilter);
    if (!path)
        return false;
    // Remembered before loading, so a failed load still starts the next dialog there.
    datLoadPath_ = *path;
    if (!document_.LoadProgramsFile(*path)) {
        platform::MessageBox(parent_, QString::fromLatin1(kTextMusicFileReadError));
        return false;
    }
    return true;
}

}  // namespace corvane
