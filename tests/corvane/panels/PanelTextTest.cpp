/*
 * Checks the panel's text and scale helpers against fixed cases: gain steps written as dB text and
 * read back from typed text, fader positions and gains for two models, delay button labels per
 * model, the curve level set from a gain, and port names shortened to fit a width. Each case table
 * pairs an input with its expected output and streams the input into the failure message.
 */
#include "corvane/panels/PanelText.h"

#include <gtest/gtest.h>

#include "corvane/controls/DrawMapData.h"
#include "corvane/model/AudioData.h"
#include "corvane/panels/PanelDescription.h"

using namespace corvane;

TEST(PanelTextTest, GainTextOfAStep)
{
    // Step 120 is 0.0dB and each step is 0.1dB, so 105 gives 120 - 15 = -1.5dB; step 250 shows
    // that the writer does not clamp to the 0..240 scale.
    const std::pair<int, const char*> cases[] = {
        {0, "-12.0dB"}, {105, "-1.5dB"}, {110, "-1.0dB"}, {111, "-0.9dB"}, {115, "-0.5dB"}, {119, "-0.1dB"},
        {120, "0.0dB"}, {121, "0.1dB"},  {135, "1.5dB"},  {240, "12.0dB"}, {250, "13.0dB"},
    };
    for (const auto& [step, text] : cases)
        EXPECT_EQ(FormatGainText(step), text) << step;
}

TEST(PanelTextTest, TypedGainTextIsReadAndRewritten)
{
    struct Case {
        const char* typed;
        const char* shown;
        int step;
    };
    // Parsing clamps the step to 0..240 and rewrites the text in the written form: "13" becomes
    // step 240 and "12.0dB", "5.25" keeps one decimal as step 172, text with no number such as
    // "abc" gives step 120, and "-" keeps its sign as "-0.0dB".
    const Case cases[] = {
        {"1.5", "1.5dB", 135},     {"-0.5dB", "-0.5dB", 115}, {"3", "3.0dB", 150},     {"+3.5", "3.5dB", 155},
        {"5.25", "5.2dB", 172},    {"-12", "-12.0dB", 0},     {"12.5", "12.0dB", 240}, {"13", "12.0dB", 240},
        {"123", "12.0dB", 240},    {"-99", "-12.0dB", 0},     {"", "0.0dB", 120},      {"abc", "0.0dB", 120},
        {"-", "-0.0dB", 120},
        // A comma reads as the point, and leading blanks come before the sign.
        {"1,5", "1.5dB", 135},     {"-1,5dB", "-1.5dB", 105}, {"  -3", "-3.0dB", 90},  {" \t2.5", "2.5dB", 145},
        // Only the two characters after the point are looked at.
        {"4.x7", "4.7dB", 167},    {"4.xy7", "4.0dB", 160},   {"-0.", "-0.0dB", 120},
    };
    for (const Case& c : cases) {
        std::string text = c.typed;
        EXPECT_EQ(ParseGainText(text), c.step) << '"' << c.typed << '"';
        EXPECT_EQ(text, c.shown) << '"' << c.typed << '"';
    }
}

TEST(PanelTextTest, EveryWrittenGainTextReadsBackToItsStep)
{
    // Round trip over the whole scale: each written text parses back to its own step and is left
    // unchanged.
    for (int step = 0; step <= 240; ++step) {
        std::string text = FormatGainText(step);
        const std::string written = text;
        EXPECT_EQ(ParseGainText(text), step);
        EXPECT_EQ(text, written);
    }
}

TEST(PanelTextTest, FaderRunsFromTheHighestGainAtTheTop)
{
    const ModelDescriptor& tarvo = Describe(ModelId::Tarvo);
    const ModelDescriptor& wenro = Describe(ModelId::Wenro);
    struct Case {
        const ModelDescriptor& model;
        int gain, position;
    };
    // For Tarvo the position is 240 minus the gain, so gain 105 sits at 135; Wenro's scale runs
    // 0..560, so gain 360 sits at 560 - 360 = 200.
    const Case toPosition[] = {
        {tarvo, 0, 240}, {tarvo, 105, 135}, {tarvo, 115, 125}, {tarvo, 120, 120}, {tarvo, 240, 0},
        {tarvo, 250, 0},  // a device gain above the scale puts the fader at the top
        {wenro, 560, 0}, {wenro, 360, 200}, {wenro, 0, 560},
    };
    for (const Case& c : toPosition)
        EXPECT_EQ(FaderPosition(c.model, c.gain), c.position) << c.model.title << " gain " << c.gain;
    // Positions outside the scale clamp, so 300 reads as gain 0 and -5 reads as gain 240.
    const Case toGain[] = {
        {tarvo, 240, 0}, {tarvo, 0, 240}, {tarvo, 135, 105}, {tarvo, 0, 300}, {tarvo, 240, -5},
        {wenro, 560, 0}, {wenro, 0, 560},
    };
    for (const Case& c : toGain)
        EXPECT_EQ(FaderGain(c.model, c.position), c.gain) << c.model.title << " position " << c.position;
    EXPECT_DOUBLE_EQ(GainToDb(tarvo, 240), 12.0);
    EXPECT_DOUBLE_EQ(GainToDb(tarvo, 105), -1.5);
    // Wenro's 560 steps span -36dB to 20dB, which is 0.1dB per step.
    EXPECT_DOUBLE_EQ(GainToDb(wenro, 0), -36.0);
    EXPECT_DOUBLE_EQ(GainToDb(wenro, 560), 20.0);
}

