// The output signal dialog's logic against a real device model and curve
// display, per frame family: loading and its cuts, the source buttons, type
// buttons and sliders writing the record with the right flag, typed values
// on Enter, the refresh after a drag and the reload after an outside change.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/corvane/dialogs/EditTextsSupport.h"
#include "corvane/controls/DrawMapData.h"
#include "corvane/dialogs/SignalDialogLogic.h"
#include "corvane/model/AudioData.h"
#include "corvane/model/ModelKind.h"
#include "corvane/model/ModelTable.h"

using namespace corvane;

namespace {

// Records the last value the logic sent for each text, slider, source and filter type, and counts
// curve paints and all calls, so tests can read what the dialog would show.
struct FakeView : ISignalDialogView {
    SignalTexts texts{};
    std::map<int, int> sliders;
    std::map<int, bool> sources;
    std::map<int, int> types;
    int curvePaints = 0;
    int calls = 0;

    void ShowTexts(const SignalTexts& t) override { texts = t, ++calls; }
    void ShowSlider(int slider, int position) override { sliders[slider] = position, ++calls; }
    void ShowSource(int input, bool on) override { sources[input] = on, ++calls; }
    void ShowFilterType(int filter, int type) override { types[filter] = type, ++calls; }
    void ShowCurves() override { ++curvePaints, ++calls; }
};

// One dialog of a model kind on an output, opened over a record that
// carries the given settings.
struct Rig {
    // Members are built in declaration order, so the record store, curves, view and output all
    // exist before logic, which is given references to them.
    CAudioData audio;
    CDrawMapData curves;
    FakeView view;
    int output;
    CSignalDialogLogic logic;

    Rig(int kind, int out)
        : curves(*ModelByKind(kind)), output(out), logic(*ModelByKind(kind), audio, out, view, curves)
    {
        curves.InitCurves();
    }
    CChOutData& Record() { return *audio.GetOutput(output); }
    // Clears the three changed flags, so a test sees only the flags set by the step it checks.
    void ClearFlags()
    {
        Record().SetGeneralChanged(0);
        Record().SetCrossoverChanged(0);
        Record().SetLimiterChanged(0);
    }
    // Packs the flags into one number with the weights of kGeneral, kCrossover and kLimiter; for
    // example, general and limiter set give 1 + 4 = 5.
    int Flags() { return Record().generalChanged * 1 + Record().crossoverChanged * 2 + Record().limiterChanged * 4; }
};

constexpr int kGeneral = 1, kCrossover = 2, kLimiter = 4;

const int kKinds[] = {MODEL_TARVO, MODEL_SELKA, MODEL_WENRO, MODEL_ULMO};

// Wenro and Ulmo form the wide family, whose frequencies are held in hertz; Tarvo and Selka hold a
// value the logic turns into hertz, with 136 shown as 1000.0 Hz.
bool IsWide(int kind)
{
    return kind == MODEL_WENRO || kind == MODEL_ULMO;
}

}  // namespace

