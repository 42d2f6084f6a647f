#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "brevik/model/Audio_Data.h"
#include "brevik/ui/core/LevelPageLogic.h"
#include "platform/ui/ScrollCodes.h"

namespace brevik {
namespace {

using namespace platform;

// A test name from a case's description.
std::string CaseName(const char* what)
{
    std::string name = what;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

// A program with output 1's level block sent, so a setter shows up as the
// pending flag coming back.
struct Program {
    Program()
    {
        data.SetAllDirty(0);
        record().SetGain(gain);
        record().SetDelay(delay);
        record().SetLevelPending(0);
    }
    CChannelRecord& record() { return data.GetOutput(1); }
    CAudio_Data data;
    int gain = 400;
    int delay = 0;
};

TEST(GainPageLogic, EditCommitStoresTheGainAndMovesTheBar)
{
    Program p;
    CGainPageLogic gain;
    gain.Load(&p.record());
    EXPECT_EQ(gain.BarPos(), 120);
    ASSERT_TRUE(gain.CommitEdit(0));
    EXPECT_EQ(p.record().GetGain(), 0);
    EXPECT_EQ(gain.BarPos(), 520);
    EXPECT_TRUE(p.record().IsLevelPending());
}

struct GainScrollCase {
    const char* what;
    int gain;       // in the record before
    int code;
    int track;
    int gainAfter;  // in the record after
    bool pending;   // the level block's flag after
    bool moved;
};

class GainScroll : public ::testing::TestWithParam<GainScrollCase> {};

TEST_P(GainScroll, ChangesTheRecordAsTheBarWasUsed)
{
    const GainScrollCase& c = GetParam();
    Program p;
    p.record().SetGain(c.gain);
    p.record().SetLevelPending(0);
    CGainPageLogic gain;
    gain.Load(&p.record());
    const ScrollOutcome out = gain.Scroll(c.code, c.track);
    EXPECT_EQ(p.record().GetGain(), c.gainAfter);
    EXPECT_EQ(p.record().IsLevelPending(), c.pending);
    EXPECT_EQ(out.moved, c.moved);
    if (c.moved) {
        EXPECT_EQ(gain.BarPos(), 520 - c.gainAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GainScroll,
    ::testing::Values(GainScrollCase{"up arrow at the top", 520, SB_LINEUP, 0, 520, false, false},
                      GainScrollCase{"up arrow one below the top", 519, SB_LINEUP, 0, 520, true, true},
                      GainScrollCase{"down arrow at the bottom", 0, SB_LINEDOWN, 0, 0, false, false},
                      GainScrollCase{"down arrow", 400, SB_LINEDOWN, 0, 399, true, true},
                      GainScrollCase{"thumb from the top to the bottom", 520, SB_THUMBTRACK, 520, 520, false, false},
                      GainScrollCase{"thumb to the bottom", 519, SB_THUMBTRACK, 520, 0, true, true},
                      GainScrollCase{"thumb", 400, SB_THUMBTRACK, 20, 500, true, true},
                      GainScrollCase{"trough", 400, SB_PAGEUP, 0, 400, true, false},
                      GainScrollCase{"thumb let go", 400, SB_THUMBPOSITION, 20, 400, true, false},
                      GainScrollCase{"gesture end", 400, SB_ENDSCROLL, 0, 400, true, false},
                      // Shown at the top end, kept in the record.
                      GainScrollCase{"trough beyond the range", 600, SB_PAGEDOWN, 0, 600, true, false},
                      GainScrollCase{"up arrow beyond the range", 600, SB_LINEUP, 0, 600, false, false}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST(GainPageLogic, AnArrowAtItsEndRaisesNoFlagEvenAtTheGesturesEnd)
{
    Program p;
    p.record().SetGain(520);
    p.record().SetLevelPending(0);
    CGainPageLogic gain;
    gain.Load(&p.record());
    gain.Scroll(SB_LINEUP, 0);
    gain.Scroll(SB_ENDSCROLL, 0);
    EXPECT_FALSE(p.record().IsLevelPending());
    // The next gesture is an ordinary one again.
    gain.Scroll(SB_PAGEDOWN, 0);
    gain.Scroll(SB_ENDSCROLL, 0);
    EXPECT_TRUE(p.record().IsLevelPending());
}

// A click of an arrow as the bar reports it: the press's step, then the end
// of the gesture at the release.
void Click(CGainPageLogic& gain, int code)
{
    gain.Scroll(code, 0);
    gain.Scroll(SB_ENDSCROLL, 0);
}

TEST(GainPageLogic, EveryClickWithinThePaceIsAStepOfItsOwn)
{
    Program p;
    CGainPageLogic gain;
    gain.Load(&p.record());
    EXPECT_TRUE(gain.Scroll(SB_LINEUP, 0).paceLines);
    gain.Scroll(SB_ENDSCROLL, 0);
    EXPECT_TRUE(gain.LinesPaced());
    EXPECT_EQ(p.record().GetGain(), 401);
    // Two more clicks before the pace runs out wait, in order.
    Click(gain, SB_LINEUP);
    Click(gain, SB_LINEDOWN);
    Click(gain, SB_LINEUP);
    EXPECT_EQ(gain.HeldLines(), 3);
    EXPECT_EQ(p.record().GetGain(), 401);
    // One per pace, each pacing the next.
    const int after[] = {402, 401, 402};
    for (int expected : after) {
        EXPECT_TRUE(gain.EndLinePace().paceLines);
        EXPECT_EQ(p.record().GetGain(), expected);
    }
    EXPECT_FALSE(gain.EndLinePace().stored);
    EXPECT_FALSE(gain.LinesPaced());
    EXPECT_EQ(p.record().GetGain(), 402);
}

TEST(GainPageLogic, AHeldArrowsRepeatsKeepOneStepWaiting)
{
    Program p;
    CGainPageLogic gain;
    gain.Load(&p.record());
    gain.Scroll(SB_LINEUP, 0);  // the press
    for (int i = 0; i < 5; ++i)
        gain.Scroll(SB_LINEUP, 0);  // the bar's repeats within the pace
    EXPECT_EQ(gain.HeldLines(), 1);
    gain.EndLinePace();
    gain.Scroll(SB_LINEUP, 0);
    gain.Scroll(SB_LINEUP, 0);
    EXPECT_EQ(gain.HeldLines(), 1);
    gain.EndLinePace();
    EXPECT_EQ(p.record().GetGain(), 403);
    // A click made while a repeat waits is a step of its own after it.
    gain.Scroll(SB_ENDSCROLL, 0);
    Click(gain, SB_LINEDOWN);
    EXPECT_EQ(gain.HeldLines(), 1);
    gain.EndLinePace();
    EXPECT_EQ(p.record().GetGain(), 402);
}

TEST(GainPageLogic, WaitingStepsStopAtTheEndAndStayWithTheirChannel)
{
    Program p;
    p.record().SetGain(518);
    CGainPageLogic gain;
    gain.Load(&p.record());
    Click(gain, SB_LINEUP);
    Click(gain, SB_LINEUP);
    Click(gain, SB_LINEUP);
    Click(gain, SB_LINEDOWN);
    gain.EndLinePace();
    EXPECT_EQ(p.record().GetGain(), 520);
    // The third up step finds the top and is dropped; the down step after
    // it is taken at the same pace.
    EXPECT_TRUE(gain.EndLinePace().moved);
    EXPECT_EQ(p.record().GetGain(), 519);
    EXPECT_FALSE(gain.LineHeld());

    // Steps waiting for another channel are not taken on the one shown now.
    Click(gain, SB_LINEUP);
    Click(gain, SB_LINEUP);
    gain.Load(&p.data.GetOutput(3));
    const int other = p.data.GetOutput(3).GetGain();
    EXPECT_FALSE(gain.EndLinePace().stored);
    EXPECT_EQ(p.data.GetOutput(3).GetGain(), other);
}

TEST(GainPageLogic, ARecordBeyondTheRangeIsShownAtTheEndAndKept)
{
    Program p;
    p.record().SetGain(-7);
    CGainPageLogic gain;
    gain.Load(&p.record());
    EXPECT_EQ(gain.Gain(), 0);
    EXPECT_EQ(p.record().GetGain(), -7);
    // The first real step starts from what is shown.
    gain.Scroll(SB_LINEUP, 0);
    EXPECT_EQ(p.record().GetGain(), 1);
}

TEST(GainPageLogic, ChangesLandOnTheRecordOfTheLastRefresh)
{
    Program p;
    CGainPageLogic gain;
    gain.Load(&p.data.GetOutput(1));
    // The view picks output 3 meanwhile; nothing reloads the page yet.
    gain.CommitEdit(300);
    EXPECT_EQ(p.data.GetOutput(1).GetGain(), 300);
    EXPECT_EQ(p.data.GetOutput(3).GetGain(), 400);

    CGainPageLogic none;
    none.Load(nullptr);
    EXPECT_FALSE(none.CommitEdit(10));
    EXPECT_FALSE(none.Scroll(SB_LINEUP, 0).stored);
}

struct DelayScrollCase {
    const char* what;
    int delay;
    int code;
    int track;
    int delayAfter;
    bool pending;
};

class DelayScroll : public ::testing::TestWithParam<DelayScrollCase> {};

TEST_P(DelayScroll, ChangesTheRecordAsTheBarWasUsed)
{
    const DelayScrollCase& c = GetParam();
    Program p;
    p.record().SetDelay(c.delay);
    p.record().SetLevelPending(0);
    CDelayPageLogic delay;
    delay.Load(&p.record());
    const ScrollOutcome out = delay.Scroll(c.code, c.track);
    EXPECT_EQ(p.record().GetDelay(), c.delayAfter);
    EXPECT_EQ(p.record().IsLevelPending(), c.pending);
    EXPECT_EQ(out.moved, c.pending);
    EXPECT_FALSE(out.paceLines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DelayScroll,
    ::testing::Values(DelayScrollCase{"left arrow at zero", 0, SB_LINELEFT, 0, 0, false},
                      DelayScrollCase{"left arrow", 10, SB_LINELEFT, 0, 9, true},
                      DelayScrollCase{"right arrow at the end", 3799, SB_LINERIGHT, 0, 3799, false},
                      DelayScrollCase{"right arrow", 10, SB_LINERIGHT, 0, 11, true},
                      DelayScrollCase{"thumb from zero to the end", 0, SB_THUMBTRACK, 3799, 0, false},
                      DelayScrollCase{"thumb where it is", 500, SB_THUMBTRACK, 500, 500, false},
                      DelayScrollCase{"thumb", 500, SB_THUMBTRACK, 3799, 3799, true},
                      DelayScrollCase{"trough", 500, SB_PAGERIGHT, 0, 500, false},
                      DelayScrollCase{"gesture end", 500, SB_ENDSCROLL, 0, 500, false},
                      DelayScrollCase{"right arrow beyond the range", 5000, SB_LINERIGHT, 0, 5000, false}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST(DelayPageLogic, EditCommitStoresTheDelayAllEditsShow)
{
    Program p;
    CDelayPageLogic delay;
    delay.Load(&p.record());
    ASSERT_TRUE(delay.CommitEdit(500));
    EXPECT_EQ(delay.Delay(), 500);
    EXPECT_EQ(p.record().GetDelay(), 500);
    EXPECT_TRUE(p.record().IsLevelPending());
}

}  // namespace
}  // namespace brevik
