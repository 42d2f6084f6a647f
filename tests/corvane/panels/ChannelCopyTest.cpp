#include "corvane/panels/ChannelCopy.h"

#include <gtest/gtest.h>

#include <map>

#include "corvane/controls/DrawMapData.h"
#include "corvane/model/CorvaneDoc.h"
#include "corvane/panels/PanelLogic.h"

using namespace corvane;

namespace {

struct FakeView : IPanelView {
    std::map<int, StripGain> gain;
    std::map<int, bool> polarity, mute;
    // The delay button's caption, and the looks given: closed looks of the
    // EQ and signal buttons and of the delay button.
    std::map<int, QString> delay;
    int closedLooks = 0;
    int redraws = 0;
    void ShowGain(int s, const StripGain& g) override { gain[s] = g; }
    void ShowGainText(int s, const StripGain& g) override { gain[s] = g; }
    void ShowPolarity(int s, bool on) override { polarity[s] = on; }
    void ShowMute(int s, bool on) override { mute[s] = on; }
    void ShowCurveButton(int, bool) override {}
    void ShowDialogButtonsClosed(int) override { ++closedLooks; }
    void ShowDelayText(int s, const QString& text) override
    {
        delay[s] = text;
        ++closedLooks;
    }
    void ShowDelayCaption(int s, const QString& text) override { delay[s] = text; }
    void ShowName(int, const QString&) override {}
    void RedrawCurves() override { ++redraws; }
    void RepaintPanel() override {}
};

struct Bench {
    explicit Bench(ModelId id)
        : model(Describe(id)),
          audio(doc.GetSettings()),
          panelLogic(model, doc, curves, view),
          copy(model, audio, curves, panelLogic, view)
    {
        panelLogic.OnFirstUpdate(false);
        view.closedLooks = 0;
    }
    const ModelDescriptor& model;
    CCorvaneDoc doc;
    CAudioData& audio;
    CDrawMapData curves{model};
    FakeView view;
    CPanelLogic panelLogic;
    CChannelCopy copy;
};

}  // namespace

// Only two different channels within the model's counts are copied.
TEST(ChannelCopyTest, IncompleteOrEqualChoiceCopiesNothing)
{
    Bench b(ModelId::Selka);
    b.audio.GetInput(0)->gain = 10;
    struct Case {
        int source, target;
        bool output;
    } cases[] = {{0, 0, false}, {0, 3, false}, {-1, 1, false}, {0, 6, true}, {2, 2, true}};
    for (const Case& c : cases) {
        EXPECT_FALSE(b.copy.CopyChannel(c.source, c.target, c.output));
    }
    EXPECT_EQ(b.audio.GetInput(3)->gain, 120);
    EXPECT_EQ(b.audio.GetInput(3)->GetWholeChanged(), 0);
    EXPECT_EQ(b.view.redraws, 0);
}

// An input copy: settings, not the name; whole flag; the strip shows the
// copied gain, polarity and delay caption, while the strip's dialog buttons
// keep their looks (an open dialog's button stays open); the next polarity
// click clears it.
TEST(ChannelCopyTest, InputCopyShowsTheTarget)
{
    Bench b(ModelId::Tarvo);
    CChInData& from = *b.audio.GetInput(0);
    from.gain = 115;  // -0.5 dB
    from.polarity = 1;
    from.delay = 300;
    from.gateThreshold = 12;
    b.audio.GetInput(2)->SetName("Keep");
    ASSERT_TRUE(b.copy.CopyChannel(0, 2, false));

    const CChInData& to = *b.audio.GetInput(2);
    EXPECT_EQ(to.gain, 115);
    EXPECT_EQ(to.delay, 300);
    EXPECT_EQ(to.gateThreshold, 12);
    EXPECT_EQ(to.name, "Keep");
    EXPECT_EQ(to.GetWholeChanged(), 1);
    const int s = b.panelLogic.StripOfChannel(2);
    EXPECT_EQ(b.view.gain[s].text, QStringLiteral("-0.5dB"));
    EXPECT_TRUE(b.view.polarity[s]);
    EXPECT_EQ(b.view.delay[s], b.panelLogic.DelayButtonText(0));
    EXPECT_EQ(b.view.closedLooks, 0);
    b.panelLogic.OnPolarity(2);
    EXPECT_EQ(b.audio.GetInput(2)->polarity, 0);
}

// An output copy on a Wide model: fader at 200 for 0 dB, the target's
// crossover computed and its curve loaded, the current channel kept.
TEST(ChannelCopyTest, OutputCopyLoadsTheTargetCurve)
{
    Bench b(ModelId::Wenro);
    CChOutData& from = *b.audio.GetOutput(0);
    from.gain = 360;
    from.highPassFrequency = 1000;
    from.bands[1].gain = 260;
    b.curves.SetCurChannel(5);
    ASSERT_TRUE(b.copy.CopyChannel(0, 3, true));

    EXPECT_EQ(b.view.gain[b.panelLogic.StripOfChannel(7)].faderPosition, 200);
    EXPECT_EQ(b.view.closedLooks, 0);
    EXPECT_EQ(b.audio.GetOutput(3)->GetWholeChanged(), 1);
    EXPECT_EQ(b.curves.GetCurChannel(), 5);
    EXPECT_EQ(b.view.redraws, 1);
    const CrossoverState* x = b.curves.GetCrossover(3);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->highPassHz, 1000);
    EXPECT_DOUBLE_EQ(b.curves.GetCurve(7)->gain[1], 6.0);
}
