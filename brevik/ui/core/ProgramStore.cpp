#include "brevik/ui/core/ProgramStore.h"

#include <QDir>
#include <QFileInfo>

#include "brevik/link/Command.h"
#include "brevik/model/Audio_Data.h"
#include "brevik/model/ProgramFile.h"
#include "platform/FileIo.h"

namespace brevik {

QString ProgramPathFor(const QString& chosen)
{
    return platform::WithSuffixUnlessNamed(chosen, QString::fromLatin1(kProgramSuffix));
}

CProgramStore::CProgramStore(CAudio_Data& program) : program_(program) {}

void CProgramStore::SetStartFolder(const QString& folder)
{
    if (!startFolder_.isEmpty())
        return;
    startFolder_ = QDir(folder.isEmpty() ? QDir::currentPath() : folder).absolutePath();
}

QString CProgramStore::MusicFolder() const
{
    return QDir(startFolder_.isEmpty() ? QDir::currentPath() : startFolder_)
        .filePath(QString::fromLatin1(kMusicFolder));
}

QString CProgramStore::StorePath() const
{
    return QDir(MusicFolder()).filePath(QString::fromLatin1(kProgramFilter));
}

QString CProgramStore::RecallPath() const
{
    return StorePath();
}

void CProgramStore::PrepareFolder()
{
    SetStartFolder();
    if (QFileInfo::exists(MusicFolder()))
        return;
    QDir(startFolder_).mkdir(QString::fromLatin1(kMusicFolder));
}

ProgramStoreResult CProgramStore::Store(const QString& chosen, QString* written) const
{
    const QString path = ProgramPathFor(chosen);
    if (!SaveProgramFile(program_, path))
        return ProgramStoreResult::WriteError;
    if (written)
        *written = path;
    return ProgramStoreResult::Stored;
}

ProgramRecallResult CProgramStore::Recall(const QString& path, CCommand* connectedLink)
{
    CAudio_Data scratch(program_);
    if (!LoadProgramFile(scratch, path))
        return ProgramRecallResult::ReadError;

    if (connectedLink) {
        // The outputs the view shows go quiet on the device before anything
        // else of the new program arrives; their level blocks come back
        // last. The quiet blocks carry the recalled program's values: the
        // program before the recall may hold what was never read from this
        // device (its read-back may still run, after a link to another
        // processor).
        CAudio_Data quiet(scratch);
        for (int i = 0; i < kViewOutputs; ++i) {
            quiet.GetOutput(i).SetOn(0);
            connectedLink->Enqueue(quiet.BuildOutputLevelFrame(i));
        }
    }
    // Copied, not moved: the records keep their filters where they are, and
    // the graph may hold one of them.
    program_ = scratch;
    if (connectedLink)
        program_.SetDownloadMode(1);
    program_.SetAllDirty(1);
    return ProgramRecallResult::Recalled;
}

}  // namespace brevik
