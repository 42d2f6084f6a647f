/*
 * Checks how device steps and indexes turn into the texts and slider positions shown for delay,
 * temperature, crossover, slope and limiter settings in both protocol families, and how typed text
 * turns back into steps. Each test pairs a table of known values with round trips in which every
 * step a formatter can produce is parsed back and must give the same step. The frequency, slope,
 * threshold, attack and release parsers take the text by reference and rewrite it to the text of
 * the step they chose, so both the result and the edited string are checked. Empty, non-finite and
 * out-of-range input is pinned to a boundary case by case.
 */
#include "corvane/model/ChannelScales.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "platform/FrequencyGrid.h"

using namespace corvane;

namespace {

constexpr ProtocolVariant kCompact = ProtocolVariant::Compact;
constexpr ProtocolVariant kWide = ProtocolVariant::Wide;

// Label for failure messages; any family other than Wide reads as Compact.
const char* Name(ProtocolVariant family)
{
    return family == kWide ? "Wide" : "Compact";
}

}  // namespace

// --- delay, distance, temperature -------------------------------------------

TEST(ChannelScalesTest, DelayStepsAsShownInBothDialogs)
{
    // One delay step rendered at a temperature in one text form. The shown forms carry a unit
    // ("mS" for input, "ms" for signal) and the typed forms are bare numbers.
    struct Case {
        ProtocolVariant family;
        int step;
        int celsius;
        DelayTextForm form;
        const char* ms;
        const char* metres;
        const char* feet;
    };
    // Both families share steps up to 476 (9.996 ms); above that they part. Compact step 477 is
    // 10.080 ms, while Wide goes 1 ms a step from 10 ms: 477 is 11.000 ms and 480 is 14.000 ms.
    // Distance follows temperature: 9.996 ms at 15 C is 9.996 x 0.3404 = 3.403 m and 3.403 /
    // 0.3048 = 11.164 ft.
    const Case cases[] = {
        {kCompact, 0, 15, DelayTextForm::InputShown, "0.000mS", "0.000M", "0.000Ft"},
        {kCompact, 476, 15, DelayTextForm::InputShown, "9.996mS", "3.403M", "11.164Ft"},
        {kWide, 476, 15, DelayTextForm::SignalShown, "9.996ms", "3.403M", "11.164Ft"},
        {kCompact, 477, 15, DelayTextForm::SignalShown, "10.080ms", "3.431M", "11.257Ft"},
        {kWide, 477, 15, DelayTextForm::InputShown, "11.000mS", "3.744M", "12.285Ft"},
        {kCompact, 595, 15, DelayTextForm::SignalTyped, "19.992mS", "6.805M", "22.327Ft"},
        {kCompact, 596, 15, DelayTextForm::SignalTyped, "20.492mS", "6.975M", "22.885Ft"},
        {kCompact, 605, 15, DelayTextForm::InputTyped, "24.992", "8.507", "27.911"},
        {kCompact, 613, 15, DelayTextForm::InputTyped, "28.992", "9.869", "32.378"},
        {kCompact, 2555, 15, DelayTextForm::SignalShown, "999.992ms", "340.397M", "1116.789Ft"},
        {kWide, 1465, 15, DelayTextForm::SignalShown, "999.000ms", "340.060M", "1115.681Ft"},
        {kWide, 480, 15, DelayTextForm::InputTyped, "14.000", "4.766", "15.635"},
        {kCompact, 47, 0, DelayTextForm::InputShown, "0.987mS", "0.327M", "1.073Ft"},
    };
    for (const Case& c : cases) {
        // The step becomes a delay for the family and temperature, and only the form decides how
        // its texts look.
        const DelayTexts texts = FormatDelayTexts(DelayOfStep(c.step, c.family, c.celsius), c.form);
        EXPECT_EQ(texts.ms, c.ms) << Name(c.family) << " step " << c.step;
        EXPECT_EQ(texts.metres, c.metres) << Name(c.family) << " step " << c.step;
        EXPECT_EQ(texts.feet, c.feet) << Name(c.family) << " step " << c.step;
    }
    // At 15 C one millisecond is 0.3404 m, a speed of sound of 340.4 m/s.
    EXPECT_NEAR(DelayAt(1.0, 15).metres, 0.3404, 1e-12);
    // These are the same delay ranges the simulated device's channels are randomized over.
    EXPECT_EQ(DelayStepMax(kCompact), 2555);
    EXPECT_EQ(DelayStepMax(kWide), 1465);
}

