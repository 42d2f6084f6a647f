// The curve display's two views, drawn into an image of the Tarvo panel's
// curve area (908 x 328: margins 41 / 5 / 11 / 20, plot 856 x 303 at (41, 5)).
#include <gtest/gtest.h>

#include "corvane/controls/DrawMap.h"
#include "corvane/model/ChInData.h"
#include "corvane/model/ChOutData.h"
#include "corvane/model/GloData.h"

namespace {

using namespace corvane;

const QColor kBack(10, 10, 10);
const QColor kGrid(0, 0, 165);
const QColor kText(200, 200, 200);
const QColor kGuide(185, 185, 185);

QColor Colour(const CurveColor& c)
{
    return QColor(c.r, c.g, c.b);
}

class DrawMapRender : public testing::Test {
protected:
    DrawMapRender()
    {
        data.SetChannelCount(4, 8);
        geometry.CalcLayout({0, 0, 908, 328});
        data.InitCurves();
    }

    const QImage& Eq()
    {
        data.SetChannelColor(data.GetCurChannel());
        geometry.Update(data);
        CDrawMap::RenderEqView(data, geometry, image);
        return image;
    }
    const QImage& Crossover()
    {
        geometry.Update(data);
        CDrawMap::RenderCrossoverView(data, geometry, image);
        return image;
    }
    QColor At(int x, int y) const { return image.pixelColor(x, y); }

    // Whether any pixel of the rectangle (inclusive) has the colour.
    bool AnyIn(const QRect& r, const QColor& colour) const
    {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    }
    bool AnyIn(const Rect& r, const QColor& colour) const
    {
        return AnyIn(QRect(r.left, r.top, r.Width(), r.Height()), colour);
    }
    // A pixel brighter than the face: some text is there.
    bool TextIn(const QRect& r) const
    {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.pixelColor(x, y).red() > 120)
                    return true;
        return false;
    }

    static int GridX(double hz) { return FreqToX(hz, 856) + 41; }
    static int ZeroY() { return 5 + DbToY(0.0, 303); }

    CDrawMapData data{corvane::Describe(corvane::ModelId::Tarvo)};
    CDrawMapGeometry geometry;
    QImage image;
};

TEST_F(DrawMapRender, AxesAndGridOfBothViews)
{
    for (int view = 0; view < 2; ++view) {
        const QImage& img = view == 0 ? Eq() : Crossover();
        ASSERT_EQ(img.size(), QSize(908, 328));
        EXPECT_EQ(At(0, 100), QColor(Qt::black)) << "outline of the control";
        EXPECT_EQ(At(907, 327), QColor(Qt::black));
        EXPECT_EQ(At(450, 0), QColor(Qt::black));
        EXPECT_EQ(At(20, 320), kBack) << "face";
        // Plot outline and its inside.
        EXPECT_EQ(At(41, 100), kGrid);
        EXPECT_EQ(At(896, 100), kGrid);
        EXPECT_EQ(At(500, 5), kGrid);
        EXPECT_EQ(At(500, 307), kGrid);
        EXPECT_EQ(At(GridX(30) + 2, 30), QColor(Qt::black));
        // Six horizontal lines a seventh (43 px) apart.
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(At(GridX(30) + 2, 5 + 43 * k), kGrid) << k;
        EXPECT_EQ(At(GridX(30) + 2, 5 + 43 + 1), QColor(Qt::black));
        // Ten vertical lines per decade.
        for (double hz : {40.0, 100.0, 200.0, 400.0, 2000.0, 8000.0, 10000.0})
            EXPECT_EQ(At(GridX(hz), 30), kGrid) << hz;
        // Axis texts: dB down the left side, hertz under the plot.
        for (int k = 0; k < 8; ++k)
            EXPECT_TRUE(TextIn(QRect(2, 5 + 43 * k, 38, 10))) << "dB text " << k;
        EXPECT_TRUE(TextIn(QRect(41, 311, 20, 10))) << "20Hz";
        EXPECT_TRUE(TextIn(QRect(GridX(2000) - 20, 311, 20, 10))) << "2kHz";
        EXPECT_FALSE(TextIn(QRect(GridX(2000) + 30, 311, 40, 10))) << "nothing between the texts";
    }
}

TEST_F(DrawMapRender, FlatCurvesWithNoCurrentChannelShowNoMarkers)
{
    Eq();
    // Every curve is flat on the 0 dB line; the last one drawn is channel 11.
    for (int i : {0, 60, 136, 239})
        EXPECT_EQ(At(IndexToX(i, 856) + 41, ZeroY()), Colour(ChannelColor(11))) << i;
    // No band numbers and no handles on the plot.
    EXPECT_FALSE(TextIn(QRect(42, 6, 854, ZeroY() - 8)));
    EXPECT_FALSE(TextIn(QRect(42, ZeroY() + 2, 854, 300 - ZeroY())));

    // With fewer channels drawn, the last output's curve is the top one.
    data.SetChannelCount(2, 4);
    Eq();
    EXPECT_EQ(At(IndexToX(100, 856) + 41, ZeroY()), Colour(ChannelColor(7)));
}

