// Mouse scripts against the response graph: what hovering, pressing, moving
// and releasing do to the selected channel's filters, and what the graph's
// timer then tells its notify window.
#include <gtest/gtest.h>

#include <memory>

#include "brevik/model/Audio_Data.h"
#include "brevik/model/BrevikMessages.h"
#include "brevik/ui/FStatic.h"
#include "support/WidgetEvents.h"
#include "support/EventLoop.h"

namespace brevik {
namespace {

using testsupport::Hover;
using testsupport::Move;
using testsupport::Press;
using testsupport::Release;

QPoint Centre(const Rect& r) { return {r.Center().x, r.Center().y}; }

class GraphMouse : public testing::Test {
protected:
    void SetUp() override
    {
        graph.resize(760, 300);
        graph.AttachData(&data);
        graph.InitGraph();
        graph.SelectInput(0);
        graph.SelectOutput(0);
    }

    // Band i of the channel at `hz` and `tenthsDb` (gain index 300 + tenths).
    static void SetBand(CChannelRecord& channel, int i, int hz, int tenthsDb, int type = kFilterPeaking)
    {
        CFilter& band = channel.GetFilter(i);
        band.SetType(type);
        band.SetFrequency(hz);
        band.SetGainIndex(kFlatGainIndex + tenthsDb);
        band.SetFlat(false);
        band.SetBandwidthIndex(95);  // one octave
    }

    // A channel dialog showing one of its tabs: the channel selected again,
    // then the tab's mode.
    void Show(int mode)
    {
        graph.SelectInput(0);
        graph.SelectOutput(0);
        graph.SetDisplayMode(mode);
    }

    CChannelRecord& Selected(int mode)
    {
        return IsInputMode(mode) ? static_cast<CChannelRecord&>(data.GetInput(0)) : data.GetOutput(0);
    }

    bool HandCursor() const { return graph.cursor().shape() == Qt::PointingHandCursor; }