TEST(PanelTextTest, DelayButtonTexts)
{
    struct Case {
        ModelId model;
        int step;
        const char* text;
    };
    // At step 476 Tarvo and Wenro both show 10.00. Above it, Tarvo and Selka go on in finer steps
    // (477 is 10.08), while Wenro and Ulmo rise by whole milliseconds, so Wenro's 1465 is 10 + 989
    // = 999.00. Tarvo alone writes the unit as "mS".
    const Case cases[] = {
        {ModelId::Tarvo, 0, "0.00mS"},    {ModelId::Tarvo, 50, "1.05mS"},     {ModelId::Tarvo, 476, "10.00mS"},
        {ModelId::Tarvo, 477, "10.08mS"}, {ModelId::Tarvo, 595, "19.99mS"},   {ModelId::Tarvo, 596, "20.49mS"},
        {ModelId::Tarvo, 2555, "999.99mS"}, {ModelId::Selka, 477, "10.08ms"}, {ModelId::Selka, 2555, "999.99ms"},
        {ModelId::Wenro, 476, "10.00ms"}, {ModelId::Wenro, 477, "11.00ms"},   {ModelId::Wenro, 1465, "999.00ms"},
        {ModelId::Ulmo, 50, "1.05ms"},    {ModelId::Ulmo, 477, "11.00ms"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DelayButtonText(DescribePanel(c.model), c.step), c.text)
            << Describe(c.model).title << " step " << c.step;
}

TEST(PanelTextTest, CurveLevelFollowsTheGainAndKeepsTheCurrentChannel)
{
    CDrawMapData curves(Describe(ModelId::Tarvo));
    curves.InitCurves();
    // The current channel is set before the updates, so the checks can show that neither update
    // moves it.
    curves.SetCurChannel(2);
    CAudioData audio;
    CChOutData& out = *audio.GetOutput(1);
    out.highPassFrequency = 100;  // on
    out.highPassType = platform::kFilterLinkwitzRiley;
    out.highPassSlope = 2;

    // Curve 5 at gain 240 with Tarvo gets 12.0dB; the later Wenro call shows that the level
    // follows the model passed in, giving -36.0 for gain 0.
    UpdateCurveLevel(curves, audio, Describe(ModelId::Tarvo), 5, 240);
    EXPECT_DOUBLE_EQ(curves.GetCurve(5)->level, 12.0);
    EXPECT_EQ(curves.GetCurChannel(), 2);
    // The output's total holds its own high-pass.
    GridCurve hp;
    platform::HighPassResponse(platform::FrequencyGrid[100], 0, 2, hp);
    EXPECT_EQ(curves.GetCurve(5)->total, hp);

    UpdateCurveLevel(curves, audio, Describe(ModelId::Wenro), 1, 0);
    EXPECT_DOUBLE_EQ(curves.GetCurve(1)->level, -36.0);
    EXPECT_EQ(curves.GetCurChannel(), 2);
}

// A port's name shows whole when it fits, else by its end: whole parts of the
// path where the last one fits, else the last characters; here every
// character is one pixel wide.
TEST(PanelTextTest, PortNameShowsWholeOrByItsEnd)
{
    const auto width = [](const QString& text) { return static_cast<int>(text.size()); };
    const QString port = QStringLiteral("/tmp/simproc-line");
    struct Case {
        QString port;
        int room;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("ttyUSB0"), 7, QStringLiteral("ttyUSB0")},
        {port, 17, port},
        {port, 16, QStringLiteral("…/simproc-line")},
        {port, 14, QStringLiteral("…/simproc-line")},
        {port, 13, QStringLiteral("…simproc-line")},
        {port, 11, QStringLiteral("…mproc-line")},
        {QStringLiteral("/dev/serial/by-id/usb-0"), 15, QStringLiteral("…/by-id/usb-0")},
        {QStringLiteral("/dev/serial/by-id/usb-0"), 9, QStringLiteral("…/usb-0")},
        {QStringLiteral("/dev/ttyUSB0"), 1, QStringLiteral("…0")},
        {QStringLiteral("/dev/ttyUSB0"), 11, QStringLiteral("…/ttyUSB0")},
    };
    // Worked example: "/dev/serial/by-id/usb-0" in 15 pixels keeps "…/by-id/usb-0" (13
    // characters), because adding "/serial" would need 20. For port in 13, "…/simproc-line" needs
    // 14, so only the last 12 characters follow the ellipsis.
    for (const Case& c : cases)
        EXPECT_EQ(ShownPortName(c.port, c.room, width), c.shown) << c.port.toStdString() << " in " << c.room;
}
