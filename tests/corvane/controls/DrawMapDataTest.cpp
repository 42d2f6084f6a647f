#include "corvane/controls/DrawMapData.h"
#include "corvane/controls/DrawMapDrag.h"
#include "corvane/controls/DrawMapGeometry.h"

#include <gtest/gtest.h>

#include "corvane/model/ChInData.h"
#include "corvane/model/ChOutData.h"
#include "corvane/model/GloData.h"

using namespace corvane;

namespace {

constexpr ModelId kTarvo = ModelId::Tarvo;  // Compact
constexpr ModelId kWenro = ModelId::Wenro;  // Wide

// A 625 x 325 control: margins 30 / 5 / 0 / 20, plot 595 x 300 at (30, 5).
const Rect kClient{0, 0, 625, 325};

class DrawMapDataTest : public ::testing::Test {
protected:
    void Init(ModelId model, const Rect& client = kClient)
    {
        map = CDrawMapData(Describe(model));
        geo.CalcLayout(client);
        map.InitCurves();
    }

    // The geometry of the data as it is now.
    const CDrawMapGeometry& Geo()
    {
        geo.Update(map);
        return geo;
    }
    const ChannelGeometry& Pixels(int channel) { return *Geo().Channel(channel); }
    const CrossoverGeometry& XoverPixels() { return Geo().Crossover(); }

    // Drag steps from client positions, as the display makes them.
    void DragMarkerTo(int x, int y)
    {
        const MarkerPlace at = geo.MarkerPlaceAt(x, y);
        map.DragBandTo(at.index, at.gain);
    }
    void DragHandleTo(bool left, int x) { map.DragBandwidthTo(left, geo.IndexAtX(x)); }
    void DragCrossoverMarkerTo(int marker, int x) { map.DragCrossoverTo(marker, geo.CrossoverIndexAtX(x)); }
    void DragSlopeHandleTo(int marker, bool left, int x) { map.DragSlopeTo(marker, left, geo.IndexAtX(x)); }

    // The client x whose XToIndex is `index`.
    int XOfIndex(int index) const
    {
        return geo.LeftMargin() + static_cast<int>(index * (geo.PlotWidth() / 240.0));
    }

    int ZeroDbY() const { return geo.TopMargin() + DbToY(0.0, geo.PlotHeight()); }

    CDrawMapData map{Describe(kTarvo)};
    CDrawMapGeometry geo;
};

CChOutData OutputRecord(int output)
{
    CChOutData r;
    r.SetChannelNumber(kFirstOutputChannel + output);
    return r;
}

}  // namespace

TEST_F(DrawMapDataTest, LayoutFollowsTheClientRectangle)
{
    Init(kTarvo);
    EXPECT_EQ(geo.LeftMargin(), 30);
    EXPECT_EQ(geo.TopMargin(), 5);
    EXPECT_EQ(geo.RightMargin(), 0);
    EXPECT_EQ(geo.BottomMargin(), 20);
    EXPECT_EQ(geo.PlotRect(), (Rect{30, 5, 625, 305}));
    EXPECT_EQ(geo.PlotWidth(), 595);
    EXPECT_EQ(geo.PlotHeight(), 300);
}

