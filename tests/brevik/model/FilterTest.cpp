/*
 * Checks the equaliser model. It covers a new eight-filter list from CEQ, CFilter's gain and
 * bandwidth index conversions, and its responses against the shared platform response math. It
 * also covers the octave-by-octave ramp of a crossover's sent frequency and the band, width and
 * crossover drags. Every test builds its list through NewEq, so curve points and handle centres
 * are measured on the 600 x 300 plot kPlot, with its left edge adding 35 pixels and its top adding
 * 10. StepSentFrequency(0) clears a filter's pending flag, and Ramp repeats it the way the
 * scheduler would.
 */
#include "brevik/model/EQ.h"
#include "brevik/model/Filter.h"
#include "platform/ResponseMath.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

using namespace brevik;

namespace {

// A plot of 600 x 300 pixels at the graph's usual origin.
const Rect kPlot{35, 10, 635, 310};

// Builds the list every test starts from: Init with false and a count of 8, then the plot
// rectangle, so that curve points and handle centres are laid out on kPlot.
CEQ NewEq()
{
    CEQ eq;
    eq.Init(false, 8);
    eq.SetCurveRect(kPlot);
    return eq;
}

// True when every grid value is exactly zero, which is the response a bypassed band or an off
// crossover gives.
bool AllZero(const CFilter::Response& r)
{
    for (double v : r)
        if (v != 0.0)
            return false;
    return true;
}

// Sent frequencies of the crossover frames the scheduler would build while
// the filter stays pending.
std::vector<int> Ramp(CFilter& f)
{
    std::vector<int> sent;
    // The cap of 50 frames ends the loop if a filter never stops pending, so a broken ramp fails
    // the comparison instead of hanging the test.
    while (f.IsPending() && sent.size() < 50) {
        f.StepSentFrequency(0);
        sent.push_back(f.GetSentFrequency());
    }
    return sent;
}

}  // namespace

// A new list holds six peaking bands flat at 20 Hz with gain index 300 and bandwidth index 0, then
// a high-pass at 20 Hz and a low-pass at 20000 Hz sharing band id 6. Only the two crossover
// filters start pending.
TEST(BrevikFilter, NewListHoldsSixFlatBandsAndTwoOffCrossoverFilters)
{
    CEQ eq = NewEq();
    ASSERT_EQ(eq.GetCount(), 8);
    for (int i = 0; i < 6; ++i) {
        const CFilter& b = eq.GetAt(i);
        EXPECT_EQ(b.GetType(), kFilterPeaking);
        EXPECT_EQ(b.GetFrequency(), 20);
        EXPECT_EQ(b.GetGainIndex(), 300);
        EXPECT_TRUE(b.IsFlat());
        EXPECT_EQ(b.GetBandwidthIndex(), 0);
        EXPECT_EQ(b.GetBandId(), i);
        EXPECT_TRUE(b.IsEqBand());
        EXPECT_FALSE(b.IsPending()) << i;
    }
    const CFilter& hp = eq.GetAt(6);
    const CFilter& lp = eq.GetAt(7);
    EXPECT_EQ(hp.GetType(), kFilterHighPass);
    EXPECT_EQ(lp.GetType(), kFilterLowPass);
    EXPECT_EQ(hp.GetFrequency(), 20);
    EXPECT_EQ(lp.GetFrequency(), 20000);
    EXPECT_EQ(hp.GetSentFrequency(), 20);
    EXPECT_EQ(lp.GetSentFrequency(), 20000);
    for (const CFilter* f : {&hp, &lp}) {
        EXPECT_EQ(f->GetBandId(), 6);
        EXPECT_EQ(f->GetAlignment(), kAlignButterworth);
        EXPECT_EQ(f->GetSlope(), 0);
        EXPECT_FALSE(f->IsEqBand());
        EXPECT_TRUE(f->IsPending());
    }
    // With every band flat and both crossovers at their off ends, each curve point lies on the 0
    // dB row, offset by the plot's top of 10.
    eq.UpdateCurve();
    for (const Point& p : eq.GetCurve())
        EXPECT_EQ(p.y, DbToY(0.0, 300) + 10);
    // The first point sits at the x of the lowest grid frequency, offset by the plot's left of 35.
    EXPECT_EQ(eq.GetCurve()[0].x, FreqToX(FrequencyGrid[0], 600) + 35);
}

