/*
 * Drives CPanelLogic with a real document and real curve data, against FakeView, which keeps the
 * last value shown per strip along with a few call counters. Most tests repeat over all four
 * models. Each test builds a Panel and calls OnFirstUpdate first, for a new or a loaded document,
 * then one or more handlers. It then checks three things: the channel records, the change flags
 * those records raise for sending, and what reached the view or the curves. Gain, polarity and
 * mute edits raise the general flag, names the whole-channel flag, a band drag only that band's
 * flag, a crossover drag the crossover flag, and a curve toggle none.
 */
#include "corvane/panels/PanelLogic.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/corvane/link/SimDeviceState.h"
#include "corvane/controls/DrawMapData.h"
#include "corvane/controls/DrawMapGeometry.h"
#include "corvane/dialogs/EqDialogLogic.h"
#include "corvane/model/CorvaneDoc.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/panels/PanelDescription.h"
#include "platform/CodePage.h"
#include "tools/simproc/CorvaneDevice.h"

using namespace corvane;

namespace {

// The four models most tests loop over; each failure message names the model through Title so a
// loop failure can be traced.
constexpr ModelId kModels[] = {ModelId::Tarvo, ModelId::Selka, ModelId::Wenro, ModelId::Ulmo};

// Keeps what each strip shows last.
struct FakeView : IPanelView {
    // Keyed by strip, not channel; the first-update test counts the entries to prove one ShowGain
    // or ShowGainText per strip.
    std::map<int, StripGain> gain;
    std::map<int, bool> polarity, mute, curveShown;
    std::map<int, QString> name, delay;
    // Counts ShowDialogButtonsClosed calls per strip; first update must reach every strip once.
    std::map<int, int> closedLooks;
    // How often each strip's fader was set.
    std::map<int, int> faderSets;
    // Counts RedrawCurves calls; the curve-button and fader tests expect one redraw per effective
    // edit and none for a strip the model lacks.
    int redraws = 0;

    // Only this path bumps faderSets, unlike ShowGainText, so a test can tell whether the logic
    // moved the fader or only rewrote the text.
    void ShowGain(int s, const StripGain& g) override
    {
        gain[s] = g;
        ++faderSets[s];
    }
    void ShowGainText(int s, const StripGain& g) override { gain[s] = g; }
    void ShowPolarity(int s, bool on) override { polarity[s] = on; }
    void ShowMute(int s, bool on) override { mute[s] = on; }
    void ShowCurveButton(int s, bool shown) override { curveShown[s] = shown; }
    void ShowDialogButtonsClosed(int s) override { ++closedLooks[s]; }
    // The delay text and the delay caption share one map, so the first-update count of one entry
    // per input holds whichever of the two the logic calls.
    void ShowDelayText(int s, const QString& text) override { delay[s] = text; }
    void ShowDelayCaption(int s, const QString& text) override { delay[s] = text; }
    void ShowName(int s, const QString& text) override { name[s] = text; }
    void RedrawCurves() override { ++redraws; }
    // Repaints are not under test here and are dropped.
    void RepaintPanel() override {}
};

// An equaliser dialog's widgets, of which only the panel's side is looked at.
struct EqDialogPaper : IEqDialogView {
    // Every call is dropped; the paper exists only so CEqDialogLogic can switch a band off against
    // the shared document and curves.
    void ShowTexts(int, const EqBandTexts&) override {}
    void ShowKnobs(int, const EqBandKnobs&) override {}
    void ShowType(int, int) override {}
    void ShowSlope(int, int) override {}
    void ShowBandOn(int, bool) override {}
    void ShowCurves() override {}
};

// Members initialise in declaration order: model, doc, curves (built from model) and view all
// exist before logic takes references to them, so logic must stay declared last.
struct Panel {
    explicit Panel(ModelId id) : model(Describe(id)), logic(model, doc, curves, view) {}
    // Channels below kFirstOutputChannel are inputs, the rest outputs; Record(6) returns
    // GetOutput(2), as the band-drag tests rely on.
    CChannelData& Record(int channel)
    {
        CAudioData& audio = doc.GetSettings();
        if (channel < kFirstOutputChannel)
            return *audio.GetInput(channel);
        return *audio.GetOutput(channel - kFirstOutputChannel);
    }
    // The strip index can differ from the channel number, so view maps must be read through this,
    // never indexed by channel directly.
    int Strip(int channel) const { return logic.StripOfChannel(channel); }