TEST_F(DrawMapDataTest, InitialCurvesAreFlatWithEveryBandAt1kHz)
{
    Init(kTarvo);
    EXPECT_EQ(map.GetCurChannel(), kNoChannel);
    EXPECT_EQ(map.GetCurBand(), kNoBand);
    EXPECT_EQ(map.GetViewMode(), kViewEq);
    for (int c = 0; c < kChannelCount; ++c) {
        const ChannelCurve& curve = *map.GetCurve(c);
        const ChannelGeometry& pixels = Pixels(c);
        EXPECT_EQ(curve.color, ChannelColor(c));
        EXPECT_TRUE(curve.visible);
        for (int b = 0; b < kBandCount; ++b) {
            EXPECT_EQ(curve.gridIndex[b], 136);
            EXPECT_EQ(curve.bandwidth[b], 0.05);
            EXPECT_TRUE(curve.bandOn[b]);
        }
        for (int i = 0; i < platform::kGridPoints; ++i) {
            ASSERT_EQ(curve.total[i], 0.0);
            ASSERT_EQ(pixels.points[i].y, ZeroDbY()) << c << " " << i;
            ASSERT_EQ(pixels.points[i].x, IndexToX(i, 595) + 30);
        }
    }
    EXPECT_EQ(ChannelColor(6), (CurveColor{0, 175, 255}));
    EXPECT_EQ(ChannelColor(11), (CurveColor{255, 6, 255}));
}

TEST_F(DrawMapDataTest, FlatCurveLiesOnTheZeroDbLineAtAnyHeight)
{
    for (int height : {200, 325, 326, 480, 741}) {
        CDrawMapData m(Describe(kTarvo));
        CDrawMapGeometry g;
        g.CalcLayout({0, 0, 625, height});
        m.InitCurves();
        g.Update(m);
        const int expected = g.TopMargin() + DbToY(0.0, g.PlotHeight());
        EXPECT_EQ(g.Channel(5)->points[100].y, expected) << height;
        // The grid's 0 dB line, three whole-pixel sevenths below the plot's
        // top, lies up to 3 pixels above DbToY(0).
        const int gridLine = g.PlotRect().top + 3 * (g.PlotHeight() / 7);
        EXPECT_GE(expected, gridLine) << height;
        EXPECT_LE(expected, gridLine + 3) << height;
    }
    // At 325 pixels this is the fixed offset of the original drawing.
    CDrawMapGeometry g;
    g.CalcLayout(kClient);
    EXPECT_EQ(g.CurveY(0.0, 0.0), 2 * DbToY(0.0, 300) - 124);
    EXPECT_EQ(g.CurveY(-12.0, 6.0), DbToY(-12.0, 300) + DbToY(6.0, 300) - 124);
}

TEST_F(DrawMapDataTest, LoadsBandsGainsAndLevelsInDeviceUnits)
{
    Init(kTarvo);
    CChInData in;
    in.bands[0].gain = 400;       // +20 dB
    in.bands[1].gain = 0;         // -20 dB
    in.bands[2].gain = 500;       // beyond the range: +20 dB
    in.bands[3].gain = 321;       // +12.1 dB
    in.bands[0].bandwidth = 59;   // 3.00 octaves
    in.bands[1].bandwidth = 200;  // beyond the range: 3.00
    in.bands[3].bandwidth = 19;   // 1.00 octave
    in.bands[3].frequency = 160;
    in.bands[4].frequency = 999;  // not a grid index: held at 240
    in.bands[5].type = 1;         // low shelf, 12 dB
    in.bands[5].slope = 1;
    in.bands[5].gain = 290;
    in.gain = 150;                // +3 dB
    map.SetCurChannel(2);
    map.LoadInputChannel(2, in);

    const ChannelCurve& c = *map.GetCurve(2);
    EXPECT_DOUBLE_EQ(c.gain[0], 20.0);
    EXPECT_DOUBLE_EQ(c.gain[1], -20.0);
    EXPECT_DOUBLE_EQ(c.gain[2], 20.0);
    EXPECT_DOUBLE_EQ(c.gain[3], 12.1);
    EXPECT_DOUBLE_EQ(c.parkedGain[3], 12.1);
    EXPECT_DOUBLE_EQ(c.bandwidth[0], 3.0);
    EXPECT_DOUBLE_EQ(c.bandwidth[1], 3.0);
    EXPECT_DOUBLE_EQ(c.bandwidth[3], 1.0);
    EXPECT_EQ(c.gridIndex[3], 160);
    EXPECT_EQ(c.gridIndex[4], 240);
    EXPECT_DOUBLE_EQ(c.level, 3.0);

    // An input takes the band types and slopes of its record.
    GridCurve shelf;
    platform::ShelfResponse(platform::kBandLowShelf, 1, 1000, 9.0, shelf);
    EXPECT_EQ(c.bandCurve[5], shelf);
    GridCurve peak;
    platform::PeakingResponse(2000, 12.1, 1.0, peak);
    EXPECT_EQ(c.bandCurve[3], peak);

    // The total is the sum of the bands, the curve shifted by the level.
    double sum = 0;
    for (int b = 0; b < kBandCount; ++b)
        sum += c.bandCurve[b][150];
    EXPECT_DOUBLE_EQ(c.total[150], sum);
    EXPECT_EQ(Pixels(2).points[150].y, geo.CurveY(sum, 3.0));

    // Wide channel gain: 360 is 0 dB.
    Init(kWenro);
    CChOutData out = OutputRecord(1);
    out.gain = 300;
    map.SetCurChannel(5);
    map.LoadOutputChannel(5, out);
    EXPECT_DOUBLE_EQ(map.GetCurve(5)->level, -6.0);
}

