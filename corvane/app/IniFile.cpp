/*
 * Finds one value in the text of an ini file. The text is cut at its first NUL and split at line
 * feeds, and each line is trimmed. A bracketed line opens a section, compared without case, and
 * inside the requested section the first line whose text before '=' matches the key gives the
 * value. The value is trimmed and loses one pair of matching quotes, and the value or the fallback
 * is cut to maxChars - 1 bytes. ReadProfileStringFile loads the file first and reads a failed load
 * as empty text, which gives the fallback.
 */
#include "corvane/app/IniFile.h"

#include <algorithm>

#include "platform/FileIo.h"

namespace corvane {

namespace {

// Strips spaces, tabs, CR and LF from both ends. CR matters because lines are split on LF only, so
// a CRLF line keeps its CR until it gets here. An all-blank view comes back empty.
std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Case folding covers only ASCII A to Z, so any other byte, including a code-page byte above 127,
// must match exactly. Sizes are compared first, so the loop never reads past the shorter view.
bool SameNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

}  // namespace

platform::ByteString ReadProfileString(const platform::Bytes& file, std::string_view section,
                                       std::string_view key, const platform::ByteString& fallback,
                                       std::size_t maxChars)
{
    // maxChars counts room for a terminator: maxChars 8 allows 7 bytes. With maxChars 0 the limit
    // is 0 rather than an unsigned wrap to a huge value.
    const std::size_t limit = maxChars > 0 ? maxChars - 1 : 0;
    const auto cut = [limit](std::string_view value) {
        return platform::ByteString(value.substr(0, std::min(value.size(), limit)));
    };

    // The text ends at a NUL byte, as a C string would.
    const auto* data = reinterpret_cast<const char*>(file.data());
    std::string_view text(data, file.size());
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        text = text.substr(0, nul);

    bool inSection = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // The last line has no LF, so npos leaves the rest empty and the loop ends after this
        // line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

        if (!line.empty() && line.front() == '[') {
            const std::size_t close = line.find(']');
            // A missing ']' takes the rest of the line as the name, so "[Main" still opens Main.
            // Text after ']' is ignored, and "[]" gives an empty name.
            const std::string_view name = Trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
            // Every header resets inSection, so keys of a later section never match. A repeated
            // header with the requested name opens the section again.
            inSection = SameNoCase(name, section);
            continue;
        }
        if (!inSection)
            continue;
        const std::size_t equals = line.find('=');
        // Lines without '=' are skipped. The key is the trimmed text before the first '=', so any
        // later '=' stays in the value.
        if (equals == std::string_view::npos || !SameNoCase(Trim(line.substr(0, equals)), key))
            continue;
        std::string_view value = Trim(line.substr(equals + 1));
        // Only a matching pair is removed: "abc" gives abc, but "abc' and a lone quote stay as
        // they are.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return cut(value);
    }
    // The fallback is cut by the same limit, so a long default is shortened too.
    return cut(fallback);
}

platform::ByteString ReadProfileStringFile(const QString& path, std::string_view section,
                                           std::string_view key, const platform::ByteString& fallback,
                                           std::size_t maxChars)
{
    const std::optional<platform::Bytes> bytes = platform::LoadBytes(path, 1024 * 1024);
    // An absent load result, for whatever cause, is read as empty text, so the fallback comes
    // back.
    if (!bytes)
        return ReadProfileString({}, section, key, fallback, maxChars);
    return ReadProfileString(*bytes, section, key, fallback, maxChars);
}

}  // namespace corvane
