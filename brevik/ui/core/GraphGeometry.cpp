/*
 * Computes where the response graph puts everything for one client size: the plot rectangle inset
 * from the client, the x of 27 frequency grid lines, the y of 12 level lines and the positions of
 * the axis labels. It also gives the rules that pick major lines and align texts in markers. The
 * widget draws from the GraphLayout it gets back.
 */
#include "brevik/ui/core/GraphGeometry.h"

#include "brevik/model/Filter.h"

namespace brevik {

GraphLayout LayoutGraph(int clientWidth, int clientHeight)
{
    GraphLayout g;
    g.client = {0, 0, clientWidth, clientHeight};
    g.plot = g.client.Deflated(kPlotLeft, kPlotTop, 10, 20);
    // Width and height are the plot's, not the client's.
    const int width = g.plot.Width();
    const int height = g.plot.Height();

    int index = 0;
    // Decades 10, 100 and 1000 times k = 2..10 give 20..100, 200..1000 and 2000..10000 Hz. FreqToX
    // works within the plot, so adding kPlotLeft gives client x.
    for (int decade = 10; decade <= 1000; decade *= 10) {
        for (int k = 2; k <= 10; ++k) {
            g.gridHz[static_cast<std::size_t>(index)] = k * decade;
            g.gridX[static_cast<std::size_t>(index)] = FreqToX(k * decade, width) + kPlotLeft;
            ++index;
        }
    }
    for (int j = 1; j <= kLevelLineCount; ++j)
        g.levelY[static_cast<std::size_t>(j - 1)] = g.plot.top + static_cast<int>(height / 12.0 * j);

    // The labels use the integer height / 12, so they can sit a little off the level lines; the
    // "+20" label hangs off the client's top.
    const int h = height / 12;
    g.levelLabels = {{"+20", {6, g.client.top + 5}}, {"+10", {6, 2 * h + 3}}, {"0dB", {6, 4 * h + 3}},
                     {"-10", {6, 6 * h + 5}},        {"-20", {6, 8 * h + 9}}, {"-30", {6, 10 * h + 9}},
                     {"-40", {6, height}}};
    const int w = width / 3;
    // The plot's bottom edge lies outside it, so the frequency labels start below the plot.
    const int y = g.plot.bottom;
    g.frequencyLabels = {{"20", {30, y}},         {"50", {w - 135, y}},    {"100", {w - 58, y}},
                         {"200", {w + 20, y}},    {"500", {2 * w - 135, y}}, {"1K", {2 * w - 55, y}},
                         {"2K", {2 * w + 25, y}}, {"5K", {width - 135, y}}, {"10K", {width - 55, y}},
                         {"20K", {width + 15, y}}};
    return g;
}

bool IsMajorFrequencyLine(int index)
{
    // These indices follow LayoutGraph's fill order: index 3 is decade 10 with k = 5, index 26 is
    // decade 1000 with k = 10.
    switch (index) {
    case 3: case 8: case 9: case 12: case 17: case 18: case 21: case 26:
        return true;
    default:
        return false;
    }
}

bool IsMajorLevelLine(int j) { return j % 2 == 0; }

TextAlign BandNumberAlign(const Rect& handle, int frequencyHz, const Rect& plot)
{
    // The right-edge test comes first, so it wins even at 20 Hz.
    if (handle.right == plot.right)
        return TextAlign::Left;
    if (frequencyHz <= kMinFrequency)
        return TextAlign::Right;
    return TextAlign::Centre;
}

TextAlign CrossoverLetterAlign(int frequencyHz)
{
    if (frequencyHz <= kMinFrequency)
        return TextAlign::Right;
    // An exact match: a frequency above kMaxFrequency is centred.
    if (frequencyHz == kMaxFrequency)
        return TextAlign::Left;
    return TextAlign::Centre;
}

}  // namespace brevik