TEST_F(DrawMapDataTest, WideFrequenciesBecomeTheFirstGridPointAtOrAbove)
{
    Init(kWenro);
    CChOutData out = OutputRecord(0);
    const std::uint16_t hertz[6] = {1000, 1001, 19, 20000, 25000, 20};
    for (int b = 0; b < 6; ++b)
        out.bands[b].frequency = hertz[b];
    map.SetCurChannel(4);
    map.LoadOutputChannel(4, out);
    const ChannelCurve& c = *map.GetCurve(4);
    EXPECT_EQ(c.gridIndex[0], 136);
    EXPECT_EQ(c.gridIndex[1], 137);
    EXPECT_EQ(c.gridIndex[2], 0);
    EXPECT_EQ(c.gridIndex[3], 240);
    EXPECT_EQ(c.gridIndex[4], 240);
    EXPECT_EQ(c.gridIndex[5], 1);

    struct {
        int hp, lp, hpIndex, lpIndex;
    } cases[] = {{20, 20000, 0, 240}, {21, 19999, 3, 240}, {19, 1000, 0, 136},
                 {1001, 30000, 137, 240}};
    for (const auto& k : cases) {
        out.highPassFrequency = static_cast<std::uint16_t>(k.hp);
        out.lowPassFrequency = static_cast<std::uint16_t>(k.lp);
        map.LoadCrossover(out);
        EXPECT_EQ(map.GetCrossover(0)->highPassIndex, k.hpIndex) << k.hp;
        EXPECT_EQ(map.GetCrossover(0)->lowPassIndex, k.lpIndex) << k.lp;
    }
}

TEST_F(DrawMapDataTest, WideRecordKeepsItsHertzUntilTheMarkerMoves)
{
    Init(kWenro);
    CChOutData out = OutputRecord(2);
    out.bands[3].frequency = 1001;
    out.bands[4].frequency = 25000;
    out.highPassFrequency = 1001;
    out.lowPassFrequency = 15;
    map.SetCurChannel(6);
    map.LoadOutputChannel(6, out);
    map.ShowCrossover(2, out);

    // A click without a move hands back what the record holds.
    EXPECT_EQ(map.BandFrequencyForRecord(6, 3), 1001);
    EXPECT_EQ(map.BandFrequencyForRecord(6, 4), 25000);
    EXPECT_EQ(map.BandFrequencyForRecord(6, 0), 136);  // a default record band: 136 Hz
    EXPECT_EQ(map.HighPassFrequencyForRecord(2), 1001);
    EXPECT_EQ(map.LowPassFrequencyForRecord(2), 15);

    // A real move turns it into the grid frequency, rounded.
    map.SetCurBand(3);
    DragMarkerTo(XOfIndex(136), ZeroDbY());
    EXPECT_EQ(map.GetCurve(6)->gridIndex[3], 136);
    EXPECT_EQ(map.BandFrequencyForRecord(6, 3), 1000);
    DragMarkerTo(XOfIndex(138), ZeroDbY());
    EXPECT_EQ(map.BandFrequencyForRecord(6, 3), 1060);

    DragCrossoverMarkerTo(kXoverHighPass, 0);  // into the left margin: off
    EXPECT_EQ(map.ShownCrossover().highPassIndex, 0);
    EXPECT_EQ(map.HighPassFrequencyForRecord(2), 20);  // 19.7 Hz rounded

    // Compact records hand back the index itself.
    Init(kTarvo);
    CChOutData compact = OutputRecord(2);
    compact.bands[3].frequency = 137;
    map.SetCurChannel(6);
    map.LoadOutputChannel(6, compact);
    EXPECT_EQ(map.BandFrequencyForRecord(6, 3), 137);
    EXPECT_EQ(map.BandFrequencyForRecord(12, 3), -1);
    EXPECT_EQ(map.BandFrequencyForRecord(6, 6), -1);
}

