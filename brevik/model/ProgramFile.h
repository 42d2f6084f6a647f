#pragma once
// Brevik's program file "*.dia": one CAudio_Data as the framework archive
// wrote it (header int 1, program name, 4 input and 8 output records with
// their filters; no tags, counts or version).
//
// Loading is all-or-nothing: the file is read into a copy of the program,
// so that the fields the file does not carry (noise gates, pending flags,
// curve settings) keep their values, and the copy replaces the program only
// when the whole file was read and nothing follows it. A short, malformed or
// overlong file leaves the program as it was and the call returns false.

#include <QString>

#include "brevik/model/Audio_Data.h"
#include "platform/Archive.h"

namespace brevik {

platform::Bytes StoreProgram(const CAudio_Data& program);
bool LoadProgram(CAudio_Data& program, const platform::Bytes& bytes);

// Written through a temporary file that replaces the target only when all of
// it was written.
bool SaveProgramFile(const CAudio_Data& program, const QString& path);
// False when the file cannot be read or does not hold a whole program.
bool LoadProgramFile(CAudio_Data& program, const QString& path);

}  // namespace brevik
