// The response graph rendered into an image at a fixed size: the labels and
// grid, a known curve, and the markers and handles of the editing modes.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>

#include "brevik/model/Audio_Data.h"
#include "brevik/ui/FStatic.h"
#include "support/WidgetEvents.h"

namespace brevik {
namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 300;  // plot 35..750 x 10..280

QRgb Of(Rgb c) { return qRgb(c.r, c.g, c.b); }

class GraphRender : public testing::Test {
protected:
    void SetUp() override
    {
        graph.resize(kWidth, kHeight);
        graph.AttachData(&data);
        graph.InitGraph();
    }

    // Band 0 of the channel boosted at `hz`.
    static void Boost(CChannelRecord& channel, int hz, int tenthsDb)
    {
        CFilter& band = channel.GetFilter(0);
        band.SetFrequency(hz);
        band.SetGainIndex(kFlatGainIndex + tenthsDb);
        band.SetFlat(false);
        band.SetBandwidthIndex(95);
    }

    QImage Render(int mode)
    {
        graph.SetDisplayMode(mode);
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QPainter painter(&image);
        graph.Render(painter);
        return image;
    }

    static int Count(const QImage& image, const Rect& r, const std::function<bool(QRgb)>& test)
    {
        int n = 0;
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, image.height()); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, image.width()); ++x)
                n += test(image.pixel(x, y)) ? 1 : 0;
        return n;
    }
    static int CountColour(const QImage& image, const Rect& r, QRgb c)
    {
        return Count(image, r, [c](QRgb p) { return p == c; });
    }

    // The white texts' pixels, smoothed or not: brighter than the grid,
    // and none of the curves' colours.
    static bool Bright(QRgb p) { return qRed(p) > 160 && qGreen(p) > 160 && qBlue(p) > 160; }

    CAudio_Data data;
    CFStatic graph;
};

