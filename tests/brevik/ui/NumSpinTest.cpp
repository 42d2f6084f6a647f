/*
 * Pairs a CNumEdit with a CNumSpin buddy and drives the spin by arrow clicks, held arrows and keys
 * in the edit. The tests check layout, range ends, positions, the text shown and the command ids
 * the holder records. The fixture builds both controls under one holder, and each test first sets
 * a scale with BandGain or BandFrequency. Held arrows and keys are driven by hand: Repeat().Tick()
 * steps the position without reporting, and OnTimer(ID_TIMER_SPIN) reports any step made since the
 * last report, so no test waits on real time.
 */
#include "brevik/ui/NumSpin.h"

#include <gtest/gtest.h>

#include "platform/ui/MessageBoxes.h"
#include "support/WidgetEvents.h"

namespace brevik {
namespace {

using testsupport::Holder;
using testsupport::Key;
using testsupport::Mouse;

constexpr int kEditId = 1030;
constexpr int kSpinId = 1031;

struct NumSpinFixture : testing::Test {
    NumSpinFixture()
    {
        edit = new CNumEdit(&holder);
        edit->SetDlgCtrlID(kEditId);
        edit->setGeometry(10, 10, 80, 22);
        spin = new CNumSpin(&holder);
        spin->SetDlgCtrlID(kSpinId);
        spin->resize(16, 22);
        // Taking the edit as buddy narrows it by the spin's 16 pixels and puts the spin along its
        // right edge.
        spin->SetBuddy(edit);
    }
    // The equaliser's band gain: 0..450, 0.1 dB a step, 0 dB at 300.
    void BandGain(int pos)
    {
        spin->SetRange(0, 450);
        edit->SetStep(0.1);
        // The range is set on the spin and the scale on the edit: pos 300 shows 0.0 and pos 450
        // shows 15.0.
        edit->SetOffset(30.0);
        edit->SetKind(NUMEDIT_GAIN_DB);
        spin->SetPos(pos);
    }
    // The band frequency: the kind before the range.
    void BandFrequency(int pos)
    {
        edit->SetKind(NUMEDIT_INTEGER);
        spin->SetRange(20, 20000);
        spin->SetPos(pos);
    }
    // Centres of the arrows' rectangles, so each click lands inside its arrow.
    QPoint Up() const { return spin->ArrowRect(platform::CSpinButton::Arrow::Up).center(); }
    QPoint Down() const { return spin->ArrowRect(platform::CSpinButton::Arrow::Down).center(); }
    void Click(QPoint p)
    {
        Mouse(*spin, QEvent::MouseButtonPress, p);
        Mouse(*spin, QEvent::MouseButtonRelease, p);
    }