    const ModelDescriptor& model;
    CCorvaneDoc doc;
    CDrawMapData curves{model};
    FakeView view;
    CPanelLogic logic;
};

// Sums the general, whole and per-band changed flags; zero means nothing in the record is marked
// to go to the device.
int FlagsRaised(const CChannelData& r)
{
    int n = r.GetGeneralChanged() + r.GetWholeChanged();
    for (int b = 0; b < kBandCount; ++b)
        n += r.GetBandChanged(b);
    return n;
}

const char* Title(ModelId id)
{
    return Describe(id).title;
}

}  // namespace

TEST(PanelLogicTest, FirstUpdateOfANewDocument)
{
    for (ModelId id : kModels) {
        Panel p(id);
        const PanelDescription& panel = DescribePanel(id);
        p.Record(0).gain = 100;
        p.Record(4).mute = 1;
        p.Record(0).SetName("In-A");
        p.logic.OnFirstUpdate(true);

        // A new Wide document resets even a set gain to the family's zero step; Compact models
        // keep the stored 100.
        const bool wide = p.model.family == ProtocolVariant::Wide;
        const int shownGain = wide ? FrameFamilyOf(p.model).GainZero() : 100;
        EXPECT_EQ(p.Record(0).gain, shownGain) << Title(id);
        EXPECT_EQ(p.view.gain[0].step, shownGain) << Title(id);
        // The fader runs inverted: position is gainMax minus step. On Tarvo, gainMax is 240 and
        // step 100 gives position 140.
        EXPECT_EQ(p.view.gain[0].faderPosition, p.model.gainMax - shownGain) << Title(id);
        // Only Tarvo shows gain text: step 100 is (100 - 120) / 10 = -2.0 dB.
        EXPECT_EQ(p.view.gain[0].text, id == ModelId::Tarvo ? "-2.0dB" : "") << Title(id);
        if (wide) {
            // An output nobody touched also takes the Wide gain default.
            EXPECT_EQ(p.Record(5).gain, 360) << Title(id);
        }

        // One strip per input and per output, so every per-strip map must reach this size.
        const std::size_t strips = static_cast<std::size_t>(p.model.inputCount + p.model.outputCount);
        EXPECT_EQ(p.view.gain.size(), strips) << Title(id);
        EXPECT_EQ(p.view.curveShown.size(), strips) << Title(id);
        for (const auto& [s, shown] : p.view.curveShown)
            EXPECT_TRUE(shown && p.curves.GetCurve(panel.strips[static_cast<std::size_t>(s)].channel)->visible);
        EXPECT_EQ(p.view.closedLooks.size(), strips) << Title(id);
        // Only inputs show delay.
        EXPECT_EQ(p.view.delay.size(), static_cast<std::size_t>(p.model.inputCount)) << Title(id);
        // Mute and name widgets exist only where the panel description has them; otherwise nothing
        // may be shown.
        EXPECT_EQ(p.view.mute.size(), panel.mutes ? strips : 0u) << Title(id);
        if (panel.mutes) {
            EXPECT_TRUE(p.view.mute[p.Strip(4)]) << Title(id);
        }
        EXPECT_EQ(p.view.name.size(), panel.names.exchanged ? strips : 0u) << Title(id);
        if (panel.names.exchanged) {
            EXPECT_EQ(p.view.name[0], "In-A") << Title(id);
        }
        // Compared by address: the curves must hold the very descriptor the panel uses.
        EXPECT_EQ(&p.curves.Model(), &p.model) << Title(id);
        EXPECT_EQ(p.curves.GetCurve(0)->level, 0.0) << "curves start flat on " << Title(id);
        // Showing a document must not queue anything for the device.
        for (int c = 0; c < kChannelCount; ++c)
            EXPECT_EQ(FlagsRaised(p.Record(c)), 0) << Title(id) << " channel " << c;
    }
}

