#include "corvane/controls/NumEditText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace corvane {

std::string_view NumEditUnit(int kind)
{
    switch (kind) {
    case NUMEDIT_GAIN_DB: return "dB";
    case NUMEDIT_LEVEL_DBU: return "dBu";
    default: return {};
    }
}

std::string FormatNumEditText(int kind, int index, double step, double offset)
{
    const double value = index * step - offset;
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    std::string text = result.ec == std::errc() ? std::string(buffer, result.ptr) : "0.0";
    text += NumEditUnit(kind);
    return text;
}

double ReadLeadingNumber(std::string_view text)
{
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    // An exponent counts only when at least one digit follows it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data() + start, text.data() + i, value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the largest value or zero, as
        // the exponent says.
        const std::string_view body = text.substr(start, i - start);
        const auto e = body.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < body.size() && body[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::max();
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

std::optional<int> NumberToStep(double number, double step, double offset)
{
    if (!(step > 0.0) || !std::isfinite(number) || !std::isfinite(offset))
        return std::nullopt;
    const double steps = std::floor((number + offset) / step + 1e-7);
    if (!std::isfinite(steps) || steps < std::numeric_limits<int>::min() ||
        steps > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(steps);
}

}  // namespace corvane