TEST_F(DrawMapDataTest, SwitchingBandsOffAndOnKeepsTheirGain)
{
    Init(kTarvo);
    CChInData in;
    in.bands[1].gain = 260;  // +6 dB
    map.SetBandOn(0, 1, false);
    map.SetCurChannel(0);
    map.LoadInputChannel(0, in);

    // Loading leaves the band off, the loaded gain in gain and parked gain.
    const ChannelCurve& c = *map.GetCurve(0);
    EXPECT_FALSE(c.bandOn[1]);
    EXPECT_DOUBLE_EQ(c.gain[1], 6.0);
    EXPECT_DOUBLE_EQ(c.parkedGain[1], 6.0);
    EXPECT_EQ(c.bandCurve[1], GridCurve{});  // drawn flat while off

    map.SetBandOn(0, 1, true);
    EXPECT_DOUBLE_EQ(c.gain[1], 6.0);
    EXPECT_NEAR(c.bandCurve[1][136], 6.0, 1e-4);

    // Off twice must not park the 0 dB it draws while off.
    map.SetBandOn(0, 1, false);
    map.SetBandOn(0, 1, false);
    EXPECT_DOUBLE_EQ(c.gain[1], 0.0);
    EXPECT_DOUBLE_EQ(c.parkedGain[1], 6.0);
    map.SetBandOn(0, 1, true);
    EXPECT_DOUBLE_EQ(c.gain[1], 6.0);

    // A band type outside 0..2 leaves the band's curve as it was.
    const GridCurve before = c.bandCurve[1];
    map.SetBandType(0, 1, 7);
    EXPECT_EQ(c.bandCurve[1], before);
}

