#pragma once
// The document behind every Corvane window: the live settings of one
// processor and the bank of its 30 stored programs, with the two files the
// program keeps of them: ".dia" (live settings) and ".dat" (program bank).
// No window is involved; the views reach the data through the accessors.

#include <QString>
#include <array>

#include "corvane/model/AudioData.h"
#include "corvane/model/ProgramRecord.h"
#include "platform/Archive.h"

namespace corvane {

class CCorvaneDoc {
public:
    static constexpr int kProgramCount = 30;
    using ProgramBank = std::array<ProgramRecord, kProgramCount>;

    // Live settings with their defaults; 30 programs with the stored-program
    // defaults (empty program name, part names "00", mute and polarity 1,
    // delay 0, gain 120, source mask 1, filter types 2, limiter 80/0/0).
    CCorvaneDoc() = default;
    CCorvaneDoc(const CCorvaneDoc&) = delete;
    CCorvaneDoc& operator=(const CCorvaneDoc&) = delete;

    // A new document is always a newly constructed one.
    bool OnNewDocument() { return true; }

    CAudioData& GetSettings() { return settings_; }
    const CAudioData& GetSettings() const { return settings_; }

    // The bank; program n (1..30) is entry n - 1.
    ProgramBank& GetPrograms() { return programs_; }
    const ProgramBank& GetPrograms() const { return programs_; }
    // Entry 0..29, or nullptr for any other index.
    ProgramRecord* GetProgram(int index);
    const ProgramRecord* GetProgram(int index) const;

    // The ".dia" live settings: the live settings' archive, storing or loading.
    // Loading is all-or-nothing; a short or damaged archive throws
    // platform::ArchiveError and leaves the document as it was.
    void Serialize(platform::CArchive& ar);

    // The ".dat" bank of programs 1..30, storing or loading. Loading is
    // all-or-nothing as for Serialize and never touches the live settings.
    void SerializePrograms(platform::CArchive& ar);

    // Whole files: false when the bytes or the file do not hold exactly one
    // complete archive (a short file, a damaged text length, or bytes left
    // over after the archive; the document is then unchanged) or the file
    // cannot be read or written.
    bool LoadLiveSettings(const platform::Bytes& bytes);
    platform::Bytes StoreLiveSettings() const;
    bool LoadPrograms(const platform::Bytes& bytes);
    platform::Bytes StorePrograms() const;

    bool LoadLiveSettingsFile(const QString& path);
    // Whether live settings were ever read into this document (a panel shows
    // them as read instead of applying a new document's defaults).
    bool WasLoaded() const { return wasLoaded_; }
    bool StoreLiveSettingsFile(const QString& path) const;
    bool LoadProgramsFile(const QString& path);
    bool StoreProgramsFile(const QString& path) const;

private:
    CAudioData settings_;
    ProgramBank programs_{};
    bool wasLoaded_ = false;
};

}  // namespace corvane
