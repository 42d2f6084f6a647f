#pragma once
// Where the response graph puts its plot, grid lines and axis labels for a
// given client size, and how it aligns the texts in its markers. Points and
// rectangles are in the graph's client coordinates (right and bottom edges
// outside, as everywhere in the graph).
#include <array>
#include <vector>

#include "brevik/model/DataDefine.h"

namespace brevik {

inline constexpr int kGridLineCount = 27;  // 20..100, 200..1000, 2000..10000 Hz
inline constexpr int kLevelLineCount = 12;  // twelve 5 dB steps, +20 .. -40 dB

// Grey of the axis labels and the client border; the two grid greys.
inline constexpr Rgb kLabelGrey{100, 100, 100};
inline constexpr Rgb kMajorGrid{149, 149, 149};
inline constexpr Rgb kMinorGrid{50, 50, 50};

struct GraphLabel {
    const char* text;
    Point at;  // top-left corner of the text
};

struct GraphLayout {
    Rect client;
    Rect plot;
    std::array<int, kGridLineCount> gridX{};  // x of the frequency lines
    std::array<int, kGridLineCount> gridHz{};
    // y of the level lines j = 1..12 (index j - 1); the last is the plot's bottom.
    std::array<int, kLevelLineCount> levelY{};
    std::vector<GraphLabel> levelLabels;
    std::vector<GraphLabel> frequencyLabels;
};

GraphLayout LayoutGraph(int clientWidth, int clientHeight);

// Frequency lines drawn brighter: 50, 100, 200, 500 Hz, 1, 2, 5, 10 kHz.
bool IsMajorFrequencyLine(int index);
// Level lines drawn brighter: every 10 dB (even j).
bool IsMajorLevelLine(int j);

enum class TextAlign { Left, Centre, Right };

// A band's number in its marker: against the plot's right edge it is
// left-aligned, at 20 Hz right-aligned, otherwise centred.
TextAlign BandNumberAlign(const Rect& handle, int frequencyHz, const Rect& plot);
// "H" and "L" in their markers: an off high-pass (20 Hz or less) right,
// an off low-pass (exactly 20000 Hz) left, otherwise centred.
TextAlign CrossoverLetterAlign(int frequencyHz);

}  // namespace brevik