TEST_F(DrawMapDataTest, EachOutputTotalUsesItsOwnCrossover)
{
    Init(kTarvo);
    CChOutData a = OutputRecord(0);
    a.highPassFrequency = 100;  // on
    a.highPassType = platform::kFilterLinkwitzRiley;
    a.highPassSlope = 2;
    CChOutData b = OutputRecord(1);
    b.lowPassFrequency = 160;   // on
    b.lowPassType = platform::kFilterButterworth;

    map.SetCurChannel(4);
    map.LoadCrossover(a);
    map.LoadOutputChannel(4, a);
    map.SetCurChannel(5);
    map.LoadCrossover(b);
    map.LoadOutputChannel(5, b);

    GridCurve hp, lp;
    platform::HighPassResponse(platform::FrequencyGrid[100], 0, 2, hp);
    platform::LowPassResponse(2000, 2, 0, lp);
    EXPECT_EQ(map.GetCurve(4)->total, hp);
    EXPECT_EQ(map.GetCurve(5)->total, lp);

    // Re-totalling output 0 later still uses output 0's crossover.
    map.SetCurChannel(4);
    map.RecalcTotal();
    EXPECT_EQ(map.GetCurve(4)->total, hp);

    // Showing output 1 and dragging its high-pass changes output 1 only.
    map.SetCurChannel(5);
    map.ShowCrossover(1, b);
    EXPECT_EQ(map.GetViewMode(), kViewCrossover);
    EXPECT_EQ(map.GetCrossoverOutput(), 1);
    EXPECT_EQ(map.GetCrossoverColor(), ChannelColor(5));
    DragCrossoverMarkerTo(kXoverHighPass, XOfIndex(60));
    EXPECT_EQ(map.GetCrossover(1)->highPassIndex, 60);
    EXPECT_EQ(map.GetCrossover(0)->highPassIndex, 100);
    EXPECT_EQ(map.HighPassFrequencyForRecord(0), 100);

    // The crossover view's curve: both passes when on, plus the bands.
    GridCurve hp60;
    platform::HighPassResponse(platform::FrequencyGrid[60], 0, 0, hp60);
    EXPECT_EQ(XoverPixels().points[30].y, geo.CurveY(hp60[30] + lp[30], 0.0));

    // Loading the output's EQ again returns to the EQ view.
    map.LoadOutputChannel(5, b);
    EXPECT_EQ(map.GetViewMode(), kViewEq);
}

TEST_F(DrawMapDataTest, StraySlopeAndTypeCodesDrawAsTheNearestCode)
{
    Init(kTarvo);
    CChOutData r = OutputRecord(3);
    r.highPassFrequency = 120;
    r.highPassSlope = 5;
    r.lowPassFrequency = 200;
    r.lowPassType = 9;
    r.bands[0].type = 2;
    r.bands[0].slope = 4;
    r.bands[0].gain = 300;
    map.SetCurChannel(7);
    map.ShowCrossover(3, r);
    map.LoadOutputChannel(7, r);

    GridCurve expected;
    platform::HighPassResponse(platform::FrequencyGrid[120], 0, 3, expected);
    EXPECT_EQ(map.GetCrossover(3)->highPassCurve, expected);
    platform::LowPassResponse(platform::FrequencyGrid[200], 2, 0, expected);
    EXPECT_EQ(map.GetCrossover(3)->lowPassCurve, expected);
    platform::ShelfResponse(platform::kBandHighShelf, 1, 1000, 10.0, expected);
    EXPECT_EQ(map.GetCurve(7)->bandCurve[0], expected);
    // The codes themselves are kept for the record; the slope handles sit
    // where a 48 dB slope puts them.
    EXPECT_EQ(map.GetCrossover(3)->highPassSlope, 5);
    const Rect& m = XoverPixels().highPassMarker;
    EXPECT_EQ(XoverPixels().highPassLeftHandle.Center(),
              (Point{IndexToX(80, 595) + 30, m.Center().y}));
}