TEST(SignalDialogLogic, OpeningLoadsEveryControlPerFamily)
{
    for (const int kind : kKinds) {
        SCOPED_TRACE(kind);
        const bool wide = IsWide(kind);
        Rig rig(kind, 2);
        CChOutData& r = rig.Record();
        // Bits 0 and 2 are set, so inputs 0 and 2 show on and inputs 1 and 3 off.
        r.sourceMask = 0x05;
        r.highPassFrequency = wide ? 100 : 50;
        r.lowPassFrequency = wide ? 20000 : 136;
        r.highPassType = 1;
        r.lowPassType = 2;
        r.highPassSlope = 2;
        r.lowPassSlope = 3;
        r.delay = 476;
        r.limiterThreshold = wide ? 195 : 37;
        r.limiterAttack = 16;
        r.limiterRelease = 3;
        // The flags are cleared before Open, so the test checks that loading valid values sets
        // none.
        rig.ClearFlags();
        rig.logic.Open();

        EXPECT_EQ(rig.Flags(), 0);
        EXPECT_EQ(rig.view.sources, (std::map<int, bool>{{0, true}, {1, false}, {2, true}, {3, false}}));
        EXPECT_EQ(rig.view.types, (std::map<int, int>{{kHighPassFilter, 1}, {kLowPassFilter, 2}}));
        // Source inputs per model: two for the wide family, three for Selka and four for Tarvo.
        EXPECT_EQ(rig.logic.SourceInputCount(), wide ? 2 : kind == MODEL_SELKA ? 3 : 4);
        const SignalTexts& t = rig.view.texts;
        EXPECT_EQ(t[kSigHighPassFrequency], wide ? "100Hz" : "83.4Hz") << t[kSigHighPassFrequency];
        EXPECT_EQ(t[kSigLowPassFrequency], wide ? "20000Hz" : "1000.0Hz");
        EXPECT_EQ(t[kSigHighPassSlope], "24dB/Oct");
        EXPECT_EQ(t[kSigLowPassSlope], "48dB/Oct");
        EXPECT_EQ(t[kSigThreshold], wide ? "-0.5dBu" : "-1.5dBu");
        EXPECT_EQ(t[kSigAttack], "10mS");
        EXPECT_EQ(t[kSigRelease], "8X(80ms)");
        EXPECT_EQ(t[kSigMs], "9.996ms");
        EXPECT_EQ(t[kSigCelsius], "15");
        EXPECT_EQ(t[kSigFahrenheit], "59");
        // The temperature slider runs downward: by these tests position = 50 - Celsius, so 15 C
        // gives 35; later, position 0 shows 50 C and position 50 shows 0 C.
        EXPECT_EQ(rig.view.sliders[kSliderTemperature], 35);
        // Slope sliders are reversed too, at 3 minus the slope: slope 2 sits at 1 and slope 3 at
        // 0.
        EXPECT_EQ(rig.view.sliders[kSliderHighPassSlope], 1);
        EXPECT_EQ(rig.view.sliders[kSliderLowPassSlope], 0);
        // Wide frequency sliders sit at 20020 minus the hertz, so 100 Hz gives 19920 and 20000 Hz
        // gives 20; narrow ones sit at 240 minus the stored value, so 50 gives 190 and 136 gives
        // 104.
        EXPECT_EQ(rig.view.sliders[kSliderHighPassFrequency], wide ? 19920 : 190);
        EXPECT_EQ(rig.view.sliders[kSliderLowPassFrequency], wide ? 20 : 104);
        // The threshold slider is the model's top value minus the record's: 400 - 195 = 205 on the
        // wide family and 80 - 37 = 43 on the narrow one, the tops being the cuts seen in the next
        // test.
        EXPECT_EQ(rig.view.sliders[kSliderThreshold], wide ? 205 : 43);
        // Attack and release are reversed as well: 106 - 16 = 90 and 5 - 3 = 2.
        EXPECT_EQ(rig.view.sliders[kSliderAttack], 90);
        EXPECT_EQ(rig.view.sliders[kSliderRelease], 2);
        // The delay slider is its maximum minus the delay: 1465 - 476 = 989 on the wide family and
        // 2555 - 476 = 2079 on the narrow one.
        EXPECT_EQ(rig.view.sliders[kSliderDelay], (wide ? 1465 : 2555) - 476);
    }
}

