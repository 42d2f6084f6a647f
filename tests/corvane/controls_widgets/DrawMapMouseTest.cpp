// Mouse scripts against the curve display: the messages it posts to its
// holder and the values a drag leaves in the display.
#include <gtest/gtest.h>

#include "corvane/controls/DrawMap.h"
#include "corvane/model/ChInData.h"
#include "corvane/model/ChOutData.h"
#include "corvane/model/GloData.h"
#include "corvane/model/CorvaneMessages.h"
#include "support/WidgetEvents.h"

namespace {

using namespace corvane;
using testsupport::Deliver;
using testsupport::Hover;
using testsupport::Move;
using testsupport::Press;
using testsupport::Release;
using Message = platform::RecordingTarget::Message;

constexpr int kId = 1005;

QPoint Centre(const Rect& r)
{
    return {r.Center().x, r.Center().y};
}

class DrawMapMouse : public testing::Test {
protected:
    // The Tarvo curve area, or one whose plot is `height` - 25 high.
    void Make(int height = 328)
    {
        map = new CDrawMap(&holder);
        map->SetModel(corvane::Describe(corvane::ModelId::Tarvo));
        map->SetDlgCtrlID(kId);
        map->setGeometry(0, 0, 908, height);
        map->CalcLayout();
        map->Data().InitCurves();
        map->Data().SetChannelCount(4, 8);
    }

    // Output 1 current with band 2 at 354 Hz, +6 dB, 0.50 octave.
    void LoadOutput()
    {
        CChOutData out;
        out.SetChannelNumber(4);
        out.bands[2].frequency = 100;
        out.bands[2].gain = 260;
        out.bands[2].bandwidth = 9;
        map->SetCurChannel(4);
        map->LoadOutputChannel(4, out);
    }

    // Output 3's crossover in view: high-pass at grid index `hp` with slope
    // `hpSlope`, low-pass at `lp` with slope `lpSlope`.
    void ShowCrossover(int hp, int hpSlope, int lp, int lpSlope)
    {
        CChOutData out;
        out.SetChannelNumber(6);
        out.highPassFrequency = static_cast<std::uint16_t>(hp);
        out.highPassSlope = static_cast<std::uint8_t>(hpSlope);
        out.lowPassFrequency = static_cast<std::uint16_t>(lp);
        out.lowPassSlope = static_cast<std::uint8_t>(lpSlope);
        map->SetCurChannel(6);
        map->ShowCrossover(2, out);
        map->PaintCrossoverView();
    }

    std::vector<Message> Posted(platform::UINT msg)
    {
        Deliver();
        auto got = holder.Received(msg);
        holder.messages.clear();
        return got;
    }
    std::vector<Message> Bands() { return Posted(WM_CURVE_BAND_DRAGGED); }
    std::vector<Message> Crossovers() { return Posted(WM_CURVE_CROSSOVER_DRAGGED); }

    const ChannelCurve& Curve(int channel) { return *map->Data().GetCurve(channel); }
    const CrossoverState& Xover() { return map->Data().ShownCrossover(); }
    const ChannelGeometry& Pixels(int channel) { return *map->Geometry().Channel(channel); }
    const CrossoverGeometry& XoverPixels() { return map->Geometry().Crossover(); }
    const BandPointer& Pointer(int channel) { return *map->Drag().Channel(channel); }
    int Flag(int flag) { return map->Drag().CrossoverFlags()[static_cast<std::size_t>(flag)]; }
    // A client x at which XToIndex gives exactly `index`.
    static int XOf(int index) { return static_cast<int>(index * (856 / 240.0)) + 41; }
    // Where grid index `index` is drawn.
    static int PlotX(int index) { return IndexToX(index, 856) + 41; }

