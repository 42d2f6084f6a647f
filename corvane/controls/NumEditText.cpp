/*
 * Turns a value index into "number+unit" text and turns typed text back into a step, with no
 * widget state.
 */
#include "corvane/controls/NumEditText.h"

#include "platform/NumberText.h"

#include <cmath>
#include <limits>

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
    std::string text = platform::FixedText(index * step - offset, 1);
    text += NumEditUnit(kind);
    return text;
}

double ReadLeadingNumber(std::string_view text)
{
    return platform::ReadLeadingReal(text).value_or(0.0);
}

std::optional<int> NumberToStep(double number, double step, double offset)
{
    // Writing !(step > 0.0) also turns away a NaN step.
    if (!(step > 0.0) || !std::isfinite(number) || !std::isfinite(offset))
        return std::nullopt;
    // The tolerance keeps exact texts on their own step. With step 0.1 and number 0.3, the
    // quotient is 2.9999999999999996, which floors to 2 without it and to 3 with it.
    const double steps = std::floor((number + offset) / step + 1e-7);
    if (!std::isfinite(steps) || steps < std::numeric_limits<int>::min() ||
        steps > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(steps);
}

}  // namespace corvane