// Every gain and bandwidth index must survive a set and a get, and 300 is the only gain index that
// counts as flat.
TEST(BrevikFilter, IndexConversionsRoundTrip)
{
    CFilter f;
    for (int i = 0; i <= kMaxEqGainIndex; ++i) {
        f.SetGainIndex(i);
        ASSERT_EQ(f.GetGainIndex(), i);
        ASSERT_EQ(f.IsFlat(), i == 300) << i;
    }
    // Index 301 is one step above flat: 301 * 0.1 - 30 = 0.1 dB, the same grid the drag test
    // checks below.
    f.SetGainIndex(301);
    EXPECT_NEAR(f.GetGain(), 0.1, 1e-12);
    EXPECT_FALSE(f.IsFlat());

    for (int i = 0; i <= kMaxBandwidthIndex; ++i) {
        f.SetBandwidthIndex(i);
        ASSERT_EQ(f.GetBandwidthIndex(), i);
    }
    // Bandwidth is 0.05 plus 0.01 per index, so 24 gives 0.29 and 196 gives 2.01.
    f.SetBandwidthIndex(24);
    EXPECT_NEAR(f.GetBandwidth(), 0.29, 1e-12);
    f.SetBandwidthIndex(196);
    EXPECT_NEAR(f.GetBandwidth(), 2.01, 1e-12);
}

TEST(BrevikFilter, ResponsesFollowTheSharedMathAndTheOffStates)
{
    CEQ eq = NewEq();
    CFilter& band = eq.GetAt(0);
    band.SetFrequency(1000);
    // Index 95 is bandwidth 0.05 + 0.95 = 1.0, and the gain index of 360 is 360 * 0.1 - 30 = +6
    // dB, which are the values passed to PeakingResponse below.
    band.SetBandwidthIndex(95);
    band.SetGainIndex(360);  // +6 dB
    // Bypassing keeps the stored gain but zeroes the response and puts the band marker on the 0 dB
    // row.
    band.SetFlat(true);
    EXPECT_TRUE(AllZero(band.GetResponse()));
    EXPECT_EQ(band.GetBandHandle().Center().y, DbToY(0.0, 300) + 10);  // marker on 0 dB
    band.SetFlat(false);
    // Expected curves come straight from the platform functions, so the band's frequency, dB gain
    // and bandwidth must reach them unchanged.
    platform::GridCurve expected{};
    platform::PeakingResponse(1000, 6.0, 1.0, expected);
    for (int i = 0; i < kGridPoints; ++i)
        EXPECT_NEAR(band.GetResponse()[i], expected[i], 1e-9);
    // At grid point 136 the response exceeds 5.9 dB, close to the full +6 dB set above.
    EXPECT_GT(band.GetResponse()[136], 5.9);

    // As a high shelf with slope 1, the band must match ShelfResponse for the high-shelf kind with
    // that slope, 1000 Hz and 6 dB.
    band.SetType(kFilterHighShelf);
    band.SetSlope(1);
    platform::ShelfResponse(platform::kBandHighShelf, 1, 1000, 6.0, expected);
    EXPECT_EQ(band.GetResponse(), expected);

    CFilter& hp = eq.GetAt(6);
    CFilter& lp = eq.GetAt(7);
    // At 20 Hz and 20000 Hz the crossovers are off and give nothing, and one hertz inside either
    // end turns them on.
    EXPECT_TRUE(AllZero(hp.GetResponse()));
    EXPECT_TRUE(AllZero(lp.GetResponse()));
    hp.SetFrequency(21);
    lp.SetFrequency(19999);
    // Butterworth with slope 0 reaches the platform as the pair 2, 0, and LR with slope 3 below
    // reaches it as 0, 3.
    platform::HighPassResponse(21, 2, 0, expected);
    EXPECT_EQ(hp.GetResponse(), expected);
    platform::LowPassResponse(19999, 2, 0, expected);
    EXPECT_EQ(lp.GetResponse(), expected);
    hp.SetAlignment(kAlignLR);
    hp.SetSlope(3);
    platform::HighPassResponse(21, 0, 3, expected);
    EXPECT_EQ(hp.GetResponse(), expected);
    // The steeper high-pass at 21 Hz already cuts at the lowest grid point, so the first value is
    // below zero.
    EXPECT_LT(hp.GetResponse()[0], 0.0);
}