    CAudio_Data data;
    CFStatic graph;
};

TEST_F(GraphMouse, OverlappingMarkersGiveTheLowerBandUnlessTheCurrentOneIsStillUnderTheMouse)
{
    for (int mode : {GRAPH_INPUT_EQ, GRAPH_OUTPUT_EQ}) {
        SCOPED_TRACE(mode);
        Show(mode);
        CChannelRecord& ch = Selected(mode);
        SetBand(ch, 1, 1000, 60);
        SetBand(ch, 2, 1000, 60);
        SetBand(ch, 3, 1100, 60);  // a few pixels to the right of bands 1 and 2
        const Rect shared = ch.GetFilter(1).GetBandHandle();
        const Rect right = ch.GetFilter(3).GetBandHandle();
        ASSERT_EQ(shared, ch.GetFilter(2).GetBandHandle());
        ASSERT_LT(right.left, shared.right);

        Hover(graph, Centre(shared));
        EXPECT_EQ(graph.State().Current(), &ch.GetFilter(1));
        EXPECT_TRUE(HandCursor());

        // Band 3 taken where only it lies keeps the mouse over the overlap.
        Hover(graph, {right.right - 1, right.Center().y});
        EXPECT_EQ(graph.State().Current(), &ch.GetFilter(3));
        Hover(graph, {right.left, right.Center().y});
        EXPECT_EQ(graph.State().Current(), &ch.GetFilter(3));

        // Away from every handle: arrow, and the band stays current.
        Hover(graph, {400, 270});
        EXPECT_FALSE(HandCursor());
        EXPECT_EQ(graph.State().Current(), &ch.GetFilter(3));

        // A press away from every handle starts nothing.
        const int before = ch.GetFilter(3).GetFrequency();
        Press(graph, {400, 270});
        Move(graph, Centre(right));
        Move(graph, {200, 100});
        Release(graph, {200, 100});
        EXPECT_EQ(ch.GetFilter(3).GetFrequency(), before);
    }
}

TEST_F(GraphMouse, ABandMarkerFollowsTheMouseAndStaysInsideThePlot)
{
    for (int mode : {GRAPH_INPUT_EQ, GRAPH_OUTPUT_EQ}) {
        SCOPED_TRACE(mode);
        Show(mode);
        CChannelRecord& ch = Selected(mode);
        SetBand(ch, 2, 1000, 0);
        CFilter& band = ch.GetFilter(2);
        const QPoint start = Centre(band.GetBandHandle());

        Hover(graph, start);
        Press(graph, start);
        // Quickly away from under the marker: the drag flag keeps it going.
        const QPoint to = start + QPoint(120, -60);
        Move(graph, to);
        EXPECT_GT(band.GetFrequency(), 2000);
        EXPECT_GT(band.GetGain(), 5.0);
        // Half a dB of the drag's rounding away from 0 dB is about 2 pixels.
        EXPECT_NEAR(band.GetBandHandle().Center().x, to.x(), 3);
        EXPECT_NEAR(band.GetBandHandle().Center().y, to.y(), 4);

        // Far outside the widget the values stop at the plot's ends.
        Move(graph, {-500, -500});
        EXPECT_EQ(band.GetFrequency(), kMinFrequency);
        EXPECT_LE(band.GetGain(), kMaxGainDb);
        EXPECT_GT(band.GetGain(), 10.0);
        Move(graph, {5000, 5000});
        EXPECT_EQ(band.GetFrequency(), kMaxFrequency);
        EXPECT_GE(band.GetGain(), kMinGainDb);
        Release(graph, {5000, 5000});

        const int frequency = band.GetFrequency();
        Move(graph, start);
        EXPECT_EQ(band.GetFrequency(), frequency);
    }
}

TEST_F(GraphMouse, WidthHandlesWidenThePeakingBand)
{
    struct Case {
        int mode;
        bool left;
    };
    for (const Case c : {Case{GRAPH_INPUT_EQ, false}, Case{GRAPH_OUTPUT_EQ, true}}) {
        SCOPED_TRACE(c.mode);
        Show(c.mode);
        CChannelRecord& ch = Selected(c.mode);
        SetBand(ch, 0, 1000, 60);
        CFilter& band = ch.GetFilter(0);
        const double before = band.GetBandwidth();
        const QPoint handle = Centre(c.left ? band.GetLeftHandle() : band.GetRightHandle());

        Hover(graph, Centre(band.GetBandHandle()));
        Hover(graph, handle);
        EXPECT_TRUE(HandCursor());
        Press(graph, handle);
        const QPoint to = handle + QPoint(c.left ? -60 : 60, 0);
        Move(graph, to);
        Release(graph, to);
        EXPECT_GT(band.GetBandwidth(), before + 0.5);
        const Rect& moved = c.left ? band.GetLeftHandle() : band.GetRightHandle();
        EXPECT_NEAR(moved.Center().x, to.x(), 3);
        EXPECT_EQ(band.GetFrequency(), 1000);
    }
}

// Where the width handles of a shelf respond: on the input's page they do
// (though not drawn), on the output's they do not.
TEST_F(GraphMouse, ShelfWidthHandles)
{
    struct Case {
        int mode;
        bool moves;
    };
    for (const Case c : {Case{GRAPH_INPUT_EQ, true}, Case{GRAPH_OUTPUT_EQ, false}}) {
        SCOPED_TRACE(c.mode);
        Show(c.mode);
        CChannelRecord& ch = Selected(c.mode);
        SetBand(ch, 4, 1000, 60, kFilterLowShelf);
        CFilter& shelf = ch.GetFilter(4);
        const double before = shelf.GetBandwidth();
        const QPoint handle = Centre(shelf.GetRightHandle());

        Hover(graph, Centre(shelf.GetBandHandle()));
        Hover(graph, handle);
        Press(graph, handle);
        Move(graph, handle + QPoint(60, 0));
        Release(graph, handle + QPoint(60, 0));
        EXPECT_EQ(shelf.GetBandwidth() != before, c.moves);
    }
}

// Press on a width handle, move into the band's marker, release there: the
// release ends the width drag too, so moving on changes nothing.
TEST_F(GraphMouse, AReleaseOverTheMarkerEndsAWidthDrag)
{
    for (int mode : {GRAPH_INPUT_EQ, GRAPH_OUTPUT_EQ}) {
        SCOPED_TRACE(mode);
        Show(mode);
        CChannelRecord& ch = Selected(mode);
        SetBand(ch, 1, 500, 60);
        CFilter& band = ch.GetFilter(1);
        const QPoint handle = Centre(band.GetRightHandle());

        Hover(graph, Centre(band.GetBandHandle()));
        Hover(graph, handle);
        Press(graph, handle);
        Move(graph, Centre(band.GetBandHandle()));
        Release(graph, Centre(band.GetBandHandle()));
        const double bandwidth = band.GetBandwidth();
        const int frequency = band.GetFrequency();
        const double gain = band.GetGain();

        for (QPoint p : {QPoint(700, 150), QPoint(60, 40), QPoint(300, 260)})
            Hover(graph, p);
        EXPECT_EQ(band.GetBandwidth(), bandwidth);
        EXPECT_EQ(band.GetFrequency(), frequency);
        EXPECT_EQ(band.GetGain(), gain);
        EXPECT_FALSE(band.IsLeftDragged() || band.IsRightDragged() || band.IsBandDragged());
    }
}

// A release ends the drag even when the mode changed while the button was
// held, so coming back to the band's page moves nothing.
TEST_F(GraphMouse, AReleaseInAnotherModeEndsTheDrag)
{
    graph.SetDisplayMode(GRAPH_OUTPUT_EQ);
    CChannelRecord& ch = data.GetOutput(0);
    SetBand(ch, 0, 1000, 60);
    CFilter& band = ch.GetFilter(0);
    const QPoint start = Centre(band.GetBandHandle());
    Hover(graph, start);
    Press(graph, start);
    graph.SetDisplayMode(GRAPH_OVERVIEW);
    Release(graph, start);
    graph.SetDisplayMode(GRAPH_OUTPUT_EQ);
    Hover(graph, start + QPoint(100, 50));
    EXPECT_EQ(band.GetFrequency(), 1000);
}

TEST_F(GraphMouse, CrossoverPointsStopAtEachOtherAndSwitchOffAtTheEnds)
{
    for (int mode : {GRAPH_OUTPUT_XOVER, GRAPH_INPUT_XOVER}) {
        SCOPED_TRACE(mode);
        Show(mode);
        CChannelRecord& ch = Selected(mode);
        CFilter& hp = ch.GetHighPass();
        CFilter& lp = ch.GetLowPass();
        hp.SetFrequency(100);
        lp.SetFrequency(2000);

        // The high-pass dragged past the low-pass stops at it.
        QPoint h = Centre(hp.GetBandHandle());
        Hover(graph, h);
        EXPECT_EQ(graph.State().Current(), &hp);
        EXPECT_TRUE(HandCursor());
        Press(graph, h);
        Move(graph, {700, h.y()});
        EXPECT_EQ(hp.GetFrequency(), 2000);
        EXPECT_TRUE(HandCursor());
        Move(graph, {-100, h.y()});
        Release(graph, {-100, h.y()});
        EXPECT_EQ(hp.GetFrequency(), kMinFrequency);
        EXPECT_EQ(graph.State().Current(), nullptr);  // released away from its marker

        // The low-pass dragged below the high-pass stops at it, and at the
        // right end switches off.
        hp.SetFrequency(300);
        const QPoint l = Centre(lp.GetBandHandle());
        Hover(graph, l);
        EXPECT_EQ(graph.State().Current(), &lp);
        Press(graph, l);
        Move(graph, {36, l.y()});
        EXPECT_EQ(lp.GetFrequency(), 300);
        Move(graph, {2000, l.y()});
        EXPECT_EQ(lp.GetFrequency(), kMaxFrequency);
        Release(graph, {2000, l.y()});
        Hover(graph, {400, 200});
        EXPECT_FALSE(HandCursor());
    }
}

TEST_F(GraphMouse, WhereCrossoverMarkersOverlapTheHighPassIsTaken)
{
    graph.resize(760, 150);  // the markers share rows on a low plot
    graph.InitGraph();
    graph.SetDisplayMode(GRAPH_OUTPUT_XOVER);
    CFilter& hp = data.GetOutput(0).GetHighPass();
    CFilter& lp = data.GetOutput(0).GetLowPass();
    hp.SetFrequency(1000);
    lp.SetFrequency(1000);
    const Rect h = hp.GetBandHandle();
    const Rect l = lp.GetBandHandle();
    ASSERT_LT(l.top, h.bottom);
    Hover(graph, {h.Center().x, l.top});
    EXPECT_EQ(graph.State().Current(), &hp);
}

// A drag whose release the graph never sees as the dragged filter's (a page
// refresh selected the channel again while the button was held, or the
// release went to another window) ends at the first move without the button:
// hovering over the filter afterwards moves nothing.
TEST_F(GraphMouse, NoDragContinuesWithoutTheButtonHeld)
{
    for (int mode : {GRAPH_INPUT_EQ, GRAPH_OUTPUT_EQ, GRAPH_OUTPUT_XOVER}) {
        for (bool releaseSeen : {true, false}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << (releaseSeen ? ", refreshed" : ", release lost"));
            Show(mode);
            CChannelRecord& ch = Selected(mode);
            SetBand(ch, 1, 500, 0);
            ch.GetHighPass().SetFrequency(200);
            ch.GetLowPass().SetFrequency(kMaxFrequency);
            CFilter& f = IsXoverMode(mode) ? ch.GetHighPass() : ch.GetFilter(1);
            const QPoint start = Centre(f.GetBandHandle());
            Hover(graph, start);
            Press(graph, start);
            Move(graph, start + QPoint(150, 0));
            if (releaseSeen) {
                Show(mode);
                Release(graph, start + QPoint(150, 0));
            }
            const int frequency = f.GetFrequency();
            const double gain = f.GetGain();

            const QPoint marker = Centre(f.GetBandHandle());
            for (QPoint p : {marker, marker + QPoint(1, 1), QPoint(100, 250), QPoint(600, 60)})
                Hover(graph, p);
            EXPECT_EQ(f.GetFrequency(), frequency);
            EXPECT_EQ(f.GetGain(), gain);
            EXPECT_FALSE(f.IsBandDragged());
            Release(graph, {600, 60});
        }
    }
}

class GraphNotify : public GraphMouse {
protected:
    void DragBand(int i, QPoint by)
    {
        CFilter& band = data.GetOutput(0).GetFilter(i);
        const QPoint at = Centre(band.GetBandHandle());
        Hover(graph, at);
        Press(graph, at);
        Move(graph, at + by);
        Release(graph, at + by);
    }