TEST(PanelLogicTest, WideNewDocumentTakesWideDefaultsInRecordsAndBank)
{
    for (ModelId id : {ModelId::Wenro, ModelId::Ulmo}) {
        Panel p(id);
        // Only fields still at their defaults are rewritten; 500 stands for a value the user set.
        p.doc.GetSettings().GetInput(1)->bands[2].frequency = 500;  // not a default: kept
        p.logic.OnFirstUpdate(true);
        const CAudioData& audio = p.doc.GetSettings();
        EXPECT_EQ(audio.GetInput(0)->bands[0].frequency, 1000) << Title(id);
        EXPECT_EQ(audio.GetInput(1)->bands[2].frequency, 500) << Title(id);
        EXPECT_EQ(audio.GetOutput(7)->bands[5].frequency, 1000) << Title(id);
        EXPECT_EQ(audio.GetOutput(3)->highPassFrequency, 20) << Title(id);
        EXPECT_EQ(audio.GetOutput(3)->lowPassFrequency, 20000) << Title(id);
        // The Wide defaults also reach every program of the bank, not only the live settings.
        for (const ProgramRecord& program : p.doc.GetPrograms()) {
            EXPECT_EQ(program.inputs[3].gain, 360);
            EXPECT_EQ(program.inputs[3].bands[4].frequency, 1000);
            EXPECT_EQ(program.outputs[6].gain, 360);
            EXPECT_EQ(program.outputs[6].bands[1].frequency, 1000);
            EXPECT_EQ(program.outputs[6].highPassFrequency, 20);
            EXPECT_EQ(program.outputs[6].lowPassFrequency, 20000);
        }
    }
}

TEST(PanelLogicTest, LoadedDocumentAndCompactModelsKeepTheirValues)
{
    struct Case {
        ModelId id;
        bool newDocument;
    };
    // Loaded Wide documents and Compact models, even when new, must come through first update
    // unchanged.
    for (const Case c : {Case{ModelId::Wenro, false}, Case{ModelId::Ulmo, false}, Case{ModelId::Tarvo, true},
                         Case{ModelId::Selka, true}}) {
        Panel p(c.id);
        p.Record(1).gain = 100;
        p.doc.GetPrograms()[4].outputs[0].gain = 77;
        // Full copies of the settings and the bank, compared after the call, so any write fails
        // the test.
        const CAudioData before = p.doc.GetSettings();
        const CCorvaneDoc::ProgramBank bank = p.doc.GetPrograms();
        p.logic.OnFirstUpdate(c.newDocument);
        EXPECT_TRUE(p.doc.GetSettings().inputs == before.inputs) << Title(c.id);
        EXPECT_TRUE(p.doc.GetSettings().outputs == before.outputs) << Title(c.id);
        EXPECT_TRUE(p.doc.GetPrograms() == bank) << Title(c.id);
        EXPECT_EQ(p.view.gain[1].step, 100) << Title(c.id);
    }
}

