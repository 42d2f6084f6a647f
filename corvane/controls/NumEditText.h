#pragma once
// Text and number rules of the numeric edit, free of widgets: how a value
// index is shown and how a typed text is read back into an index. Numbers
// are written and read in the C locale whatever the user's locale is.
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// How a numeric edit shows its index: the value index x step - offset,
// rounded to one decimal, then the kind's unit.
enum NumEditKind : int {
    NUMEDIT_GAIN_DB = 10,    // "%0.1fdB"
    NUMEDIT_LEVEL_DBU = 13,  // "%0.1fdBu"
};

// The unit written after the number; empty for a kind of no window.
std::string_view NumEditUnit(int kind);

// The text of an index: "-12.4dB", "-51.0dBu".
std::string FormatNumEditText(int kind, int index, double step, double offset);

// Reads a decimal number from the start of a text: leading white space, an
// optional sign, digits with an optional decimal point and an optional
// exponent; the first character that does not fit ends the number. "3dB"
// reads 3, "-12.3dB" reads -12.3, a text without a number reads 0, and a
// number too large for a double reads as the largest one of its sign.
double ReadLeadingNumber(std::string_view text);

// The step a number lies on: (number + offset) / step rounded down, with a
// tolerance of 1e-7 step so that every step's own text reads back to that
// step. Nothing for a step that is not positive or a result that is not a
// finite int.
std::optional<int> NumberToStep(double number, double step, double offset);

}  // namespace corvane
