/*
 * Converts between the device's step codes and the texts the panel shows and reads. It covers
 * delay, crossover frequency and slope, limiter threshold, attack and release, and equaliser gain,
 * frequency and bandwidth. Format and Text functions turn a code into text. Parse and Read
 * functions scan typed text with ScanNumber and map it to a code clamped to its range; those that
 * take the text by reference rewrite it to what was taken. Ranges and units that differ between
 * Compact and Wide come from FrameFamilyOf the ProtocolVariant.
 */
#include "corvane/model/ChannelScales.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "corvane/model/FrameFamily.h"
#include "platform/FrequencyGrid.h"
#include "platform/NumberText.h"
#include "platform/ResponseMath.h"

namespace corvane {

namespace {

// Delay has a fine section of 0.021 ms steps up to the first break. Past it, Compact has 0.084 ms
// middle steps up to the second break, then 0.5 ms coarse steps, while Wide steps are one
// millisecond apart. For example 476 × 0.021 = 9.996 ms, and 9.996 + 119 × 0.084 = 19.992 ms.
constexpr double kFineMs = 0.021;
constexpr double kMiddleMs = 0.084;
constexpr double kCoarseMs = 0.5;
constexpr double kFirstBreakMs = 9.996;   // step 476
constexpr double kSecondBreakMs = 19.992; // step 595
constexpr double kTypedMiddleEndMs = 20.0;
// This is added before truncating so that a time lying exactly on a step, which the division can
// leave just below it, still lands on that step.
constexpr double kStepTolerance = 1e-6;
constexpr double kLargestTypedMetres = 346.397;

constexpr int kMsLimit = 999;
constexpr int kMetresLimit = 347;
constexpr int kFeetLimit = 1136;

constexpr int kFrequencyLimit = 20000;
constexpr int kWideLowestHz = 20;
constexpr int kWideHighestHz = 20000;
constexpr double kCompactTopHz = 19800.0;
constexpr double kCompactBottomHz = 19.7;
// A typed frequency up to 0.3 Hz above a grid point still takes that point (see
// GridIndexOfTypedHz).
constexpr double kGridTolerance = 0.3;

constexpr int kSlopeLimit = 47;  // reading stops once the number reaches 48
constexpr int kThresholdLimit = 20;
constexpr int kAttackLimit = 100;
constexpr int kReleaseLimit = 16;     // anything above is 32X
constexpr std::array<int, 6> kReleaseMultipliers = {2, 4, 6, 8, 16, 32};
constexpr std::array<int, 4> kSlopeDb = {12, 18, 24, 48};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The whole part plus the fraction digits read as a decimal fraction; the
// value is formed as one quotient so that a typed 9.996 equals 9.996 exactly.
double ScanValue(const TypedNumber& scan)
{
    long long numerator = scan.whole;
    long long denominator = 1;
    for (char c : scan.fraction) {
        numerator = numerator * 10 + (c - '0');
        denominator *= 10;
    }
    return static_cast<double>(numerator) / static_cast<double>(denominator);
}

int Truncate(double value)
{
    return static_cast<int>(std::trunc(value));
}

// The step nearest to a time read from a typed distance.
int StepOfDistanceMs(double ms, ProtocolVariant family)
{
    // This rounds to the nearest step (the + 0.5), where ParseMsText truncates. Compact's middle
    // section here runs to 20.0 ms rather than to the second break, so 19.996 ms gives (19.996 −
    // 9.996) / 0.084 ≈ 119.05, rounded to kDelayFineEnd + 119.
    int step;
    if (ms <= kFirstBreakMs)
        step = Truncate(ms / kFineMs + 0.5 + kStepTolerance);
    else if (family == ProtocolVariant::Wide)
        step = Truncate(ms - kFirstBreakMs + 0.5 + kStepTolerance) + kDelayFineEnd;
    else if (ms < kTypedMiddleEndMs)
        step = Truncate((ms - kFirstBreakMs) / kMiddleMs + kDelayFineEnd + 0.5 + kStepTolerance);
    else
        step = Truncate((ms - kSecondBreakMs) / kCoarseMs + kDelayMiddleEnd + 0.5 + kStepTolerance);
    return std::clamp(step, 0, DelayStepMax(family));
}

int StepOfMetres(double metres, ProtocolVariant family)
{
    // Capped so the time stays inside the delay range; a whole part ScanNumber stopped over its
    // limit, such as 348, lands here on the cap too.
    metres = std::min(metres, kLargestTypedMetres);
    return StepOfDistanceMs(1000.0 * metres / kTypedSpeedOfSound, family);
}

// The text of a threshold as whole and tenth of its distance from 0 dBu.
std::string ThresholdText(int tenthsFromZero)
{
    return SignedTenthsText(tenthsFromZero, "dBu");
}

int ThresholdZero(ProtocolVariant family)
{
    // The middle step, half of the largest, stands for 0 dBu, so threshold steps lie symmetrically
    // above and below it.
    return ThresholdMax(family) / 2;
}

}  // namespace

std::string TenthsText(bool minus, int whole, int tenth, const char* unit)
{
    // The sign is passed apart from the magnitude so that −0.5 keeps its minus although its whole
    // part is 0.
    std::string text = minus ? "-" : "";
    text += std::to_string(whole);
    text += '.';
    text += static_cast<char>('0' + tenth);
    text += unit;
    return text;
}

std::string SignedTenthsText(int tenths, const char* unit)
{
    const int magnitude = std::abs(tenths);
    return TenthsText(tenths < 0, magnitude / 10, magnitude % 10, unit);
}

TypedNumber ScanNumber(const std::string& text, int limit, int fractionChars)
{
    TypedNumber scan;
    std::size_t i = 0;
    const std::size_t n = text.size();
    // A first character that is not a digit is taken as a sign slot and skipped, and it makes the
    // number negative only when it is '-'.
    if (n > 0 && !IsDigit(text[0])) {
        scan.negative = text[0] == '-';
        ++i;
    }
    bool inFraction = false;
    int looked = 0;
    for (; i < n; ++i) {
        const char c = text[i];
        // After the point, fractionChars characters are looked at, digit or not, and only the
        // digits are kept. With 2, "1.2x3" reads the fraction "2".
        if (inFraction) {
            if (IsDigit(c))
                scan.fraction += c;
            if (++looked == fractionChars)
                break;
        } else if (IsDigit(c)) {
            scan.whole = scan.whole * 10 + (c - '0');
            // Reading stops at the first digit that takes the whole part past limit, and that
            // larger value stays in whole with overLimit set. With limit 999, "12345" stops at
            // 1234.
            if (scan.whole > limit) {
                scan.overLimit = true;
                break;
            }
        } else if (c == '.' && fractionChars > 0) {
            inFraction = true;
        }
    }
    return scan;
}

// --- the texts an edit holds -------------------------------------------------

std::vector<int> ValuesOf(int first, int last, EditValues values)
{
    // An empty range gives no values. Ends gives only the two ends, or one value when they are
    // equal.
    if (last < first)
        return {};
    if (values == EditValues::Ends)
        return first == last ? std::vector<int>{first} : std::vector<int>{first, last};
    std::vector<int> every;
    for (int value = first; value <= last; ++value)
        every.push_back(value);
    return every;
}

// --- delay step -----------------------------------------------------------

int DelayStepMax(ProtocolVariant family)
{
    return FrameFamilyOf(family).DelayStepMax();
}

double DelayStepToMs(int step, ProtocolVariant family)
{
    // This is the inverse of the sections above. On Wide each step past the fine section is a
    // whole millisecond, less kDelayWideOffset. Compact's coarse steps start from twice the first
    // break, which is the second break.
    if (step <= kDelayFineEnd)
        return step * kFineMs;
    if (family == ProtocolVariant::Wide)
        return step - kDelayWideOffset;
    if (step <= kDelayMiddleEnd)
        return (step - kDelayFineEnd) * kMiddleMs + kFirstBreakMs;
    return (step - kDelayMiddleEnd) * kCoarseMs + kFirstBreakMs + kFirstBreakMs;
}

int TopDownSliderPosition(int value, int largest)
{
    // Position 0 is the top and shows largest. With largest 10, value 3 sits at position 7, and
    // position 7 reads back 3; input out of range is clamped first.
    return largest - std::clamp(value, 0, largest);
}

int TopDownSliderValue(int position, int largest)
{
    return largest - std::clamp(position, 0, largest);
}

int DelaySliderPosition(int step, ProtocolVariant family)
{
    return TopDownSliderPosition(step, DelayStepMax(family));
}

int DelaySliderStep(int position, ProtocolVariant family)
{
    return TopDownSliderValue(position, DelayStepMax(family));
}

// --- distance and temperature ---------------------------------------------

DelayValues DelayAt(double ms, int celsius)
{
    DelayValues values;
    values.ms = ms;
    // The speed of sound is 331.4 + 0.6 × °C metres per second; divided by 1000 it is metres per
    // millisecond. At 20 °C that is 343.4 m/s, so 10 ms gives 3.434 m.
    values.metres = ((0.6 * celsius + 331.4) / 1000.0) * ms;
    values.feet = values.metres * kFeetPerMetre;
    return values;
}

DelayValues DelayOfStep(int step, ProtocolVariant family, int celsius)
{
    return DelayAt(DelayStepToMs(step, family), celsius);
}

int CelsiusToFahrenheit(int celsius)
{
    // Integer division truncates, so 25 gives 77 and 21 gives 69 (69.8 cut).
    return celsius * 9 / 5 + 32;
}

DelayTexts FormatDelayTexts(const DelayValues& values, DelayTextForm form)
{
    const char* msUnit = "";
    const char* metresUnit = "M";
    const char* feetUnit = "Ft";
    // The forms differ only in units. InputTyped leaves all three bare, and the shown forms spell
    // the millisecond unit as "mS" or "ms".
    switch (form) {
    case DelayTextForm::InputShown: msUnit = "mS"; break;
    case DelayTextForm::InputTyped: metresUnit = ""; feetUnit = ""; break;
    case DelayTextForm::SignalShown: msUnit = "ms"; break;
    case DelayTextForm::SignalTyped: msUnit = "mS"; break;
    }
    using platform::FixedText;
    return {FixedText(values.ms, 3) + msUnit, FixedText(values.metres, 3) + metresUnit,
            FixedText(values.feet, 3) + feetUnit};
}

std::vector<std::string> EveryDelayText(ProtocolVariant family, int celsiusMax, std::string DelayTexts::*field,
                                        std::initializer_list<DelayTextForm> forms, EditValues values)
{
    std::vector<std::string> texts;
    // For each step (or only the two end steps with Ends), at 0 °C and at celsiusMax, and in each
    // form, one field of the texts is collected. The temperature changes only the metres and feet.
    for (const int step : ValuesOf(0, DelayStepMax(family), values))
        for (const int celsius : {0, celsiusMax})
            for (const DelayTextForm form : forms)
                texts.push_back(FormatDelayTexts(DelayOfStep(step, family, celsius), form).*field);
    return texts;
}

std::string FormatInputTemperatureText(int celsius)
{
    return std::to_string(celsius) + "C(" + std::to_string(CelsiusToFahrenheit(celsius)) + "F)";
}

int ParseMsText(const std::string& text, ProtocolVariant family)
{
    // Three fraction digits are read, as fine as the 0.021 ms step. A whole part over 999 gives
    // the largest step.
    const TypedNumber scan = ScanNumber(text, kMsLimit, 3);
    const int largest = DelayStepMax(family);
    if (scan.overLimit)
        return largest;
    const double v = ScanValue(scan);
    int step;
    // This truncates, so a typed time takes the step at or below it. On Compact, 10.08 ms gives
    // (10.08 − 9.996) / 0.084 = 1, the step after kDelayFineEnd.
    if (v <= kFirstBreakMs)
        step = Truncate(v / kFineMs + kStepTolerance);
    else if (family == ProtocolVariant::Wide)
        step = Truncate(v - kFirstBreakMs + kStepTolerance) + kDelayFineEnd;
    else if (v <= kSecondBreakMs)
        step = Truncate((v - kFirstBreakMs) / kMiddleMs + kDelayFineEnd + kStepTolerance);
    else
        step = Truncate((v - kSecondBreakMs) / kCoarseMs + kDelayMiddleEnd + kStepTolerance);
    return std::clamp(step, 0, largest);
}

int ParseMetresText(const std::string& text, ProtocolVariant family)
{
    return StepOfMetres(ScanValue(ScanNumber(text, kMetresLimit, 3)), family);
}

int ParseFeetText(const std::string& text, ProtocolVariant family)
{
    return StepOfMetres(ScanValue(ScanNumber(text, kFeetLimit, 3)) / kTypedFeetPerMetre, family);
}

// --- crossover ------------------------------------------------------------

std::string FormatGridFrequencyText(int index, bool tenthsWhenNonZero)
{
    // The grid holds at most one decimal; counting in tenths keeps 20.3 from
    // showing as 20.2.
    const long tenths = std::lround(platform::FrequencyGrid[platform::ClampGridIndex(index)] * 10);
    const int whole = static_cast<int>(tenths / 10);
    const int tenth = static_cast<int>(tenths % 10);
    // With tenthsWhenNonZero, a whole-hertz point drops its ".0" (100Hz), while 20.3Hz keeps its
    // tenth. Without it, every point shows one decimal.
    if (tenthsWhenNonZero && tenth == 0)
        return std::to_string(whole) + "Hz";
    return TenthsText(false, whole, tenth, "Hz");
}

std::string FormatCrossoverFrequencyText(int value, ProtocolVariant family, bool tenthsWhenNonZero)
{
    // Families that send frequencies in hertz show the value itself; for the others the value is
    // an index into the frequency grid.
    if (FrameFamilyOf(family).FrequenciesInHertz())
        return std::to_string(value) + "Hz";
    return FormatGridFrequencyText(value, tenthsWhenNonZero);
}

int GridIndexOfTypedHz(double hz)
{
    // At or above 19800 Hz the top grid point is taken, and at or below 19.7 Hz the first. In
    // between, the first point the value does not exceed by more than the tolerance is taken.
    if (hz >= kCompactTopHz)
        return platform::kGridLast;
    int index = 0;
    if (hz > kCompactBottomHz) {
        while (index < platform::kGridLast && hz > platform::FrequencyGrid[index] + kGridTolerance)
            ++index;
    }
    return index;
}

int ParseFrequencyText(std::string& text, ProtocolVariant family)
{
    const TypedNumber scan = ScanNumber(text, kFrequencyLimit, 2);
    // Only the first fraction digit counts, so 99.57 reads as 99.5.
    const int tenth = scan.fraction.empty() ? 0 : scan.fraction[0] - '0';
    const double value = scan.whole + tenth / 10.0;
    if (FrameFamilyOf(family).FrequenciesInHertz()) {
        // The value is clamped to 20..20000 Hz and rounded half up. 99.5 gives 100, and "25000",
        // stopped over the limit at 25000, gives 20000.
        const int hz = Truncate(std::clamp(value, double(kWideLowestHz), double(kWideHighestHz)) + 0.5);
        // The rewritten text carries no unit; ReadEqFrequencyText adds it, while grid texts
        // already end in Hz.
        text = std::to_string(hz);
        return hz;
    }
    const int index = GridIndexOfTypedHz(value);
    text = FormatGridFrequencyText(index);
    return index;
}

CrossoverCommit CommitCrossoverFrequencies(std::optional<int> typedHighPass, std::optional<int> typedLowPass,
                                           int recordHighPass, int recordLowPass)
{
    CrossoverCommit commit;
    commit.highPass = typedHighPass.value_or(recordHighPass);
    commit.lowPass = typedLowPass.value_or(recordLowPass);
    // A high-pass above the low-pass is resolved by moving a typed value. A typed low-pass is
    // raised to the high-pass, and it is the one moved when both were typed; otherwise a typed
    // high-pass is lowered to the low-pass. Record 100/500 with a typed low-pass of 80 commits
    // 100/100 with lowPassCut. With neither typed, the values pass unchanged.
    if (commit.highPass <= commit.lowPass)
        return commit;
    if (typedLowPass) {
        commit.lowPass = commit.highPass;
        commit.lowPassCut = true;
    } else if (typedHighPass) {
        commit.highPass = commit.lowPass;
        commit.highPassCut = true;
    }
    return commit;
}

int SlopeDbPerOctave(int slope)
{
    // Slope codes 0..3 stand for 12, 18, 24 and 48 dB per octave; other codes are clamped.
    return kSlopeDb[std::clamp(slope, 0, int(kSlopeDb.size()) - 1)];
}

std::string FormatSlopeText(int slope)
{
    return std::to_string(SlopeDbPerOctave(slope)) + "dB/Oct";
}

std::string FormatSlopeShortText(int slope)
{
    return std::to_string(SlopeDbPerOctave(slope)) + "dB";
}

int ParseSlopeText(std::string& text)
{
    // The smallest slope whose dB is at least the typed number is taken. 13 gives 18 dB, 20 gives
    // 24 dB, and anything above 24 gives 48 dB.
    const int number = ScanNumber(text, kSlopeLimit, 0).whole;
    int slope = 0;
    while (slope < int(kSlopeDb.size()) - 1 && number > kSlopeDb[slope])
        ++slope;
    text = FormatSlopeText(slope);
    return slope;
}

// --- limiter --------------------------------------------------------------

int ThresholdMax(ProtocolVariant family)
{
    return FrameFamilyOf(family).ThresholdMax();
}

std::string FormatThresholdText(int threshold, ProtocolVariant family)
{
    // Steps count from the middle step, each worth the family's step in tenths of a dB, and are
    // shown as a distance from 0 dBu.
    const int d = threshold - ThresholdZero(family);
    return ThresholdText(d * FrameFamilyOf(family).ThresholdStepTenths());
}

int ParseThresholdText(std::string& text, ProtocolVariant family)
{
    const TypedNumber scan = ScanNumber(text, kThresholdLimit, 2);
    int tenths;  // magnitude in tenths of a dB
    // Twenty or more reads as 20.0 whatever follows. Wide takes the first tenth digit; Compact
    // takes any non-zero fraction as a half, so 3.2 becomes 3.5.
    if (scan.whole >= kThresholdLimit) {
        tenths = kThresholdLimit * 10;
    } else if (family == ProtocolVariant::Wide) {
        tenths = scan.whole * 10 + (scan.fraction.empty() ? 0 : scan.fraction[0] - '0');
    } else {
        const bool half = scan.fraction.find_first_not_of('0') != std::string::npos;
        tenths = scan.whole * 10 + (half ? 5 : 0);
    }
    const int signedTenths = scan.negative ? -tenths : tenths;
    text = ThresholdText(signedTenths);
    const int stepTenths = FrameFamilyOf(family).ThresholdStepTenths();
    // Integer division truncates toward zero, so a magnitude between two steps moves toward 0 dBu.
    return ThresholdZero(family) + signedTenths / stepTenths;
}

double AttackMs(int attack)
{
    // Codes below kFirstWholeAttack count tenths from 0.3 ms, so code c is (c + 3) tenths. From
    // kFirstWholeAttack on, code c is c − 6 whole milliseconds.
    return attack < kFirstWholeAttack ? (attack + 3) * 0.1 : attack - 6;
}

std::string FormatAttackText(int attack)
{
    attack = std::clamp(attack, 0, kAttackMax);
    if (attack < kFirstWholeAttack)
        return "0." + std::to_string(attack + 3) + "mS";
    return std::to_string(attack - 6) + "mS";
}

int ParseAttackText(std::string& text)
{
    const TypedNumber scan = ScanNumber(text, kAttackLimit, 2);
    // A whole part of 1 or more is taken in whole milliseconds, capped at 100. "5.7" gives code 11
    // and the text 5Ms.
    if (scan.whole >= 1) {
        const int whole = std::min(scan.whole, kAttackLimit);
        text = std::to_string(whole) + "Ms";
        return whole + 6;
    }
    // Below 1 ms: one digit after the point is tenths, two are hundredths.
    int tenths = 0;
    // Below 1 ms only tenths count: two digits are read as hundredths and truncated. So 0.25 gives
    // 2 tenths, under the 0.3 ms floor, and code 0, while 0.7 gives code 4.
    if (scan.fraction.size() == 1)
        tenths = scan.fraction[0] - '0';
    else if (scan.fraction.size() >= 2)
        tenths = ((scan.fraction[0] - '0') * 10 + (scan.fraction[1] - '0')) / 10;
    if (tenths < 3) {
        text = "0.3Ms";
        return 0;
    }
    text = "0." + std::to_string(tenths) + "Ms";
    return tenths - 3;
}

int ReleaseMultiplier(int release)
{
    // Codes 0..kReleaseMax pick the multipliers 2, 4, 6, 8, 16 and 32 of the attack time.
    return kReleaseMultipliers[std::clamp(release, 0, kReleaseMax)];
}

int ReleaseMs(int release, int attack)
{
    attack = std::clamp(attack, 0, kAttackMax);
    // The release is the multiplier times the attack time. Below whole attacks the product is
    // taken in tenths and truncated, so 4 × 0.3 ms gives 12 / 10 = 1 ms.
    const int multiplier = ReleaseMultiplier(release);
    // In whole numbers, so that 0.5 ms x 2 is 1 ms exactly.
    if (attack < kFirstWholeAttack)
        return multiplier * (attack + 3) / 10;
    return multiplier * (attack - 6);
}

std::string FormatReleaseText(int release, int attack)
{
    return std::to_string(ReleaseMultiplier(release)) + "X(" + std::to_string(ReleaseMs(release, attack)) + "ms)";
}

std::string FormatReleaseSliderText(int release, int attack)
{
    return std::to_string(ReleaseMultiplier(release)) + "X(" + std::to_string(ReleaseMs(release, attack)) + "mS)";
}

int ParseReleaseText(std::string& text, int attack)
{
    // Only the leading number: the digits up to the first other character
    // after them.
    int number = 0;
    bool started = false;
    for (char c : text) {
        if (IsDigit(c)) {
            started = true;
            // Capped at one past the limit, so a long run of digits cannot overflow and still
            // reads as above 16.
            number = std::min(number * 10 + (c - '0'), kReleaseLimit + 1);
        } else if (started) {
            break;
        }
    }
    int release = 0;
    // 4..5 maps to 4X, 6..7 to 6X, 8..12 to 8X, 13..16 to 16X, above 16 to 32X, and below 4 (or no
    // digits at all) to 2X. "10X" gives 8X.
    if (number > kReleaseLimit)
        release = 5;
    else if (number > 12)
        release = 4;
    else if (number >= 8)
        release = 3;
    else if (number >= 6)
        release = 2;
    else if (number >= 4)
        release = 1;
    text = FormatReleaseText(release, attack);
    return release;
}

// --- equaliser band -------------------------------------------------------

namespace {

// The first digit after the point, 0 when none.
int FirstDigit(const TypedNumber& number)
{
    return number.fraction.empty() ? 0 : number.fraction[0] - '0';
}

}  // namespace

std::string EqGainNumberText(int step)
{
    // Gain steps count tenths of a dB from kEqGainZero, so 15 steps above it show as 1.5.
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
    // Step s stands for 5 × (s + 1) hundredths of an octave: step 0 is 0.05, step 2 is 0.15 and
    // step 19 is 1.0.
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
    // The magnitude is capped at 20.0 dB, with the fraction dropped at the cap. Below it only the
    // first fraction digit counts, so "-3.25" gives -3.2dB and kEqGainZero − 32.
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
    // A whole part above 2 stops the scan and reads as the 3.0 maximum.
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
    // A fraction of 0.01..0.09 becomes 0.05, and a zero fraction with whole part 0 becomes the
    // smallest step.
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
    // The value is rounded up to the next 0.05 and turned into a step. 1.23 gives (123 + 4) / 5 −
    // 1 = 24, which EqBandwidthText shows as 1.25; 0.5 gives 9, shown as 0.50.
    return std::clamp((value + 4) / 5 - 1, 0, kEqBandwidthMax);
}

}  // namespace corvane