TEST_F(GraphRender, LabelsBorderAndGrid)
{
    const QImage image = Render(GRAPH_OVERVIEW);
    const GraphLayout& g = graph.Layout();
    const QRgb grey = qRgb(100, 100, 100);
    const QRgb major = qRgb(149, 149, 149);
    const QRgb minor = qRgb(50, 50, 50);

    EXPECT_EQ(image.pixel(0, 0), grey);
    EXPECT_EQ(image.pixel(kWidth - 1, kHeight - 1), grey);
    EXPECT_EQ(image.pixel(2, 150), qRgb(0, 0, 0));

    // The plot's white border, then the lines between it.
    EXPECT_EQ(image.pixel(35, 150), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(749, 150), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(400, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(400, 279), qRgb(255, 255, 255));
    const int betweenLevels = g.levelY[0] - 5;
    EXPECT_EQ(image.pixel(g.gridX[8], betweenLevels), major);   // 100 Hz
    EXPECT_EQ(image.pixel(g.gridX[17], betweenLevels), major);  // 1 kHz
    EXPECT_EQ(image.pixel(g.gridX[1], betweenLevels), minor);   // 30 Hz
    EXPECT_EQ(image.pixel(g.gridX[16], betweenLevels), minor);  // 900 Hz
    const int betweenLines = (g.gridX[9] + g.gridX[10]) / 2;
    EXPECT_EQ(image.pixel(betweenLines, g.levelY[1]), major);  // +10 dB
    EXPECT_EQ(image.pixel(betweenLines, g.levelY[3]), major);  // 0 dB
    EXPECT_EQ(image.pixel(betweenLines, g.levelY[0]), minor);  // +15 dB
    EXPECT_EQ(image.pixel(betweenLines, g.levelY[0] + 3), qRgb(0, 0, 0));

    // Every label leaves text left of or below the plot; between them it is black.
    auto lit = [](QRgb p) { return p != qRgb(0, 0, 0); };
    for (const auto* labels : {&g.levelLabels, &g.frequencyLabels})
        for (const GraphLabel& label : *labels) {
            SCOPED_TRACE(label.text);
            const Rect box{label.at.x, label.at.y, label.at.x + 20, label.at.y + 10};
            EXPECT_GT(Count(image, box.Deflated(0, 0, 0, 0), lit), 0);
        }
    EXPECT_EQ(Count(image, {2, 108, 34, 132}, lit), 0);  // between "0dB" and "-10"
}

TEST_F(GraphRender, AKnownCurveIsDrawnInItsChannelsColour)
{
    CAudio_OutData& out = data.GetOutput(0);
    Boost(out, 1000, 100);  // +10 dB at 1 kHz
    const QImage image = Render(GRAPH_OUTPUT);
    const QRgb blue = Of(out.GetCurveColor());
    const auto& curve = out.GetCurve();

    for (int i = 0; i < kGridPoints; i += 10) {
        const Point p = curve[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(CountColour(image, {p.x - 1, p.y - 1, p.x + 2, p.y + 2}, blue) > 0, true);
    }
    // The peak: the highest blue pixel in the 1 kHz column sits at +10 dB.
    const int x = graph.Layout().gridX[17];
    int top = -1;
    for (int y = 0; y < kHeight && top < 0; ++y)
        if (image.pixel(x, y) == blue)
            top = y;
    EXPECT_NEAR(top, 10 + DbToY(10.0, 270), 2);
    // Away from the peak the curve lies on the 0 dB line.
    EXPECT_EQ(image.pixel(graph.Layout().gridX[2], graph.Layout().levelY[3]), blue);
}

// The overview shows the inputs only for the Analog source; the input's own
// modes always show it.
TEST_F(GraphRender, InputCurvesFollowTheSource)
{
    CAudio_InData& in = data.GetInput(0);
    CAudio_OutData& out = data.GetOutput(1);
    in.SetCurveShown(1);
    out.SetCurveShown(1);
    Boost(in, 100, 120);
    Boost(out, 5000, -120);
    const QRgb red = Of(in.GetCurveColor());
    const QRgb magenta = Of(out.GetCurveColor());
    const Rect plot = graph.Layout().plot;

    struct Case {
        int source;
        int mode;
        bool input;
        bool output;
    };
    const Case cases[] = {
        {0, GRAPH_OVERVIEW, true, true},  {1, GRAPH_OVERVIEW, false, true}, {2, GRAPH_OVERVIEW, false, true},
        {2, GRAPH_INPUT, true, false},    {1, GRAPH_INPUT_EQ, true, false}, {0, GRAPH_OUTPUT, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << c.source << " mode " << c.mode);
        data.SetSource(c.source);
        const QImage image = Render(c.mode);
        EXPECT_EQ(CountColour(image, plot, red) > 100, c.input);
        EXPECT_EQ(CountColour(image, plot, magenta) > 100, c.output);
    }
}

TEST_F(GraphRender, BandNumbersAndTheCurrentPeakingBandsWidthHandles)
{
    CAudio_OutData& out = data.GetOutput(0);
    Boost(out, 1000, 60);
    out.GetFilter(1).SetFrequency(300);
    out.GetFilter(1).SetType(kFilterLowShelf);
    graph.SelectOutput(0);
    const QRgb blue = Of(out.GetCurveColor());

    QImage image = Render(GRAPH_OUTPUT_EQ);
    EXPECT_GT(Count(image, out.GetFilter(0).GetBandHandle(), Bright), 0);
    EXPECT_GT(Count(image, out.GetFilter(1).GetBandHandle(), Bright), 0);
    const Rect leftHandle = out.GetFilter(0).GetLeftHandle();
    const int curveOnly = CountColour(image, leftHandle, blue);  // no band current yet

    // Band 1 under the mouse: a peaking band shows its two handles, 8 x 8
    // outlines in the channel's colour.
    const Rect marker = out.GetFilter(0).GetBandHandle();
    testsupport::Hover(graph, {marker.Center().x, marker.Center().y});
    ASSERT_EQ(graph.State().Current(), &out.GetFilter(0));
    image = Render(GRAPH_OUTPUT_EQ);
    EXPECT_GE(CountColour(image, leftHandle, blue), curveOnly + 20);
    for (const Rect& r : {leftHandle, out.GetFilter(0).GetRightHandle()}) {
        EXPECT_EQ(image.pixel(r.left, r.top), blue);
        EXPECT_EQ(image.pixel(r.right - 1, r.bottom - 1), blue);
    }

    // A shelf under the mouse shows none.
    const Rect shelf = out.GetFilter(1).GetBandHandle();
    testsupport::Hover(graph, {shelf.Center().x, shelf.Center().y});
    ASSERT_EQ(graph.State().Current(), &out.GetFilter(1));
    image = Render(GRAPH_OUTPUT_EQ);
    const Rect left = out.GetFilter(1).GetLeftHandle();
    EXPECT_NE(image.pixel(left.left, left.top), blue);
}

// "H" and "L" in their markers: right-aligned when the high-pass is off at
// 20 Hz, left-aligned when the low-pass is off at 20000 Hz.
TEST_F(GraphRender, CrossoverLettersSitInTheirMarkers)
{
    CAudio_InData& in = data.GetInput(0);
    auto meanX = [&](const QImage& image, const Rect& r) {
        long sum = 0;
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (Bright(image.pixel(x, y))) {
                    sum += x;
                    ++n;
                }
        return n ? static_cast<double>(sum) / n : -1.0;
    };

    in.GetHighPass().SetFrequency(200);
    in.GetLowPass().SetFrequency(5000);
    QImage image = Render(GRAPH_INPUT_XOVER);
    Rect h = in.GetHighPass().GetBandHandle();
    Rect l = in.GetLowPass().GetBandHandle();
    EXPECT_NEAR(meanX(image, h), h.Center().x, 3);
    EXPECT_NEAR(meanX(image, l), l.Center().x, 3);

    in.GetHighPass().SetFrequency(kMinFrequency);
    in.GetLowPass().SetFrequency(kMaxFrequency);
    image = Render(GRAPH_INPUT_XOVER);
    h = in.GetHighPass().GetBandHandle();
    l = in.GetLowPass().GetBandHandle();
    EXPECT_GT(meanX(image, h), h.Center().x + 1);
    EXPECT_LT(meanX(image, l), l.Center().x - 1);
}

TEST_F(GraphRender, AnUnknownModeLeavesThePlotUndrawn)
{
    const QImage image = Render(4);
    EXPECT_EQ(image.pixel(35, 150), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(100, 100, 100));
}

}  // namespace
}  // namespace brevik