TEST(ChannelScalesTest, DelaySliderHasTheLongestDelayAtTheTop)
{
    // The slider runs top-down: position is max minus step, so compact step 605 stands at 2555 -
    // 605 = 1950, and a step beyond the range clamps to the top, 0.
    EXPECT_EQ(DelaySliderPosition(0, kCompact), 2555);
    EXPECT_EQ(DelaySliderPosition(605, kCompact), 1950);
    EXPECT_EQ(DelaySliderPosition(3000, kCompact), 0);
    EXPECT_EQ(DelaySliderPosition(2000, kWide), 0);
    EXPECT_EQ(DelaySliderStep(0, kWide), 1465);
    EXPECT_EQ(DelaySliderStep(1950, kCompact), 605);
    // The inverse clamps too: a position above the top gives the longest delay and one below the
    // bottom gives step 0.
    EXPECT_EQ(DelaySliderStep(-4, kCompact), 2555);
    EXPECT_EQ(DelaySliderStep(9999, kWide), 0);
}

TEST(ChannelScalesTest, TemperatureTextsAndSliders)
{
    // The Fahrenheit value drops its fraction: 1 C is 33.8 F and shows as 33.
    const std::pair<int, int> fahrenheit[] = {{15, 59}, {1, 33}, {0, 32}, {50, 122}, {200, 392}};
    for (const auto& [c, f] : fahrenheit)
        EXPECT_EQ(CelsiusToFahrenheit(c), f) << c;
    EXPECT_EQ(FormatInputTemperatureText(15), "15C(59F)");
    EXPECT_EQ(FormatInputTemperatureText(200), "200C(392F)");
    EXPECT_EQ(FormatInputTemperatureText(0), "0C(32F)");

    // With a 200 C input range and a 50 C signal range, the opening 15 C stands at 200 - 15 = 185
    // and 50 - 15 = 35.
    EXPECT_EQ(TopDownSliderPosition(kOpeningCelsius, kInputCelsiusMax), 185);
    EXPECT_EQ(TopDownSliderPosition(kOpeningCelsius, kSignalCelsiusMax), 35);
    EXPECT_EQ(TopDownSliderValue(0, kInputCelsiusMax), 200);
    EXPECT_EQ(TopDownSliderValue(200, kInputCelsiusMax), 0);
    EXPECT_EQ(TopDownSliderValue(0, kSignalCelsiusMax), 50);
    EXPECT_EQ(TopDownSliderValue(50, kSignalCelsiusMax), 0);
    // A position past the bottom of the range still reads as 0.
    EXPECT_EQ(TopDownSliderValue(80, kSignalCelsiusMax), 0);
}

TEST(ChannelScalesTest, GateAndLimiterSlidersHaveTheLargestValueAtTheTop)
{
    // Typed -60 dBu is gate index 60: the slider stands at 20.
    EXPECT_EQ(TopDownSliderPosition(60, kGateThresholdMax), 20);
    // A live threshold above the range shows at the top, the largest value.
    EXPECT_EQ(TopDownSliderPosition(95, kGateThresholdMax), 0);
    // The clamped position reads back as 80, the top of the gate range, not the live 95.
    EXPECT_EQ(TopDownSliderValue(TopDownSliderPosition(95, kGateThresholdMax), kGateThresholdMax), 80);
    EXPECT_EQ(TopDownSliderPosition(40, ThresholdMax(kCompact)), 40);
    EXPECT_EQ(TopDownSliderPosition(400, ThresholdMax(kWide)), 0);
    // Position 90 of the 106-step attack range is 106 - 90 = 16; position 2 of the 5-step release
    // range is 3.
    EXPECT_EQ(TopDownSliderValue(90, kAttackMax), 16);
    EXPECT_EQ(TopDownSliderValue(2, kReleaseMax), 3);
}