TEST(SignalDialogLogic, OpeningCutsValuesTheDeviceDoesNotKnow)
{
    for (const int kind : kKinds) {
        SCOPED_TRACE(kind);
        const bool wide = IsWide(kind);
        Rig rig(kind, 0);
        CChOutData& r = rig.Record();
        r.delay = 2000;
        r.highPassSlope = 7;
        r.lowPassType = 9;
        r.highPassFrequency = wide ? 5 : 300;  // out of range: shown at the nearest end, not stored
        r.limiterThreshold = 999;
        rig.ClearFlags();
        rig.logic.Open();

        // Kept as the device's firmware expects: the Wide delay and the slope
        // are cut without a flag, the limiter with its flag.
        EXPECT_EQ(r.delay, wide ? 1465 : 2000);
        EXPECT_EQ(r.highPassSlope, 3);
        EXPECT_EQ(r.limiterThreshold, wide ? 400 : 80);
        // Of the cuts, only the limiter's sets a flag, so the flags read 4.
        EXPECT_EQ(rig.Flags(), kLimiter);
        // An unknown low-pass type stays in the record, but the button shown is LR.
        EXPECT_EQ(r.lowPassType, 9);
        EXPECT_EQ(rig.view.types[kLowPassFilter], kFilterTypeLR);
        EXPECT_EQ(r.highPassFrequency, wide ? 5 : 300);
        EXPECT_EQ(rig.view.texts[kSigHighPassFrequency], wide ? "5Hz" : "20000.0Hz");
        // Out-of-range frequencies put the slider at its nearest end: on the wide family 20020 - 5
        // = 20015 is held at 20000, and on the narrow one 240 - 300 = -60 is held at 0.
        EXPECT_EQ(rig.view.sliders[kSliderHighPassFrequency], wide ? 20000 : 0);
        EXPECT_EQ(rig.view.texts[kSigMs], wide ? "999.000ms" : "722.492ms");
    }
}

TEST(SignalDialogLogic, SourceButtonsToggleTheirBitWithTheGeneralFlag)
{
    Rig rig(MODEL_TARVO, 1);
    rig.Record().sourceMask = 0xF5;
    rig.logic.Open();
    rig.ClearFlags();
    rig.logic.OnSource(1);
    // 0xF5 with bit 1 toggled is 0xF7; the other bits, the high ones included, are left alone.
    EXPECT_EQ(rig.Record().sourceMask, 0xF7);
    EXPECT_EQ(rig.Flags(), kGeneral);
    EXPECT_TRUE(rig.view.sources[1]);
    // A source change paints no curves; in these tests only crossover changes do.
    EXPECT_EQ(rig.view.curvePaints, 0);
    rig.logic.OnSource(1);
    EXPECT_EQ(rig.Record().sourceMask, 0xF5);
    EXPECT_FALSE(rig.view.sources[1]);
}

TEST(SignalDialogLogic, TypeButtonsStoreTheTypeAndShowTheCrossover)
{
    Rig rig(MODEL_ULMO, 3);
    rig.logic.Open();
    rig.ClearFlags();
    rig.logic.OnFilterType(kLowPassFilter, kFilterTypeBessel);
    // Bessel is stored as 1 with the crossover flag, and the curve view switches to the crossover
    // of output 3 with that type.
    EXPECT_EQ(rig.Record().lowPassType, 1);
    EXPECT_EQ(rig.Flags(), kCrossover);
    EXPECT_EQ(rig.view.types[kLowPassFilter], kFilterTypeBessel);
    EXPECT_EQ(rig.view.curvePaints, 1);
    EXPECT_EQ(rig.curves.GetViewMode(), kViewCrossover);
    EXPECT_EQ(rig.curves.GetCrossoverOutput(), 3);
    EXPECT_EQ(rig.curves.ShownCrossover().lowPassType, 1);
}