// Each frame doubles a high-pass's sent frequency or halves a low-pass's until the target is
// within an octave, then sends the target. One more frame at the target clears pending, and a
// filter already at its target sends just once. For example 640 to 1000 is a ratio of 1.56, so it
// goes straight there.
TEST(BrevikFilter, SentFrequencyRampsAnOctaveAFrame)
{
    struct Case { int kind; int from; int to; std::vector<int> sent; };
    const Case cases[] = {
        {kFilterHighPass, 20, 1000, {40, 80, 160, 320, 640, 1000, 1000}},
        {kFilterLowPass, 20000, 1000, {10000, 5000, 2500, 1250, 1000, 1000}},
        {kFilterHighPass, 20, 30, {30, 30}},  // 30 / 20 = 1.5: straight there
        {kFilterLowPass, 20000, 20000, {20000}},
    };
    for (const Case& c : cases) {
        CEQ eq = NewEq();
        CFilter& f = eq.GetAt(c.kind == kFilterHighPass ? 6 : 7);
        // The first step sends the starting frequency and clears the pending flag set when the
        // list was made, so each case starts idle.
        f.StepSentFrequency(0);
        ASSERT_EQ(f.GetSentFrequency(), c.from);
        ASSERT_FALSE(f.IsPending());
        f.SetFrequency(c.to);
        EXPECT_EQ(Ramp(f), c.sent) << c.from << " -> " << c.to;
        EXPECT_FALSE(f.IsPending());
    }

    // An equaliser band is sent once, at its own frequency.
    CEQ eq = NewEq();
    eq.GetAt(2).SetFrequency(5000);
    eq.GetAt(2).StepSentFrequency(0);
    EXPECT_FALSE(eq.GetAt(2).IsPending());

    // Marking pending with 1 steps a filter still on its way and keeps it pending.
    CFilter& hp = eq.GetAt(6);
    hp.SetFrequency(1000);
    // 20 becomes 40, the first doubling on the way to 1000 Hz.
    hp.StepSentFrequency(1);
    EXPECT_EQ(hp.GetSentFrequency(), 40);
    EXPECT_TRUE(hp.IsPending());
}