TEST_F(DrawMapDataTest, MarkerAndHandleGeometry)
{
    Init(kTarvo);
    const ChannelGeometry& c = Pixels(0);
    // 1000 Hz at 0 dB: IndexToX(136) = 337, DbToY(0) = 129.
    EXPECT_EQ(c.markerRect[0], (Rect{359, 126, 375, 142}));
    // 0.05 octave: handles 3 grid steps either side on the marker's centre line.
    EXPECT_EQ(c.leftHandleRect[0], (Rect{356, 130, 364, 138}));
    EXPECT_EQ(c.rightHandleRect[0], (Rect{376, 130, 384, 138}));

    CChInData in;
    in.bands[1].frequency = 240;
    in.bands[1].gain = 400;      // +20 dB: DbToY = 43
    in.bands[2].frequency = 100;
    in.bands[2].bandwidth = 19;  // 1 octave: step 19, 22 grid steps out
    map.SetCurChannel(0);
    map.LoadInputChannel(0, in);
    Geo();
    // Held inside the plot's right edge.
    EXPECT_EQ(c.markerRect[1], (Rect{609, 40, 625, 56}));
    const int cy = c.markerRect[2].Center().y;
    EXPECT_EQ(c.leftHandleRect[2].Center().x, IndexToX(100 - 22, 595) + 30);
    EXPECT_EQ(c.rightHandleRect[2].left, IndexToX(100 + 22, 595) + 30 + 1);
    EXPECT_EQ(c.rightHandleRect[2].top, cy - 4);

    // Top edge: a short control puts a +20 dB marker above the client area.
    CDrawMapData small(Describe(kTarvo));
    CDrawMapGeometry smallGeo;
    smallGeo.CalcLayout({0, 0, 625, 100});
    small.InitCurves();
    small.SetCurChannel(1);
    small.LoadInputChannel(1, in);
    smallGeo.Update(small);
    EXPECT_EQ(smallGeo.Channel(1)->markerRect[1].top, 0);
    EXPECT_EQ(smallGeo.Channel(1)->markerRect[1].bottom, 16);
}

TEST_F(DrawMapDataTest, CrossoverMarkersAndSlopeHandles)
{
    Init(kTarvo);
    CChOutData r = OutputRecord(0);  // high-pass 0, low-pass 240: both off
    map.ShowCrossover(0, r);
    const CrossoverGeometry& x = XoverPixels();
    // On the plot's bottom edge, held inside the margins.
    EXPECT_EQ(x.highPassMarker, (Rect{30, 291, 42, 303}));
    EXPECT_EQ(x.lowPassMarker, (Rect{613, 291, 625, 303}));

    r.highPassFrequency = 100;
    r.highPassSlope = 1;  // 20 grid steps
    map.ShowCrossover(0, r);
    Geo();
    EXPECT_EQ(x.highPassLeftHandle, (Rect{224, 293, 232, 301}));
    EXPECT_EQ(x.highPassRightHandle, (Rect{324, 293, 332, 301}));
}

TEST_F(DrawMapDataTest, DragStepsConvertPositionsToValues)
{
    // 326 pixels high: plot height 301, 0 dB grid line at y = 134.
    Init(kTarvo, {0, 0, 625, 326});
    ASSERT_EQ(geo.PlotHeight(), 301);
    map.SetCurChannel(1);
    map.SetCurBand(2);
    DragMarkerTo(XOfIndex(136), 134);
    const ChannelCurve& c = *map.GetCurve(1);
    EXPECT_EQ(c.gridIndex[2], 136);
    EXPECT_NEAR(c.gain[2], 0.77, 0.01);
    EXPECT_DOUBLE_EQ(c.parkedGain[2], c.gain[2]);
    DragMarkerTo(2000, -50);  // past the right and top edges
    EXPECT_EQ(c.gridIndex[2], 240);
    EXPECT_DOUBLE_EQ(c.gain[2], 20.0);
    DragMarkerTo(-40, 1000);  // past the left and bottom edges
    EXPECT_EQ(c.gridIndex[2], 0);
    EXPECT_DOUBLE_EQ(c.gain[2], -20.0);

    // Bandwidth handles: 19 steps beyond the 3-step gap is 1 octave.
    DragMarkerTo(XOfIndex(136), 134);
    DragHandleTo(false, XOfIndex(136 + 3 + 19));
    EXPECT_DOUBLE_EQ(c.bandwidth[2], 1.0);
    DragHandleTo(false, XOfIndex(100));  // inside the gap: the narrowest
    EXPECT_DOUBLE_EQ(c.bandwidth[2], 0.05);
    DragHandleTo(true, geo.LeftMargin());  // plot's left edge: at most 59 steps
    EXPECT_DOUBLE_EQ(c.bandwidth[2], 3.0);
    DragHandleTo(true, 0);  // in the margin x reads as index 240: the narrowest
    EXPECT_DOUBLE_EQ(c.bandwidth[2], 0.05);

    // Crossover markers keep their order.
    CChOutData r = OutputRecord(0);
    r.highPassFrequency = 50;
    r.lowPassFrequency = 150;
    map.ShowCrossover(0, r);
    DragCrossoverMarkerTo(kXoverHighPass, XOfIndex(200));
    EXPECT_EQ(map.ShownCrossover().highPassIndex, 150);
    DragCrossoverMarkerTo(kXoverLowPass, XOfIndex(10));
    EXPECT_EQ(map.ShownCrossover().lowPassIndex, 150);
    DragCrossoverMarkerTo(kXoverLowPass, 5000);
    EXPECT_EQ(map.ShownCrossover().lowPassIndex, 240);

    // Slope handles: the distance in grid steps picks the slope.
    struct {
        bool left;
        int to, slope;
    } slopes[] = {{false, 150 + 10, 0}, {false, 150 + 20, 2}, {false, 150 + 19, 1},
                  {true, 150 - 40, 3},  {true, 150 - 29, 2},  {true, -30, 0}};
    for (const auto& s : slopes) {
        const int x = s.to < 0 ? geo.LeftMargin() + s.to : XOfIndex(s.to);
        DragSlopeHandleTo(kXoverHighPass, s.left, x);
        EXPECT_EQ(map.ShownCrossover().highPassSlope, s.slope) << s.to;
    }
}