TEST(SignalDialogLogic, EachSliderWritesItsValueWithItsFlag)
{
    for (const int kind : kKinds) {
        SCOPED_TRACE(kind);
        const bool wide = IsWide(kind);
        Rig rig(kind, 0);
        rig.Record().limiterAttack = 16;
        rig.Record().limiterRelease = 3;
        rig.logic.Open();
        // Each move first clears the flags and the paint count, so every check sees only that
        // slider's effect.
        auto move = [&](int slider, int position) {
            rig.ClearFlags();
            rig.view.curvePaints = 0;
            rig.logic.OnSlider(slider, position);
        };
        const SignalTexts& t = rig.view.texts;
        CChOutData& r = rig.Record();

        // The delay slider is reversed: its maximum minus 476 stores a delay of 476, shown as
        // 9.996 ms.
        move(kSliderDelay, rig.logic.SliderMax(kSliderDelay) - 476);
        EXPECT_EQ(r.delay, 476);
        EXPECT_EQ(rig.Flags(), kGeneral);
        EXPECT_EQ(t[kSigMs], "9.996ms");
        EXPECT_EQ(t[kSigMetres], "3.403M");

        // Temperature is not part of the record, so no flag is set; position 0 is 50 C (122 F),
        // and only the shown distance changes, from 3.403 M to 3.613 M.
        move(kSliderTemperature, 0);
        EXPECT_EQ(rig.Flags(), 0);
        EXPECT_EQ(t[kSigCelsius], "50");
        EXPECT_EQ(t[kSigFahrenheit], "122");
        EXPECT_EQ(t[kSigMetres], "3.613M");
        move(kSliderTemperature, 50);
        EXPECT_EQ(t[kSigFahrenheit], "32");

        // 1000 Hz on both families: on the wide one 20020 - 19020 = 1000 Hz, and on the narrow one
        // 240 - 104 = 136, the value shown as 1000 Hz.
        move(kSliderLowPassFrequency, wide ? 19020 : 104);  // 1000 Hz
        EXPECT_EQ(r.lowPassFrequency, wide ? 1000 : 136);
        EXPECT_EQ(t[kSigLowPassFrequency], "1000Hz");
        EXPECT_EQ(rig.Flags(), kCrossover);
        EXPECT_EQ(rig.view.curvePaints, 1);
        // The high-pass stops at the low-pass.
        move(kSliderHighPassFrequency, 0);
        EXPECT_EQ(r.highPassFrequency, r.lowPassFrequency);
        EXPECT_EQ(rig.view.sliders[kSliderHighPassFrequency], rig.view.sliders[kSliderLowPassFrequency]);
        // The high-pass slider's maximum is its lowest frequency, 20 Hz wide and 0 narrow; the
        // low-pass slider's minimum is its highest, 20000 Hz wide and 240 narrow.
        move(kSliderHighPassFrequency, rig.logic.SliderMax(kSliderHighPassFrequency));
        EXPECT_EQ(r.highPassFrequency, wide ? 20 : 0);
        move(kSliderLowPassFrequency, rig.logic.SliderMin(kSliderLowPassFrequency));
        EXPECT_EQ(r.lowPassFrequency, wide ? 20000 : 240);

        // Slope slider 1 stores slope 2 (3 - 1), shown as 24 dB/Oct.
        move(kSliderLowPassSlope, 1);
        EXPECT_EQ(r.lowPassSlope, 2);
        EXPECT_EQ(t[kSigLowPassSlope], "24dB/Oct");
        EXPECT_EQ(rig.Flags(), kCrossover);

        // A position near the middle of the threshold range sets the limiter flag only.
        move(kSliderThreshold, rig.logic.SliderMax(kSliderThreshold) / 2 - 1);
        EXPECT_EQ(t[kSigThreshold], wide ? "0.1dBu" : "0.5dBu");
        EXPECT_EQ(rig.Flags(), kLimiter);

        // The attack moves the release's time, not its multiplier.
        move(kSliderAttack, 106 - 26);
        EXPECT_EQ(r.limiterAttack, 26);
        EXPECT_EQ(r.limiterRelease, 3);
        EXPECT_EQ(t[kSigAttack], "20mS");
        EXPECT_EQ(t[kSigRelease], "8X(160mS)");
        // The release slider stays at 2 because its multiplier 8 did not change; the release time
        // follows the attack, 8 x 20 = 160 ms.
        EXPECT_EQ(rig.view.sliders[kSliderRelease], 2);
        EXPECT_EQ(rig.Flags(), kLimiter);
        // Slider 0 stores release 5 (5 - 0), shown as 32 times the 20 ms attack, 640 ms; limiter
        // changes paint no curves.
        move(kSliderRelease, 0);
        EXPECT_EQ(r.limiterRelease, 5);
        EXPECT_EQ(t[kSigRelease], "32X(640mS)");
        EXPECT_EQ(rig.view.curvePaints, 0);
    }
}