// A crossover drag is clamped by the other filter's frequency passed in: the high-pass cannot rise
// above the low-pass, and the low-pass cannot fall below the high-pass.
TEST(BrevikFilter, CrossoverDragsStayBoundedByTheOtherFilter)
{
    CEQ eq = NewEq();
    CFilter& hp = eq.GetAt(6);
    CFilter& lp = eq.GetAt(7);
    lp.SetFrequency(1000);
    hp.SetFrequency(100);

    hp.BeginBandDrag(hp.GetBandHandle().Center());
    const int y = hp.GetBandHandle().Center().y;
    EXPECT_TRUE(hp.DragCrossoverTo({35 + 500, y}, lp.GetFrequency()));  // 6324 Hz wanted
    // The high-pass is held at the low-pass's 1000 Hz instead of the 6324 Hz that x = 500 maps to.
    EXPECT_EQ(hp.GetFrequency(), 1000);
    // A move that lands on the frequency it already has changes nothing.
    hp.SetFrequency(XToFreq(300, 600));
    // The 20000 Hz bound leaves room, so the false here comes only from the drag landing on the
    // unchanged frequency.
    EXPECT_FALSE(hp.DragCrossoverTo({35 + 300, y}, 20000));

    // The left edge or beyond switches the high-pass off, reported every time.
    EXPECT_TRUE(hp.DragCrossoverTo({20, y}, lp.GetFrequency()));
    EXPECT_EQ(hp.GetFrequency(), 20);
    EXPECT_TRUE(AllZero(hp.GetResponse()));
    // Unlike the unchanged case above, repeating a drag into the off state still returns true.
    EXPECT_TRUE(hp.DragCrossoverTo({-300, y}, lp.GetFrequency()));
    EXPECT_EQ(hp.GetFrequency(), 20);

    // The low-pass stops at the high-pass, and its response is computed there.
    hp.SetFrequency(5000);
    lp.BeginBandDrag(lp.GetBandHandle().Center());
    // x = 100 maps to a frequency below 5000 Hz, so the drag stops at the high-pass.
    EXPECT_TRUE(lp.DragCrossoverTo({35 + 100, lp.GetBandHandle().Center().y}, hp.GetFrequency()));
    EXPECT_EQ(lp.GetFrequency(), 5000);
    platform::GridCurve expected{};
    platform::LowPassResponse(5000, 2, 0, expected);
    EXPECT_EQ(lp.GetResponse(), expected);
    // To the right end: off at 20000 Hz.
    EXPECT_TRUE(lp.DragCrossoverTo({35 + 900, 0}, hp.GetFrequency()));
    EXPECT_EQ(lp.GetFrequency(), 20000);
    EXPECT_TRUE(AllZero(lp.GetResponse()));
}

// Band drags clamp the gain to -30..+15 dB and the frequency to 20000 Hz at the right edge. A band
// moved off flat is no longer bypassed and becomes pending.
TEST(BrevikFilter, BandDragsClampToThePlotAndKeepTheGainOnItsGrid)
{
    CEQ eq = NewEq();
    CFilter& band = eq.GetAt(0);
    band.SetFrequency(1000);
    band.BeginBandDrag(band.GetBandHandle().Center());

    EXPECT_TRUE(band.DragBandTo({374, -100}));  // above the plot
    EXPECT_DOUBLE_EQ(band.GetGain(), 15.0);
    EXPECT_FALSE(band.IsFlat());
    EXPECT_TRUE(band.IsPending());
    EXPECT_TRUE(band.DragBandTo({374, 900}));  // below it
    EXPECT_DOUBLE_EQ(band.GetGain(), -30.0);
    EXPECT_TRUE(band.DragBandTo({2000, 150}));  // beyond the right end
    EXPECT_EQ(band.GetFrequency(), 20000);

    // Each sampled position must give a gain exactly on the 0.1 dB grid (index * 0.1 - 30) and
    // inside the clamp range.
    for (int y = 0; y < 320; y += 7) {
        band.DragBandTo({200 + y, y});
        const double g = band.GetGain();
        ASSERT_EQ(g, band.GetGainIndex() * 0.1 - 30.0) << y;
        ASSERT_GE(g, -30.0);
        ASSERT_LE(g, 15.0);
    }
}

TEST(BrevikFilter, DraggingABypassedBandOntoItsStoredGainSwitchesItOnAndIsPending)
{
    CEQ eq = NewEq();
    CFilter& band = eq.GetAt(1);
    // A position that reads back as the same frequency.
    int x = 300;
    // Walks right until a pixel maps to a frequency that maps back to the same pixel, so dragging
    // to that x reproduces f0 exactly and only the bypass can change.
    while (FreqToX(XToFreq(x, 600), 600) != x)
        ++x;
    const int f0 = XToFreq(x, 600);
    band.SetFrequency(f0);
    band.BeginBandDrag(band.GetBandHandle().Center());
    const Point p{35 + x, 10 + 73};
    // Dragging 73 pixels below the plot top sets a gain away from 0 dB, which the next assertion
    // needs.
    band.DragBandTo(p);
    const int storedIndex = band.GetGainIndex();
    ASSERT_NE(storedIndex, 300);

    // Bypass, then send, so the pending flag checked at the end can come only from the second
    // drag.
    band.SetFlat(true);
    band.StepSentFrequency(0);
    ASSERT_FALSE(band.IsPending());
    // Same frequency, same gain index: only the bypass changes.
    band.BeginBandDrag(band.GetBandHandle().Center());
    EXPECT_TRUE(band.DragBandTo({p.x, p.y}));
    EXPECT_FALSE(band.IsFlat());
    EXPECT_EQ(band.GetGainIndex(), storedIndex);
    EXPECT_EQ(band.GetFrequency(), f0);
    EXPECT_TRUE(band.IsPending());
}

