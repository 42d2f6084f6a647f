#pragma once
// A front panel's program files in the folder "MusicFile" under the
// directory that was current at the panel's first update: the live settings
// (".dia", the document's live-settings archive) and the bank of the 30
// stored programs (".dat", the document's bank archive).
//
// Each operation makes the folder when nothing of that name is there, asks
// for a file with the program's file dialogs, and reports a failure in a
// box. A stored file's name gets ".dia" (".dat") added unless it holds that
// text somewhere, in this case ("x.DIA" is written as "x.DIA.dia"); the
// question before replacing a file is about the file that will be written. Writes are all-or-nothing: a failed store
// leaves the old file as it was. Loads are all-or-nothing too: a file that
// is not exactly one bank changes nothing.
#include <QString>

class QWidget;

namespace corvane {

class CCorvaneDoc;

// Texts of the file boxes.
inline constexpr const char* kTextMusicFileReadError = "MusicFile read Error";
inline constexpr const char* kTextMusicFileWriteError = "MusicFile Write Error";
inline constexpr const char* kMusicFolder = "MusicFile";

class CProgramFiles {
public:
    // `parent` owns the dialogs and boxes (none in tests).
    explicit CProgramFiles(CCorvaneDoc& document, QWidget* parent = nullptr);
    CProgramFiles(const CProgramFiles&) = delete;
    CProgramFiles& operator=(const CProgramFiles&) = delete;

    // The panel's first update: the start directory is the one given (the
    // current directory by default). Later calls change nothing.
    void OnFirstUpdate(const QString& currentDirectory = {});
    const QString& StartDirectory() const { return startDirectory_; }
    // StartDirectory/MusicFile.
    QString MusicFolder() const;

    // Where each dialog starts: the folder with "*.dia" / "*.dat" at first,
    // afterwards the file last chosen in that dialog.
    const QString& LiveSettingsPath() const { return diaPath_; }
    const QString& BankLoadPath() const { return datLoadPath_; }
    const QString& BankStorePath() const { return datStorePath_; }

    // The live settings as a ".dia" file. True when a file was written.
    bool StoreProgramFile();
    // The bank from a ".dat" file into the document's 30 programs (nothing
    // else changes). True when a bank was loaded.
    bool LoadAllProgramsFile();
    // The document's 30 programs as a ".dat" file. True when written.
    bool StoreAllProgramsFile();

private:
    // Makes the folder when no file or folder of its name is there.
    void EnsureMusicFolder() const;
    // A save dialog starting at `path`, which keeps the chosen file, then
    // the document's store into it.
    bool Store(QString& path, const QString& filter, const QString& suffix,
               bool (CCorvaneDoc::*store)(const QString&) const);

    CCorvaneDoc& document_;
    QWidget* parent_;
    QString startDirectory_;
    QString diaPath_;
    QString datLoadPath_;
    QString datStorePath_;
};

}  // namespace corvane