TEST_F(DrawMapDataTest, OutOfRangeArgumentsChangeNothing)
{
    Init(kTarvo);
    CChInData in;
    in.bands[0].gain = 300;
    const ChannelCurve before = *map.GetCurve(0);
    map.LoadInputChannel(12, in);
    map.LoadInputChannel(-1, in);
    map.SetBandOn(0, 6, false);
    map.SetBandType(0, -1, 1);
    map.SetLevel(99, 3.0);
    map.SetChannelVisible(12, false);
    map.ShowCrossover(8, OutputRecord(0));
    map.LoadCrossover(OutputRecord(9));  // a channel number that is no output
    map.SetCrossoverOutput(-2);
    map.SetCurBand(9);
    EXPECT_EQ(map.GetCurBand(), kNoBand);
    map.SetCurChannel(40);
    EXPECT_EQ(map.GetCurChannel(), kNoChannel);
    map.RecalcTotal();            // no current channel: nothing
    DragMarkerTo(100, 100);   // no current channel or band: nothing
    DragHandleTo(false, 100);
    EXPECT_EQ(map.GetCurve(12), nullptr);
    EXPECT_EQ(map.GetCrossover(8), nullptr);
    EXPECT_EQ(map.GetCrossoverOutput(), 0);
    EXPECT_EQ(map.GetViewMode(), kViewEq);
    const ChannelCurve& after = *map.GetCurve(0);
    EXPECT_EQ(after.bandCurve, before.bandCurve);
    EXPECT_EQ(after.gain, before.gain);
    EXPECT_EQ(after.type, before.type);

    map.SetChannelCount(9, 20);
    EXPECT_EQ(map.GetInputCount(), 4);
    EXPECT_EQ(map.GetOutputCount(), 8);
}

