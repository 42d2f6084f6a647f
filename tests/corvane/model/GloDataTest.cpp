/*
 * Checks the plot's scale helpers: dB against y, from 30 at the top to -40 at the bottom; grid
 * indexes 0..240 against x across the width; frequency against x, from 20 at the left edge; and
 * the bandwidth step against octaves.
 */
#include "corvane/model/GloData.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(PlotScales, EdgesAndExamples)
{
    for (int h : {1, 70, 301, 432}) {
        EXPECT_EQ(DbToY(30, h), 0) << h;
        EXPECT_EQ(DbToY(-40, h), h) << h;
    }
    // 0 dB is 30 dB below the top of a 70 dB span: 30 / 70 × 301 gives 129.
    EXPECT_EQ(DbToY(0, 301), 129);

    for (int w : {240, 480, 643}) {
        EXPECT_EQ(IndexToX(0, w), 0) << w;
        EXPECT_EQ(IndexToX(240, w), w) << w;
        EXPECT_EQ(XToIndex(0, w), 0) << w;
        EXPECT_EQ(XToIndex(w, w), 240) << w;
        EXPECT_EQ(FreqToX(20, w), 0) << w;
        EXPECT_LT(FreqToX(19, w), 0) << w;
    }
    // Between two grid positions the upper one is taken; negative x matches nothing.
    EXPECT_EQ(XToIndex(3, 480), 2);  // positions 2 and 4 for indexes 1 and 2
    EXPECT_EQ(XToIndex(-5, 480), 240);

    EXPECT_DOUBLE_EQ(YToDb(0, 300), 20.5);
    EXPECT_DOUBLE_EQ(YToDb(100, 300), -0.5);  // v is exactly 0 here
    EXPECT_DOUBLE_EQ(YToDb(300, 300), -40.5);
}

TEST(PlotScales, EveryGridIndexMapsBackFromItsTruncatedPosition)
{
    for (int w : {480, 643, 800}) {
        const double step = w / 240.0;
        for (int i = 0; i < 240; ++i)
            EXPECT_EQ(XToIndex(static_cast<int>(i * step), w), i) << "w=" << w << " i=" << i;
    }
}

TEST(BandwidthStep, EveryStepRoundTrips)
{
    EXPECT_DOUBLE_EQ(BandwidthStepToOctaves(19), 1.0);
    // Each step adds 0.05 octave, starting from 0.05 at step 0, so step 19 is 20 × 0.05 = 1.0.
    EXPECT_EQ(OctavesToBandwidthStep(1.0), 19);
    EXPECT_DOUBLE_EQ(BandwidthStepToOctaves(0), 0.05);
    EXPECT_DOUBLE_EQ(BandwidthStepToOctaves(59), 3.0);
    for (int s = 0; s < kBandwidthSteps; ++s)
        EXPECT_EQ(OctavesToBandwidthStep(BandwidthStepToOctaves(s)), s) << s;
}