TEST(PanelLogicTest, PolarityAndMuteClicksToggleRecordAndGeneralFlag)
{
    for (ModelId id : kModels) {
        Panel p(id);
        p.Record(5).polarity = 1;
        p.Record(5).mute = 1;
        p.logic.OnFirstUpdate(false);
        const int s = p.Strip(5);

        p.logic.OnPolarity(5);
        EXPECT_EQ(p.Record(5).polarity, 0) << Title(id);
        EXPECT_FALSE(p.view.polarity[s]) << Title(id);
        EXPECT_EQ(p.Record(5).GetGeneralChanged(), 1) << Title(id);
        p.logic.OnPolarity(5);
        EXPECT_EQ(p.Record(5).polarity, 1) << Title(id);
        EXPECT_TRUE(p.view.polarity[s]) << Title(id);

        // Clears the polarity's flag so the mute's flag is measured alone.
        p.Record(5).SetGeneralChanged(0);
        p.logic.OnMute(5);
        // Without mute widgets, OnMute leaves the record and its flag alone.
        if (DescribePanel(id).mutes) {
            EXPECT_EQ(p.Record(5).mute, 0) << Title(id);
            EXPECT_FALSE(p.view.mute[s]) << Title(id);
            EXPECT_EQ(p.Record(5).GetGeneralChanged(), 1) << Title(id);
        } else {
            EXPECT_EQ(p.Record(5).mute, 1) << Title(id);
            EXPECT_EQ(p.Record(5).GetGeneralChanged(), 0) << Title(id);
        }
    }
}

TEST(PanelLogicTest, CurveButtonHidesAndShowsTheCurveOnly)
{
    Panel p(ModelId::Selka);
    p.logic.OnFirstUpdate(true);
    const int s = p.Strip(9);
    p.logic.OnCurveButton(9);
    EXPECT_FALSE(p.view.curveShown[s]);
    EXPECT_FALSE(p.curves.GetCurve(9)->visible);
    p.logic.OnCurveButton(9);
    EXPECT_TRUE(p.view.curveShown[s]);
    EXPECT_TRUE(p.curves.GetCurve(9)->visible);
    EXPECT_EQ(p.view.redraws, 2);
    EXPECT_EQ(FlagsRaised(p.Record(9)), 0);
    // No strip exists for this channel, so there is nothing to toggle and no redraw.
    p.logic.OnCurveButton(3);  // Selka has no In4
    EXPECT_EQ(p.view.redraws, 2);
}

TEST(PanelLogicTest, FaderAndGainEditWriteGainFlagAndCurve)
{
    struct Case {
        ModelId id;
        int position;
        int gain;
        double db;
        const char* text;
    };
    // The cases fit step = gainMax - position, with Compact at 10 steps per dB around 120 and Wide
    // around 360. For example, Selka position 135 gives step 105, which is (105 - 120) / 10 = -1.5
    // dB; Ulmo position 560 gives step 0, which is (0 - 360) / 10 = -36 dB.
    const Case cases[] = {
        {ModelId::Tarvo, 0, 240, 12.0, "12.0dB"},  {ModelId::Tarvo, 240, 0, -12.0, "-12.0dB"},
        {ModelId::Selka, 0, 240, 12.0, ""},        {ModelId::Selka, 135, 105, -1.5, ""},
        {ModelId::Wenro, 0, 560, 20.0, ""},        {ModelId::Ulmo, 560, 0, -36.0, ""},
    };
    for (const Case& c : cases) {
        Panel p(c.id);
        p.logic.OnFirstUpdate(true);
        // A different current channel, checked afterwards: a gain edit moves the edited channel's
        // curve level without changing which curve is selected.
        p.curves.SetCurChannel(1);
        const int s = p.Strip(5);
        // Snapshot taken before the move, so the check can prove OnFaderMoved did not call
        // ShowGain.
        const int faderSets = p.view.faderSets[s];
        p.logic.OnFaderMoved(5, c.position);
        EXPECT_EQ(p.Record(5).gain, c.gain) << Title(c.id);
        EXPECT_EQ(p.Record(5).GetGeneralChanged(), 1) << Title(c.id);
        EXPECT_DOUBLE_EQ(p.curves.GetCurve(5)->level, c.db) << Title(c.id);
        EXPECT_EQ(p.curves.GetCurChannel(), 1) << Title(c.id);
        EXPECT_EQ(p.view.gain[s].step, c.gain) << Title(c.id);
        EXPECT_EQ(p.view.gain[s].text, c.text) << Title(c.id);
        // The moved fader already stands where the user put it.
        EXPECT_EQ(p.view.faderSets[s], faderSets) << Title(c.id);

        // The numeric edit's commit moves the fader back.
        p.Record(5).SetGeneralChanged(0);
        // The numeric commit does call ShowGain, so faderPosition here comes from this commit, not
        // from the earlier move.
        p.logic.OnGainCommitted(5, FrameFamilyOf(p.model).GainZero());
        EXPECT_EQ(p.Record(5).gain, FrameFamilyOf(p.model).GainZero()) << Title(c.id);
        EXPECT_EQ(p.Record(5).GetGeneralChanged(), 1) << Title(c.id);
        EXPECT_EQ(p.view.gain[s].faderPosition, p.model.gainMax - FrameFamilyOf(p.model).GainZero()) << Title(c.id);
        EXPECT_DOUBLE_EQ(p.curves.GetCurve(5)->level, 0.0) << Title(c.id);
        // One redraw for the fader move and one for the commit.
        EXPECT_EQ(p.view.redraws, 2) << Title(c.id);
        // The neighbour channel must stay clean; only the edited record is flagged.
        EXPECT_EQ(p.Record(4).GetGeneralChanged(), 0) << "neighbour on " << Title(c.id);
    }
}