// One typed text per case, read once as Compact and once as Wide. Wide above 10 ms is 1 ms a step,
// so 20 ms is 476 + 10; text past the range clamps to the family's top step and empty or
// non-finite text gives 0.
TEST(ChannelScalesTest, TypedDelays)
{
    enum Field { Ms, Metres, Feet };
    struct Case {
        Field field;
        const char* text;
        int compact;
        int wide;
    };
    const Case cases[] = {
        {Ms, "1", 47, 47},          {Ms, "0.987", 47, 47},     {Ms, "1.5", 71, 71},       {Ms, "1.500", 71, 71},
        {Ms, "2.34mS", 111, 111},   {Ms, "10", 476, 476},      {Ms, "9.996", 476, 476},   {Ms, "20", 595, 476 + 10},
        {Ms, "12", 499, 478},       {Ms, "999", 2553, 1465},   {Ms, "999.992", 2555, 1465},
        {Ms, "1000", 2555, 1465},   {Ms, "123456", 2555, 1465}, {Ms, "0", 0, 0},          {Ms, "0.000", 0, 0},
        {Ms, "", 0, 0},             {Ms, "-5", 238, 238},      {Ms, "nan", 0, 0},         {Ms, "inf", 0, 0},
        {Ms, "-inf", 0, 0},         {Ms, "1.5x5", 73, 73},
        {Metres, "346.397", 2555, 1465}, {Metres, "400", 2555, 1465}, {Metres, "5", 529, 480},
        {Metres, "10", 613, 495},   {Metres, "", 0, 0},        {Metres, "nan", 0, 0},
        {Feet, "10", 419, 419},     {Feet, "2000", 2555, 1465}, {Feet, "inf", 0, 0},
    };
    for (const Case& c : cases) {
        for (ProtocolVariant family : {kCompact, kWide}) {
            const std::string text = c.text;
            // The field chooses the parser; all three take the same text and family.
            const int step = c.field == Ms       ? ParseMsText(text, family)
                             : c.field == Metres ? ParseMetresText(text, family)
                                                 : ParseFeetText(text, family);
            EXPECT_EQ(step, family == kWide ? c.wide : c.compact)
                << Name(family) << " field " << c.field << " \"" << c.text << '"';
        }
    }
}

TEST(ChannelScalesTest, EveryShownDelayReadsBackToItsStep)
{
    const DelayTextForm forms[] = {DelayTextForm::InputShown, DelayTextForm::InputTyped, DelayTextForm::SignalShown,
                                   DelayTextForm::SignalTyped};
    // Every step of both families is covered, 2556 and 1466 of them, and ASSERT_EQ ends the test
    // at the first step that does not read back.
    for (ProtocolVariant family : {kCompact, kWide}) {
        for (int step = 0; step <= DelayStepMax(family); ++step) {
            for (DelayTextForm form : forms)
                ASSERT_EQ(ParseMsText(FormatDelayTexts(DelayOfStep(step, family, 15), form).ms, family), step)
                    << Name(family) << " step " << step;
            // At 25 degrees sound travels the 346.4 m/s typed distances are
            // read at, so the shown distances choose their own step too.
            const DelayTexts shown = FormatDelayTexts(DelayOfStep(step, family, 25), DelayTextForm::SignalShown);
            ASSERT_EQ(ParseMetresText(shown.metres, family), step) << Name(family) << " step " << step;
            ASSERT_EQ(ParseFeetText(shown.feet, family), step) << Name(family) << " step " << step;
        }
    }
}