    testsupport::Holder holder;
    CDrawMap* map = nullptr;
};

TEST_F(DrawMapMouse, AClickOnAMarkerPostsOnlyTheReleaseAndChangesNothing)
{
    Make();
    LoadOutput();
    const QPoint marker = Centre(Pixels(4).markerRect[2]);
    Hover(*map, marker);
    Press(*map, marker);
    EXPECT_EQ(map->Data().GetCurBand(), 2);
    EXPECT_EQ(Pointer(4).markerDrag[2], 1);
    Release(*map, marker);
    const auto posted = Bands();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, 4u);
    EXPECT_EQ(posted[0].lParam, 2);
    EXPECT_EQ(Curve(4).gridIndex[2], 100);
    EXPECT_DOUBLE_EQ(Curve(4).gain[2], 6.0);
    EXPECT_EQ(map->Data().GetCurBand(), kNoBand);
    EXPECT_EQ(Pointer(4).markerDrag[2], 0);

    // A release with no band dragged still posts, with band 6.
    Hover(*map, {300, 60});
    Press(*map, {300, 60});
    Release(*map, {300, 60});
    const auto none = Bands();
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].wParam, 4u);
    EXPECT_EQ(none[0].lParam, kNoBand);
}

TEST_F(DrawMapMouse, WithoutACurrentChannelTheEqViewPostsNothing)
{
    Make();
    Hover(*map, {400, 130});
    Press(*map, {400, 130});
    Move(*map, {420, 100});
    Release(*map, {420, 100});
    EXPECT_TRUE(Bands().empty());
}

TEST_F(DrawMapMouse, DraggingAMarkerMovesTheBandAndPostsEveryStep)
{
    Make();
    LoadOutput();
    const QPoint marker = Centre(Pixels(4).markerRect[2]);
    Hover(*map, marker);
    Press(*map, marker);
    Bands();

    struct Step {
        QPoint to;
        int index;
    };
    const Step steps[] = {
        {{XOf(136), marker.y()}, 136},
        {{902, marker.y()}, 240},  // past the plot's right edge
        {{6, marker.y()}, 0},      // past its left edge
        {{XOf(60), 140}, 60},
    };
    for (const Step& s : steps) {
        Move(*map, s.to);
        EXPECT_EQ(Curve(4).gridIndex[2], s.index) << s.to.x();
        const auto posted = Bands();
        ASSERT_EQ(posted.size(), 1u) << s.to.x();
        EXPECT_EQ(posted[0].wParam, static_cast<platform::WPARAM>(kId));
        EXPECT_EQ(posted[0].lParam, 2);
    }
    // The gain follows the pointer on a 60 dB span, pushed half a dB out.
    EXPECT_DOUBLE_EQ(Curve(4).gain[2], YToDb(140 - 35, 303));
    EXPECT_DOUBLE_EQ(Curve(4).parkedGain[2], Curve(4).gain[2]);
    // The marker and the curve moved with the band.
    EXPECT_EQ(Centre(Pixels(4).markerRect[2]).x(), PlotX(60));
    EXPECT_NEAR(Curve(4).total[60], Curve(4).gain[2], 1e-9);

    Move(*map, {XOf(60), 20});  // high up: limited to +20 dB
    EXPECT_DOUBLE_EQ(Curve(4).gain[2], 20.0);
    Bands();
    Release(*map, {XOf(60), 20});
    const auto end = Bands();
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].wParam, 4u);
    EXPECT_EQ(end[0].lParam, 2);
    // Moves after the release drag nothing.
    Hover(*map, {XOf(100), 60});
    EXPECT_TRUE(Bands().empty());
    EXPECT_EQ(Curve(4).gridIndex[2], 60);
}

TEST_F(DrawMapMouse, AGrabbedMarkerOnTheZeroDbLineReadsAboutPlus077)
{
    Make(326);  // plot 301 high
    ASSERT_EQ(map->Geometry().PlotHeight(), 301);
    LoadOutput();
    const QPoint marker = Centre(Pixels(4).markerRect[2]);
    Hover(*map, marker);
    Press(*map, marker);
    const int zeroLine = map->Geometry().PlotRect().top + 3 * (301 / 7);
    Move(*map, {marker.x(), zeroLine});
    EXPECT_NEAR(Curve(4).gain[2], 0.77, 0.01);
}