TEST(PanelLogicTest, TarvoGainTextReachesTheRecord)
{
    struct Case {
        const char* typed;
        const char* shown;
        int step;
    };
    // Typed dB maps to step = 120 + dB * 10, so 1.5 gives 135. A comma parses like a point,
    // leading spaces are skipped, 13 clamps to +12.0 (step 240), and unreadable text falls to 0.0
    // (step 120).
    const Case cases[] = {
        {"1.5", "1.5dB", 135}, {"  -3", "-3.0dB", 90}, {"1,5", "1.5dB", 135},
        {"13", "12.0dB", 240}, {"abc", "0.0dB", 120},  {"-12", "-12.0dB", 0},
    };
    for (const Case& c : cases) {
        Panel p(ModelId::Tarvo);
        p.logic.OnFirstUpdate(true);
        p.logic.OnGainTextCommitted(9, QString::fromLatin1(c.typed));
        const StripGain& shown = p.view.gain[p.Strip(9)];
        EXPECT_EQ(shown.text, c.shown) << c.typed;
        EXPECT_EQ(shown.faderPosition, 240 - c.step) << c.typed;
        EXPECT_EQ(p.Record(9).gain, c.step) << c.typed;
        EXPECT_EQ(p.Record(9).GetGeneralChanged(), 1) << c.typed;
        EXPECT_DOUBLE_EQ(p.curves.GetCurve(9)->level, (c.step - 120) / 10.0) << c.typed;
    }
}

TEST(PanelLogicTest, NameEditsStoreWithTheWholeChannelFlag)
{
    for (ModelId id : kModels) {
        Panel p(id);
        p.logic.OnFirstUpdate(true);
        const platform::ByteString before = p.Record(6).name;
        p.view.name.clear();
        p.logic.OnNameEdited(6, QStringLiteral("名Out3-Left"));
        p.logic.OnNameEdited(1, QStringLiteral("Vox"));
        // Ulmo exchanges no names: nothing is stored, flagged or shown.
        if (id == ModelId::Ulmo) {
            EXPECT_EQ(p.Record(6).name, before);
            EXPECT_EQ(p.Record(6).GetWholeChanged(), 0);
            EXPECT_EQ(p.Record(1).GetWholeChanged(), 0);
            EXPECT_TRUE(p.view.name.empty());
            continue;
        }
        // A Chinese character takes two of the 7 bytes the device holds.
        EXPECT_EQ(p.Record(6).name, platform::ToDevice(QStringLiteral("名Out3-"))) << Title(id);
        EXPECT_EQ(p.Record(6).GetWholeChanged(), 1) << Title(id);
        // A cut name is written back into the edit so the user sees what was kept.
        EXPECT_EQ(p.view.name[p.Strip(6)], QStringLiteral("名Out3-")) << "the edit shows what was kept on " << Title(id);
        EXPECT_EQ(p.Record(1).name, "Vox") << Title(id);
        EXPECT_EQ(p.Record(1).GetWholeChanged(), 1) << Title(id);
        EXPECT_EQ(p.view.name.count(p.Strip(1)), 0u) << "a kept text is not written back on " << Title(id);
        EXPECT_EQ(p.Record(1).GetGeneralChanged(), 0) << Title(id);
    }
}