TEST(SignalDialogLogic, TypedValuesCommitOnEnterInTheirForms)
{
    for (const int kind : kKinds) {
        SCOPED_TRACE(kind);
        const bool wide = IsWide(kind);
        Rig rig(kind, 1);
        rig.Record().limiterRelease = 3;
        rig.logic.Open();
        rig.ClearFlags();
        CChOutData& r = rig.Record();
        const SignalTexts& t = rig.view.texts;

        // The texts only wait as pending: nothing reaches the record until CommitTyped, which then
        // writes all four with their three flags and paints the curves once.
        rig.logic.OnTextChanged(kSigThreshold, "-1.5");
        rig.logic.OnTextChanged(kSigAttack, "10");
        rig.logic.OnTextChanged(kSigHighPassSlope, "18");
        rig.logic.OnTextChanged(kSigMs, "1");
        EXPECT_EQ(rig.Flags(), 0);
        rig.logic.CommitTyped();
        EXPECT_EQ(rig.Flags(), kGeneral | kCrossover | kLimiter);
        // -1.5 dBu stores 185 on the wide family and 37 on the narrow one, the same value the
        // first test loads as -1.5 dBu.
        EXPECT_EQ(r.limiterThreshold, wide ? 185 : 37);
        EXPECT_EQ(t[kSigThreshold], "-1.5dBu");
        EXPECT_EQ(r.limiterAttack, 16);
        // Typing the attack back as 10 keeps 16 and leaves the release multiplier at 3, so its
        // text stays 8X(80ms).
        EXPECT_EQ(r.limiterRelease, 3);
        EXPECT_EQ(t[kSigRelease], "8X(80ms)");
        EXPECT_EQ(r.highPassSlope, 1);
        EXPECT_EQ(t[kSigHighPassSlope], "18dB/Oct");
        // 1 ms stores 47 delay steps, shown back as 0.987 ms, and the reversed slider follows.
        EXPECT_EQ(r.delay, 47);
        EXPECT_EQ(t[kSigMs], "0.987mS");
        EXPECT_EQ(rig.view.sliders[kSliderDelay], rig.logic.SliderMax(kSliderDelay) - 47);
        EXPECT_EQ(rig.view.curvePaints, 1);
        // The commit clears every pending text.
        for (int f = 0; f < kSigTypedCount; ++f)
            EXPECT_FALSE(rig.logic.Pending(f));

        // The feet decide when several delay texts wait.
        rig.logic.OnTextChanged(kSigMs, "1");
        rig.logic.OnTextChanged(kSigFeet, "0");
        rig.logic.OnTextChanged(kSigRelease, "4");
        rig.logic.CommitTyped();
        // With ms and feet both typed, the feet win, so the delay is 0; a release typed as 4
        // stores multiplier 1, and 4 x 10 ms = 40 ms.
        EXPECT_EQ(r.delay, 0);
        EXPECT_EQ(r.limiterRelease, 1);
        EXPECT_EQ(t[kSigRelease], "4X(40ms)");

        // Nothing typed: nothing changes, the curves are left.
        rig.ClearFlags();
        rig.view.curvePaints = 0;
        rig.logic.CommitTyped();
        EXPECT_EQ(rig.Flags(), 0);
        EXPECT_EQ(rig.view.curvePaints, 0);
    }
}

