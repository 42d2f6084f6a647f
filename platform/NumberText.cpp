/*
 * Reads and writes numbers in the C locale by scanning characters by hand. A shared step skips
 * blanks and takes the sign, then each reader scans only as far as the number reaches. The real
 * reader passes the unsigned digits it scanned to std::from_chars and applies the sign afterwards.
 * The whole reader builds its value digit by digit, saturating. FixedText formats with
 * std::to_chars into a fixed stack buffer.
 */
#include "platform/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <system_error>

namespace platform {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Skips blanks and reads the sign; returns the position after them.
std::size_t SkipSign(std::string_view text, bool& negative)
{
    // A sign with nothing after it leaves i at text.size(), which both readers then treat as no
    // digit.
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

}  // namespace

std::optional<double> ReadLeadingReal(std::string_view text)
{
    bool negative = false;
    std::size_t i = SkipSign(text, negative);
    // start lies after the sign, so from_chars sees only the unsigned body; the sign is applied at
    // the end, so "-0" gives -0.0.
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // digits counts both sides of the point, so "." yields nothing while "5." reads 5.
    if (digits == 0)
        return std::nullopt;
    // An exponent counts only when at least one digit follows it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        // "3e" or "3e+x" leaves i before the 'e', so both read 3.
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    double value = 0.0;
    // The range ends exactly where the scan stopped, so from_chars never reads past the scanned
    // number; general accepts both the fixed and the scientific form.
    const auto result = std::from_chars(text.data() + start, text.data() + i, value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the largest value or zero, as
        // the exponent says.
        const std::string_view body = text.substr(start, i - start);
        const auto e = body.find_first_of("eE");
        // "1e-400" has '-' right after the 'e' and reads 0; "-1e400" reads -max once the sign is
        // applied.
        const bool tiny = e != std::string_view::npos && e + 1 < body.size() && body[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::max();
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

std::optional<long long> ReadLeadingWhole(std::string_view text)
{
    bool negative = false;
    std::size_t i = SkipSign(text, negative);
    if (i >= text.size() || !IsDigit(text[i]))
        return std::nullopt;
    constexpr long long kMax = std::numeric_limits<long long>::max();
    long long value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const int digit = text[i] - '0';
        // value > (kMax - digit) / 10 means value * 10 + digit would pass kMax: at
        // 922337203685477580, digit 7 gives exactly kMax and digit 8 saturates. Once at kMax it
        // stays there, so a negative number stops at -kMax.
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    return negative ? -value : value;
}

std::string FixedText(double value, int decimals)
{
    // The largest double has 309 digits before the point.
    std::array<char, 340> buffer;
    // 340 bytes hold the sign, 309 integer digits, the point and the 20 decimals of the clamp;
    // result.ptr marks the end, and no terminator is written.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                      std::clamp(decimals, 0, 20));
    return std::string(buffer.data(), result.ptr);
}

}  // namespace platform
