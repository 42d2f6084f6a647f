// The equaliser dialog's logic against a real device model and curve
// display: loading and repairing, each edit writing its band and raising its
// flag, the ON/OFF buttons and typed values.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/corvane/dialogs/EditTextsSupport.h"
#include "corvane/controls/DrawMapData.h"
#include "corvane/dialogs/EqDialogLogic.h"
#include "corvane/model/AudioData.h"
#include "corvane/model/ChannelScales.h"
#include "corvane/model/ModelKind.h"
#include "corvane/model/ModelTable.h"

using namespace corvane;

namespace {

// What the widgets were last told, per band.
struct FakeView : IEqDialogView {
    // Each map holds the last value the logic sent for a band, so a band the logic never touched
    // has no entry and reading it through operator[] yields a default value.
    std::map<int, EqBandTexts> texts;
    std::map<int, EqBandKnobs> knobs;
    std::map<int, int> types, slopes;
    std::map<int, bool> on;
    int curvePaints = 0;
    // Counts every Show call of any kind.
    int calls = 0;

    void ShowTexts(int band, const EqBandTexts& t) override { texts[band] = t, ++calls; }
    void ShowKnobs(int band, const EqBandKnobs& k) override { knobs[band] = k, ++calls; }
    void ShowType(int band, int type) override { types[band] = type, ++calls; }
    void ShowSlope(int band, int slope) override { slopes[band] = slope, ++calls; }
    void ShowBandOn(int band, bool o) override { on[band] = o, ++calls; }
    void ShowCurves() override { ++curvePaints, ++calls; }
};

// One dialog of a model kind on a channel, with its curve display pointed at
// the channel as the dialog frame does.
struct Rig {
    CAudioData audio;
    CDrawMapData curves;
    FakeView view;
    int channel;
    CEqDialogLogic logic;

    // The curve display is built from the same model as the logic. It is initialised and pointed
    // at the channel only after the logic is constructed, so the logic is built against a display
    // whose curves are not yet initialised.
    Rig(int kind, int ch)
        : curves(*ModelByKind(kind)), channel(ch), logic(*ModelByKind(kind), audio, ch, view, curves)
    {
        curves.InitCurves();
        curves.SetCurChannel(ch);
    }
    // Channels 0 to 3 map to inputs 0 to 3, and channels 4 and up map to outputs starting at 0.
    // For example, channel 9 is output 5.
    CChannelData& Record()
    {
        return channel < 4 ? static_cast<CChannelData&>(*audio.GetInput(channel))
                           : *audio.GetOutput(channel - 4);
    }
    EqBand& Band(int b) { return Record().bands[static_cast<std::size_t>(b)]; }
    ChannelCurve& Curve() { return *curves.GetCurve(channel); }
    // Lowers every band's changed flag, so the next assertions see only the flags raised by the
    // edits that follow.
    void ClearFlags()
    {
        for (int b = 0; b < kBandCount; ++b)
            Record().SetBandChanged(b, 0);
    }
};

// Covers two compact kinds and two Wide kinds, so each loop meets both frequency ranges.
const int kKinds[] = {MODEL_TARVO, MODEL_SELKA, MODEL_WENRO, MODEL_ULMO};

// Wide kinds use a frequency knob running from 20 to 20000. The other kinds use 0 to 240, as
// SpinsStopAtTheEndsOfTheirRanges expects.
bool IsWide(int kind)
{
    return kind == MODEL_WENRO || kind == MODEL_ULMO;
}

}  // namespace