TEST(SignalDialogLogic, TypedHighAndLowPassKeepTheHighPassBelow)
{
    // One row per case: the typed texts (nullptr when not typed), the record before Open, the
    // record expected after the commit and the texts expected; a nullptr text is not checked.
    struct Case {
        int kind;
        const char* high;  // nullptr: not typed
        const char* low;
        int recordHigh, recordLow;
        int storedHigh, storedLow;
        const char* highText;
        const char* lowText;
    };
    const Case cases[] = {
        // Both typed and crossed: the low-pass takes the typed high-pass.
        {MODEL_TARVO, "2000", "1000", 0, 240, 160, 160, "2000.0Hz", "2000Hz"},
        {MODEL_ULMO, "2000", "1000", 20, 20000, 2000, 2000, "2000", "2000Hz"},
        // Only the high-pass typed above the low-pass: it comes down.
        {MODEL_TARVO, "5000", nullptr, 0, 136, 136, 136, "1000Hz", nullptr},
        {MODEL_WENRO, "1000.55", nullptr, 20, 5000, 1001, 5000, "1001", nullptr},
        {MODEL_WENRO, "9000", nullptr, 20, 5000, 5000, 5000, "5000Hz", nullptr},
        // Only the low-pass typed below the high-pass: it rises.
        {MODEL_SELKA, nullptr, "100", 136, 240, 136, 136, nullptr, "1000Hz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << (c.high ? c.high : "-") << " " << (c.low ? c.low : "-"));
        Rig rig(c.kind, 0);
        // The record is set before Open, so the logic loads these frequencies as its starting
        // pair.
        rig.Record().highPassFrequency = static_cast<std::uint16_t>(c.recordHigh);
        rig.Record().lowPassFrequency = static_cast<std::uint16_t>(c.recordLow);
        rig.logic.Open();
        rig.ClearFlags();
        if (c.high)
            rig.logic.OnTextChanged(kSigHighPassFrequency, c.high);
        if (c.low)
            rig.logic.OnTextChanged(kSigLowPassFrequency, c.low);
        rig.logic.CommitTyped();
        EXPECT_EQ(rig.Record().highPassFrequency, c.storedHigh);
        EXPECT_EQ(rig.Record().lowPassFrequency, c.storedLow);
        // Whichever frequency moves, only the crossover flag is set, and the crossover view shows
        // output 0.
        EXPECT_EQ(rig.Flags(), kCrossover);
        if (c.highText) {
            EXPECT_EQ(rig.view.texts[kSigHighPassFrequency], c.highText);
        }
        if (c.lowText) {
            EXPECT_EQ(rig.view.texts[kSigLowPassFrequency], c.lowText);
        }
        EXPECT_EQ(rig.curves.GetCrossoverOutput(), 0);
    }
}

TEST(SignalDialogLogic, RefreshAfterADragShowsTheCrossoverAndLeavesTheRest)
{
    // Output 4 with a pending threshold text; the record's crossover fields are then changed
    // behind the logic, as a drag would change them.
    Rig rig(MODEL_TARVO, 4);
    rig.logic.Open();
    rig.logic.OnTextChanged(kSigThreshold, "3");
    CChOutData& r = rig.Record();
    r.highPassFrequency = 136;
    r.highPassSlope = 3;
    r.lowPassSlope = 0;
    r.lowPassType = 1;
    r.highPassType = 7;
    rig.ClearFlags();
    rig.view.curvePaints = 0;
    rig.logic.RefreshCrossover();
    EXPECT_EQ(rig.view.texts[kSigHighPassFrequency], "1000.0Hz");
    // After a drag the slope texts show without /Oct: 48dB for slope 3 and 12dB for slope 0.
    EXPECT_EQ(rig.view.texts[kSigHighPassSlope], "48dB");
    EXPECT_EQ(rig.view.texts[kSigLowPassSlope], "12dB");
    // On the narrow family 240 - 136 = 104 for the new high-pass value.
    EXPECT_EQ(rig.view.sliders[kSliderHighPassFrequency], 104);
    EXPECT_EQ(rig.view.types[kLowPassFilter], 1);
    // The unknown high-pass type 7 shows as type 0.
    EXPECT_EQ(rig.view.types[kHighPassFilter], 0);
    EXPECT_EQ(rig.Flags(), 0);
    EXPECT_EQ(rig.view.curvePaints, 0);
    // Refresh sets no flag, paints no curve and keeps the pending threshold text, unlike Reload.
    EXPECT_TRUE(rig.logic.Pending(kSigThreshold));
}

TEST(SignalDialogLogic, ReloadShowsARecordChangedFromOutside)
{
    Rig rig(MODEL_WENRO, 1);
    rig.Record().sourceMask = 0x01;
    rig.logic.Open();
    rig.logic.OnTextChanged(kSigAttack, "50");
    // A recall changes the record behind the dialog.
    CChOutData& r = rig.Record();
    r.sourceMask = 0x02;
    r.highPassFrequency = 500;
    r.limiterAttack = 0;
    r.delay = 477;
    rig.ClearFlags();
    // Reload rereads the whole record and drops the pending attack text, setting no flag.
    rig.logic.Reload();
    EXPECT_FALSE(rig.view.sources[0]);
    EXPECT_TRUE(rig.view.sources[1]);
    EXPECT_EQ(rig.view.texts[kSigHighPassFrequency], "500Hz");
    EXPECT_EQ(rig.view.texts[kSigAttack], "0.3mS");
    EXPECT_EQ(rig.view.texts[kSigMs], "11.000ms");
    EXPECT_FALSE(rig.logic.Pending(kSigAttack));
    EXPECT_EQ(rig.Flags(), 0);
    // The next click toggles from the reloaded mask.
    rig.logic.OnSource(0);
    EXPECT_EQ(r.sourceMask, 0x03);
}

TEST(SignalDialogLogic, IsMadeOnlyForAnOutputOfTheDevice)
{
    CAudioData audio;
    CDrawMapData curves(Describe(ModelId::Tarvo));
    FakeView view;
    // The constructor refuses both output -1 and output 8 with out_of_range.
    for (int output : {-1, 8})
        EXPECT_THROW(CSignalDialogLogic(Describe(ModelId::Tarvo), audio, output, view, curves), std::out_of_range)
            << output;
}

TEST(SignalDialogLogic, EveryTextAnEditShowsIsAmongTheTextsItsEditIsSizedFor)
{
    for (const int kind : {MODEL_TARVO, MODEL_ULMO}) {
        SCOPED_TRACE(kind);
        Rig rig(kind, 0);
        // High-pass and low-pass begin at the ends of their sliders, so the texts for extreme
        // frequencies are checked from the start.
        rig.Record().highPassFrequency = static_cast<std::uint16_t>(rig.logic.SliderMin(kSliderHighPassFrequency));
        rig.Record().lowPassFrequency = static_cast<std::uint16_t>(rig.logic.SliderMax(kSliderLowPassFrequency));
        rig.logic.Open();
        // Expect compares each edit's current text, read through Text, with the texts that edit is
        // sized for, and tags a failure with the step's label.
        const dialogtest::SizedEdits edits(rig.logic, kSigTextCount, [&](int edit) { return rig.logic.Text(edit); });
        // In the warmest and the coldest air, every slider at a spread of
        // its positions; after each, every value typed back as it is shown
        // and committed, then the crossover reloaded after a drag.
        for (const int warmth : {0, kSignalCelsiusMax}) {
            // Position = kSignalCelsiusMax - warmth, so warmth 0 puts the slider at its far end,
            // the coldest air, and warmth kSignalCelsiusMax puts it at position 0, the warmest.
            rig.logic.OnSlider(kSliderTemperature, kSignalCelsiusMax - warmth);
            edits.Expect("after the temperature");
            for (int s = 0; s < kSigSliderCount; ++s) {
                if (s == kSliderTemperature)
                    continue;
                const int lo = rig.logic.SliderMin(s), hi = rig.logic.SliderMax(s);
                // About 40 steps per slider: a range of 20000 steps by 500, while a range under 40
                // steps by 1, since the division gives 0.
                for (int position = lo; position <= hi; position += std::max(1, (hi - lo) / 40)) {
                    rig.logic.OnSlider(s, position);
                    edits.Expect("after a slider");
                    for (int field = 0; field < kSigTypedCount; ++field)
                        rig.logic.OnTextChanged(field, rig.logic.Text(field));
                    rig.logic.CommitTyped();
                    edits.Expect("typed back");
                    rig.logic.RefreshCrossover();
                    edits.Expect("after a drag");
                }
            }
        }
    }
}