    std::vector<platform::WPARAM> Codes()
    {
        std::vector<platform::WPARAM> codes;
        for (const auto& m : page.Received(WM_GRAPH_NOTIFY))
            codes.push_back(m.wParam);
        page.messages.clear();
        return codes;
    }

    platform::RecordingTarget page;
};

TEST_F(GraphNotify, EachTickReportsEveryFilterChangedSinceTheLast)
{
    graph.SetDisplayMode(GRAPH_OUTPUT_EQ);
    graph.SetNotifyWnd(&page);
    CChannelRecord& ch = data.GetOutput(0);
    SetBand(ch, 2, 300, 0);
    SetBand(ch, 0, 3000, 0);
    SetBand(ch, 5, 8000, -60);

    // Ten steps of band 2, then band 0, then band 5 only hovered.
    const QPoint at = Centre(ch.GetFilter(2).GetBandHandle());
    Hover(graph, at);
    Press(graph, at);
    for (int i = 1; i <= 10; ++i)
        Move(graph, at + QPoint(5 * i, -3 * i));
    Release(graph, at + QPoint(50, -30));
    DragBand(0, {-40, 40});
    Hover(graph, Centre(ch.GetFilter(5).GetBandHandle()));

    graph.OnTimer(ID_TIMER_GRAPH);
    EXPECT_EQ(Codes(), (std::vector<platform::WPARAM>{0, 2}));
    graph.OnTimer(ID_TIMER_GRAPH);
    EXPECT_TRUE(Codes().empty());

    // The crossover points report as 6 and 7.
    graph.SetDisplayMode(GRAPH_OUTPUT_XOVER);
    CFilter& lp = ch.GetLowPass();
    lp.SetFrequency(5000);
    const QPoint l = Centre(lp.GetBandHandle());
    // The band still current from the equaliser mode is let go at the first
    // move; the low-pass is taken at the next.
    Hover(graph, l);
    Hover(graph, l);
    Press(graph, l);
    Move(graph, l - QPoint(40, 0));
    Release(graph, l - QPoint(40, 0));
    graph.OnTimer(ID_TIMER_GRAPH);
    EXPECT_EQ(Codes(), (std::vector<platform::WPARAM>{7}));
}

TEST_F(GraphNotify, ChangesWaitForAWindowAndAGoneWindowIsForgotten)
{
    graph.SetDisplayMode(GRAPH_OUTPUT_EQ);
    SetBand(data.GetOutput(0), 3, 1000, 0);
    DragBand(3, {30, 30});
    graph.OnTimer(ID_TIMER_GRAPH);  // nobody listens: kept

    auto gone = std::make_unique<platform::RecordingTarget>();
    graph.SetNotifyWnd(gone.get());
    gone.reset();
    graph.OnTimer(ID_TIMER_GRAPH);  // the window went: nothing sent, still kept

    graph.SetNotifyWnd(&page);
    graph.OnTimer(ID_TIMER_GRAPH);
    EXPECT_EQ(Codes(), (std::vector<platform::WPARAM>{3}));
}

TEST_F(GraphNotify, TheGraphsOwnTimerSendsTheNotification)
{
    graph.SetDisplayMode(GRAPH_OUTPUT_EQ);
    graph.SetNotifyWnd(&page);
    SetBand(data.GetOutput(0), 4, 2000, 30);
    DragBand(4, {-20, 10});
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !page.Received(WM_GRAPH_NOTIFY).empty(); }, 10000));
    EXPECT_EQ(Codes(), (std::vector<platform::WPARAM>{4}));
}

}  // namespace
}  // namespace brevik