// --- crossover ----------------------------------------------------------------

TEST(ChannelScalesTest, CrossoverFrequencyTexts)
{
    // Wide holds plain hertz. Compact holds an index into the frequency grid: 136 is 1000 Hz, and
    // the short form drops a ".0" but keeps any other fraction, as 20.3 Hz at index 1 shows.
    EXPECT_EQ(FormatCrossoverFrequencyText(20, kWide), "20Hz");
    EXPECT_EQ(FormatCrossoverFrequencyText(20000, kWide, true), "20000Hz");
    EXPECT_EQ(FormatCrossoverFrequencyText(136, kCompact), "1000.0Hz");
    EXPECT_EQ(FormatCrossoverFrequencyText(136, kCompact, true), "1000Hz");
    EXPECT_EQ(FormatCrossoverFrequencyText(1, kCompact), "20.3Hz");
    EXPECT_EQ(FormatCrossoverFrequencyText(1, kCompact, true), "20.3Hz");
    EXPECT_EQ(FormatCrossoverFrequencyText(0, kCompact), "19.7Hz");
    EXPECT_EQ(FormatCrossoverFrequencyText(240, kCompact), "20000.0Hz");
    // Indexes from a record are held on the grid before they are looked up.
    EXPECT_EQ(FormatCrossoverFrequencyText(241, kCompact), "20000.0Hz");
    // Indexes past either end show as the end of the grid, 20000 Hz or 19.7 Hz.
    EXPECT_EQ(FormatCrossoverFrequencyText(65535, kCompact, true), "20000Hz");
    EXPECT_EQ(FormatCrossoverFrequencyText(-3, kCompact), "19.7Hz");
}

TEST(ChannelScalesTest, TypedCrossoverFrequencies)
{
    // A typed frequency, the value it parses to, and the text it is rewritten to.
    struct Case {
        ProtocolVariant family;
        const char* typed;
        int value;
        const char* text;
    };
    // Wide rounds to the nearest hertz within 20 to 20000, with empty or non-finite text giving
    // 20. Compact picks a grid index: 1000.3 stays on 136 (1000 Hz) but 1000.4 moves to 137 (1030
    // Hz), and 19799 already reaches 240 (20000 Hz).
    const Case cases[] = {
        {kWide, "1000.55", 1001, "1001"},   {kWide, "1000.4Hz", 1000, "1000"}, {kWide, "5", 20, "20"},
        {kWide, "30000", 20000, "20000"},    {kWide, "19900", 19900, "19900"}, {kWide, "", 20, "20"},
        {kWide, "nan", 20, "20"},            {kWide, "-inf", 20, "20"},        {kWide, "20000.9", 20000, "20000"},
        {kCompact, "1000", 136, "1000.0Hz"}, {kCompact, "1000.3", 136, "1000.0Hz"},
        {kCompact, "1000.4", 137, "1030.0Hz"}, {kCompact, "19800", 240, "20000.0Hz"},
        {kCompact, "19799", 240, "20000.0Hz"}, {kCompact, "19585", 239, "19585.0Hz"},
        {kCompact, "19.7", 0, "19.7Hz"},     {kCompact, "19.8", 0, "19.7Hz"}, {kCompact, "20.1", 1, "20.3Hz"},
        {kCompact, "", 0, "19.7Hz"},         {kCompact, "inf", 0, "19.7Hz"},
    };
    for (const Case& c : cases) {
        std::string text = c.typed;
        EXPECT_EQ(ParseFrequencyText(text, c.family), c.value) << Name(c.family) << " \"" << c.typed << '"';
        EXPECT_EQ(text, c.text) << Name(c.family) << " \"" << c.typed << '"';
    }
    // Both text forms of every grid index must parse back to that index.
    for (int index = 0; index <= platform::kGridLast; ++index) {
        for (bool short_form : {false, true}) {
            std::string text = FormatCrossoverFrequencyText(index, kCompact, short_form);
            ASSERT_EQ(ParseFrequencyText(text, kCompact), index) << text;
        }
    }
}