TEST(EqDialogLogic, OpeningRepairsOutOfRangeBandsAndShowsThem)
{
    struct Case {
        int kind;
        int channel;
        EqBand stored;
        EqBand repaired;
        std::string frequencyText;
    };
    auto band = [](int freq, int gain, int bw, int type) {
        EqBand b;
        b.frequency = static_cast<std::uint16_t>(freq);
        b.gain = static_cast<std::uint16_t>(gain);
        b.bandwidth = static_cast<std::uint8_t>(bw);
        b.type = static_cast<std::uint8_t>(type);
        return b;
    };
    // Each case stores an out-of-range field in band 3 and gives the expected repair. A frequency
    // above a Wide model's top becomes 20000, and a Wide low of 5 becomes 20. A compact frequency
    // of 250 becomes 240 on TARVO but 0 on SELKA. A gain of 450 is capped at 400 and a bandwidth
    // of 70 at 59. Types 3 and 7 fall back to 0.
    const Case cases[] = {
        {MODEL_WENRO, 0, band(25000, 200, 0, 0), band(20000, 200, 0, 0), "20000Hz"},
        {MODEL_ULMO, 5, band(5, 450, 70, 0), band(20, 400, 59, 0), "20Hz"},
        {MODEL_TARVO, 1, band(250, 200, 3, 1), band(240, 200, 3, 1), "20000Hz"},
        {MODEL_SELKA, 6, band(250, 200, 3, 2), band(0, 200, 3, 2), "19.7Hz"},
        {MODEL_TARVO, 11, band(136, 200, 0, 3), band(136, 200, 0, 0), "1000Hz"},
        {MODEL_WENRO, 7, band(1000, 195, 43, 7), band(1000, 195, 43, 0), "1000Hz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " channel " << c.channel);
        Rig rig(c.kind, c.channel);
        // Band 1 is copied before opening so the test can show that an in-range band is neither
        // rewritten nor flagged.
        const EqBand untouched = rig.Band(1);
        rig.Band(3) = c.stored;
        rig.logic.Open();

        EqBand expected = c.repaired;
        // The repaired band is expected back with its changed flag raised, so the repair reaches
        // the device.
        expected.changed = 1;
        EXPECT_EQ(rig.Band(3), expected);
        EXPECT_EQ(rig.Band(1), untouched);  // in range: no flag
        EXPECT_EQ(rig.view.texts[3][kEqFrequency], c.frequencyText);
        EXPECT_EQ(rig.view.texts[3][kEqGain], EqGainText(c.repaired.gain));
        EXPECT_EQ(rig.view.texts[3][kEqBandwidth], EqBandwidthText(c.repaired.bandwidth));
        EXPECT_EQ(rig.view.knobs[3],
                  (EqBandKnobs{c.repaired.frequency, c.repaired.gain, c.repaired.bandwidth}));
        EXPECT_EQ(rig.view.types[3], c.repaired.type);
        EXPECT_TRUE(rig.view.on[3]);
    }
}

TEST(EqDialogLogic, EveryEditWritesTheBandAndRaisesItsFlag)
{
    for (int kind : kKinds) {
        for (int channel : {2, 9}) {
            SCOPED_TRACE(::testing::Message() << "kind " << kind << " channel " << channel);
            // The frequency must be valid on both ranges. 1500 lies inside 20..20000 and 150
            // inside 0..240.
            const int freq = IsWide(kind) ? 1500 : 150;
            Rig rig(kind, channel);
            rig.logic.Open();
            rig.ClearFlags();

            // Each of the six bands is changed by a different route: knob, spin, typed text and
            // type menu. Afterwards every band is expected to carry a raised flag, including bands
            // 6 and up, which no edit here touches directly.
            rig.logic.OnKnob(0, kEqFrequency, freq);
            rig.logic.OnKnob(1, kEqGain, 235);
            rig.logic.OnKnob(2, kEqBandwidth, 20);
            rig.logic.OnSpin(3, kEqGain, +1);
            rig.logic.OnTextChanged(4, kEqBandwidth, "1.5");
            rig.logic.CommitTyped();
            rig.logic.OnTypeMenu(5, 2);
            EXPECT_EQ(rig.Band(0).frequency, freq);
            EXPECT_EQ(rig.Band(1).gain, 235);
            EXPECT_EQ(rig.Band(2).bandwidth, 20);
            // One spin step from the default gain of 200 gives 201.
            EXPECT_EQ(rig.Band(3).gain, 201);
            // Typed bandwidth "1.5" lands on step 29, the same step the handle-drag test writes
            // for a bandwidth of 1.5.
            EXPECT_EQ(rig.Band(4).bandwidth, 29);
            EXPECT_EQ(rig.Band(5).type, 2);
            for (int b = 0; b < kBandCount; ++b)
                EXPECT_EQ(rig.Band(b).changed, 1) << "band " << b;
            // Gain step 235 reads 3.5dB, which is consistent with 0.1 dB per step around 200. The
            // curve receives the same 3.5 as a double.
            EXPECT_EQ(rig.view.texts[1][kEqGain], "3.5dB");
            EXPECT_EQ(rig.view.texts[4][kEqBandwidth], "1.50");
            EXPECT_EQ(rig.view.types[5], 2);
            EXPECT_DOUBLE_EQ(rig.Curve().gain[1], 3.5);
            EXPECT_EQ(rig.Curve().type[5], 2);
            // After this sequence of edits the display's current band is expected to be 3.
            EXPECT_EQ(rig.curves.GetCurBand(), 3);

            rig.ClearFlags();
            // A slope change alone must raise band 4's flag again after ClearFlags. It must also
            // reach the curve's shelfSlope and leave the display's current band at 0.
            rig.logic.OnSlope(4, 1);
            EXPECT_EQ(rig.Band(4).slope, 1);
            EXPECT_EQ(rig.Band(4).changed, 1);
            EXPECT_EQ(rig.Curve().shelfSlope[4], 1);
            EXPECT_EQ(rig.curves.GetCurBand(), 0);
        }
    }
}

TEST(EqDialogLogic, TypedValuesCommitBandByBandOnEnter)
{
    Rig rig(MODEL_TARVO, 0);
    rig.logic.Open();
    rig.ClearFlags();
    // Both texts stay pending until CommitTyped. Band 4's gain stays at its default of 200 until
    // then.
    rig.logic.OnTextChanged(4, kEqGain, "-3.55");
    rig.logic.OnTextChanged(0, kEqFrequency, "1001");
    EXPECT_TRUE(rig.logic.Pending(0, kEqFrequency));
    EXPECT_EQ(rig.Band(4).gain, 200);  // nothing before Enter

    rig.logic.CommitTyped();
    // A typed 1001 Hz lands on frequency step 137, which then reads back as 1030.0Hz. A typed
    // -3.55 dB lands on step 165, which shows as -3.5dB.
    EXPECT_EQ(rig.Band(0).frequency, 137);
    EXPECT_EQ(rig.Band(4).gain, 165);
    EXPECT_EQ(rig.Band(0).changed + rig.Band(4).changed, 2);
    // Committing clears the pending state, so a second CommitTyped would write nothing.
    EXPECT_FALSE(rig.logic.Pending(0, kEqFrequency));
    EXPECT_EQ(rig.view.texts[0][kEqFrequency], "1030.0Hz");
    EXPECT_EQ(rig.view.texts[4][kEqGain], "-3.5dB");
    EXPECT_EQ(rig.view.knobs[4][kEqGain], 165);
}

TEST(EqDialogLogic, SpinsStopAtTheEndsOfTheirRanges)
{
    for (int kind : kKinds) {
        SCOPED_TRACE(kind);
        Rig rig(kind, 4);
        rig.logic.Open();
        // These are the knob ranges for each family. A spin at either end must leave the value
        // unchanged, while one step up from the low end moves by exactly 1.
        const int low = IsWide(kind) ? 20 : 0;
        const int high = IsWide(kind) ? 20000 : 240;
        struct Case {
            int field, start, direction, expected;
        };
        const Case cases[] = {
            {kEqFrequency, high, +1, high}, {kEqFrequency, low, -1, low},
            {kEqFrequency, low, +1, low + 1}, {kEqGain, 400, +1, 400},
            {kEqGain, 0, -1, 0}, {kEqBandwidth, 0, -1, 0}, {kEqBandwidth, 59, +1, 59},
        };
        for (const Case& c : cases) {
            // Each case first sets band 0 through the knob and then spins, so the cases run one
            // after another on the same band.
            rig.logic.OnKnob(0, c.field, c.start);
            rig.logic.OnSpin(0, c.field, c.direction);
            EXPECT_EQ(rig.logic.Knob(0, c.field), c.expected) << c.field << " from " << c.start;
        }
        // The last case leaves bandwidth 59 on band 0, which shows that the knob writes the record
        // as well as the knob position.
        EXPECT_EQ(rig.Band(0).bandwidth, 59);
    }
}

TEST(EqDialogLogic, OffAndOnRestoreTheGainTheBandHad)
{
    for (int kind : kKinds) {
        SCOPED_TRACE(kind);
        Rig rig(kind, 5);
        // 260 is gain step +6.0 dB, set before Open so that the dialog loads it as the band's live
        // gain.
        rig.Band(2).gain = 260;
        rig.logic.Open();

        // Switching off writes 0 dB (step 200) into the record and raises the flag. It shows "0.0"
        // without a unit and parks 260 so the next ON can restore it.
        rig.logic.OnBandOnOff(2);
        EXPECT_FALSE(rig.view.on[2]);
        EXPECT_EQ(rig.Band(2).gain, 200);
        EXPECT_EQ(rig.Band(2).changed, 1);
        EXPECT_EQ(rig.view.texts[2][kEqGain], "0.0");
        EXPECT_EQ(rig.logic.ParkedGain(2), 260);
        EXPECT_FALSE(rig.Curve().bandOn[2]);

        // Another band's edit reloads the display from the record (0 dB).
        rig.logic.OnKnob(0, kEqGain, 210);
        // Refresh(6) is a reload that does not name band 2. This test expects it to switch nothing
        // on and to keep the parked 260.
        rig.logic.Refresh(6);
        rig.ClearFlags();
        // Switching on again restores the parked 260 to the record, the text, the knob and the
        // curve, and then the parked gain is expected to be cleared.
        rig.logic.OnBandOnOff(2);
        EXPECT_TRUE(rig.view.on[2]);
        EXPECT_EQ(rig.Band(2).gain, 260);
        EXPECT_EQ(rig.Band(2).changed, 1);
        EXPECT_EQ(rig.view.texts[2][kEqGain], "6.0");
        EXPECT_EQ(rig.view.knobs[2][kEqGain], 260);
        EXPECT_TRUE(rig.Curve().bandOn[2]);
        EXPECT_DOUBLE_EQ(rig.Curve().gain[2], 6.0);
        EXPECT_FALSE(rig.logic.ParkedGain(2));
    }
}

TEST(EqDialogLogic, AGainEditedWhileOffPlaysAndIsKeptAtTheNextOn)
{
    for (int kind : kKinds) {
        for (bool typed : {false, true}) {
            SCOPED_TRACE(::testing::Message() << kind << (typed ? " typed" : " knob"));
            Rig rig(kind, 1);
            rig.Band(3).gain = 260;
            rig.logic.Open();
            // The band is switched off first, so the following gain edit happens while the button
            // shows OFF.
            rig.logic.OnBandOnOff(3);
            if (typed) {
                rig.logic.OnTextChanged(3, kEqGain, "3.5");
                rig.logic.CommitTyped();
            } else {
                // 235 is +3.5 dB. Either route makes the band play in the curve at that gain and
                // drops the parked 260.
                rig.logic.OnKnob(3, kEqGain, 235);
            }
            EXPECT_TRUE(rig.Curve().bandOn[3]);  // plays in the display
            EXPECT_DOUBLE_EQ(rig.Curve().gain[3], 3.5);
            EXPECT_FALSE(rig.view.on[3]);        // the button still says OFF
            EXPECT_FALSE(rig.logic.ParkedGain(3));

            // With nothing parked, ON keeps the edited 235 instead of returning to 260.
            rig.logic.OnBandOnOff(3);
            EXPECT_TRUE(rig.view.on[3]);
            EXPECT_EQ(rig.Band(3).gain, 235);
            EXPECT_EQ(rig.view.texts[3][kEqGain], "3.5");
        }
    }
}

TEST(EqDialogLogic, RefreshAfterADragSwitchesTheBandOnAtTheNearestStep)
{
    Rig rig(MODEL_WENRO, 0);
    rig.Band(2).gain = 260;
    rig.logic.Open();
    rig.logic.OnBandOnOff(2);
    // Band 4 is switched off too, so the test can check that a refresh of band 2 leaves band 4
    // off.
    rig.logic.OnBandOnOff(4);
    // The drag moved the marker of band 2 (EQ3) to 4.96 dB; the panel wrote the record.
    rig.Curve().gain[2] = rig.Curve().parkedGain[2] = 4.96;
    // The record holds 249 while the curve shows 4.96 dB. The refresh must round to the nearest
    // 0.1 dB step, 5.0 dB, so the record becomes 250 and is flagged.
    rig.Band(2).gain = 249;
    rig.ClearFlags();

    rig.logic.Refresh(2);
    EXPECT_TRUE(rig.view.on[2]);
    EXPECT_EQ(rig.Band(2).gain, 250);
    EXPECT_EQ(rig.Band(2).changed, 1);
    EXPECT_EQ(rig.view.texts[2][kEqGain], "5.0");
    EXPECT_FALSE(rig.view.on[4]);  // other bands stay as they are
    EXPECT_EQ(rig.Band(4).changed, 0);

    rig.logic.Refresh(6);  // a plain reload switches nothing on
    EXPECT_FALSE(rig.view.on[4]);
}

// A band at +6 dB switched OFF and then dragged by a bandwidth handle with
// the dialog open: the curve shows it flat, the panel wrote 0 dB, and the
// refresh switches it on at 0 dB, not at the gain parked at OFF.
TEST(EqDialogLogic, RefreshAfterAHandleDragKeepsTheGainTheCurveShows)
{
    Rig rig(MODEL_WENRO, 0);
    rig.Band(2).gain = 260;
    // Loading input 0 into the curves first gives the display the record's bands, so switching OFF
    // parks 6.0 in the curve.
    rig.curves.LoadInputChannel(0, *rig.audio.GetInput(0));
    rig.logic.Open();
    rig.logic.OnBandOnOff(2);
    ASSERT_EQ(rig.Curve().parkedGain[2], 6.0);
    // The drag switched the band on in the curve without its parked gain.
    rig.Curve().bandOn[2] = true;
    rig.Curve().bandwidth[2] = 1.5;
    // The panel is expected to have written the dragged bandwidth itself. Step 29 corresponds to
    // 1.5, so the refresh must keep 29.
    rig.Band(2).bandwidth = 29;
    rig.ClearFlags();

    rig.logic.Refresh(2);
    EXPECT_TRUE(rig.view.on[2]);
    // The band comes on at 0 dB (step 200), which matches the flat curve, and the parked 6.0 is
    // not applied.
    EXPECT_EQ(rig.Band(2).gain, 200);
    EXPECT_EQ(rig.Band(2).changed, 1);
    EXPECT_EQ(rig.Curve().gain[2], 0.0);
    EXPECT_EQ(rig.view.texts[2][kEqGain], "0.0");
    EXPECT_EQ(rig.Band(2).bandwidth, 29);
}

TEST(EqDialogLogic, IsMadeOnlyForAChannelOfTheDevice)
{
    CAudioData audio;
    CDrawMapData curves(Describe(ModelId::Tarvo));
    FakeView view;
    // Valid channels run from 0 to 11 (inputs 0–3, outputs 4–11, as Rig maps them). Both -1 and 12
    // must make the constructor throw.
    for (int channel : {-1, 12})
        EXPECT_THROW(CEqDialogLogic(Describe(ModelId::Tarvo), audio, channel, view, curves), std::out_of_range)
            << channel;
}

TEST(EqDialogLogic, EveryTextABandShowsIsAmongTheTextsItsEditIsSizedFor)
{
    // A Compact output's every value, and a Wide one's ends and middle.
    for (const int kind : {MODEL_SELKA, MODEL_ULMO}) {
        SCOPED_TRACE(kind);
        Rig rig(kind, 4);
        rig.logic.Open();
        // The texts each field is sized for are collected once after Open. Each check then reads
        // band 0's current text for every field.
        const dialogtest::SizedEdits edits(rig.logic, kEqFieldCount, [&](int field) { return rig.logic.Text(0, field); });
        for (int f = 0; f < kEqFieldCount; ++f) {
            std::vector<int> values;
            // On Wide models the frequency range of 20..20000 is sampled every 997 steps, which
            // gives about 21 values instead of nearly 20000. Other fields and compact models try
            // every value.
            const int stride = IsWide(kind) && f == kEqFrequency ? 997 : 1;
            for (int value = rig.logic.KnobMin(f); value < rig.logic.KnobMax(f); value += stride)
                values.push_back(value);
            // KnobMax is pushed separately because the stride can step over the top end. For a
            // stride of 1, the loop stops just below it.
            values.push_back(rig.logic.KnobMax(f));
            for (const int value : values) {
                rig.logic.OnKnob(0, f, value);
                edits.Expect("shown");
                // Typed as shown, and with a sign before it, then Enter.
                const std::string shown = rig.logic.Text(0, f);
                // A leading minus sign must still leave every field showing a text it is sized for
                // after Enter.
                for (const std::string prefix : {"", "-"}) {
                    rig.logic.OnTextChanged(0, f, prefix + shown);
                    rig.logic.CommitTyped();
                    edits.Expect("typed");
                }
            }
        }
        // The gain of a band switched off, and on again at every gain.
        for (int gain = kEqGainMin; gain <= kEqGainMax; ++gain) {
            rig.logic.OnKnob(0, kEqGain, gain);
            rig.logic.OnBandOnOff(0);
            edits.Expect("off");
            rig.logic.OnBandOnOff(0);
            edits.Expect("on again");
        }
        // A bandwidth typed to the hundredth keeps it.
        rig.logic.OnTextChanged(0, kEqBandwidth, "1.54");
        rig.logic.CommitTyped();
        EXPECT_EQ(rig.logic.Text(0, kEqBandwidth), "1.54");
        edits.Expect("typed to the hundredth");
    }
}
