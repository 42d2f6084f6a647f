/*
 * Checks the graph layout and mode logic. LayoutGraph on a 760x300 client yields the plot
 * rectangle, grid positions and axis labels. The marker helpers pick text alignment near the plot
 * edges. GraphDrag's Curves lists which records each mode draws and which it recomputes, depending
 * on the program's input source.
 */
#include <gtest/gtest.h>

#include <string>

#include "brevik/model/Audio_Data.h"
#include "brevik/ui/core/GraphDrag.h"
#include "brevik/ui/core/GraphGeometry.h"

namespace brevik {
namespace {

TEST(GraphGeometry, PlotGridAndLabelsFollowTheClientSize)
{
    const GraphLayout g = LayoutGraph(760, 300);
    EXPECT_EQ(g.client, (Rect{0, 0, 760, 300}));
    EXPECT_EQ(g.plot, (Rect{35, 10, 750, 280}));
    // The plot's size: 750-35 wide and 280-10 high.
    const int width = 715;
    const int height = 270;

    // 20 to 90 Hz in tens fill indices 0 to 7, so 100 Hz is index 8, 200 is 9 and 1000 is 17.
    EXPECT_EQ(g.gridHz.front(), 20);
    EXPECT_EQ(g.gridHz[8], 100);
    EXPECT_EQ(g.gridHz[9], 200);
    EXPECT_EQ(g.gridHz[17], 1000);
    EXPECT_EQ(g.gridHz.back(), 10000);
    for (int i = 0; i < kGridLineCount; ++i)
        EXPECT_EQ(g.gridX[static_cast<std::size_t>(i)], FreqToX(g.gridHz[static_cast<std::size_t>(i)], width) + 35);
    EXPECT_EQ(g.gridX.front(), 35);  // 20 Hz sits on the plot's left edge

    // Twelve 5 dB steps; the 0 dB line is the fourth.
    EXPECT_EQ(g.levelY[0], 10 + 22);
    EXPECT_EQ(g.levelY[3], 10 + DbToY(0.0, height));
    // 10 + 12 x 22 would be 274, so the last level line is expected at the plot bottom, 280,
    // rather than on the 22-pixel step.
    EXPECT_EQ(g.levelY[11], g.plot.bottom);

    std::string majors;
    for (int i = 0; i < kGridLineCount; ++i)
        if (IsMajorFrequencyLine(i))
            majors += std::to_string(g.gridHz[static_cast<std::size_t>(i)]) + " ";
    EXPECT_EQ(majors, "50 100 200 500 1000 2000 5000 10000 ");
    EXPECT_TRUE(IsMajorLevelLine(2));
    EXPECT_FALSE(IsMajorLevelLine(3));

    // h = 270 / 12 = 22, w = 715 / 3 = 238.
    ASSERT_EQ(g.levelLabels.size(), 7u);
    EXPECT_STREQ(g.levelLabels[2].text, "0dB");
    EXPECT_EQ(g.levelLabels[2].at, (Point{6, 91}));
    EXPECT_EQ(g.levelLabels[6].at, (Point{6, 270}));
    ASSERT_EQ(g.frequencyLabels.size(), 10u);
    EXPECT_STREQ(g.frequencyLabels[5].text, "1K");
    EXPECT_EQ(g.frequencyLabels[5].at, (Point{421, 280}));
    EXPECT_EQ(g.frequencyLabels[9].at, (Point{730, 280}));
}

// Alignment near the plot edges.
TEST(GraphGeometry, MarkerTextAlignment)
{
    const Rect plot{35, 10, 750, 280};
    struct Case {
        Rect handle;
        int hz;
        TextAlign band;
        TextAlign letter;
    };
    // A handle straddling the left edge at 20 Hz aligns right. One ending at the right edge at
    // 20000 Hz aligns left. One pixel further out at 19000 Hz is centred again.
    const Case cases[] = {
        {{27, 100, 43, 116}, 20, TextAlign::Right, TextAlign::Right},
        {{100, 100, 116, 116}, 1000, TextAlign::Centre, TextAlign::Centre},
        {{734, 100, 750, 116}, 20000, TextAlign::Left, TextAlign::Left},
        {{735, 100, 751, 116}, 19000, TextAlign::Centre, TextAlign::Centre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        EXPECT_EQ(BandNumberAlign(c.handle, c.hz, plot), c.band);
        EXPECT_EQ(CrossoverLetterAlign(c.hz), c.letter);
    }
}

// Which curves each mode draws, and which it recomputes first, for each
// input source.
TEST(GraphModes, CurvesShownBySourceAndMode)
{
    // Only input 1 and outputs 0 and 2 are flagged for the overview.
    CAudio_Data data;
    data.GetInput(1).SetCurveShown(1);
    data.GetOutput(0).SetCurveShown(1);
    data.GetOutput(2).SetCurveShown(1);
    GraphDrag graph;
    graph.Attach(&data);
    // The chosen input 3 and output 5 are what the single-channel modes draw.
    graph.SelectInput(3);
    graph.SelectOutput(5);

    // Names each curve's record, with a star where the curve is recomputed before drawing.
    auto describe = [&] {
        std::string s;
        for (const ShownCurve& c : graph.Curves()) {
            for (int i = 0; i < 4; ++i)
                if (c.record == &data.GetInput(i))
                    s += "in" + std::to_string(i);
            for (int i = 0; i < 8; ++i)
                if (c.record == &data.GetOutput(i))
                    s += "out" + std::to_string(i);
            s += c.update ? "* " : " ";
        }
        return s;
    };
    struct Case {
        int source;
        int mode;
        const char* curves;
    };
    // In the overview, source 0 adds the flagged input to the flagged outputs, while sources 1 and
    // 2 draw only outputs. Input mode on source 1 draws input 3 without recomputing it. Modes 4
    // and 9 draw nothing.
    const Case cases[] = {
        {0, GRAPH_OVERVIEW, "in1* out0* out2* "},
        {1, GRAPH_OVERVIEW, "out0* out2* "},
        {2, GRAPH_OVERVIEW, "out0* out2* "},
        {0, GRAPH_INPUT, "in3* "},
        {1, GRAPH_INPUT, "in3 "},
        {2, GRAPH_INPUT_EQ, "in3* "},
        {2, GRAPH_INPUT_XOVER, "in3* "},
        {1, GRAPH_OUTPUT, "out5* "},
        {0, GRAPH_OUTPUT_EQ, "out5* "},
        {0, GRAPH_OUTPUT_XOVER, "out5* "},
        {0, 4, ""},
        {0, 9, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << c.source << " mode " << c.mode);
        data.SetSource(c.source);
        graph.SetMode(c.mode);
        EXPECT_EQ(describe(), c.curves);
    }

    graph.SelectOutput(8);  // outside the route: kept
    // A negative input index is ignored too, so both selections stay at 5 and 3.
    graph.SelectInput(-1);
    EXPECT_EQ(graph.SelectedOutput(), 5);
    EXPECT_EQ(graph.SelectedInput(), 3);
}

}  // namespace
}  // namespace brevik