TEST_F(DrawMapMouse, DraggingABandwidthHandleSetsTheBandwidth)
{
    Make();
    LoadOutput();  // band 2 at index 100, 0.50 octave (step 9)
    const QPoint right = Centre(Pixels(4).rightHandleRect[2]);
    Hover(*map, right);
    Press(*map, right);
    EXPECT_EQ(Pointer(4).rightDrag[2], 1);
    struct Step {
        int x;
        double octaves;
    };
    const Step steps[] = {
        {XOf(100 + 3 + 19), 1.0},
        {XOf(100 + 3 + 59), 3.0},
        {XOf(100 + 3 + 70), 3.0},  // at most 62 steps away: 3.00 octaves
        {XOf(100), 0.05},          // at least 3 steps away
        {XOf(100 + 3 + 9), 0.5},
    };
    for (const Step& s : steps) {
        Move(*map, {s.x, right.y() + 30});  // the height does not matter
        EXPECT_NEAR(Curve(4).bandwidth[2], s.octaves, 1e-9) << s.x;
        EXPECT_EQ(Bands().size(), 1u);
    }
    EXPECT_EQ(Curve(4).gridIndex[2], 100);
    EXPECT_DOUBLE_EQ(Curve(4).gain[2], 6.0);
    Release(*map, {XOf(112), right.y()});
    Bands();

    // The left handle works the other way round.
    const QPoint left = Centre(Pixels(4).leftHandleRect[2]);
    Hover(*map, left);
    Press(*map, left);
    Move(*map, {XOf(100 - 3 - 19), left.y()});
    EXPECT_NEAR(Curve(4).bandwidth[2], 1.0, 1e-9);
}

TEST_F(DrawMapMouse, DraggingAnOffBandSwitchesItOnWithoutItsParkedGain)
{
    Make();
    LoadOutput();
    map->Data().SetBandOn(4, 2, false);  // parks +6 dB
    const QPoint right = Centre(Pixels(4).rightHandleRect[2]);
    Hover(*map, right);
    Press(*map, right);
    Move(*map, {XOf(122), right.y()});
    EXPECT_TRUE(Curve(4).bandOn[2]);
    EXPECT_DOUBLE_EQ(Curve(4).gain[2], 0.0);
}

TEST_F(DrawMapMouse, LeavingTheControlEndsTheDragWithoutAFinalMessage)
{
    Make();
    LoadOutput();
    const QPoint marker = Centre(Pixels(4).markerRect[2]);
    Hover(*map, marker);
    Press(*map, marker);
    Move(*map, {XOf(130), 100});
    EXPECT_EQ(Bands().size(), 1u);
    for (QPoint out : {QPoint(5, 100), QPoint(400, 3), QPoint(903, 100), QPoint(400, 323)}) {
        Move(*map, out);
        EXPECT_EQ(map->Data().GetCurBand(), kNoBand);
        EXPECT_EQ(Pointer(4).markerDrag[2], 0);
        Move(*map, {XOf(150), 100});  // back inside with the button still down
        EXPECT_EQ(Curve(4).gridIndex[2], 130);
        EXPECT_TRUE(Bands().empty());
        Press(*map, Centre(Pixels(4).markerRect[2]));  // grab it again
        Hover(*map, Centre(Pixels(4).markerRect[2]));
        Press(*map, Centre(Pixels(4).markerRect[2]));
        Bands();
    }
    // A release away from the display is not its own.
    Move(*map, {-20, 100});
    Release(*map, {-20, 100});
    EXPECT_TRUE(Bands().empty());
}

