#pragma once
// Scales and texts of the channel dialogs, free of widgets: the delay step in
// milliseconds, metres and feet, the air temperature, and the readers and
// writers of the output signal dialog's and the input dialog's values
// (crossover frequency and slope, limiter threshold, attack and release)
// and of the equaliser dialog's band values (frequency, gain, bandwidth).
// Numbers are written and read in the C locale whatever the user's locale is.
//
// Typed texts are read leniently and never rejected: a first character that
// is not a digit is skipped (a '-' there makes a threshold negative), other
// characters that are neither digits nor the point are ignored, and the value
// is limited to the field's range. "nan" and "inf" hold no digits and read as
// 0. Each reader of a field that is rewritten on commit takes the text by
// reference and leaves it in that field's display form.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "corvane/model/ModelKind.h"

namespace corvane {

// --- typed numbers ----------------------------------------------------------

// What the lenient scan of a typed number found.
struct TypedNumber {
    int whole = 0;
    std::string fraction;  // the digits met after the point, in order
    bool negative = false;
    bool overLimit = false;  // the whole part went above the limit
};

// The common scan of the dialogs' typed numbers: a first character that is
// not a digit is skipped ('-' there sets `negative`); digits build the whole
// part until a point, after which at most `fractionChars` characters are
// looked at and their digits kept; anything else is ignored. With
// `fractionChars` 0 a point is ignored too, so all digits form the whole
// part. Reading stops as soon as the whole part goes above `limit`.
TypedNumber ScanNumber(const std::string& text, int limit, int fractionChars);

// "%d.%d" of a whole and a tenth, with the unit and a '-' when `minus`: a
// typed number rewritten keeps the sign it was typed with ("-0.0").
std::string TenthsText(bool minus, int whole, int tenth, const char* unit = "");

// A value in tenths as "%d.%d" and its unit, signed: -15 gives "-1.5", -5
// gives "-0.5". Every gain and level text of the panels and dialogs.
std::string SignedTenthsText(int tenths, const char* unit = "");

// --- the texts an edit holds -------------------------------------------------

// Which values an edit's texts are listed for: every one, or only the ends of
// each run of values written alike. A number written alike has the most
// digits at an end of its run, so the texts at the ends, each digit taken
// at its widest, are as wide as every text of the run.
enum class EditValues { Every, Ends };

// first..last, every value or the two ends.
std::vector<int> ValuesOf(int first, int last, EditValues values);

// --- delay step -----------------------------------------------------------

inline constexpr int kDelayFineEnd = 476;      // last 0.021 ms step (9.996 ms)
inline constexpr int kDelayMiddleEnd = 595;    // Compact: last 0.084 ms step (19.992 ms)
inline constexpr int kDelayCompactMax = 2555;  // 999.992 ms
inline constexpr int kDelayWideMax = 1465;     // 999 ms
inline constexpr int kDelayWideOffset = 466;   // Wide steps above 476 are step - 466 ms

// The largest delay step of a family: 2555 Compact, 1465 Wide.
int DelayStepMax(ProtocolVariant family);

// Milliseconds of a delay step. Compact: 0.021 ms steps up to 476 (9.996 ms),
// 0.084 ms steps up to 595 (19.992 ms), then 0.5 ms steps (2555 is
// 999.992 ms). Wide: 0.021 ms steps up to 476, then whole milliseconds
// (step - 466; 477 is 11 ms, 1465 is 999 ms).
double DelayStepToMs(int step, ProtocolVariant family);

// The dialogs' vertical sliders show larger values higher up: position 0 is
// the top, value = largest - position. Both directions hold their result
// within 0..largest, so a record value out of range puts the thumb at the
// nearest end. Delay, temperature, noise gate, limiter threshold, attack and
// release sliders all run this way.
int TopDownSliderPosition(int value, int largest);
int TopDownSliderValue(int position, int largest);

// The delay slider: the longest delay of the family at the top.
int DelaySliderPosition(int step, ProtocolVariant family);
int DelaySliderStep(int position, ProtocolVariant family);

// --- distance and temperature ---------------------------------------------

inline constexpr int kOpeningCelsius = 15;       // every dialog opens at 15 degrees
inline constexpr int kInputCelsiusMax = 200;     // input dialog's temperature slider 0..200
inline constexpr int kSignalCelsiusMax = 50;     // signal dialog's temperature slider 0..50
inline constexpr int kGateThresholdMax = 80;     // input noise gate 0..80 = -120..-40 dBu
inline constexpr double kGateThresholdStep = 1.0;      // dBu a gate index step stands for
inline constexpr double kGateThresholdOffset = 120.0;  // dBu below 0 of index 0
inline constexpr double kTypedSpeedOfSound = 346.4;  // m/s, for typed distances
inline constexpr double kFeetPerMetre = 3.28084;     // shown feet
inline constexpr double kTypedFeetPerMetre = 3.2808; // typed feet

// A delay as the dialogs show it: milliseconds and the distance sound
// travels in that time at the shown temperature.
struct DelayValues {
    double ms = 0.0;
    double metres = 0.0;
    double feet = 0.0;
};

// Sound travels (331.4 + 0.6 x T) m/s: at 15 degrees one millisecond is
// 0.3404 m; feet are metres x 3.28084.
DelayValues DelayAt(double ms, int celsius);
DelayValues DelayOfStep(int step, ProtocolVariant family, int celsius);

// Whole degrees Fahrenheit, the division truncating: 15 gives 59, 1 gives 33.
int CelsiusToFahrenheit(int celsius);

// Which text a delay field gets. The two dialogs and their paths spell the
// units differently:
//   InputShown   "%0.3fmS", "%0.3fM", "%0.3fFt"  input dialog: opening, sliders
//   InputTyped   "%0.3f" each                    input dialog: typed commit
//   SignalShown  "%0.3fms", "%0.3fM", "%0.3fFt"  signal dialog: opening, sliders
//   SignalTyped  "%0.3fmS", "%0.3fM", "%0.3fFt"  signal dialog: typed commit
enum class DelayTextForm { InputShown, InputTyped, SignalShown, SignalTyped };

struct DelayTexts {
    std::string ms;
    std::string metres;
    std::string feet;
};
DelayTexts FormatDelayTexts(const DelayValues& values, DelayTextForm form);

// The texts one of a delay's three fields (&DelayTexts::ms, ::metres or
// ::feet) comes to in any of `forms`, for sizing its edit: at each step (or
// the first and the last, see EditValues), in the coldest and in the warmest
// air of a temperature slider running 0..celsiusMax. A distance grows with
// the step and with the warmth, so every length its text comes to is among
// them.
std::vector<std::string> EveryDelayText(ProtocolVariant family, int celsiusMax, std::string DelayTexts::*field,
                                        std::initializer_list<DelayTextForm> forms,
                                        EditValues values = EditValues::Every);

// The input dialog's temperature field: "15C(59F)".
std::string FormatInputTemperatureText(int celsius);

// Readers of typed delays, each returning a step of the family's range.
// Milliseconds: the integer part is read up to 999 (above it gives the
// largest step); the step is truncated after adding 1e-6, so every shown
// time reads back to its own step ("1" gives 47, "10" 476, "20" 595 on
// Compact). Metres (limit 346.397 m) and feet (metres x 3.2808) become
// milliseconds at 346.4 m/s whatever temperature is shown, and the step is
// rounded to the nearest ("5" metres gives 529 Compact, 480 Wide).
int ParseMsText(const std::string& text, ProtocolVariant family);
int ParseMetresText(const std::string& text, ProtocolVariant family);
int ParseFeetText(const std::string& text, ProtocolVariant family);

// --- crossover ------------------------------------------------------------

// A grid frequency's text: "%d.%dHz" of its whole hertz and tenths digit
// ("1000.0Hz"); with `tenthsWhenNonZero` a tenths digit of 0 is left out
// ("1000Hz"). The index is held within 0..240 before it is looked up.
std::string FormatGridFrequencyText(int index, bool tenthsWhenNonZero = false);

// A crossover frequency as the signal dialog shows it: Wide "%dHz" of the
// hertz; Compact the grid frequency of the index (see above).
std::string FormatCrossoverFrequencyText(int value, ProtocolVariant family, bool tenthsWhenNonZero = false);

// The grid index a typed frequency chooses: 19800 Hz or more is index 240,
// 19.7 Hz or less index 0, else the first index whose grid frequency + 0.3
// is not below it. Typed crossover and equaliser frequencies of the Compact
// family both take it.
int GridIndexOfTypedHz(double hz);

// Reads a typed crossover frequency: the whole hertz (read up to 20000) and a
// tenths digit. Wide: limited to 20..20000 and rounded to whole hertz, text
// "%d" without a unit; returns the hertz. Compact: GridIndexOfTypedHz of the
// value; text "%d.%dHz" of that grid frequency; returns the index.
int ParseFrequencyText(std::string& text, ProtocolVariant family);

// Typed high-pass and low-pass frequencies on commit. Each typed value (or
// the record's when that field was not typed) is committed, then the
// high-pass is kept at or below the low-pass on the new values: a typed
// low-pass below the high-pass rises to it, and a typed high-pass above a
// low-pass that was not typed comes down to it. So with both typed and
// crossed, the low-pass takes the typed high-pass. A field that was cut is
// flagged; its text is then rewritten with
// FormatCrossoverFrequencyText(value, family, true).
struct CrossoverCommit {
    int highPass = 0;
    int lowPass = 0;
    bool highPassCut = false;
    bool lowPassCut = false;
};
CrossoverCommit CommitCrossoverFrequencies(std::optional<int> typedHighPass, std::optional<int> typedLowPass,
                                           int recordHighPass, int recordLowPass);

// dB per octave of a slope code 0..3: 12, 18, 24, 48; a code above 3 is 48.
int SlopeDbPerOctave(int slope);

// "%ddB/Oct" (opening, slider and typed commit) and "%ddB" (after a drag on
// the curve) of a slope code.
std::string FormatSlopeText(int slope);
std::string FormatSlopeShortText(int slope);

// Reads a typed slope: all digits form one number; up to 12 gives 0, 13..18
// gives 1, 19..24 gives 2, above 24 gives 3. The text becomes "%ddB/Oct".
int ParseSlopeText(std::string& text);

// --- limiter --------------------------------------------------------------

inline constexpr int kAttackMax = 106;
inline constexpr int kFirstWholeAttack = 7;  // 1 ms; the codes below are tenths
inline constexpr int kReleaseMax = 5;

// The largest limiter threshold: Compact 80 (0.5 dB steps), Wide 400
// (0.1 dB steps); the middle of the range is 0 dBu.
int ThresholdMax(ProtocolVariant family);

// "%d.%ddBu" with a '-' for a value below 0 dBu: Compact 37 reads "-1.5dBu",
// Wide 195 "-0.5dBu", Compact 0 "-20.0dBu".
std::string FormatThresholdText(int threshold, ProtocolVariant family);

// Reads a typed threshold: whole dBu up to 20 (above, or 20 with a fraction,
// is 20.0); a first '-' makes it negative. Compact: any non-zero fraction is
// a half step; Wide: the first digit after the point is the tenth. The text
// becomes FormatThresholdText of the result.
int ParseThresholdText(std::string& text, ProtocolVariant family);

// Attack code 0..106: 0..6 are 0.3..0.9 ms, 7..106 are 1..100 ms.
double AttackMs(int attack);

// "0.%dmS" for 0.3..0.9 ms, "%dmS" for whole milliseconds; a code above 106
// is shown as 106.
std::string FormatAttackText(int attack);

// Reads a typed attack in milliseconds: whole 1..100 (more is 100) gives
// whole + 6 and the text "%dMs"; whole 0 reads one digit after the point as
// tenths and two as hundredths ("0.05" is 0.05 ms); 0.3..0.9 ms give 0..6
// and the text "0.%dMs" of the tenths, less than 0.3 ms gives 0 and "0.3Ms".
int ParseAttackText(std::string& text);

// Release code 0..5 multiplies the attack time by 2, 4, 6, 8, 16 or 32; a
// code above 5 is taken as 5.
int ReleaseMultiplier(int release);

// Whole milliseconds of a release: trunc(multiplier x attack time).
int ReleaseMs(int release, int attack);

// "%dX(%dms)" (opening, typed commit) and "%dX(%dmS)" (after a slider move)
// of the multiplier and the release time at that attack.
std::string FormatReleaseText(int release, int attack);
std::string FormatReleaseSliderText(int release, int attack);

// Reads a typed release: only the leading number counts ("8X(80ms)" is 8),
// and an exact multiplier chooses itself: below 4 gives 2X, 4..5 4X, 6..7
// 6X, 8..12 8X, 13..16 16X, above 16 32X. The text becomes
// FormatReleaseText at the given attack.
int ParseReleaseText(std::string& text, int attack);

// --- equaliser band -------------------------------------------------------

// The equaliser dialog's frequency, gain and bandwidth texts. A typed gain
// or bandwidth keeps, of the two characters after the point, the digits; a
// typed text is then rewritten in the reader's own form.

constexpr int kEqGainMin = 0;
constexpr int kEqGainMax = 400;
constexpr int kEqGainZero = 200;  // 0 dB; one step is 0.1 dB
constexpr int kEqBandwidthMax = 59;  // 0.05 octave per step, step 0 = 0.05

// Gain step as "%d.%ddB": 235 "3.5dB", 195 "-0.5dB", 0 "-20.0dB".
std::string EqGainText(int step);
// The same without the unit ("3.5", "-0.5"): the text a band shows after
// its ON/OFF button.
std::string EqGainNumberText(int step);

// Compact: the grid frequency of the index (held within 0..240), with its
// tenth only when it is not 0: 0 "19.7Hz", 136 "1000Hz". Wide: "%dHz".
std::string EqFrequencyText(ProtocolVariant family, int value);

// Bandwidth step in octaves: 19 "1.0", 20 "1.05", 43 "2.20", 59 "3.0".
std::string EqBandwidthText(int step);

// Typed gain: at most 20.0 dB either way, one decimal; the text becomes
// "%d.%ddB" ("-0" gives "-0.0dB"). Returns the step 0..400.
int ReadEqGainText(std::string& text);

// Typed frequency. Compact: the grid index, 19800 Hz or more index 240,
// 19.7 or less index 0, else the first grid point the value is at most 0.3 Hz
// above; the text becomes the grid frequency with its tenth ("1000.0Hz").
// Wide: hertz rounded and held within 20..20000; the text "%dHz".
int ReadEqFrequencyText(ProtocolVariant family, std::string& text);

// Typed bandwidth in octaves: the smallest step whose bandwidth is at least
// the value; 3 or more gives step 59 and the text "3.0", an empty or zero
// text step 0 and "0.05". Otherwise the text keeps two decimals as typed
// ("1.54" selects 1.55 and stays "1.54"; a first decimal 0 reads as .05).
int ReadEqBandwidthText(std::string& text);

}  // namespace corvane
