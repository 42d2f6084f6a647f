/*
 * Tests the numeric edit helpers of the channel pages. NumEditText turns an index of a
 * NumEditFormat into the text shown. CommitNumEditText reads typed text back into an index, with a
 * box choice, a clamp flag and rewrite and notify flags. ReadNumEditText is a quiet read that
 * returns the old value unless the text lands in range. The tests walk table cases, text with no
 * number, untouched text, every index's round trip and the delay scale conversions.
 */
#include "brevik/ui/core/NumEditText.h"

#include <gtest/gtest.h>

#include <string>

namespace brevik {
namespace {

// The edits of the channel pages, as their owners set them up.
const NumEditFormat kMs{NUMEDIT_DELAY_MS, 0, 3799};
const NumEditFormat kCm{NUMEDIT_DELAY_CM, 0, 3799};
const NumEditFormat kFeet{NUMEDIT_DELAY_FEET, 0, 3799};
// Band frequency, high-pass and low-pass share one range but differ by kind: above the ceiling,
// high-pass gives the Application box while the other two give the Edit box, and only band
// frequency is read quietly.
const NumEditFormat kBandFreq{NUMEDIT_INTEGER, 20, 20000};
const NumEditFormat kAttack{NUMEDIT_ATTACK, 0, 106};
// Release is left out of kReading because NumEditText gives it no text, and the round-trip test
// dereferences that text.
const NumEditFormat kRelease{NUMEDIT_RELEASE, 0, 5};
const NumEditFormat kWidth{NUMEDIT_BANDWIDTH, 0, 295};
const NumEditFormat kHighPass{NUMEDIT_FREQ_RANGE, 20, 20000};
const NumEditFormat kLowPass{NUMEDIT_FREQ, 20, 20000};
// For dB kinds the text is index times the fourth field minus the fifth: index 400 gives
// 0.1*400-40 = 0.0, and 520 gives 12.0.
const NumEditFormat kGain{NUMEDIT_GAIN_DB, 0, 520, 0.1, 40.0};
const NumEditFormat kBandGain{NUMEDIT_GAIN_DB, 0, 450, 0.1, 30.0};
const NumEditFormat kThreshold{NUMEDIT_GAIN_DB, 0, 400, 0.1, 20.0};
const NumEditFormat kGate{NUMEDIT_LEVEL_DBU, 0, 80, 1.0, 80.0};

// Pairs a format with the label that failure messages print.
struct Named {
    const char* name;
    NumEditFormat format;
};

const Named kReading[] = {
    {"ms", kMs},          {"cm", kCm},           {"feet", kFeet},          {"band frequency", kBandFreq},
    {"attack", kAttack},  {"width", kWidth},     {"high-pass", kHighPass}, {"low-pass", kLowPass},
    {"gain", kGain},      {"band gain", kBandGain}, {"threshold", kThreshold}, {"gate", kGate},
};

TEST(NumEditText, EachKindShowsItsIndex)
{
    struct Case {
        NumEditFormat format;
        int index;
        const char* text;
    };
    // Delay runs 0.01 ms per index below 1000, 0.1 ms up to 1900 and 1 ms above: 1001 is 10.10,
    // 1901 is 101.0, 3799 is 1999.0. Two decimals give way to one past 100 ms. Cm is ms times
    // 34.4, so 10 ms shows 344.000. Attack shows 0.3 to 0.9 for indexes 0 to 6 and whole numbers
    // from 7.
    const Case cases[] = {
        {kMs, 0, "0.00"},          {kMs, 29, "0.29"},          {kMs, 1000, "10.00"},
        {kMs, 1001, "10.10"},      {kMs, 1900, "100.00"},      {kMs, 1901, "101.0"},
        {kMs, 3799, "1999.0"},     {kCm, 1000, "344.000"},     {kCm, 1001, "347.44"},
        {kCm, 1900, "3440.00"},    {kCm, 3799, "68765.6"},     {kFeet, 1000, "11.286"},
        {kFeet, 1900, "112.860"},  {kFeet, 1901, "114.0"},     {kFeet, 3799, "2256.1"},
        {kBandFreq, 1000, "1000"}, {kAttack, 0, "0.3"},        {kAttack, 6, "0.9"},
        {kAttack, 7, "1"},         {kAttack, 106, "100"},      {kWidth, 0, "0.05"},
        {kWidth, 118, "1.23"},     {kWidth, 295, "3.00"},      {kHighPass, 20, "20"},
        {kHighPass, 500, "500"},   {kHighPass, 20000, "20000"}, {kLowPass, 20000, "20000"},
        {kLowPass, 20, "20"},      {kGain, 0, "-40.0"},        {kGain, 400, "0.0"},
        {kGain, 520, "12.0"},      {kGain, 3, "-39.7"},        {kBandGain, 450, "15.0"},
        {kThreshold, 0, "-20.0"},  {kGate, 0, "-80"},          {kGate, 35, "-45"},
        {kGate, 80, "0"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> text = NumEditText(c.format, c.index);
        ASSERT_TRUE(text.has_value()) << "kind " << c.format.kind << " index " << c.index;
        EXPECT_EQ(*text, c.text) << "kind " << c.format.kind << " index " << c.index;
    }
    // A release format returns no text at all, so callers must fill it in themselves.
    EXPECT_FALSE(NumEditText(kRelease, 3).has_value()) << "the owner writes the release text";
}

TEST(NumEditText, CommitsTypedNumbers)
{
    using Box = OutOfRangeBox;
    struct Case {
        const char* name;
        NumEditFormat format;
        int value;
        const char* typed;
        int want;
        Box box;
        bool clamped;
    };
    // Off-grid text falls to the index below: 1000 cm is 29.07 ms, which is 1000 + 190.7 and
    // commits 1190. Only cm and feet clamp out-of-range text to an end and set clamped; the other
    // kinds keep the old value. Attack's 0.95 lies between the two scales and keeps the value
    // without a box.
    const Case cases[] = {
        {"ms 10", kMs, 5, "10", 1000, Box::None, false},
        {"ms 100.5", kMs, 5, "100.5", 1900, Box::None, false},
        {"ms 101", kMs, 5, "101", 1901, Box::None, false},
        {"ms 1999", kMs, 5, "1999", 3799, Box::None, false},
        {"ms on the grid", kMs, 5, "0.29", 29, Box::None, false},
        {"ms 0.3", kMs, 5, "0.3", 30, Box::None, false},
        {"ms off the grid", kMs, 5, "0.295", 29, Box::None, false},
        {"ms too long", kMs, 5, "2000", 5, Box::Application, false},
        {"ms negative", kMs, 5, "-1", 5, Box::Application, false},
        {"cm off the grid", kCm, 5, "1000", 1190, Box::None, false},
        {"cm too far", kCm, 5, "70000", 3799, Box::Application, true},
        {"cm negative", kCm, 5, "-3", 0, Box::Application, true},
        {"feet off the grid", kFeet, 5, "50", 1343, Box::None, false},
        {"feet too far", kFeet, 5, "3000", 3799, Box::Application, true},
        {"band frequency", kBandFreq, 100, "1000", 1000, Box::None, false},
        {"band frequency above the ceiling", kBandFreq, 100, "25000", 100, Box::Edit, false},
        {"band frequency below", kBandFreq, 100, "10", 100, Box::Application, false},
        {"whole number of a real", kBandFreq, 100, "1234.9", 1234, Box::None, false},
        {"high-pass above the ceiling", kHighPass, 100, "25000", 100, Box::Application, false},
        {"low-pass above the ceiling", kLowPass, 100, "25000", 100, Box::Edit, false},
        {"low-pass", kLowPass, 100, "8000", 8000, Box::None, false},
        {"attack 0.7", kAttack, 10, "0.7", 4, Box::None, false},
        {"attack 0.6", kAttack, 10, "0.6", 3, Box::None, false},
        {"attack between the scales", kAttack, 10, "0.95", 10, Box::None, false},
        {"attack 100", kAttack, 10, "100", 106, Box::None, false},
        {"attack too long", kAttack, 10, "101", 10, Box::Application, false},
        {"attack too short", kAttack, 10, "0.2", 10, Box::Application, false},
        {"width", kWidth, 10, "1.23", 118, Box::None, false},
        {"width too wide", kWidth, 10, "3.5", 10, Box::Application, false},
        {"width too narrow", kWidth, 10, "0.04", 10, Box::Application, false},
        {"gain lowest", kGain, 400, "-40", 0, Box::None, false},
        {"gain highest", kGain, 400, "12", 520, Box::None, false},
        {"gain too high", kGain, 400, "12.1", 400, Box::Application, false},
        {"gain too low", kGain, 400, "-40.1", 400, Box::Application, false},
        {"gain on the grid", kGain, 400, "-39.6", 4, Box::None, false},
        {"gain off the grid", kGain, 400, "-39.65", 3, Box::None, false},
        {"band gain", kBandGain, 300, "15", 450, Box::None, false},
        {"threshold", kThreshold, 300, "-20", 0, Box::None, false},
        {"gate lowest", kGate, 40, "-80", 0, Box::None, false},
        {"gate whole number", kGate, 40, "-45.7", 35, Box::None, false},
        {"gate too high", kGate, 40, "1", 40, Box::Application, false},
        {"gate too low", kGate, 40, "-81", 40, Box::Application, false},
    };
    for (const Case& c : cases) {
        // Every case passes modified as true. The next checks expect rewrite and notify on each
        // commit, boxed or not.
        const NumEditCommit commit = CommitNumEditText(c.format, c.value, c.typed, true);
        EXPECT_EQ(commit.value, c.want) << c.name;
        EXPECT_EQ(commit.box, c.box) << c.name;
        EXPECT_EQ(commit.clamped, c.clamped) << c.name;
        EXPECT_TRUE(commit.rewrite && commit.notify) << c.name;
    }
}

// Text with no number keeps the value and raises no box. It asks for a rewrite so the shown text
// is put back, but it notifies nobody.
TEST(NumEditText, TextWithoutANumberKeepsTheValueAndTellsNobody)
{
    for (const char* typed : {"", "abc", "-", "+.", " .e5", "nan", "inf", "-inf", "0x1F", "OFFSET"}) {
        for (const Named& edit : kReading) {
            // Three above the minimum lies inside every range in kReading, since the smallest,
            // gate, spans 0 to 80.
            const int value = edit.format.minimum + 3;
            const NumEditCommit commit = CommitNumEditText(edit.format, value, typed, true);
            EXPECT_EQ(commit.value, value) << edit.name << " \"" << typed << '"';
            EXPECT_EQ(commit.box, OutOfRangeBox::None) << edit.name << " \"" << typed << '"';
            EXPECT_TRUE(commit.rewrite) << edit.name << " \"" << typed << '"';
            EXPECT_FALSE(commit.notify) << edit.name << " \"" << typed << '"';
            EXPECT_EQ(ReadNumEditText(edit.format, value, typed), value) << edit.name << " \"" << typed << '"';
        }
    }
}

// Text not marked modified is not read, even if it is outside the range, like cm's 99999. OFF in a
// frequency box and any release text are left alone even when modified.
TEST(NumEditText, UntouchedTextsAndOffAreLeftAlone)
{
    struct Case {
        const char* name;
        NumEditFormat format;
        const char* text;
        bool modified;
    };
    const Case cases[] = {
        {"ms untouched", kMs, "12.34", false},
        {"cm untouched", kCm, "99999", false},
        {"band frequency untouched", kBandFreq, "1000", false},
        {"gain untouched", kGain, "-3.0", false},
        {"OFF in a frequency box", kHighPass, "OFF", true},
        {"OFF in the band frequency", kBandFreq, "OFF", true},
        {"release", kRelease, "1", true},
    };
    for (const Case& c : cases) {
        const NumEditCommit commit = CommitNumEditText(c.format, 25, c.text, c.modified);
        EXPECT_EQ(commit.value, 25) << c.name;
        EXPECT_EQ(commit.box, OutOfRangeBox::None) << c.name;
        EXPECT_FALSE(commit.rewrite || commit.notify) << c.name;
    }
}

// The quiet read never clamps and never boxes. Any text it cannot accept returns the old value 77,
// and high-pass and low-pass are never read at all.
TEST(NumEditText, QuietReadTakesOnlyTheAcceptedSpan)
{
    struct Case {
        const char* name;
        NumEditFormat format;
        const char* typed;
        int want;
    };
    const Case cases[] = {
        {"band frequency", kBandFreq, "1000", 1000},
        {"band frequency outside", kBandFreq, "25000", 77},
        {"high-pass is not read", kHighPass, "1000", 77},
        {"low-pass is not read", kLowPass, "1000", 77},
        {"gain on the grid", kGain, "-39.6", 4},
        {"gain outside", kGain, "13", 77},
        {"ms outside", kMs, "3000", 77},
        {"cm outside is not clamped", kCm, "99999", 77},
        {"attack gap", kAttack, "0.95", 77},
        {"gate", kGate, "-45", 35},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadNumEditText(c.format, 77, c.typed), c.want) << c.name;
}

// Every index's own text commits that index (feet: an index showing the
// same text), and the quiet read agrees.
TEST(NumEditText, EveryIndexOwnTextCommitsIt)
{
    for (const Named& edit : kReading) {
        const NumEditFormat& f = edit.format;
        for (int i = f.minimum; i <= f.maximum; ++i) {
            const std::string text = *NumEditText(f, i);
            // The old value is the far end of the range, so a commit that just kept it cannot pass
            // for index i.
            const int other = i == f.minimum ? f.maximum : f.minimum;
            const NumEditCommit commit = CommitNumEditText(f, other, text, true);
            ASSERT_EQ(commit.box, OutOfRangeBox::None) << edit.name << " index " << i << " \"" << text << '"';
            // Several feet indexes show the same text, so the committed index only has to show
            // that text again.
            if (f.kind == NUMEDIT_DELAY_FEET)
                ASSERT_EQ(*NumEditText(f, commit.value), text) << edit.name << " index " << i;
            else
                ASSERT_EQ(commit.value, i) << edit.name << " \"" << text << '"';
            // High-pass and low-pass are skipped because their quiet read always returns the old
            // value.
            if (f.kind != NUMEDIT_FREQ_RANGE && f.kind != NUMEDIT_FREQ) {
                ASSERT_EQ(ReadNumEditText(f, other, text), commit.value) << edit.name << " \"" << text << '"';
            }
        }
    }
}

// MsToDelayIndex inverts the piecewise scale: 0.29 ms is 29, 10.1 ms is 1000 + 1, and 1999 ms is
// the last index, 3799.
TEST(NumEditText, DelayScales)
{
    EXPECT_DOUBLE_EQ(SpeedOfSound(71), 344.0);
    EXPECT_DOUBLE_EQ(DelayIndexToMs(3799), 1999.0);
    EXPECT_EQ(MsToDelayIndex(0.29), 29);
    EXPECT_EQ(MsToDelayIndex(10.1), 1001);
    EXPECT_EQ(MsToDelayIndex(1999.0), 3799);
}

}  // namespace
}  // namespace brevik