TEST_F(DrawMapMouse, CrossoverMarkersStayOnTheirSides)
{
    Make();
    ShowCrossover(60, 1, 180, 0);
    const QPoint hp = Centre(XoverPixels().highPassMarker);
    Hover(*map, hp);
    EXPECT_EQ(Flag(kHpMarkerHover), 1);
    Press(*map, hp);
    EXPECT_EQ(Flag(kHpMarkerDrag), 1);
    EXPECT_EQ(map->Data().GetXoverSelection(), kXoverHighPass);
    struct Step {
        int x;
        int hp;
    };
    const Step steps[] = {{XOf(80), 80}, {XOf(200), 180}, {6, 0}, {XOf(20), 20}};
    for (const Step& s : steps) {
        Move(*map, {s.x, hp.y()});
        EXPECT_EQ(Xover().highPassIndex, s.hp) << s.x;
        EXPECT_EQ(Centre(XoverPixels().highPassMarker).x(), std::max(PlotX(s.hp), 41 + 6)) << s.x;
        const auto posted = Crossovers();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].wParam, 2u);
        EXPECT_EQ(posted[0].lParam, kXoverHighPass);
    }
    Release(*map, {XOf(20), hp.y()});
    auto end = Crossovers();
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].lParam, kXoverHighPass);
    for (int f = 0; f < kCrossoverFlagCount; ++f)
        EXPECT_EQ(Flag(f), 0) << f;

    const QPoint lp = Centre(XoverPixels().lowPassMarker);
    Hover(*map, lp);
    Press(*map, lp);
    Move(*map, {XOf(5), lp.y()});
    EXPECT_EQ(Xover().lowPassIndex, 20);
    Move(*map, {902, lp.y()});
    EXPECT_EQ(Xover().lowPassIndex, 240);
    EXPECT_EQ(map->Data().GetXoverSelection(), kXoverLowPass);
    Crossovers();
    Release(*map, {902, lp.y()});
    end = Crossovers();
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].lParam, kXoverLowPass);
    // The selection survives the release.
    EXPECT_EQ(map->Data().GetXoverSelection(), kXoverLowPass);
}

TEST_F(DrawMapMouse, SlopeHandlesSetTheSlopeByTheirDistance)
{
    struct Case {
        int slope;      // slope the handle is drawn for
        bool left;      // left or right handle
        int wantSlope;  // after a first step that stays where the handle is
    };
    const Case cases[] = {
        {0, false, 0}, {1, false, 2}, {2, false, 3}, {3, false, 3},
        {0, true, 0},  {1, true, 2},  {3, true, 3},
    };
    for (const Case& c : cases) {
        Make();
        ShowCrossover(100, c.slope, 200, 0);
        const Rect& handle = c.left ? XoverPixels().highPassLeftHandle : XoverPixels().highPassRightHandle;
        // Select the high-pass first so its handles are there to grab.
        Hover(*map, Centre(XoverPixels().highPassMarker));
        Press(*map, Centre(XoverPixels().highPassMarker));
        Release(*map, Centre(XoverPixels().highPassMarker));
        const QPoint at = Centre(handle);
        Hover(*map, at);
        Press(*map, at);
        EXPECT_EQ(Flag(c.left ? kHpLeftDrag : kHpRightDrag), 1);
        Move(*map, at);
        EXPECT_EQ(Xover().highPassSlope, c.wantSlope) << "slope " << c.slope << (c.left ? " left" : " right");
        Release(*map, at);
        delete map;
    }
}

TEST_F(DrawMapMouse, ALeftSlopeHandleInTheLeftMarginSetsSlopeZero)
{
    Make();
    ShowCrossover(40, 2, 200, 0);
    Hover(*map, Centre(XoverPixels().highPassMarker));
    Press(*map, Centre(XoverPixels().highPassMarker));
    Release(*map, Centre(XoverPixels().highPassMarker));
    const QPoint left = Centre(XoverPixels().highPassLeftHandle);
    Hover(*map, left);
    Press(*map, left);
    Move(*map, {XOf(0) + 20, left.y()});  // 37 steps left of 40: the steepest
    EXPECT_EQ(Xover().highPassSlope, 3);
    Move(*map, {20, left.y()});  // into the margin: XToIndex gives 240
    EXPECT_EQ(Xover().highPassSlope, 0);
}

