/*
 * Turns equaliser gain, frequency and bandwidth steps into display texts and reads typed texts
 * back into steps, rewriting the typed text in place. Gain is tenths of a dB offset by
 * kEqGainZero, bandwidth is hundredths of an octave in steps of 5, and frequency goes to the
 * shared crossover frequency formatter and parser.
 */
#include "corvane/dialogs/EqTexts.h"

#include <algorithm>
#include <cstdlib>

#include "corvane/model/ChannelScales.h"
#include "corvane/model/FrameFamily.h"

namespace corvane {

namespace {

// The first digit after the point, 0 when none.
int FirstDigit(const TypedNumber& number)
{
    return number.fraction.empty() ? 0 : number.fraction[0] - '0';
}

}  // namespace

std::string EqGainNumberText(int step)
{
    return SignedTenthsText(step - kEqGainZero);
}

std::string EqGainText(int step)
{
    return EqGainNumberText(step) + "dB";
}

std::string EqFrequencyText(ProtocolVariant family, int value)
{
    return FormatCrossoverFrequencyText(value, family, true);
}

std::string EqBandwidthText(int step)
{
    // h is the bandwidth in hundredths of an octave: step 20 gives 5 * 21 = 105, whole 1, rest 5,
    // text "1.05". Every rest is a multiple of 5, so any rest but 0 and 5 has two digits.
    const int h = 5 * (std::clamp(step, 0, kEqBandwidthMax) + 1);
    const int whole = h / 100;
    const int rest = h % 100;
    // Built by appending to one string: joining two temporaries inserts the
    // first into the second, which GCC 12 at -O3 warns of wrongly.
    std::string text = std::to_string(whole);
    if (rest == 0)
        text += ".0";
    else if (rest == 5)
        text += ".05";
    else
        text.append(1, '.').append(std::to_string(rest));
    return text;
}

int ReadEqGainText(std::string& text)
{
    constexpr int kLimit = 20;
    const TypedNumber s = ScanNumber(text, kLimit, 2);
    // From 20 upward the tenth is dropped, so "20.7" reads as 20.0 dB. A negative text with whole
    // 3 and first decimal 5 gives magnitude 35, step 165 and "-3.5dB".
    const int tenths = s.whole >= kLimit ? 0 : FirstDigit(s);
    const int magnitude = std::min(s.whole, kLimit) * 10 + tenths;
    text = TenthsText(s.negative, magnitude / 10, magnitude % 10, "dB");
    return s.negative ? kEqGainZero - magnitude : kEqGainZero + magnitude;
}

int ReadEqFrequencyText(ProtocolVariant family, std::string& text)
{
    const int value = ParseFrequencyText(text, family);
    if (FrameFamilyOf(family).FrequenciesInHertz())
        text += "Hz";
    return value;
}

int ReadEqBandwidthText(std::string& text)
{
    constexpr int kWholeMax = 3;  // reading stops once the whole part reaches it
    const TypedNumber s = ScanNumber(text, kWholeMax - 1, 2);
    if (s.whole >= kWholeMax) {
        text = "3.0";
        return kEqBandwidthMax;
    }
    int hundredths = 0;
    if (s.fraction.size() >= 2)
        hundredths = (s.fraction[0] - '0') * 10 + (s.fraction[1] - '0');
    else if (!s.fraction.empty())
        hundredths = (s.fraction[0] - '0') * 10;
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
    // (value + 4) / 5 - 1 is the smallest step whose 5 * (step + 1) reaches value: "1.54" gives
    // 154, then 158 / 5 - 1 = 30, a bandwidth of 1.55.
    return std::clamp((value + 4) / 5 - 1, 0, kEqBandwidthMax);
}

}  // namespace corvane
