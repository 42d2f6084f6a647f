/*
 * Converts between edit indices and their texts for each numeric kind. Read measures a typed text
 * against a kind's span and yields a Reading; CommitNumEditText turns that into the stored index,
 * the out-of-range box and whether to rewrite and notify, while ReadNumEditText takes only an
 * Inside reading within the format's range. The three delay kinds share the piecewise millisecond
 * scale of DelayIndexToMs and MsToDelayIndex, the distance kinds scale it by SpeedOfSound, and
 * ReadDistance reads back texts from NumEditText so that a shown distance commits to its own
 * index.
 */
#include "brevik/ui/core/NumEditText.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/NumberText.h"

namespace brevik {

namespace {

constexpr double kStepTolerance = 1e-9;
constexpr double kFeetPerMetre = 3.2808;
constexpr double kDelayMsMax = 1999.0;

std::string Whole(long long value)
{
    return std::to_string(value);
}

// Steps -> index: truncation toward zero once the tolerance is added.
int TruncSteps(double steps)
{
    // NaN compares false both ways, so it is caught first and reads as index 0.
    if (std::isnan(steps))
        return 0;
    // A product such as 29.9999999996, left by binary rounding of a grid value, is pushed up to 30
    // before truncation; a negative gets the tolerance on its own side, so -2.9999999999 gives -3.
    steps += steps >= 0.0 ? kStepTolerance : -kStepTolerance;
    // Clamping first keeps the cast defined for values beyond the range of int.
    steps = std::clamp(steps, static_cast<double>(std::numeric_limits<int>::min()),
                       static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(std::trunc(steps));
}

// "0x1F" and the like are no number of ours (the reader would take the 0).
bool IsHex(std::string_view text)
{
    // Leading whitespace and one sign are skipped, so " -0X1F" counts as hex while a lone "0" does
    // not.
    std::size_t i = text.find_first_not_of(" \t\r\n\v\f");
    if (i == std::string_view::npos)
        return false;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    return i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X');
}

std::optional<double> ReadReal(std::string_view text)
{
    return IsHex(text) ? std::nullopt : platform::ReadLeadingReal(text);
}

std::optional<long long> ReadWhole(std::string_view text)
{
    return IsHex(text) ? std::nullopt : platform::ReadLeadingWhole(text);
}

bool IsFrequencyKind(int kind)
{
    return kind == NUMEDIT_INTEGER || kind == NUMEDIT_FREQ_RANGE || kind == NUMEDIT_FREQ;
}

bool IsDelayKind(int kind)
{
    return kind == NUMEDIT_DELAY_MS || kind == NUMEDIT_DELAY_CM || kind == NUMEDIT_DELAY_FEET;
}

// The greatest distance, that of 1999 ms, in metres.
double GreatestMetres(int temperatureIndex)
{
    // At temperature index 71 this is 344.0 / 1000 x 1999 = 687.656 m.
    return SpeedOfSound(temperatureIndex) / 1000.0 * kDelayMsMax;
}

double DelayDistance(const NumEditFormat& format, int index)
{
    // Index 1000 is 10 ms; at temperature index 71 that is 0.344 x 10 = 3.44 m, shown as 344 cm;
    // any kind other than cm is taken as feet.
    const double metres = SpeedOfSound(format.temperatureIndex) / 1000.0 * DelayIndexToMs(index);
    return format.kind == NUMEDIT_DELAY_CM ? metres * 100.0 : metres * kFeetPerMetre;
}

// A typed text measured against the kind's accepted span.
struct Reading {
    // Gap is a number between two spans of one kind, as an attack between 0.9 and 1.0 ms; NoNumber
    // also results from a format without a usable step.
    enum Where { NoNumber, Below, Above, Inside, Gap } where = NoNumber;
    int index = 0;  // Inside: the index; distance kinds: also the nearest end when outside
};

Reading ReadDistance(const NumEditFormat& format, double typed)
{
    const double perMetre = format.kind == NUMEDIT_DELAY_CM ? 100.0 : kFeetPerMetre;
    const double limit = GreatestMetres(format.temperatureIndex) * perMetre;
    Reading reading{Reading::Inside, 0};
    double distance = typed;
    // The greatest distance's own text is rounded and may read a little
    // longer than the distance itself: it still stands for that index.
    const std::optional<std::string> greatest = NumEditText(format, kDelayIndexMax);
    if (greatest && ReadReal(*greatest) == std::optional<double>(distance))
        return {Reading::Inside, kDelayIndexMax};
    // Out of span, the distance is pulled to the nearest end and still converted, so the commit
    // can store that end.
    if (distance > limit) {
        reading.where = Reading::Above;
        distance = limit;
    } else if (distance < 0.0) {
        reading.where = Reading::Below;
        distance = 0.0;
    }
    const double metres = distance / perMetre;
    // Example in cm at temperature index 71: 344 cm is 3.44 m, which is 10 ms, index 1000.
    int index = MsToDelayIndex(1000.0 * metres / SpeedOfSound(format.temperatureIndex));
    index = std::clamp(index, 0, kDelayIndexMax);
    // Feet are shown coarser than the steps: the next index up may be the
    // one whose text was typed.
    if (format.kind == NUMEDIT_DELAY_FEET && index < kDelayIndexMax) {
        const std::optional<std::string> next = NumEditText(format, index + 1);
        if (next && ReadReal(*next) == std::optional<double>(distance))
            ++index;
    }
    reading.index = index;
    return reading;
}

Reading Read(const NumEditFormat& format, std::string_view typed)
{
    const int kind = format.kind;
    // Frequency and dBu kinds read a whole number, every other kind a real one.
    if (IsFrequencyKind(kind) || kind == NUMEDIT_LEVEL_DBU) {
        const std::optional<long long> n = ReadWhole(typed);
        if (!n)
            return {};
        if (kind == NUMEDIT_LEVEL_DBU) {
            // A step that is zero, negative or NaN gives no span, so the text counts as no number.
            if (!(format.step > 0.0))
                return {};
            // The span runs from minimum x step - offset, truncated, up to maximum x step -
            // offset; inside it the index is (n + offset) / step, truncated.
            const double hi = format.maximum * format.step - format.offset;
            const double lo = std::trunc(format.minimum * format.step - format.offset);
            if (static_cast<double>(*n) > hi)
                return {Reading::Above};
            if (static_cast<double>(*n) < lo)
                return {Reading::Below};
            return {Reading::Inside, TruncSteps((static_cast<double>(*n) + format.offset) / format.step)};
        }
        // The upper test is the fixed 20000 ceiling, not format.maximum, so an Inside index may
        // still exceed the maximum: the commit clamps it, the quiet read refuses it.
        if (*n > kFrequencyCeiling)
            return {Reading::Above};
        if (*n < format.minimum)
            return {Reading::Below};
        return {Reading::Inside, static_cast<int>(*n)};
    }
    const std::optional<double> x = ReadReal(typed);
    if (!x)
        return {};
    switch (kind) {
    case NUMEDIT_DELAY_MS:
        // Example: 12.34 ms reads as 1000 + trunc(23.4) = index 1023.
        if (*x < 0.0)
            return {Reading::Below};
        if (*x > kDelayMsMax)
            return {Reading::Above};
        return {Reading::Inside, MsToDelayIndex(*x)};
    case NUMEDIT_DELAY_CM:
    case NUMEDIT_DELAY_FEET:
        return ReadDistance(format, *x);
    case NUMEDIT_ATTACK:
        // 0.3 to 0.9 ms map to indices 0..6 in 0.1 ms steps (0.5 gives 2); from 1 ms the whole
        // part plus 6 (12.7 gives 18); the top test uses the same plus-6 shift against the
        // maximum.
        if (*x < 0.3)
            return {Reading::Below};
        if (*x + 6.0 > format.maximum)
            return {Reading::Above};
        if (*x <= 0.9)
            return {Reading::Inside, TruncSteps((*x - 0.3) * 10.0)};
        if (*x >= 1.0)
            return {Reading::Inside, TruncSteps(*x) + 6};
        return {Reading::Gap};
    case NUMEDIT_BANDWIDTH:
        // Example: 1.00 octave gives (1.00 - 0.05) x 100 = index 95; 3.00 gives 295.
        if (*x > 3.0)
            return {Reading::Above};
        if (*x < 0.05)
            return {Reading::Below};
        return {Reading::Inside, TruncSteps((*x - 0.05) * 100.0)};
    case NUMEDIT_GAIN_DB: {
        if (!(format.step > 0.0))
            return {};
        // With step 0.1 and offset 40, -3.5 dB gives 365 steps; both span tests allow the
        // tolerance so a grid value at either end is not refused.
        const double steps = (*x + format.offset) / format.step;
        if (steps > format.maximum + kStepTolerance)
            return {Reading::Above};
        if (steps < format.minimum - kStepTolerance)
            return {Reading::Below};
        return {Reading::Inside, TruncSteps(steps)};
    }
    default:
        return {};
    }
}

}  // namespace

double DelayIndexToMs(int index)
{
    // Index 1500 is 10 + 500 / 10 = 60 ms; index 2000 is 100 + 100 = 200 ms; index 3799 is 1999
    // ms.
    if (index <= 1000)
        return index / 100.0;
    if (index <= 1900)
        return 10.0 + (index - 1000) / 10.0;
    return 100.0 + (index - 1900);
}

int MsToDelayIndex(double ms)
{
    // The inverse of DelayIndexToMs band by band: 60 ms gives 1000 + 500 = 1500.
    if (ms <= 10.0)
        return TruncSteps(ms * 100.0);
    if (ms <= 100.0)
        return 1000 + TruncSteps((ms - 10.0) * 10.0);
    return 1900 + TruncSteps(ms - 100.0);
}

double SpeedOfSound(int temperatureIndex)
{
    // 0.6 m/s per degree from 331.4 m/s at index 50.
    return 331.4 + 0.6 * (temperatureIndex - 50);
}

std::optional<std::string> NumEditText(const NumEditFormat& format, int index)
{
    switch (format.kind) {
    case NUMEDIT_DELAY_MS:
        // Two decimals through 100 ms, one above, where the steps are whole milliseconds.
        return platform::FixedText(DelayIndexToMs(index), index > 1900 ? 1 : 2);
    case NUMEDIT_DELAY_CM:
        // Decimals drop with the coarser bands: three up to 10 ms, two up to 100 ms, one above.
        return platform::FixedText(DelayDistance(format, index), index <= 1000 ? 3 : (index <= 1900 ? 2 : 1));
    case NUMEDIT_DELAY_FEET:
        return platform::FixedText(DelayDistance(format, index), index <= 1900 ? 3 : 1);
    case NUMEDIT_ATTACK:
        // Indices 0..6 print 0.3..0.9; index 7 prints 1 and index 18 prints 12.
        return index <= 6 ? platform::FixedText((index + 3) * 0.1, 1) : Whole(index - 6);
    case NUMEDIT_RELEASE:
        return std::nullopt;
    case NUMEDIT_BANDWIDTH:
        return platform::FixedText(index * 0.01 + 0.05, 2);
    case NUMEDIT_FREQ_RANGE:
        // The range ends print as "20" and "20000" whatever index values the format gives them.
        if (index == format.minimum)
            return "20";
        if (index == format.maximum)
            return "20000";
        return Whole(index);
    case NUMEDIT_FREQ:
        return index == format.maximum ? "20000" : Whole(index);
    case NUMEDIT_GAIN_DB:
        return platform::FixedText(index * format.step - format.offset, 1);
    case NUMEDIT_LEVEL_DBU:
        return Whole(static_cast<long long>(std::trunc(index * format.step - format.offset)));
    default:  // NUMEDIT_INTEGER and kinds of no rule of their own
        return Whole(index);
    }
}

NumEditCommit CommitNumEditText(const NumEditFormat& format, int value, std::string_view typed,
                                bool modified)
{
    NumEditCommit commit;
    commit.value = value;
    const int kind = format.kind;
    // Release, an exact OFF in a frequency box and an untouched delay edit keep the value with
    // nothing rewritten, boxed or told.
    if (kind == NUMEDIT_RELEASE || (IsFrequencyKind(kind) && typed == "OFF") ||
        (IsDelayKind(kind) && !modified))
        return commit;
    const Reading reading = Read(format, typed);
    if (reading.where == Reading::NoNumber) {
        // Nothing to take: show the value again, tell nobody.
        commit.rewrite = modified;
        return commit;
    }
    // The box is set even for an unmodified text; only an integer or frequency edit above its
    // ceiling owns it.
    if (reading.where == Reading::Above || reading.where == Reading::Below) {
        const bool ownBox = reading.where == Reading::Above &&
                            (kind == NUMEDIT_INTEGER || kind == NUMEDIT_FREQ);
        commit.box = ownBox ? OutOfRangeBox::Edit : OutOfRangeBox::Application;
    }
    // An unmodified text stops here: a box may be raised, but the value, text and owner stay as
    // they were.
    if (!modified)
        return commit;
    if (reading.where == Reading::Inside) {
        commit.value = reading.index;
    } else if (kind == NUMEDIT_DELAY_CM || kind == NUMEDIT_DELAY_FEET) {
        if (reading.where != Reading::Gap) {
            commit.value = reading.index;
            commit.clamped = true;
        }
    }
    // Example: a band frequency edit with maximum 18000 and typed 19000 reads Inside as 19000 and
    // is stored as 18000.
    if (format.minimum <= format.maximum)
        commit.value = std::clamp(commit.value, format.minimum, format.maximum);
    commit.rewrite = true;
    commit.notify = true;
    return commit;
}

int ReadNumEditText(const NumEditFormat& format, int value, std::string_view typed)
{
    const int kind = format.kind;
    // Frequency-range and frequency boxes, like release, are never read quietly; integer edits
    // are.
    if (kind == NUMEDIT_RELEASE || kind == NUMEDIT_FREQ_RANGE || kind == NUMEDIT_FREQ)
        return value;
    const Reading reading = Read(format, typed);
    if (reading.where != Reading::Inside)
        return value;
    // Unlike the commit, an Inside index beyond the format's range is refused rather than clamped.
    if (reading.index < format.minimum || reading.index > format.maximum)
        return value;
    return reading.index;
}

}  // namespace brevik
