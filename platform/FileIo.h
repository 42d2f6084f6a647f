#pragma once
// Whole-file reads and all-or-nothing writes.
#include <QString>
#include <optional>

#include "platform/Archive.h"

namespace platform {

// Writes the bytes through a temporary file that replaces the target only
// when everything was written; on failure the old file is untouched.
bool SaveBytes(const QString& path, const Bytes& bytes);

// `path` with `suffix` (".dia") added unless the file name holds that text
// anywhere, in the case given: "x" -> "x.dia", "x.DIA" -> "x.DIA.dia",
// "live.txt" -> "live.txt.dia", "a.dia.txt" as it is. The folders' names do
// not count.
QString WithSuffixUnlessNamed(const QString& path, const QString& suffix);

// Reads the whole file; nothing when it cannot be opened or is larger than
// maxSize bytes.
std::optional<Bytes> LoadBytes(const QString& path, qint64 maxSize = 16 * 1024 * 1024);

}  // namespace platform