TEST_F(DrawMapDataTest, OperationsRecomputeTheirOwnChannelWhicheverIsCurrent)
{
    Init(kTarvo);
    map.SetCurChannel(0);
    CChOutData out = OutputRecord(1);
    out.lowPassFrequency = 160;  // on
    out.lowPassType = platform::kFilterButterworth;
    out.bands[0].gain = 260;     // +6 dB
    map.LoadOutputChannel(5, out);  // loads output 1's crossover too
    EXPECT_EQ(map.GetCurChannel(), 0);

    const ChannelCurve& c = *map.GetCurve(5);
    auto expectTotal = [&](const char* step) {
        const CrossoverState& x = *map.GetCrossover(1);
        double sum = x.lowPassIndex != kLowPassOffIndex ? x.lowPassCurve[150] : 0.0;
        for (int b = 0; b < kBandCount; ++b)
            sum += c.bandCurve[b][150];
        EXPECT_DOUBLE_EQ(c.total[150], sum) << step;
        EXPECT_EQ(Pixels(5).points[150].y, geo.CurveY(sum, c.level)) << step;
    };
    GridCurve lp;
    platform::LowPassResponse(2000, 2, 0, lp);
    EXPECT_EQ(map.GetCrossover(1)->lowPassCurve, lp);
    expectTotal("load");

    map.SetLevel(5, 3.0);
    expectTotal("level");
    map.SetBandType(5, 0, 1);
    GridCurve shelf;
    platform::ShelfResponse(platform::kBandLowShelf, 0, 1000, 6.0, shelf);
    EXPECT_EQ(c.bandCurve[0], shelf);
    expectTotal("type");
    map.SetBandOn(5, 0, false);
    EXPECT_EQ(c.bandCurve[0], GridCurve{});
    expectTotal("off");
    map.SetBandGain(5, 0, -4.0);
    EXPECT_DOUBLE_EQ(c.parkedGain[0], -4.0);
    map.SetBandsOn(5);
    EXPECT_TRUE(c.bandOn[0]);
    EXPECT_DOUBLE_EQ(c.gain[0], -4.0);
    expectTotal("on");
    EXPECT_EQ(Pixels(5).markerRect[0].Center().y, geo.TopMargin() + DbToY(-4.0, geo.PlotHeight()));
    out.lowPassFrequency = 240;  // off
    map.LoadCrossover(out);
    expectTotal("crossover");

    // Releasing the channel leaves no channel or band current.
    map.SetCurBand(2);
    map.ReleaseChannel();
    EXPECT_EQ(map.GetCurChannel(), kNoChannel);
    EXPECT_EQ(map.GetCurBand(), kNoBand);
    EXPECT_EQ(map.GetCurve(0)->color, ChannelColor(0));
}

TEST_F(DrawMapDataTest, ResetsEndThePointerStateTheyInvalidate)
{
    Init(kTarvo);
    CDrawMapDrag drag;
    map.SetObserver(&drag);
    auto raise = [&] {
        drag.Channel(4)->markerHover[2] = drag.Channel(4)->rightDrag[2] = 1;
        drag.Channel(11)->leftDrag[5] = 1;
        drag.CrossoverFlags()[kHpMarkerDrag] = drag.CrossoverFlags()[kLpLeftHover] = 1;
    };
    auto bandsRaised = [&] {
        return drag.Channel(4)->markerHover[2] + drag.Channel(4)->rightDrag[2] + drag.Channel(11)->leftDrag[5];
    };
    auto crossoverRaised = [&] {
        int n = 0;
        for (int f : drag.CrossoverFlags())
            n += f;
        return n;
    };

    // Loading a crossover, however it comes, ends the crossover flags only.
    const CChOutData out = OutputRecord(1);
    for (int how = 0; how < 3; ++how) {
        raise();
        if (how == 0)
            map.LoadCrossover(out);
        else if (how == 1)
            map.LoadOutputChannel(5, out);
        else
            map.ShowCrossover(1, out);
        EXPECT_EQ(crossoverRaised(), 0) << how;
        EXPECT_EQ(bandsRaised(), 3) << how;
    }

    // Initialising the curves ends every band's flags; the crossover's stay.
    raise();
    map.InitCurves();
    EXPECT_EQ(bandsRaised(), 0);
    EXPECT_EQ(crossoverRaised(), 2);

    // Other operations leave the flags alone.
    raise();
    map.SetCurChannel(4);
    map.SetBandGain(4, 2, 3.0);
    map.ReleaseChannel();
    EXPECT_EQ(bandsRaised(), 3);
    EXPECT_EQ(crossoverRaised(), 2);
}
