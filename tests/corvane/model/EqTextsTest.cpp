// Texts of an equaliser band: how each value shows and how typed texts read.
#include <gtest/gtest.h>

#include "corvane/model/ChannelScales.h"
#include "corvane/model/FrameFamily.h"

using namespace corvane;

namespace {

// Compact frequencies are indexes into a table of shown values, while Wide frequencies are Hz
// values shown as they are.
constexpr auto kCompact = ProtocolVariant::Compact;
constexpr auto kWide = ProtocolVariant::Wide;

}  // namespace

TEST(EqTexts, ValuesShowInTheirFormats)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    // Gain step 200 is 0.0dB and each step is 0.1dB, so 235 shows 3.5dB and 0 to 400 spans −20.0
    // to 20.0dB. Compact indexes clamp to 0 and 240, so −3 and 250 show the end values. Bandwidth
    // step s shows 0.05 × (s + 1) with two decimals, except 1.0 and 3.0.
    const Case cases[] = {
        {EqGainText(200), "0.0dB"},   {EqGainText(235), "3.5dB"},   {EqGainText(165), "-3.5dB"},
        {EqGainText(195), "-0.5dB"},  {EqGainText(205), "0.5dB"},   {EqGainText(0), "-20.0dB"},
        {EqGainText(400), "20.0dB"},  {EqGainNumberText(195), "-0.5"}, {EqGainNumberText(260), "6.0"},
        {EqFrequencyText(kCompact, 0), "19.7Hz"},     {EqFrequencyText(kCompact, 1), "20.3Hz"},
        {EqFrequencyText(kCompact, 135), "972Hz"},    {EqFrequencyText(kCompact, 136), "1000Hz"},
        {EqFrequencyText(kCompact, 240), "20000Hz"},  {EqFrequencyText(kCompact, -3), "19.7Hz"},
        {EqFrequencyText(kCompact, 250), "20000Hz"},  {EqFrequencyText(kWide, 1001), "1001Hz"},
        {EqBandwidthText(0), "0.05"}, {EqBandwidthText(1), "0.10"}, {EqBandwidthText(18), "0.95"},
        {EqBandwidthText(19), "1.0"}, {EqBandwidthText(20), "1.05"}, {EqBandwidthText(29), "1.50"},
        {EqBandwidthText(40), "2.05"}, {EqBandwidthText(43), "2.20"}, {EqBandwidthText(59), "3.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

TEST(EqTexts, TypedTextsReadLenientlyAndAreRewritten)
{
    enum Field { Gain, Compact, Wide, Bandwidth };
    struct Case {
        Field field;
        std::string typed;
        int value;
        std::string text;
    };
    // Gain keeps tenths without rounding up, so 3.55 reads as 235. Characters that are not part of
    // a number are skipped, so "1a2.3" gives 12.3dB. Values clamp to ±20dB, and empty, nan and inf
    // read as 0dB. Compact frequencies are rewritten with one decimal, unlike EqFrequencyText.
    // Wide ones round to whole Hz, so 1000.6 gives 1001, and clamp to 20..20000.
    const Case cases[] = {
        {Gain, "3.5", 235, "3.5dB"},      {Gain, "3.50", 235, "3.5dB"},   {Gain, "3.55", 235, "3.5dB"},
        {Gain, "3.05", 230, "3.0dB"},     {Gain, "-0.5", 195, "-0.5dB"},  {Gain, "25", 400, "20.0dB"},
        {Gain, "20.5", 400, "20.0dB"},    {Gain, "-25", 0, "-20.0dB"},    {Gain, "-0", 200, "-0.0dB"},
        {Gain, "", 200, "0.0dB"},         {Gain, "+6 dB", 260, "6.0dB"},  {Gain, "1a2.3", 323, "12.3dB"},
        {Gain, "nan", 200, "0.0dB"},      {Gain, "inf", 200, "0.0dB"},    {Gain, "123456789012", 400, "20.0dB"},
        {Compact, "1000", 136, "1000.0Hz"}, {Compact, "1001", 137, "1030.0Hz"},
        {Compact, "1000.2", 136, "1000.0Hz"}, {Compact, "19.75", 0, "19.7Hz"},
        {Compact, "19850", 240, "20000.0Hz"}, {Compact, "", 0, "19.7Hz"}, {Compact, "nan", 0, "19.7Hz"},
        {Compact, "99999999", 240, "20000.0Hz"}, {Compact, "972.3", 135, "972.0Hz"},
        {Wide, "10", 20, "20Hz"},         {Wide, "1000.6", 1001, "1001Hz"}, {Wide, "19900", 19900, "19900Hz"},
        {Wide, "19999.5", 20000, "20000Hz"}, {Wide, "25000", 20000, "20000Hz"}, {Wide, "", 20, "20Hz"},
        {Wide, "inf", 20, "20Hz"},        {Wide, "1,000Hz", 1000, "1000Hz"},
        {Bandwidth, "1.5", 29, "1.50"},   {Bandwidth, "1.50", 29, "1.50"}, {Bandwidth, "1.05", 20, "1.05"},
        {Bandwidth, "1.07", 20, "1.05"},  {Bandwidth, "1.0", 19, "1.00"},  {Bandwidth, "2", 39, "2.00"},
        {Bandwidth, "0", 0, "0.05"},      {Bandwidth, ".5", 59, "3.0"},    {Bandwidth, "3.5", 59, "3.0"},
        {Bandwidth, "1.54", 30, "1.54"},  {Bandwidth, "1.55", 30, "1.55"}, {Bandwidth, "1.56", 31, "1.56"},
        {Bandwidth, "0.08", 0, "0.05"},   {Bandwidth, "nan", 0, "0.05"},   {Bandwidth, "", 0, "0.05"},
    };
    for (const Case& c : cases) {
        // The field prints as its enum number, next to the typed text in quotes.
        SCOPED_TRACE(::testing::Message() << c.field << " \"" << c.typed << '"');
        std::string text = c.typed;
        // text is passed by reference: each reader returns the step and also overwrites text with
        // the form it is rewritten to.
        const int value = c.field == Gain        ? ReadEqGainText(text)
                          : c.field == Compact   ? ReadEqFrequencyText(kCompact, text)
                          : c.field == Wide      ? ReadEqFrequencyText(kWide, text)
                                                 : ReadEqBandwidthText(text);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(text, c.text);
    }
}

TEST(EqTexts, EveryShownStepReadsBackToItself)
{
    for (int step = kEqGainMin; step <= kEqGainMax; ++step) {
        std::string text = EqGainText(step);
        EXPECT_EQ(ReadEqGainText(text), step) << text;
        EXPECT_EQ(ReadEqGainText(text), step) << text;  // the rewritten text too
    }
    // Compact indexes run from 0 to the family's FrequencyMax; each shown text must read back to
    // its own index.
    for (int index = 0; index <= FrameFamilyOf(kCompact).FrequencyMax(); ++index) {
        std::string text = EqFrequencyText(kCompact, index);
        EXPECT_EQ(ReadEqFrequencyText(kCompact, text), index) << text;
        EXPECT_EQ(ReadEqFrequencyText(kCompact, text), index) << text;
    }
    for (int hz = FrameFamilyOf(kWide).FrequencyMin(); hz <= FrameFamilyOf(kWide).FrequencyMax(); ++hz) {
        std::string text = EqFrequencyText(kWide, hz);
        // ASSERT stops at the first bad Hz value, instead of reporting every value from min to
        // max.
        ASSERT_EQ(ReadEqFrequencyText(kWide, text), hz) << text;
    }
    for (int step = 0; step <= kEqBandwidthMax; ++step) {
        std::string text = EqBandwidthText(step);
        EXPECT_EQ(ReadEqBandwidthText(text), step) << text;
        EXPECT_EQ(ReadEqBandwidthText(text), step) << text;
    }
}
