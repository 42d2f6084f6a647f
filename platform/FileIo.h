#pragma once
// Whole-file reads and all-or-nothing writes.
#include <QString>
#include <optional>

#include "Archive.h"

namespace platform {

// Writes the bytes through a temporary file that replaces the target only
// when everything was written; on failure the old file is untouched.
bool SaveBytes(const QString& path, const Bytes& bytes);

// Reads the whole file; nothing when it cannot be opened or is larger than
// maxSize bytes.
std::optional<Bytes> LoadBytes(const QString& path, qint64 maxSize = 16 * 1024 * 1024);

}  // namespace platform
