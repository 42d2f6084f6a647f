#include "corvane/dialogs/EqTexts.h"

#include <algorithm>
#include <cstdlib>

#include "platform/FrequencyGrid.h"
#include "platform/ResponseMath.h"

namespace corvane {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// What the lenient scan of a typed number found.
struct Scanned {
    bool negative = false;  // the first character was '-'
    int whole = 0;          // digits before the first point (up to just past the limit)
    int digits[2] = {-1, -1};  // digits among the two characters after the point, -1 none
};

// Reading stops once the whole part passes `limit` (reaches it when
// `stopAtLimit`), so it never overflows.
Scanned Scan(const std::string& text, int limit, bool stopAtLimit)
{
    Scanned s;
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && !IsDigit(text[i])) {
        s.negative = text[i] == '-';
        ++i;
    }
    for (; i < n; ++i) {
        const char c = text[i];
        if (c == '.') {
            int found = 0;
            for (std::size_t k = i + 1; k < n && k < i + 3; ++k)
                if (IsDigit(text[k]))
                    s.digits[found++] = text[k] - '0';
            break;
        }
        if (!IsDigit(c))
            continue;
        s.whole = s.whole * 10 + (c - '0');
        if (s.whole > limit || (stopAtLimit && s.whole >= limit))
            break;
    }
    return s;
}

int FirstDigit(const Scanned& s)
{
    return s.digits[0] < 0 ? 0 : s.digits[0];
}

// "%d.%d" of the tenths, with a '-' for -0.9 .. -0.1.
std::string TenthsText(int tenths)
{
    std::string text = tenths < 0 && tenths > -10 ? "-" : "";
    return text + std::to_string(tenths / 10) + '.' + std::to_string(std::abs(tenths % 10));
}

// Tenths of a hertz of a grid point, truncated.
int GridTenths(int index)
{
    return static_cast<int>(platform::FrequencyGrid[static_cast<std::size_t>(
                                platform::ClampGridIndex(index))] *
                            10.0 + 1e-6);
}

}  // namespace

int EqFrequencyMin(ProtocolVariant family)
{
    return family == ProtocolVariant::Wide ? kEqHertzMin : 0;
}

int EqFrequencyMax(ProtocolVariant family)
{
    return family == ProtocolVariant::Wide ? kEqHertzMax : kEqGridMax;
}

std::string EqGainNumberText(int step)
{
    return TenthsText(step - kEqGainZero);
}

std::string EqGainText(int step)
{
    return EqGainNumberText(step) + "dB";
}

std::string EqFrequencyText(ProtocolVariant family, int value)
{
    if (family == ProtocolVariant::Wide)
        return std::to_string(value) + "Hz";
    const int v = GridTenths(value);
    if (v % 10 != 0)
        return std::to_string(v / 10) + '.' + std::to_string(v % 10) + "Hz";
    return std::to_string(v / 10) + "Hz";
}

std::string EqBandwidthText(int step)
{
    const int h = 5 * (std::clamp(step, 0, kEqBandwidthMax) + 1);
    const int whole = h / 100;
    const int rest = h % 100;
    if (rest == 0)
        return std::to_string(whole) + ".0";
    if (rest == 5)
        return std::to_string(whole) + ".05";
    return std::to_string(whole) + '.' + std::to_string(rest);
}

int ReadEqGainText(std::string& text)
{
    constexpr int kLimit = 20;
    const Scanned s = Scan(text, kLimit, false);
    const int tenths = s.whole >= kLimit ? 0 : FirstDigit(s);
    const int magnitude = std::min(s.whole, kLimit) * 10 + tenths;
    text = (s.negative ? "-" : "") + std::to_string(magnitude / 10) + '.' +
           std::to_string(magnitude % 10) + "dB";
    return s.negative ? kEqGainZero - magnitude : kEqGainZero + magnitude;
}

int ReadEqFrequencyText(ProtocolVariant family, std::string& text)
{
    const Scanned s = Scan(text, kEqHertzMax, false);
    const int tenths = s.whole * 10 + FirstDigit(s);  // value in tenths of a hertz
    if (family == ProtocolVariant::Wide) {
        const int hz = std::clamp((tenths + 5) / 10, kEqHertzMin, kEqHertzMax);
        text = std::to_string(hz) + "Hz";
        return hz;
    }
    int index = 0;
    if (tenths >= 198000) {
        index = kEqGridMax;
    } else if (tenths > 197) {
        const double value = tenths / 10.0;
        while (index < kEqGridMax &&
               value > platform::FrequencyGrid[static_cast<std::size_t>(index)] + 0.3)
            ++index;
    }
    const int v = GridTenths(index);
    text = std::to_string(v / 10) + '.' + std::to_string(v % 10) + "Hz";
    return index;
}

int ReadEqBandwidthText(std::string& text)
{
    constexpr int kLimit = 3;
    const Scanned s = Scan(text, kLimit, true);
    if (s.whole >= kLimit) {
        text = "3.0";
        return kEqBandwidthMax;
    }
    int hundredths = 0;
    if (s.digits[1] >= 0)
        hundredths = s.digits[0] * 10 + s.digits[1];
    else if (s.digits[0] >= 0)
        hundredths = s.digits[0] * 10;
    const std::string whole = std::to_string(s.whole);
    if (hundredths >= 1 && hundredths <= 9) {
        hundredths = 5;
        text = whole + ".05";
    } else if (hundredths >= 10) {
        text = whole + '.' + std::to_string(hundredths);
    } else if (s.whole == 0) {
        text = "0.05";
        return 0;
    } else {
        text = whole + ".00";
    }
    const int value = s.whole * 100 + hundredths;  // hundredths of an octave
    return std::clamp((value + 4) / 5 - 1, 0, kEqBandwidthMax);
}

}  // namespace corvane
