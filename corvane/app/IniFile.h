#pragma once
// Reading one value of an ini file the way the system's profile functions
// do: sections and keys match without regard to case, the value is trimmed
// and loses one pair of surrounding quotes, a missing file, section or key
// gives the default, and at most maxChars - 1 bytes come back. The value's
// bytes are returned as they stand in the file (device code page).
#include <QString>
#include <string_view>

#include "platform/Archive.h"

namespace corvane {

platform::ByteString ReadProfileString(const platform::Bytes& file, std::string_view section,
                                       std::string_view key, const platform::ByteString& fallback,
                                       std::size_t maxChars);

// The same from a file on disk; a file that cannot be read (or is larger
// than any ini file of ours, 1 MiB) counts as missing.
platform::ByteString ReadProfileStringFile(const QString& path, std::string_view section,
                                           std::string_view key, const platform::ByteString& fallback,
                                           std::size_t maxChars);

}  // namespace corvane