TEST(PanelLogicTest, BoxNamesAreStoredCutToTheLimitAndShown)
{
    for (ModelId id : kModels) {
        Panel p(id);
        p.logic.OnFirstUpdate(true);
        // Box index i lands on output i: index 2 is channel 6, index 0 is channel 4.
        const BoxNameEdit edits[] = {{2, QStringLiteral("Subwoofer-L")}, {0, QStringLiteral("Top")}};
        p.logic.OnBoxNames(edits);
        // Box names are stored and cut to 7 bytes on every model, Ulmo included, unlike
        // OnNameEdited; only their display depends on the panel.
        EXPECT_EQ(p.Record(6).name, "Subwoof") << Title(id);
        EXPECT_EQ(p.Record(6).GetWholeChanged(), 1) << Title(id);
        EXPECT_EQ(p.Record(4).name, "Top") << Title(id);
        EXPECT_EQ(p.Record(5).GetWholeChanged(), 0) << Title(id);
        if (DescribePanel(id).names.exchanged) {
            EXPECT_EQ(p.view.name[p.Strip(6)], "Subwoof") << Title(id);
        } else {
            EXPECT_TRUE(p.view.name.empty()) << Title(id);
        }
    }
}

// A band dragged in the curve display, written to output 2's record (channel 6).
TEST(PanelLogicTest, BandDragWritesTheBandNeverTheChannelGain)
{
    struct Case {
        ModelId id;
        int storedFrequency;
        // Later fields: gainDb and octaves are the curve's values; frequency, gain and bandwidth
        // are what the record must end with.
        int dragIndex;  // -1: the marker stays where the record put it
        double gainDb;
        double octaves;
        int frequency, gain, bandwidth;
    };
    // The cases fit band gain = 200 + dB * 10 rounded, clamped to 0..400: 0.77 dB gives 208, 25 dB
    // gives 400. They also fit bandwidth = octaves * 20 - 1: 1.0 gives 19 and 0.05 gives 0. A
    // marker left at the stored index keeps the exact stored frequency.
    const Case cases[] = {
        {ModelId::Wenro, 1001, 146, 0.77, 1.0, 1335, 208, 19},
        {ModelId::Wenro, 1001, 137, 0.0, 1.0, 1001, 200, 19},    // 1001 Hz is stored at index 137 (1030 Hz)
        {ModelId::Ulmo, 1001, -1, -3.0, 0.5, 1001, 170, 9},      // bandwidth-only drag
        {ModelId::Wenro, 500, 136, 25.0, 3.0, 1000, 400, 59},     // gain held at +20 dB
        {ModelId::Tarvo, 100, 136, 0.77, 1.0, 136, 208, 19},
        {ModelId::Selka, 100, -1, -20.0, 0.05, 100, 0, 0},
    };
    for (const Case& c : cases) {
        Panel p(c.id);
        p.logic.OnFirstUpdate(false);
        CChannelData& record = p.Record(6);
        // Checked unchanged after the drag: a band drag must never touch the channel gain.
        record.gain = 250;  // beyond every level the curve holds for Compact
        record.bands[3].frequency = static_cast<std::uint16_t>(c.storedFrequency);
        // Loading puts the markers at the record's values before the case overrides index, gain
        // and bandwidth.
        p.curves.LoadOutputChannel(6, static_cast<CChOutData&>(record));
        p.curves.SetCurChannel(6);
        ChannelCurve& curve = *p.curves.GetCurve(6);
        if (c.dragIndex >= 0)
            curve.gridIndex[3] = static_cast<std::uint16_t>(c.dragIndex);
        // Gain and parked gain are equal, so the band's on or off state cannot change the outcome
        // here.
        curve.gain[3] = curve.parkedGain[3] = c.gainDb;
        curve.bandwidth[3] = c.octaves;

        // The return value is the channel written, used to route the change onwards.
        EXPECT_EQ(p.logic.OnBandDragged(3), 6) << Title(c.id) << ' ' << c.storedFrequency;
        EXPECT_EQ(record.bands[3].frequency, c.frequency) << Title(c.id) << ' ' << c.storedFrequency;
        EXPECT_EQ(record.bands[3].gain, c.gain) << Title(c.id);
        EXPECT_EQ(record.bands[3].bandwidth, c.bandwidth) << Title(c.id);
        EXPECT_EQ(record.GetBandChanged(3), 1) << Title(c.id);
        EXPECT_EQ(record.gain, 250) << Title(c.id);
        EXPECT_EQ(record.GetGeneralChanged(), 0) << Title(c.id);
        EXPECT_EQ(record.GetBandChanged(2), 0) << Title(c.id);
    }
}