TEST(ChannelScalesTest, TypedHighPassStaysAtOrBelowTypedLowPass)
{
    // A missing typed value means the record's value is used. The expected commit lists both
    // frequencies and whether each was cut.
    struct Case {
        std::optional<int> typedHigh, typedLow;
        int recordHigh, recordLow;
        CrossoverCommit expected;
    };
    // Raising a typed low-pass to the high-pass sets lowPassCut; lowering a typed high-pass to the
    // record's low-pass, as 8000 down to 2000, sets highPassCut. An equal pair, or nothing typed,
    // cuts nothing.
    const Case cases[] = {
        // Both typed, in order: both kept even though the record's low-pass is lower.
        {5000, 10000, 20, 1000, {5000, 10000, false, false}},
        // Both typed and crossed: the low-pass rises to the high-pass.
        {5000, 1000, 20, 20000, {5000, 5000, false, true}},
        {std::nullopt, 1000, 5000, 20000, {5000, 5000, false, true}},
        {8000, std::nullopt, 20, 2000, {2000, 2000, true, false}},
        {2000, std::nullopt, 20, 2000, {2000, 2000, false, false}},
        {std::nullopt, std::nullopt, 30, 200, {30, 200, false, false}},
    };
    for (const Case& c : cases) {
        const CrossoverCommit got = CommitCrossoverFrequencies(c.typedHigh, c.typedLow, c.recordHigh, c.recordLow);
        EXPECT_EQ(got.highPass, c.expected.highPass);
        EXPECT_EQ(got.lowPass, c.expected.lowPass);
        EXPECT_EQ(got.highPassCut, c.expected.highPassCut);
        EXPECT_EQ(got.lowPassCut, c.expected.lowPassCut);
    }
}

TEST(ChannelScalesTest, SlopeTexts)
{
    const char* shown[] = {"12dB/Oct", "18dB/Oct", "24dB/Oct", "48dB/Oct"};
    const char* dragged[] = {"12dB", "18dB", "24dB", "48dB"};
    // The four slopes, 12, 18, 24 and 48 dB per octave, must each format and parse back with the
    // text left as it was.
    for (int slope = 0; slope <= 3; ++slope) {
        EXPECT_EQ(FormatSlopeText(slope), shown[slope]);
        EXPECT_EQ(FormatSlopeShortText(slope), dragged[slope]);
        std::string text = shown[slope];
        EXPECT_EQ(ParseSlopeText(text), slope);
        EXPECT_EQ(text, shown[slope]);
    }
    // A typed number picks the smallest slope at or above it, 13 giving 18 dB, with anything over
    // 48 held at 48 dB and empty or non-numeric text at 12 dB; the text is rewritten to the full
    // form.
    const std::pair<const char*, int> typed[] = {
        {"", 0},  {"6", 0},  {"12", 0}, {"13", 1},  {"18", 1},   {"19", 2},     {"24", 2},
        {"25", 3}, {"48", 3}, {"99", 3}, {"1.8", 1}, {"-24", 2},  {"nan", 0},    {"123456789", 3},
    };
    for (const auto& [typedText, slope] : typed) {
        std::string text = typedText;
        EXPECT_EQ(ParseSlopeText(text), slope) << '"' << typedText << '"';
        EXPECT_EQ(text, shown[slope]) << '"' << typedText << '"';
    }
}

// --- limiter ------------------------------------------------------------------

