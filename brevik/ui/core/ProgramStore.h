#pragma once
// Storing the document's program to a file and recalling one, without
// widgets. The view runs the program dialog and the file dialogs, starting
// them at StorePath / RecallPath after PrepareFolder, hands the chosen path
// here and shows the box the result names; after a recall it refreshes the
// panel, the graph and any open input or output dialog.
//
// A recall reads the whole file into a scratch program first: a file that
// is not exactly one program changes nothing. A good one replaces the
// document's program; while connected the outputs are muted on the device
// first (by level blocks of the recalled program, switched off) and the
// program is downloaded with its level blocks last.
#include <QString>

namespace brevik {

class CAudio_Data;
class CCommand;

inline constexpr const char* kMusicFolder = "MusicFile";
inline constexpr const char* kProgramSuffix = ".dia";
// The filter of both file dialogs.
inline constexpr const char* kProgramFilter = "*.dia";
inline constexpr const char* kTextMusicFileWriteError = "MusicFile Write Error";
inline constexpr const char* kTextMusicFileReadError = "MusicFile read Error";

// The path to write for a chosen one: ".dia" is added when the file name
// does not hold it anywhere (case as it stands: "TEST.DIA" gets one too).
QString ProgramPathFor(const QString& chosen);

enum class ProgramStoreResult {
    Stored,
    WriteError,  // "MusicFile Write Error"; an old file is left as it was
};

enum class ProgramRecallResult {
    Recalled,
    ReadError,  // "MusicFile read Error"; nothing changed, nothing queued
};

class CProgramStore {
public:
    explicit CProgramStore(CAudio_Data& program);

    // The view's first update: the start folder is the one given (the
    // current directory when empty). Later calls change nothing.
    void SetStartFolder(const QString& folder = {});
    const QString& StartFolder() const { return startFolder_; }
    // StartFolder/MusicFile.
    QString MusicFolder() const;
    // Where both dialogs start: MusicFile/*.dia.
    QString StorePath() const;
    QString RecallPath() const;
    // Before each dialog: makes "MusicFile" when nothing of that name is in
    // the start folder.
    void PrepareFolder();

    // Writes the program to ProgramPathFor(chosen), all or nothing.
    // `written` (optional) gets the path written.
    ProgramStoreResult Store(const QString& chosen, QString* written = nullptr) const;
    // Recalls the file at `path`. `connectedLink` is the link engine while
    // the view is connected, else null: only then are the four mute frames
    // queued and download mode set.
    ProgramRecallResult Recall(const QString& path, CCommand* connectedLink);

private:
    CAudio_Data& program_;
    QString startFolder_;
};

}  // namespace brevik
