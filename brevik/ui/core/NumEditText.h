#pragma once
// The numeric edit's rules without a widget: the text each kind shows for an
// index, and what the focus-loss commit and the quiet read make of a typed
// text. The edit holds an index in the device's own units (a delay step, a
// gain step, hertz, a bandwidth step, a dynamics time index); the kind says
// how it is shown. Texts carry no unit and are written and read in the C
// locale.
//
// Typed numbers become an index by truncation toward zero after a tolerance
// of 1e-9 of one step, so every value on the grid reads back as its own
// index. Feet are shown coarser than the steps: a feet commit takes the next
// index up when that index's text reads as the typed number. So committing
// an index's own text always gives that index (feet: an index of the same
// text).
#include <optional>
#include <string>
#include <string_view>

namespace brevik {

enum NumEditKind : int {
    NUMEDIT_DELAY_MS = 0,     // delay in ms: "%0.2f", "%0.1f" above 100 ms
    NUMEDIT_DELAY_CM = 1,     // the delay's distance in cm
    NUMEDIT_DELAY_FEET = 2,   // the delay's distance in feet
    NUMEDIT_INTEGER = 4,      // "%d" (band frequency in Hz)
    NUMEDIT_ATTACK = 5,       // 0.3 .. 0.9 ms, then 1 .. 100 ms
    NUMEDIT_RELEASE = 6,      // the owner writes the text; no reading
    NUMEDIT_BANDWIDTH = 7,    // 0.05 .. 3.00 octaves
    NUMEDIT_FREQ_RANGE = 8,   // high-pass Hz: "20" at the minimum, "20000" at the maximum
    NUMEDIT_FREQ = 9,         // low-pass Hz: "20000" at the maximum
    NUMEDIT_GAIN_DB = 10,     // index x step - offset, "%0.1f"
    NUMEDIT_LEVEL_DBU = 13,   // index x step - offset truncated, "%d"
};

// Everything of an edit that its texts depend on besides the index.
struct NumEditFormat {
    int kind = NUMEDIT_DELAY_MS;
    int minimum = 0;
    int maximum = 0;
    double step = 0.0;     // gain and level kinds
    double offset = 0.0;   // gain and level kinds
    int temperatureIndex = 71;  // air temperature + 50 degrees C (distance kinds)
};

// Greatest delay index (1999 ms).
inline constexpr int kDelayIndexMax = 3799;
// Fixed ceiling of the frequency kinds, whatever their range.
inline constexpr int kFrequencyCeiling = 20000;

// Delay index -> milliseconds: 0.01 ms steps to 10 ms, 0.1 ms steps to
// 100 ms, then 1 ms steps.
double DelayIndexToMs(int index);
// Milliseconds -> delay index, truncated (with the step tolerance).
int MsToDelayIndex(double ms);
// Speed of sound in m/s at a temperature index (71 gives 344.0).
double SpeedOfSound(int temperatureIndex);

// The text of an index; nothing for the release kind, whose text the owner
// writes.
std::optional<std::string> NumEditText(const NumEditFormat& format, int index);

// Where the "Out of Range" box of a commit belongs.
enum class OutOfRangeBox {
    None,
    Edit,         // owned by the edit (a frequency above the fixed ceiling)
    Application,  // the application's box
};

// What one focus-loss commit does.
struct NumEditCommit {
    int value = 0;         // the index stored afterwards (final: never read again)
    OutOfRangeBox box = OutOfRangeBox::None;
    bool clamped = false;  // an out-of-range distance was stored as the nearest end
    bool rewrite = false;  // the text of `value` replaces the typed text
    bool notify = false;   // the owner is told
};

// The commit of `typed` for an edit holding `value`; `modified` says whether
// the user typed since the last commit or read. A text without a leading
// number (a letter, a lone "-", "nan", "inf", hex) keeps the value: the text
// is rewritten and nobody is told. A frequency box showing exactly "OFF" is
// left alone.
NumEditCommit CommitNumEditText(const NumEditFormat& format, int value, std::string_view typed,
                                bool modified);

// The quiet read of a typed text: the index it stands for, or `value` when
// it reads outside the accepted span, has no number, or the kind reads no
// text. Never a message.
int ReadNumEditText(const NumEditFormat& format, int value, std::string_view typed);

}  // namespace brevik