TEST(ChannelScalesTest, ThresholdTexts)
{
    // Compact goes 0.5 dB a step with 40 as 0 dBu, so 0 is -20.0 and 80 is +20.0. Wide goes 0.1 dB
    // a step with 200 as 0 dBu, so 213 is (213 - 200) / 10 = 1.3 dBu.
    const std::tuple<ProtocolVariant, int, const char*> shown[] = {
        {kCompact, 41, "0.5dBu"},  {kCompact, 40, "0.0dBu"},  {kCompact, 39, "-0.5dBu"}, {kCompact, 37, "-1.5dBu"},
        {kCompact, 0, "-20.0dBu"}, {kCompact, 80, "20.0dBu"}, {kWide, 195, "-0.5dBu"},   {kWide, 200, "0.0dBu"},
        {kWide, 185, "-1.5dBu"},   {kWide, 0, "-20.0dBu"},    {kWide, 400, "20.0dBu"},   {kWide, 213, "1.3dBu"},
    };
    for (const auto& [family, threshold, text] : shown)
        EXPECT_EQ(FormatThresholdText(threshold, family), text) << Name(family) << ' ' << threshold;

    // On Compact a value between half-dB steps moves up, 3.2 and 3.05 both giving 3.5 dBu; on Wide
    // -1.55 gives -1.5. Empty and non-finite text lands on 0 dBu and values past either end clamp.
    const std::tuple<ProtocolVariant, const char*, int, const char*> typed[] = {
        {kCompact, "-1.5", 37, "-1.5dBu"},  {kCompact, "20.5", 80, "20.0dBu"}, {kCompact, "-25", 0, "-20.0dBu"},
        {kCompact, "3.2", 47, "3.5dBu"},    {kCompact, "3.05", 47, "3.5dBu"},  {kCompact, "3.00", 46, "3.0dBu"},
        {kCompact, "", 40, "0.0dBu"},       {kCompact, "-0", 40, "0.0dBu"},    {kCompact, "nan", 40, "0.0dBu"},
        {kWide, "-1.55", 185, "-1.5dBu"},   {kWide, "20.5", 400, "20.0dBu"},   {kWide, "-99", 0, "-20.0dBu"},
        {kWide, "7.3dBu", 273, "7.3dBu"},   {kWide, "-inf", 200, "0.0dBu"},
    };
    for (const auto& [family, typedText, threshold, text] : typed) {
        std::string edited = typedText;
        EXPECT_EQ(ParseThresholdText(edited, family), threshold) << Name(family) << " \"" << typedText << '"';
        EXPECT_EQ(edited, text) << Name(family) << " \"" << typedText << '"';
    }
    for (ProtocolVariant family : {kCompact, kWide}) {
        for (int threshold = 0; threshold <= ThresholdMax(family); ++threshold) {
            std::string text = FormatThresholdText(threshold, family);
            ASSERT_EQ(ParseThresholdText(text, family), threshold) << text;
        }
    }
}

