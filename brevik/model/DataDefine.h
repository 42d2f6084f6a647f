#pragma once
// Plot scales of the response graph and the small geometry and colour types
// the channel records, filters and graph share.
//
// The graph plots +20 dB (top) to -40 dB (bottom) over a logarithmic axis of
// 20 Hz .. 20000 Hz (three decades). Positions are relative to the plot
// rectangle; the records and filters add the plot's offset in the graph
// client area (kPlotLeft, kPlotTop) themselves.

#include <cstdint>

#include "platform/FrequencyGrid.h"
#include "platform/Rect.h"

namespace brevik {

using platform::FrequencyGrid;
using platform::QTable;
constexpr int kGridPoints = platform::kGridPoints;

// Top-left corner of the plot inside the graph's client area.
constexpr int kPlotLeft = 35;
constexpr int kPlotTop = 10;

// Points and rectangles of the graph (right and bottom edges outside).
using platform::Point;
using platform::Rect;

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

// Level in dB -> y from the plot's top: +20 dB at 0, -40 dB at height,
// truncated after adding half a pixel. Levels above +20 dB give negative y.
int DbToY(double dB, int height);

// Frequency in Hz -> x from the plot's left edge, width / 3 (whole pixels)
// per decade, truncated. 20 Hz is 0; lower frequencies give negative x.
int FreqToX(double hz, int width);

// y -> level in dB, pushed half a dB away from zero (a y that maps to exactly
// 0 dB reads as -0.5). Not truncated. A plot without height reads 0.0.
double YToDb(int y, int height);

// x -> frequency in Hz, 20 .. 20000, truncated. A plot narrower than one pixel
// per decade reads 20 Hz.
int XToFreq(int x, int width);

// Channel gain index 0..520 -> dB (400 is 0 dB, 0.1 dB a step).
double ChannelGainDb(int gainIndex);

}  // namespace brevik
