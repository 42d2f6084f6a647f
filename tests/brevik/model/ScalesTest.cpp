/*
 * Pins the pixel and dB conversions the plot uses: level to y and back, frequency to x and back,
 * plots too small to divide by, and the channel gain index. The cases show that a 300 px height
 * spans 20 dB at the top to -40 dB at the bottom, 5 px per dB. A 600 px width spans three decades,
 * from 20 Hz to 20 kHz, at 200 px per decade.
 */
#include "brevik/model/DataDefine.h"

#include <gtest/gtest.h>

using namespace brevik;

TEST(BrevikScales, LevelAxis)
{
    struct Case { double dB; int height; int y; };
    const Case cases[] = {
        {20.0, 300, 0}, {0.0, 300, 100}, {-40.0, 300, 300}, {-30.0, 300, 250},
        {25.0, 300, -24},  // above the top: negative, truncated toward zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(DbToY(c.dB, c.height), c.y) << c.dB << " dB, height " << c.height;

    // Going back adds half a dB away from zero: y 73 is 20 - 73/5 = 5.4 dB and reads 5.9, while y
    // 100 is exactly 0 dB and reads -0.5.
    struct Back { int y; int height; double dB; };
    const Back backs[] = {
        {100, 300, -0.5},  // r is exactly 0, which is not above 0
        {0, 300, 20.5},
        {300, 300, -40.5},
        {73, 300, 5.9},
    };
    for (const Back& c : backs)
        EXPECT_NEAR(YToDb(c.y, c.height), c.dB, 1e-9) << c.y;
}

TEST(BrevikScales, FrequencyAxis)
{
    struct Case { double hz; int width; int x; };
    // 1000 Hz at width 600 is log10(50) × 200 ≈ 339.8, truncated to 339; 19.7 Hz falls just left
    // of the edge and truncates to -1.
    const Case cases[] = {
        {20.0, 600, 0}, {19.7, 600, -1}, {200.0, 600, 200}, {20000.0, 600, 600},
        // The decade is width / 3 in whole pixels.
        {20000.0, 601, 600}, {20000.0, 602, 600}, {1000.0, 600, 339},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreqToX(c.hz, c.width), c.x) << c.hz << " Hz, width " << c.width;

    struct Back { int x; int width; int hz; };
    // x beyond either end is held to 20 Hz or 20 kHz; x 400 is two decades up, 20 × 100 = 2000 Hz.
    const Back backs[] = {
        {0, 600, 20}, {200, 600, 200}, {700, 600, 20000}, {-50, 600, 20},
        {200, 601, 200}, {200, 602, 200}, {400, 600, 2000},
    };
    for (const Back& c : backs)
        EXPECT_EQ(XToFreq(c.x, c.width), c.hz) << c.x << " width " << c.width;
}

TEST(BrevikScales, PlotTooSmallToDivideByGivesTheLowEnd)
{
    // Widths whose third is 0 or less, and heights of 0 or less, give the low end instead of
    // dividing.
    for (int w : {-3, 0, 1, 2}) {
        EXPECT_EQ(XToFreq(0, w), 20) << w;
        EXPECT_EQ(XToFreq(500, w), 20) << w;
    }
    for (int h : {-1, 0})
        EXPECT_EQ(YToDb(50, h), 0.0) << h;
    // Nothing divides by the size on the way to the plot.
    EXPECT_EQ(DbToY(-10.0, 0), 0);
    EXPECT_EQ(FreqToX(1000.0, 2), 0);
}

TEST(BrevikScales, ChannelGainIndex)
{
    // One index step is 0.1 dB, counted from -40 dB at 0: 520 is (520 - 400) / 10 = +12 dB.
    EXPECT_DOUBLE_EQ(ChannelGainDb(400), 0.0);
    EXPECT_DOUBLE_EQ(ChannelGainDb(520), 12.0);
    EXPECT_DOUBLE_EQ(ChannelGainDb(0), -40.0);
}