TEST(ChannelScalesTest, AttackTexts)
{
    // Steps 0 to 6 are 0.3 to 0.9 ms by tenths, 7 to 16 are 1 to 10 ms, and 106 is 100 ms; 200
    // clamps to 100 ms.
    const std::pair<int, const char*> shown[] = {
        {0, "0.3mS"}, {6, "0.9mS"}, {7, "1mS"}, {16, "10mS"}, {106, "100mS"}, {200, "100mS"}};
    for (const auto& [attack, text] : shown)
        EXPECT_EQ(FormatAttackText(attack), text) << attack;
    EXPECT_DOUBLE_EQ(AttackMs(2), 0.5);
    EXPECT_DOUBLE_EQ(AttackMs(16), 10.0);

    // Typed attack drops the fraction below the step, 7.9 giving 7 ms and 0.45 giving 0.4 ms.
    // Anything under 0.3 ms, empty or non-finite gives step 0, and the edited text ends in "Ms".
    const std::tuple<const char*, int, const char*> typed[] = {
        {"10", 16, "10Ms"},   {"1", 7, "1Ms"},        {"100", 106, "100Ms"}, {"150", 106, "100Ms"},
        {"7.9", 13, "7Ms"},   {"0.5", 2, "0.5Ms"},    {"0.50", 2, "0.5Ms"},  {"0.9", 6, "0.9Ms"},
        {"0.3", 0, "0.3Ms"},  {"0.35", 0, "0.3Ms"},   {"0.45", 1, "0.4Ms"},  {"0.05", 0, "0.3Ms"},
        {"0.1", 0, "0.3Ms"},  {"0.29", 0, "0.3Ms"},   {"", 0, "0.3Ms"},      {"nan", 0, "0.3Ms"},
        {"inf", 0, "0.3Ms"},  {"0.7mS", 4, "0.7Ms"},
    };
    for (const auto& [typedText, attack, text] : typed) {
        std::string edited = typedText;
        EXPECT_EQ(ParseAttackText(edited), attack) << '"' << typedText << '"';
        EXPECT_EQ(edited, text) << '"' << typedText << '"';
    }
    for (int attack = 0; attack <= kAttackMax; ++attack) {
        std::string text = FormatAttackText(attack);
        ASSERT_EQ(ParseAttackText(text), attack) << text;
    }
}

TEST(ChannelScalesTest, ReleaseTexts)
{
    // The multiplier before X belongs to the release step (2 at 0, 8 at 3, 32 at 5) and the time
    // is the attack's milliseconds times it with the fraction dropped: 10 ms x 8 = 80.
    EXPECT_EQ(FormatReleaseText(3, 16), "8X(80ms)");
    EXPECT_EQ(FormatReleaseSliderText(3, 16), "8X(80mS)");
    EXPECT_EQ(FormatReleaseText(0, 0), "2X(0ms)");   // 0.6 ms
    EXPECT_EQ(FormatReleaseText(0, 2), "2X(1ms)");   // 0.5 ms x 2
    // 0.7 ms x 32 is 22.4 and shows as 22; release 9 clamps to 5 and shows 32X.
    EXPECT_EQ(FormatReleaseText(5, 4), "32X(22ms)"); // 0.7 ms x 32
    EXPECT_EQ(FormatReleaseText(5, 106), "32X(3200ms)");
    EXPECT_EQ(FormatReleaseText(9, 7), "32X(32ms)");

    // Typed text is read by its multiplier alone, so 8X(2ms) still gives step 3. Numbers between
    // multipliers choose a step by these cases (3 goes to 2X, 4 to 4X), and huge values give the
    // top step, 32X.
    const std::pair<const char*, int> typed[] = {
        {"", 0},  {"1", 0},  {"2", 0},  {"3", 0},   {"4", 1},   {"5", 1},      {"6", 2},       {"7", 2},
        {"8", 3}, {"12", 3}, {"13", 4}, {"16", 4},  {"17", 5},  {"32", 5},     {"8X(80ms)", 3}, {"8X(2ms)", 3},
        {"16X(1600mS)", 4}, {"2X(0ms)", 0}, {"-4", 1}, {"nan", 0}, {"99999999999", 5},
    };
    for (const auto& [typedText, release] : typed) {
        std::string edited = typedText;
        EXPECT_EQ(ParseReleaseText(edited, 16), release) << '"' << typedText << '"';
        EXPECT_EQ(edited, FormatReleaseText(release, 16)) << '"' << typedText << '"';
    }
    // Every release at every attack must read back from both the shown and the slider text.
    for (int attack = 0; attack <= kAttackMax; ++attack) {
        for (int release = 0; release <= kReleaseMax; ++release) {
            std::string shown = FormatReleaseText(release, attack);
            std::string moved = FormatReleaseSliderText(release, attack);
            ASSERT_EQ(ParseReleaseText(shown, attack), release) << shown;
            ASSERT_EQ(ParseReleaseText(moved, attack), release) << moved;
        }
    }
}