TEST_F(DrawMapRender, TheCurrentChannelsCurveLiesOnItsResponse)
{
    CChInData in;
    in.bands[0].frequency = 136;  // +12 dB at 1 kHz, 1 octave
    in.bands[0].gain = 320;
    in.bands[0].bandwidth = 19;
    data.SetCurChannel(0);
    data.LoadInputChannel(0, in);
    data.SetCurChannel(kNoChannel);
    Eq();
    const QColor red = Colour(ChannelColor(0));
    // +12 dB at 1000 Hz, about +6 dB an octave either side, 0 dB far away.
    EXPECT_EQ(At(IndexToX(136, 856) + 41, 5 + DbToY(12.0, 303)), red);
    // Hidden, it is gone; current, it is drawn on top all the same.
    data.SetChannelVisible(0, false);
    Eq();
    EXPECT_EQ(At(IndexToX(136, 856) + 41, 5 + DbToY(12.0, 303)), QColor(Qt::black));
    EXPECT_NE(At(IndexToX(10, 856) + 41, ZeroY()), red);
    data.SetCurChannel(0);
    Eq();
    for (int i : {112, 160}) {
        const int y = 5 + DbToY(data.GetCurve(0)->total[i], 303);
        EXPECT_NEAR(data.GetCurve(0)->total[i], 6.0, 0.2);
        EXPECT_EQ(At(IndexToX(i, 856) + 41, y), red) << i;
    }
    EXPECT_EQ(At(IndexToX(10, 856) + 41, ZeroY()), red);
    // A level moves the whole curve.
    data.SetLevel(0, -10.0);
    data.RecalcTotal();
    Eq();
    EXPECT_EQ(At(IndexToX(10, 856) + 41, ZeroY() + DbToY(-10.0, 303) - DbToY(0.0, 303)), red);
}

TEST_F(DrawMapRender, BandNumbersHandlesAndGuidesOfTheCurrentBand)
{
    CChOutData out;
    out.SetChannelNumber(4);
    out.bands[2].frequency = 100;  // 354 Hz, +10 dB, 0.50 octave
    out.bands[2].gain = 300;
    out.bands[2].bandwidth = 9;
    data.SetCurChannel(4);
    data.LoadOutputChannel(4, out);
    data.SetCurBand(2);
    Eq();
    const ChannelGeometry& c = *geometry.Channel(4);
    const QColor white = Colour(data.GetCurve(4)->color);

    // Marker at the band's place: a 16 x 16 square centred on it.
    const Rect& marker = c.markerRect[2];
    EXPECT_EQ(marker.Center().x, IndexToX(100, 856) + 41);
    EXPECT_EQ(marker.Center().y, 5 + DbToY(10.0, 303));
    EXPECT_TRUE(TextIn(QRect(marker.left, marker.top, 16, 16))) << "band number 3";
    // Handles 3 + 9 grid steps either side, filled in the channel colour.
    const Rect& left = c.leftHandleRect[2];
    const Rect& right = c.rightHandleRect[2];
    EXPECT_EQ(left.Center().x, IndexToX(100 - 12, 856) + 41);
    EXPECT_EQ(right.left, IndexToX(100 + 12, 856) + 41 + 1);
    EXPECT_EQ(At(left.left + 1, left.top + 1), white);
    EXPECT_EQ(At(right.right - 2, right.bottom - 2), white);
    // Guides between the handles and the marker on its centre row.
    const int y = marker.Center().y;
    EXPECT_TRUE(AnyIn(QRect(left.right, y, marker.left - left.right, 1), kGuide));
    EXPECT_TRUE(AnyIn(QRect(marker.right + 4, y, right.left - marker.right - 4, 1), kGuide));
    EXPECT_FALSE(AnyIn(QRect(left.right, y - 3, marker.left - left.right, 1), kGuide));

    // The other bands show only their numbers (all at 1 kHz, 0 dB).
    EXPECT_TRUE(TextIn(QRect(c.markerRect[0].left, c.markerRect[0].top, 16, 16)));

    // After the drag the band is none: numbers stay, handles and guides go.
    data.SetCurBand(kNoBand);
    Eq();
    EXPECT_TRUE(TextIn(QRect(marker.left, marker.top, 16, 16)));
    EXPECT_FALSE(AnyIn(left, white));
    EXPECT_FALSE(AnyIn(right, white));
    EXPECT_FALSE(AnyIn(QRect(left.right, y, marker.left - left.right, 1), kGuide));
}

