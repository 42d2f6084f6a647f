#include "brevik/model/ProgramFile.h"

#include "platform/FileIo.h"

namespace brevik {

namespace {

// Far above any real program file (under 5 KB with short names); a larger
// file is not ours.
constexpr qint64 kMaxProgramFileSize = 1024 * 1024;

}  // namespace

platform::Bytes StoreProgram(const CAudio_Data& program)
{
    platform::CArchive ar;
    program.Store(ar);
    return ar.Buffer();
}

bool LoadProgram(CAudio_Data& program, const platform::Bytes& bytes)
{
    // Bytes after the program mean another kind of file (a Corvane ".dia" in
    // the same folder reads as a Brevik program up to there). The filters
    // stay where they are, for whoever holds one of them.
    return platform::LoadWholeArchive(bytes, program,
                                      [](platform::CArchive& ar, CAudio_Data& loaded) { loaded.Serialize(ar); });
}

bool SaveProgramFile(const CAudio_Data& program, const QString& path)
{
    return platform::SaveBytes(path, StoreProgram(program));
}

bool LoadProgramFile(CAudio_Data& program, const QString& path)
{
    const auto bytes = platform::LoadBytes(path, kMaxProgramFileSize);
    if (!bytes)
        return false;
    return LoadProgram(program, *bytes);
}

}  // namespace brevik
