#pragma once
// Shared tables and the plot-scale conversions of the curve display.
//
// FrequencyGrid and QTable are held once for both programs in
// platform/FrequencyGrid.h; they are re-exported here under Corvane's names.

#include "platform/FrequencyGrid.h"

namespace corvane {

using platform::FrequencyGrid;
using platform::QTable;
constexpr int kGridPoints = platform::kGridPoints;

// Bandwidth step 0..59 <-> octaves (0.05 .. 3.00 in 0.05 steps).
constexpr int kBandwidthSteps = 60;
double BandwidthStepToOctaves(int step);
// The nearest step; a step turned into octaves and back is unchanged.
int OctavesToBandwidthStep(double octaves);

// EQ plot: +30 dB at the top edge, -40 dB at the bottom (70 dB). No clamp.
int DbToY(double dB, int height);
// Logarithmic frequency axis, 20 Hz at the left over three decades.
// width / 3 is a whole-number division; no rounding and no clamp.
int FreqToX(double hz, int width);
// Grid indexes spread evenly, 240 steps over the width.
int IndexToX(int index, int width);
// The grid index at x: the exact position, else the upper neighbour of the
// step x falls into; 240 when no step matches (also for negative x).
int XToIndex(int x, int width);
// Mouse-to-gain: +20 dB at y = 0 down to -40 dB at y = height, pushed half a
// dB away from zero (not rounded to a whole number).
double YToDb(int y, int height);

}  // namespace corvane
