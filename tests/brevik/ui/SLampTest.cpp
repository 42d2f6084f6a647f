/*
 * Checks the five-lamp level meter by reading its drawn face pixel by pixel. The fixture sizes the
 * meter and lays it out before any test runs. Lit() turns the face into a string of lit and dark
 * lamps, so the tests can compare each level with the pattern it should light. The tests also
 * cover where each lamp sits and when the meter redraws.
 */
#include "brevik/ui/SLamp.h"

#include <gtest/gtest.h>

#include <string>

namespace brevik {
namespace {

struct SLampFixture : testing::Test {
    SLampFixture()
    {
        // At 99 wide, five lamps on an 18-pixel pitch end at 4*18+16 = 88, which leaves columns to
        // the right that no lamp covers.
        lamp.resize(99, 12);
        lamp.InitLayout();
    }
    // "G" for a lit lamp, "-" for a dark one, read from the drawn face at
    // each lamp's middle.
    std::string Lit() const
    {
        std::string out;
        for (int i = 0; i < CSLamp::kLamps; ++i) {
            // Column +8 is the middle of a 16-pixel lamp and row 6 is the middle of the 12 rows,
            // away from every inset.
            const QColor c = lamp.Face().pixelColor(lamp.LampLeft(i) + 8, 6);
            // A '?' marks a colour that is neither the lamp's own nor the background, so a blended
            // or wrong colour fails the comparison.
            out += c == CSLamp::LampColour(i) ? 'G' : (c == CSLamp::kBackground ? '-' : '?');
        }
        return out;
    }

    CSLamp lamp;
};

TEST_F(SLampFixture, LevelsLightLampsFromTheLeftAndTheYellowOneAboveTen)
{
    const struct {
        int level;
        const char* lit;
    } cases[] = {
        {3, "GGG--"}, {5, "GGGGG"}, {0, "-----"}, {12, "GG-G-"}, {15, "GGGGG"},
        {10, "---G-"}, {9, "GGGGG"}, {25, "GGGGG"}, {-4, "-----"},
    };
    // The cases run in turn on one meter, so each level is also a change from the one before. For
    // example, 12 lights two lamps from the left plus the one at index 3, and 9 caps at all five.
    for (const auto& c : cases) {
        lamp.SetLevel(c.level);
        EXPECT_EQ(Lit(), c.lit) << "level " << c.level;
    }
}

TEST_F(SLampFixture, LampsSitEighteenPixelsApartInsetByOnePixel)
{
    EXPECT_EQ(lamp.LampSize(), QSize(16, 12));
    for (int i = 0; i < CSLamp::kLamps; ++i)
        EXPECT_EQ(lamp.LampLeft(i), 18 * i);
    lamp.SetLevel(5);
    const QImage& face = lamp.Face();
    // Lamp 1 spans 18..33 and is drawn on 19..32, so one background column stays on each side.
    EXPECT_EQ(face.pixelColor(18, 6), CSLamp::kBackground) << "left inset";
    EXPECT_EQ(face.pixelColor(19, 6), CSLamp::LampColour(1));
    EXPECT_EQ(face.pixelColor(32, 6), CSLamp::LampColour(1));
    EXPECT_EQ(face.pixelColor(33, 6), CSLamp::kBackground) << "right inset";
    EXPECT_EQ(face.pixelColor(19, 0), CSLamp::kBackground) << "top inset";
    EXPECT_EQ(face.pixelColor(19, 11), CSLamp::LampColour(1)) << "no bottom inset";
    // Column 98 lies past the last lamp, which ends at 88.
    EXPECT_EQ(face.pixelColor(98, 6), CSLamp::kBackground);
}

TEST_F(SLampFixture, OnlyTheFirstLevelAndChangesDraw)
{
    lamp.SetLevel(0);
    EXPECT_EQ(lamp.Draws(), 1) << "the first level always draws";
    lamp.SetLevel(0);
    EXPECT_EQ(lamp.Draws(), 1);
    lamp.SetLevel(3);
    lamp.SetLevel(3);
    EXPECT_EQ(lamp.Draws(), 2);
    // Levels 7 and 5 light the same five lamps, so the second call does not count as a draw.
    lamp.SetLevel(7);  // all five, as 5 shows them
    lamp.SetLevel(5);
    EXPECT_EQ(lamp.Draws(), 3);
}

}  // namespace
}  // namespace brevik
