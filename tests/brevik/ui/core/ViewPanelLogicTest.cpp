/*
 * Tests CViewPanelLogic against a CAudio_Data program and a fake view that records only what was
 * last shown, plus an ordered log of host calls. Each fixture test gets a fresh program, view and
 * panel, so no state carries between tests. The tests cover four things. Refresh re-shows the
 * whole program and makes every curve visible again. Toggle methods change one output record and
 * that output's caption. Source choice depends on the connection and waiting state. Channel button
 * ids map to a selection, which drives host show, hide and forget calls in a fixed order.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "brevik/model/Audio_Data.h"
#include "brevik/ui/core/ViewPanelLogic.h"

namespace brevik {
namespace {

// Keeps what the panel last showed and the host calls in order.
class FakePanelView : public IViewPanelView {
public:
    void ShowInputCurve(Rgb colour) override { inputColour = colour; inputShown = true; }
    void ShowCurveToggle(int output, Rgb colour, bool active) override
    {
        // std::array::at throws for an output outside 0..3, so a stray index from the panel fails
        // the test instead of writing past the arrays.
        toggleColour.at(output) = colour;
        toggleActive.at(output) = active;
    }
    void ShowMuteCaption(int output, const QString& caption) override { mute.at(output) = caption; }
    void ShowPolarityCaption(int output, const QString& caption) override { pol.at(output) = caption; }
    void ShowSource(int s) override { source = s; }
    void RedrawGraph() override { ++redraws; }
    void ShowPanelLed(bool g) override { green = g; }
    void EnableWaitingControls(bool enabled) override { waitingEnabled = enabled; }
    // Host calls are appended rather than stored, so tests can check both which calls happened and
    // their order.
    void ShowOutputHost() override { hosts.push_back("show output"); }
    void ShowInputHost() override { hosts.push_back("show input"); }
    void HideInputHost() override { hosts.push_back("hide input"); }
    void ForgetOutputHost() override { hosts.push_back("forget output"); }

    Rgb inputColour;
    bool inputShown = false;
    std::array<Rgb, 4> toggleColour{};
    std::array<bool, 4> toggleActive{};
    std::array<QString, 4> mute;
    std::array<QString, 4> pol;
    // The starting values are ones the panel is not expected to produce, so a check can tell that
    // the panel actually wrote the field.
    int source = -1;
    int redraws = 0;
    // This starts true so that EXPECT_FALSE after Refresh(false) proves the LED was written;
    // waitingEnabled starts true for the same reason.
    bool green = true;
    bool waitingEnabled = true;
    std::vector<std::string> hosts;
};

class ViewPanelLogicTest : public ::testing::Test {
protected:
    CAudio_Data program;
    FakePanelView view;
    // Members are built in declaration order, so program and view exist before panel is
    // constructed with them.
    CViewPanelLogic panel{program, view};
};

TEST_F(ViewPanelLogicTest, RefreshShowsTheProgramAndEveryCurveAgain)
{
    // Each output gets a different change: hidden curve, off, inverted polarity. This shows what
    // Refresh restores (the curve) and what it only reflects (mute and polarity captions).
    program.GetOutput(1).SetCurveShown(0);
    program.GetOutput(2).SetOn(0);
    program.GetOutput(3).SetPolarity(1);
    program.SetSource(2);

    panel.Refresh(false);

    EXPECT_TRUE(view.inputShown);
    EXPECT_EQ(view.inputColour, program.GetInput(0).GetCurveColor());
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(program.GetOutput(i).IsCurveVisible()) << i;
        EXPECT_TRUE(view.toggleActive[i]) << i;
        EXPECT_EQ(view.toggleColour[i], program.GetOutput(i).GetCurveColor()) << i;
    }
    EXPECT_EQ(view.mute, (std::array<QString, 4>{"On", "On", "Mute", "On"}));
    EXPECT_EQ(view.pol, (std::array<QString, 4>{"POL+", "POL+", "POL+", "POL-"}));
    EXPECT_EQ(view.source, 2);
    EXPECT_EQ(view.redraws, 1);
    EXPECT_FALSE(view.green);

    panel.Refresh(true);
    EXPECT_TRUE(view.green);
}

TEST_F(ViewPanelLogicTest, PolarityAndMuteFlipTheRecordAndRaiseItsLevelFlag)
{
    // Clearing every pending flag first means IsLevelPending reports only what the toggles raised.
    program.SetAllDirty(0);
    panel.TogglePolarity(2);
    EXPECT_EQ(view.pol[2], "POL-");
    // Two toggles bring polarity back to 0, but the level flag stays raised, so the flag records a
    // change, not a net difference.
    panel.TogglePolarity(2);
    EXPECT_EQ(view.pol[2], "POL+");
    EXPECT_EQ(program.GetOutput(2).GetPolarity(), 0);
    EXPECT_TRUE(program.GetOutput(2).IsLevelPending());

    panel.ToggleMute(0);
    EXPECT_EQ(view.mute[0], "Mute");
    EXPECT_EQ(program.GetOutput(0).GetOn(), 0);
    panel.Refresh(false);
    EXPECT_EQ(view.mute[0], "Mute");

    EXPECT_EQ(view.redraws, 1);  // only the refresh redrew
    EXPECT_FALSE(program.GetOutput(1).IsLevelPending());
}

TEST_F(ViewPanelLogicTest, StripButtonsOutsideTheFourOutputsDoNothing)
{
    // -1 and 4 sit just outside 0..3 on each side; all three methods must return false without a
    // redraw.
    for (int output : {-1, 4, 7}) {
        EXPECT_FALSE(panel.TogglePolarity(output));
        EXPECT_FALSE(panel.ToggleMute(output));
        EXPECT_FALSE(panel.ToggleCurve(output));
    }
    EXPECT_EQ(view.redraws, 0);
}

TEST_F(ViewPanelLogicTest, CurveToggleHidesAndShowsTheCurveUntilTheNextRefresh)
{
    panel.Refresh(false);
    panel.ToggleCurve(1);
    EXPECT_FALSE(program.GetOutput(1).IsCurveVisible());
    EXPECT_FALSE(view.toggleActive[1]);
    // Refresh draws once and ToggleCurve draws once more, so the count is 2.
    EXPECT_EQ(view.redraws, 2);

    panel.Refresh(false);
    EXPECT_TRUE(program.GetOutput(1).IsCurveVisible());
    EXPECT_TRUE(view.toggleActive[1]);
}

TEST_F(ViewPanelLogicTest, SourceChoiceAsksForTheFrameOnlyWhenConnected)
{
    struct Case {
        int index;
        bool connected;
        bool waiting;
        bool queue;
        int source;  // the program's afterwards
    };
    const Case cases[] = {
        {2, false, false, false, 2},
        {2, true, false, true, 2},
        {1, true, true, false, 0},   // waits for the read-back: list re-shows the old source
        {3, true, false, false, 0},  // no such item
        {-1, true, false, false, 0},
    };
    for (const Case& c : cases) {
        // The source and the waiting state are set again for every case, because both persist on
        // the fixture between iterations.
        program.SetSource(0);
        panel.SetWaiting(c.waiting);
        EXPECT_EQ(panel.ChooseSource(c.index, c.connected), c.queue) << c.index;
        EXPECT_EQ(program.GetSource(), c.source) << c.index;
        if (c.source == 0) {
            EXPECT_EQ(view.source, 0) << c.index;
        }
    }
}

TEST_F(ViewPanelLogicTest, WaitingDisablesTheControlsThatWaitForTheReadBack)
{
    panel.SetWaiting(true);
    EXPECT_FALSE(view.waitingEnabled);
    EXPECT_TRUE(panel.IsWaiting());
    panel.SetWaiting(false);
    EXPECT_TRUE(view.waitingEnabled);
}

TEST(ViewPanelButtons, EveryChannelButtonSelectsItsChannelAndTab)
{
    struct Case {
        int id;
        int isInput;
        int channel;
        int tab;
        const char* title;
    };
    // Each output group is checked at its first and last channel (CH1, CH4), and each input tab
    // for both CHA and CHB.
    const Case cases[] = {
        {1026, 0, 0, kOutputTabGain, "CH1"},   {1029, 0, 3, kOutputTabGain, "CH4"},
        {1006, 0, 0, kOutputTabDelay, "CH1"},  {1009, 0, 3, kOutputTabDelay, "CH4"},
        {1014, 0, 0, kOutputTabXOver, "CH1"},  {1017, 0, 3, kOutputTabXOver, "CH4"},
        {1018, 0, 0, kOutputTabLimit, "CH1"},  {1021, 0, 3, kOutputTabLimit, "CH4"},
        {1010, 0, 0, kOutputTabEq, "CH1"},     {1013, 0, 3, kOutputTabEq, "CH4"},
        {1034, 1, 0, kInputTabGain, "CHA"},    {1046, 1, 0, kInputTabEq, "CHA"},
        {1050, 1, 0, kInputTabXOver, "CHA"},   {1054, 1, 0, kInputTabNoiseGain, "CHA"},
        {1123, 1, 0, kInputTabDelay, "CHA"},   {1035, 1, 1, kInputTabGain, "CHB"},
        {1047, 1, 1, kInputTabEq, "CHB"},      {1051, 1, 1, kInputTabXOver, "CHB"},
        {1055, 1, 1, kInputTabNoiseGain, "CHB"},
    };
    for (const Case& c : cases) {
        const std::optional<ChannelSelection> s = ChannelButtonSelection(c.id);
        ASSERT_TRUE(s) << c.id;
        EXPECT_EQ(s->IsInput, c.isInput) << c.id;
        EXPECT_EQ(s->Channel, c.channel) << c.id;
        EXPECT_EQ(s->Tab, c.tab) << c.id;
        EXPECT_EQ(s->Title, c.title) << c.id;
    }
    // Ids near the accepted ones must give no selection.
    for (int id : {1001, 1002, 1005, 1022, 1025, 1030, 1036, 1038, 1048, 1093, 1097, 1109, 1114, 1118, 1124})
        EXPECT_FALSE(ChannelButtonSelection(id)) << id;
}

TEST_F(ViewPanelLogicTest, OutputButtonsHideTheInputHostAndInputButtonsForgetTheOutputHost)
{
    // The output buttons of one kind are consecutive, so limit button 1 plus 2 selects CH3.
    EXPECT_TRUE(panel.OnChannelButton(IDC_OUT_LIMIT_1 + 2));
    EXPECT_EQ(panel.Selection().Title, "CH3");
    EXPECT_EQ(panel.Selection().Tab, kOutputTabLimit);
    EXPECT_TRUE(panel.OnChannelButton(IDC_IN_DELAY_A));
    EXPECT_EQ(panel.Selection().IsInput, 1);
    EXPECT_EQ(panel.Selection().Tab, kInputTabDelay);
    EXPECT_EQ(panel.Selection().Title, "CHA");
    EXPECT_FALSE(panel.OnChannelButton(IDC_MUTE_1));
    // An output button logs hide input and then show output. An input button logs forget output
    // and then show input. The mute button returns false and logs nothing.
    EXPECT_EQ(view.hosts, (std::vector<std::string>{"hide input", "show output", "forget output", "show input"}));
}

}  // namespace
}  // namespace brevik