    Holder holder;
    platform::ScopedRecordingMessageBoxes boxes;
    CNumEdit* edit = nullptr;
    CNumSpin* spin = nullptr;
};

TEST_F(NumSpinFixture, SitsAlongTheBuddysRightEdge)
{
    // 80 − 16 = 64 wide, and 10 + 64 = 74 for the spin's left edge.
    EXPECT_EQ(edit->geometry(), QRect(10, 10, 64, 22));
    EXPECT_EQ(spin->geometry(), QRect(74, 10, 16, 22));
    spin->SetBuddy(edit);
    EXPECT_EQ(edit->geometry(), QRect(10, 10, 64, 22)) << "set again, the buddy keeps its width";
}

TEST_F(NumSpinFixture, RangeEndsHoldAndAClickThatMovesNothingTellsNobody)
{
    BandGain(450);
    // Already at the top, 450: Up moves nothing and so reports nothing.
    Click(Up());
    EXPECT_EQ(spin->GetPos(), 450);
    EXPECT_EQ(edit->text(), "15.0");
    EXPECT_TRUE(holder.Commands().empty());

    Click(Down());
    // 449 × 0.1 − 30 = 14.9.
    EXPECT_EQ(edit->text(), "14.9");
    EXPECT_EQ(holder.Commands(), std::vector<int>{kSpinId});
    // SetPos moves without reporting, so the count stays one.
    spin->SetPos(0);
    Click(Down());
    EXPECT_EQ(spin->GetPos(), 0);
    EXPECT_EQ(holder.Commands().size(), 1u);
}

TEST_F(NumSpinFixture, TypedTextIsTheBaseOfTheStep)
{
    BandFrequency(500);
    edit->selectAll();
    // The typed 1000, not pos 500, is the base of the step, and only the spin's id is reported.
    edit->insert("1000");
    Click(Up());
    EXPECT_EQ(edit->text(), "1001");
    EXPECT_EQ(holder.Commands(), std::vector<int>{kSpinId});
    EXPECT_EQ(spin->GetPos(), 1001);
}

TEST_F(NumSpinFixture, HeldArrowIsToldAtTheTicksAndAtTheRelease)
{
    BandGain(100);
    // The press steps 100 to 101 and starts the repeat timer, without reporting yet.
    Mouse(*spin, QEvent::MouseButtonPress, Up());
    EXPECT_TRUE(spin->IsTimerRunning(ID_TIMER_SPIN));
    EXPECT_TRUE(holder.Commands().empty()) << "nothing before the first tick";
    spin->OnTimer(ID_TIMER_SPIN);
    EXPECT_EQ(holder.Commands().size(), 1u);
    spin->OnTimer(ID_TIMER_SPIN);
    EXPECT_EQ(holder.Commands().size(), 1u) << "no move, no report";
    // Two ticks reach 103, shown as 103 × 0.1 − 30 = −19.7.
    spin->Repeat().Tick();
    spin->Repeat().Tick();
    EXPECT_EQ(edit->text(), "-19.7");
    spin->OnTimer(ID_TIMER_SPIN);
    EXPECT_EQ(holder.Commands().size(), 2u);
    spin->Repeat().Tick();
    // The tick to 104 is untold until the release, which also stops the timer.
    Mouse(*spin, QEvent::MouseButtonRelease, Up());
    EXPECT_FALSE(spin->IsTimerRunning(ID_TIMER_SPIN));
    EXPECT_EQ(holder.Commands().size(), 3u) << "the move after the last tick is told at the release";
    EXPECT_EQ(spin->GetPos(), 104);
}

TEST_F(NumSpinFixture, HoldingLongerStepsFasterByTheAccelerationTable)
{
    BandFrequency(20);
    Mouse(*spin, QEvent::MouseButtonPress, Up());
    int previous = spin->GetPos();
    for (int i = 0; i < 60; ++i) {
        spin->Repeat().Tick();
        const int held = spin->Repeat().HeldMs();
        // Steps are 1 while held under 2 s, 5 from 2 s and 20 from 5 s; sixty ticks from 21 stay
        // far below 20000, so no step is clamped.
        const int want = held >= 5000 ? 20 : (held >= 2000 ? 5 : 1);
        ASSERT_EQ(spin->GetPos() - previous, want) << "held " << held << " ms";
        previous = spin->GetPos();
    }
    Mouse(*spin, QEvent::MouseButtonRelease, Up());
}

TEST_F(NumSpinFixture, KeyStepsInTheBuddyReachThePage)
{
    BandGain(300);
    // Up in the edit steps 300 to 301, which is 0.1 dB.
    Key(*edit, QEvent::KeyPress, Qt::Key_Up);
    EXPECT_EQ(edit->text(), "0.1");
    EXPECT_EQ(holder.Commands(), std::vector<int>{kSpinId}) << "a key step is told at once";
    Key(*edit, QEvent::KeyRelease, Qt::Key_Up);

    // A held key: its repeats are told at the ticks and at the release.
    Key(*edit, QEvent::KeyPress, Qt::Key_Down);
    // The last argument marks an auto-repeat press; the first press moved to 300 and was told at
    // once, while these move to 299 and 298 and wait for the timer.
    Key(*edit, QEvent::KeyPress, Qt::Key_Down, true);
    Key(*edit, QEvent::KeyPress, Qt::Key_Down, true);
    EXPECT_EQ(holder.Commands().size(), 2u);
    spin->OnTimer(ID_TIMER_SPIN);
    EXPECT_EQ(holder.Commands().size(), 3u);
    Key(*edit, QEvent::KeyPress, Qt::Key_Down, true);
    Key(*edit, QEvent::KeyRelease, Qt::Key_Down);
    EXPECT_EQ(holder.Commands().size(), 4u);
    // From 301 down through 300, 299, 298 and 297.
    EXPECT_EQ(spin->GetPos(), 297);
    EXPECT_FALSE(edit->IsModified()) << "key steps are no typing: leaving tells nobody";
}

TEST_F(NumSpinFixture, SetPosOutsideTheRangeRaisesTheBoxButTheQuietSetterClamps)
{
    BandFrequency(1000);
    // 25000 lies above 20000: a box is raised and the shown value stays 1000.
    spin->SetPos(25000);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8("Pos设定错误"));
    EXPECT_EQ(edit->text(), "1000");

    // The quiet setter clamps to 20000 and raises no box.
    spin->SetPosClamped(25000);
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(edit->text(), "20000");
    Click(Down());
    EXPECT_EQ(edit->text(), "19999") << "steps start from the value shown";
}

}  // namespace
}  // namespace brevik