TEST_F(DrawMapRender, AHandleBeyondThePlotShowsInRedAndItsGuideStopsAtTheEdge)
{
    CChInData in;
    in.bands[0].frequency = 238;  // right handle at grid step 241, past the plot
    in.bands[0].gain = 200;
    data.SetCurChannel(1);
    data.LoadInputChannel(1, in);
    data.SetCurBand(0);
    Eq();
    const ChannelGeometry& c = *geometry.Channel(1);
    const Rect& right = c.rightHandleRect[0];
    ASSERT_GE(right.left, 908 - 11);
    EXPECT_EQ(At(right.left + 1, right.top + 1), QColor(223, 0, 36));
    const int y = c.markerRect[0].Center().y;
    EXPECT_FALSE(AnyIn(QRect(897, y, 11, 1), kGuide));
    // The left handle on the plot is in the channel colour.
    EXPECT_EQ(At(c.leftHandleRect[0].left + 1, c.leftHandleRect[0].top + 1),
              Colour(ChannelColor(1)));
}

TEST_F(DrawMapRender, CrossoverViewShowsTheCurveMarkersAndTheSelectedHandles)
{
    CChOutData out;
    out.SetChannelNumber(6);
    out.highPassFrequency = 60;  // 111 Hz, 18 dB/oct: handles 20 steps away
    out.highPassSlope = 1;
    out.lowPassFrequency = 180;  // 3564 Hz, 12 dB/oct: handles 10 steps away
    out.lowPassSlope = 0;
    data.SetCurChannel(6);
    data.ShowCrossover(2, out);
    const CrossoverState& values = data.ShownCrossover();
    const CrossoverGeometry& x = geometry.Crossover();
    const QColor colour = Colour(ChannelColor(6));

    data.SetXoverSelection(kXoverNone);
    Crossover();
    // The curve is the sum of the high-pass and the low-pass.
    for (int i : {10, 60, 120, 180, 230}) {
        const double dB = values.highPassCurve[i] + values.lowPassCurve[i];
        EXPECT_EQ(At(IndexToX(i, 856) + 41, 5 + DbToY(dB, 303)), colour) << i;
    }
    EXPECT_LT(values.highPassCurve[10], -20.0);
    EXPECT_NEAR(values.highPassCurve[60], -6.0, 0.2);
    // "H" and "L" on the plot's bottom edge; no handles.
    EXPECT_EQ(x.highPassMarker.top, 308 - 14);
    EXPECT_EQ(x.highPassMarker.Center().x, IndexToX(60, 856) + 41);
    EXPECT_TRUE(TextIn(QRect(x.highPassMarker.left, x.highPassMarker.top, 12, 12)));
    EXPECT_TRUE(TextIn(QRect(x.lowPassMarker.left, x.lowPassMarker.top, 12, 12)));
    EXPECT_FALSE(AnyIn(QRect(41, 280, 856, 28), QColor(255, 0, 255)));
    EXPECT_FALSE(AnyIn(x.lowPassLeftHandle, colour));

    data.SetXoverSelection(kXoverHighPass);
    Crossover();
    EXPECT_EQ(x.highPassLeftHandle.Center().x, IndexToX(40, 856) + 41);
    EXPECT_EQ(x.highPassRightHandle.Center().x, IndexToX(80, 856) + 41);
    EXPECT_EQ(At(x.highPassLeftHandle.left + 1, x.highPassLeftHandle.top + 1), QColor(255, 0, 255));
    EXPECT_EQ(At(x.highPassRightHandle.left + 1, x.highPassRightHandle.top + 1),
              QColor(255, 0, 255));
    const int y = x.highPassMarker.Center().y;
    EXPECT_TRUE(AnyIn(QRect(x.highPassLeftHandle.right, y,
                            x.highPassMarker.left - x.highPassLeftHandle.right, 1),
                      kGuide));
    EXPECT_FALSE(AnyIn(x.lowPassLeftHandle, colour));

    data.SetXoverSelection(kXoverLowPass);
    Crossover();
    EXPECT_EQ(x.lowPassRightHandle.Center().x, IndexToX(190, 856) + 41);
    EXPECT_EQ(At(x.lowPassLeftHandle.left + 1, x.lowPassLeftHandle.top + 1), colour);
    EXPECT_EQ(At(x.lowPassRightHandle.left + 1, x.lowPassRightHandle.top + 1), colour);
    EXPECT_FALSE(AnyIn(x.highPassLeftHandle, QColor(255, 0, 255)));
}

}  // namespace