TEST(BrevikFilter, WidthDragsSetTheBandwidthFromTheHandle)
{
    CEQ eq = NewEq();
    CFilter& band = eq.GetAt(0);
    band.SetFrequency(80);
    band.SetBandwidthIndex(95);
    const Point c = band.GetBandHandle().Center();

    // Handles one bandwidth either side of the band, on the 0 dB side.
    EXPECT_EQ(band.GetRightHandle().Center().x, FreqToX(160, 600) + 35);
    EXPECT_EQ(band.GetLeftHandle().Center().x, FreqToX(40, 600) + 35);
    // The width handles sit 10 pixels below the band marker.
    EXPECT_EQ(band.GetLeftHandle().Center().y, c.y + 10);

    EXPECT_TRUE(band.DragWidthTo(c.x + 50));  // no handle dragged: nothing changes
    EXPECT_EQ(band.GetBandwidthIndex(), 95);

    band.SetLeftDragged(true);
    EXPECT_TRUE(band.DragWidthTo(c.x + 50));  // right of the centre
    // Past the centre, the width floors at index 0, a bandwidth of 0.05.
    EXPECT_EQ(band.GetBandwidthIndex(), 0);
    EXPECT_TRUE(band.DragWidthTo(-100));  // the plot's left end: log2(80 / 20)
    // log2(80 / 20) = 2.0, and (2.0 - 0.05) / 0.01 = 195.
    EXPECT_EQ(band.GetBandwidthIndex(), 195);

    band.SetFrequency(1000);
    EXPECT_TRUE(band.DragWidthTo(-100));  // log2(1000 / 20) > 3
    // log2(1000 / 20) is about 5.6, past the top of the range, so the index clamps to
    // kMaxBandwidthIndex.
    EXPECT_EQ(band.GetBandwidthIndex(), kMaxBandwidthIndex);
    EXPECT_TRUE(band.IsPending());
}

// CopyFrom takes each filter's settings, including the sent frequency, but keeps the destination's
// own pending flags: filter 7 was cleared before the copy and stays clear.
TEST(BrevikFilter, CopyTakesTheSettingsAndLeavesPendingAlone)
{
    CEQ src = NewEq();
    src.GetAt(7).SetFrequency(5000);
    src.GetAt(7).SetSlope(2);
    src.GetAt(3).SetGainIndex(250);
    src.GetAt(3).SetType(kFilterLowShelf);

    CEQ dst = NewEq();
    dst.GetAt(7).StepSentFrequency(0);
    ASSERT_FALSE(dst.GetAt(7).IsPending());
    dst.CopyFrom(src);
    EXPECT_EQ(dst.GetAt(7).GetFrequency(), 5000);
    EXPECT_EQ(dst.GetAt(7).GetSentFrequency(), 5000);
    EXPECT_EQ(dst.GetAt(7).GetSlope(), 2);
    EXPECT_FALSE(dst.GetAt(7).IsPending());
    EXPECT_TRUE(dst.GetAt(6).IsPending());  // still pending from the list's making
    EXPECT_EQ(dst.GetAt(3).GetGainIndex(), 250);
    EXPECT_EQ(dst.GetAt(3).GetType(), kFilterLowShelf);
    // The slot's band id stays 3 after a low shelf is copied into it.
    EXPECT_EQ(dst.GetAt(3).GetBandId(), 3);
    EXPECT_FALSE(dst.GetAt(3).IsPending());
    // The copied low-pass gives the same response, so responses follow the copied settings.
    EXPECT_EQ(dst.GetAt(7).GetResponse(), src.GetAt(7).GetResponse());
}