// A band at +6 dB switched off in the equaliser, the dialog closed, then its
// bandwidth handle dragged on the curve: the curve shows the band flat, and
// the record and the frame sent say 0 dB, not the gain parked at OFF.
TEST(PanelLogicTest, DraggingASwitchedOffBandWritesTheGainTheCurveShows)
{
    for (ModelId id : kModels) {
        SCOPED_TRACE(Title(id));
        Panel p(id);
        p.logic.OnFirstUpdate(false);
        CAudioData& audio = p.doc.GetSettings();
        CChOutData& record = *audio.GetOutput(2);
        // Step 260 is 200 + 60, i.e. +6 dB.
        record.bands[2].gain = 260;
        p.curves.SetCurChannel(6);
        p.curves.LoadOutputChannel(6, record);
        {
            EqDialogPaper paper;
            CEqDialogLogic eq(p.model, audio, 6, paper, p.curves);
            eq.Open();
            eq.OnBandOnOff(2);
        }
        // Switching the band off writes 0 dB into the record.
        ASSERT_EQ(record.bands[2].gain, 200);
        // Clears every flag so only the drag's flag remains.
        audio.SetAllChanged(0);  // the OFF went out

        // A drag step of the right handle, as the curve control makes it.
        ChannelCurve& curve = *p.curves.GetCurve(6);
        curve.bandOn[2] = true;
        p.curves.SetCurBand(2);
        CDrawMapGeometry geometry;
        // A 625 by 325 layout gives the handles pixel positions; a point 30 px right of the right
        // handle widens the band.
        geometry.CalcLayout({0, 0, 625, 325});
        geometry.Update(p.curves);
        const double before = curve.bandwidth[2];
        p.curves.DragBandwidthTo(false, geometry.IndexAtX(geometry.Channel(6)->rightHandleRect[2].right + 30));
        ASSERT_GT(curve.bandwidth[2], before);
        ASSERT_EQ(curve.gain[2], 0.0);

        EXPECT_EQ(p.logic.OnBandDragged(2), 6);
        EXPECT_EQ(record.bands[2].gain, 200);
        EXPECT_EQ(record.GetBandChanged(2), 1);

        simproc::CorvaneDevice device(simstate::SimModel(id));
        // The device starts at the +6 dB step, so only a frame carrying 200 can pass the next
        // check.
        device.live[6].bands[2].gain = 260;
        // The frame is built from the flagged record, as the link would send it.
        const auto frame = FrameFamilyOf(p.model).NextChangedFrame(audio);
        ASSERT_TRUE(frame);
        device.OnFrame(frame->GetBytes());
        EXPECT_EQ(device.live[6].bands[2].gain, 200);
        EXPECT_EQ(device.live[6].bands[2].bandwidth, record.bands[2].bandwidth);
    }
}

