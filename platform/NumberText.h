#pragma once
// Numbers read from the start of a typed text, and written as text, in the C
// locale whatever the user's locale is. Leading white space is skipped and
// reading stops at the first character that cannot continue the number.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A real: optional sign, digits with an optional decimal point, then an
// exponent when at least one digit follows it. "3dB" reads 3, "-12.3dB"
// reads -12.3, ".5" reads 0.5. Nothing when no digit comes before the first
// other character ("abc", "-", ".", "nan", "inf"). A number too large for a
// double reads as the largest one of its sign, a too small one as zero.
std::optional<double> ReadLeadingReal(std::string_view text);

// A whole number: optional sign and digits ("12.7" reads 12). Nothing when
// no digit follows the sign. Numbers beyond long long saturate.
std::optional<long long> ReadLeadingWhole(std::string_view text);

// `value` with `decimals` (0..20) digits after the point, as printf's "%.*f"
// writes it: rounded, '-' for a negative value, "12.0", "-0.50", "inf",
// "nan". Every double fits, however large.
std::string FixedText(double value, int decimals);

}  // namespace platform