TEST_F(DrawMapMouse, AStaleHoverFlagNeverDecidesWhatAPressGrabs)
{
    Make();
    ShowCrossover(100, 0, 200, 0);  // handles 10 steps either side
    Hover(*map, Centre(XoverPixels().highPassMarker));
    Press(*map, Centre(XoverPixels().highPassMarker));
    Release(*map, Centre(XoverPixels().highPassMarker));
    // Over the right handle, then over the left one: only the left is hovered.
    Hover(*map, Centre(XoverPixels().highPassRightHandle));
    EXPECT_EQ(Flag(kHpRightHover), 1);
    Hover(*map, Centre(XoverPixels().highPassLeftHandle));
    EXPECT_EQ(Flag(kHpLeftHover), 1);
    EXPECT_EQ(Flag(kHpRightHover), 0);
    Press(*map, Centre(XoverPixels().highPassLeftHandle));
    EXPECT_EQ(Flag(kHpLeftDrag), 1);
    EXPECT_EQ(Flag(kHpRightDrag), 0);
    // Away from every element nothing stays hovered.
    Hover(*map, {400, 100});
    for (int f : {kHpMarkerHover, kHpLeftHover, kHpRightHover, kLpMarkerHover, kLpLeftHover,
                  kLpRightHover})
        EXPECT_EQ(Flag(f), 0) << f;
}

TEST_F(DrawMapMouse, CrossoverLeavingAndReleasesWithoutSelection)
{
    Make();
    ShowCrossover(60, 1, 180, 0);
    const QPoint hp = Centre(XoverPixels().highPassMarker);
    Hover(*map, hp);
    Press(*map, hp);
    Move(*map, {XOf(70), hp.y()});
    EXPECT_EQ(Crossovers().size(), 1u);
    Move(*map, {3, hp.y()});  // leaving: the drag ends silently
    EXPECT_TRUE(Crossovers().empty());
    for (int f = 0; f < kCrossoverFlagCount; ++f)
        EXPECT_EQ(Flag(f), 0) << f;
    Move(*map, {XOf(90), hp.y()});
    EXPECT_EQ(Xover().highPassIndex, 70);
    EXPECT_TRUE(Crossovers().empty());

    // A fresh view with nothing selected: a release posts marker 3.
    map->Data().SetXoverSelection(kXoverNone);
    Hover(*map, {400, 100});
    Press(*map, {400, 100});
    Release(*map, {400, 100});
    const auto posted = Crossovers();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, 2u);
    EXPECT_EQ(posted[0].lParam, kXoverNone);
}

TEST_F(DrawMapMouse, ReloadingTheDataEndsTheDisplaysDrags)
{
    Make();
    ShowCrossover(60, 1, 180, 0);
    Hover(*map, Centre(XoverPixels().highPassMarker));
    Press(*map, Centre(XoverPixels().highPassMarker));
    ASSERT_EQ(Flag(kHpMarkerDrag), 1);
    ShowCrossover(70, 1, 180, 0);  // the dialog shows the output again
    EXPECT_EQ(Flag(kHpMarkerDrag), 0);
    EXPECT_EQ(Flag(kHpMarkerHover), 0);

    LoadOutput();
    const QPoint marker = Centre(Pixels(4).markerRect[2]);
    Hover(*map, marker);
    Press(*map, marker);
    ASSERT_EQ(Pointer(4).markerDrag[2], 1);
    map->Data().InitCurves();
    EXPECT_EQ(Pointer(4).markerDrag[2], 0);
    EXPECT_EQ(Pointer(4).markerHover[2], 0);
}

}  // namespace