TEST(PanelLogicTest, ReleaseWithoutABandChangesNothing)
{
    Panel p(ModelId::Tarvo);
    p.logic.OnFirstUpdate(false);
    p.curves.SetCurChannel(0);
    const CChInData before = *p.doc.GetSettings().GetInput(0);
    // No band and no current channel each return -1 and must leave the record as it was.
    EXPECT_EQ(p.logic.OnBandDragged(kNoBand), -1);
    p.curves.SetCurChannel(kNoChannel);
    EXPECT_EQ(p.logic.OnBandDragged(2), -1);
    EXPECT_TRUE(*p.doc.GetSettings().GetInput(0) == before);
}

TEST(PanelLogicTest, CrossoverDragWritesTheMarkersFilter)
{
    struct Case {
        ModelId id;
        int marker;
        int storedHighPass, storedLowPass;
        int highPassIndex, lowPassIndex;  // -1: not moved
        int highPass, lowPass;
    };
    // Index 0 becomes 20 Hz and lowpass index 136 becomes 1000 Hz, the same grid as the band drag.
    // A marker left in place keeps its stored value, such as 101 Hz. kXoverNone writes nothing but
    // still raises the crossover flag.
    const Case cases[] = {
        {ModelId::Wenro, kXoverHighPass, 100, 20000, 0, -1, 20, 20000},     // 19.7 Hz stored as 20
        {ModelId::Ulmo, kXoverHighPass, 101, 20000, -1, -1, 101, 20000},    // a click keeps 101 Hz
        {ModelId::Wenro, kXoverLowPass, 20, 19000, -1, -1, 20, 19000},
        {ModelId::Wenro, kXoverLowPass, 20, 19000, -1, 136, 20, 1000},
        {ModelId::Tarvo, kXoverHighPass, 10, 240, 40, -1, 40, 240},
        {ModelId::Selka, kXoverNone, 10, 200, 40, 100, 10, 200},           // no marker: flag only
    };
    for (const Case& c : cases) {
        Panel p(c.id);
        p.logic.OnFirstUpdate(false);
        CChOutData& record = *p.doc.GetSettings().GetOutput(1);
        record.highPassFrequency = static_cast<std::uint16_t>(c.storedHighPass);
        record.lowPassFrequency = static_cast<std::uint16_t>(c.storedLowPass);
        p.curves.ShowCrossover(1, record);
        CrossoverState& x = *p.curves.GetCrossover(1);
        if (c.highPassIndex >= 0)
            x.highPassIndex = c.highPassIndex;
        if (c.lowPassIndex >= 0)
            x.lowPassIndex = c.lowPassIndex;
        // Type 1 and slope 3 on both markers; the checks below show that only the dragged marker's
        // type and slope reach the record.
        x.highPassType = x.lowPassType = 1;
        x.highPassSlope = x.lowPassSlope = 3;

        EXPECT_EQ(p.logic.OnCrossoverDragged(1, c.marker), 1) << Title(c.id);
        EXPECT_EQ(record.highPassFrequency, c.highPass) << Title(c.id) << " marker " << c.marker;
        EXPECT_EQ(record.lowPassFrequency, c.lowPass) << Title(c.id) << " marker " << c.marker;
        EXPECT_EQ(record.highPassSlope, c.marker == kXoverHighPass ? 3 : 0) << Title(c.id);
        EXPECT_EQ(record.lowPassType, c.marker == kXoverLowPass ? 1 : 0) << Title(c.id);
        EXPECT_EQ(record.GetCrossoverChanged(), 1) << Title(c.id);
        // Crossover edits raise only the crossover flag, never the general one.
        EXPECT_EQ(record.GetGeneralChanged(), 0) << Title(c.id);
    }
}
