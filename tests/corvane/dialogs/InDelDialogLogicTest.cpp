// The input dialog's logic against a real device model: loading per family,
// each control writing the record (or the device's source) and raising the
// right flag, the clamped gate display and typed delays.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/corvane/dialogs/EditTextsSupport.h"
#include "corvane/dialogs/InDelDialogLogic.h"
#include "corvane/model/AudioData.h"
#include "corvane/model/ModelKind.h"
#include "corvane/model/ModelTable.h"

using namespace corvane;

namespace {

// What the widgets were last told.
struct FakeView : IInDelDialogView {
    InDelTexts texts;
    // Each optional stays empty until the logic first calls its Show method, so an expectation
    // against a value also proves the call was made.
    std::optional<int> delaySlider, temperatureSlider, gate, source;
    std::optional<bool> wide;
    int calls = 0;

    void ShowTexts(const InDelTexts& t) override { texts = t, ++calls; }
    void ShowDelaySlider(int p) override { delaySlider = p, ++calls; }
    void ShowTemperatureSlider(int p) override { temperatureSlider = p, ++calls; }
    void ShowGate(int i) override { gate = i, ++calls; }
    void ShowSource(int s) override { source = s, ++calls; }
    void ShowWideGroups(bool w) override { wide = w, ++calls; }
};

struct Rig {
    CAudioData audio;
    FakeView view;
    int input;
    CInDelDialogLogic logic;

    // The delay is written into the record after the logic is built but before any Open. The
    // dialog therefore loads it as the stored step.
    Rig(int kind, int in, int delay = 0) : input(in), logic(*ModelByKind(kind), audio, in, view)
    {
        Record().delay = static_cast<std::uint16_t>(delay);
    }
    CChInData& Record() { return *audio.GetInput(input); }
    CChInData& In(int i) { return *audio.GetInput(i); }
    // This mirrors a user typing into one field and pressing Enter.
    void Type(int field, const std::string& text)
    {
        logic.OnTextChanged(field, text);
        logic.CommitTyped();
    }
};

const int kKinds[] = {MODEL_TARVO, MODEL_SELKA, MODEL_WENRO, MODEL_ULMO};

bool IsWide(int kind)
{
    return kind == MODEL_WENRO || kind == MODEL_ULMO;
}

}  // namespace

TEST(InDelDialogLogic, IsMadeOnlyForAnInputOfTheDevice)
{
    CAudioData audio;
    FakeView view;
    // Inputs 0 to 3 exist. Both -1 and 4 must throw std::out_of_range.
    for (int input : {-1, 4})
        EXPECT_THROW(CInDelDialogLogic(Describe(ModelId::Wenro), audio, input, view), std::out_of_range) << input;
}

TEST(InDelDialogLogic, OpeningShowsTheRecordPerFamily)
{
    struct Case {
        int kind;
        int input;
        int stored;
        int step;        // shown and kept in the record
        int slider;
        InDelTexts texts;
    };
    // A stored step is kept and shown as it is, except on Wide models, where 2000 is beyond the
    // top and is repaired to 1465 (999 ms) at slider position 0. The temperature slider at 185
    // reads 15 °C.
    const Case cases[] = {
        {MODEL_TARVO, 2, 605, 605, 1950, {"24.992mS", "8.507M", "27.911Ft", "15C(59F)"}},
        {MODEL_SELKA, 0, 476, 476, 2079, {"9.996mS", "3.403M", "11.164Ft", "15C(59F)"}},
        {MODEL_WENRO, 1, 2000, 1465, 0, {"999.000mS", "340.060M", "1115.681Ft", "15C(59F)"}},
        {MODEL_ULMO, 0, 477, 477, 988, {"11.000mS", "3.744M", "12.285Ft", "15C(59F)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Rig rig(c.kind, c.input, c.stored);
        // The device source is set before Open so the source buttons are expected to show 1.
        rig.audio.inputSource = 1;
        rig.logic.Open();
        EXPECT_EQ(rig.Record().delay, c.step);
        EXPECT_EQ(rig.Record().GetGeneralChanged(), 0);  // a repaired Wide step is not sent
        EXPECT_EQ(rig.logic.Step(), c.step);
        EXPECT_EQ(rig.view.texts, c.texts);
        EXPECT_EQ(rig.view.delaySlider, c.slider);
        EXPECT_EQ(rig.view.temperatureSlider, 185);
        EXPECT_EQ(rig.view.wide, IsWide(c.kind));
        EXPECT_EQ(rig.view.source, 1);
        EXPECT_EQ(rig.logic.Celsius(), 15);
    }
}

TEST(InDelDialogLogic, ALiveGateThresholdAboveTheRangeShowsClampedUntilEdited)
{
    Rig rig(MODEL_WENRO, 0);
    // 95 lies above the gate index range of 0 to 80. The dialog shows 80 but leaves 95 in both
    // records unflagged until the slider is moved.
    rig.In(0).gateThreshold = 95;
    rig.In(1).gateThreshold = 95;
    rig.logic.Open();
    EXPECT_EQ(rig.view.gate, 80);
    EXPECT_EQ(rig.logic.GateIndex(), 80);
    EXPECT_EQ(rig.In(0).gateThreshold, 95);
    EXPECT_EQ(rig.In(0).GetGateChanged(), 0);

    // On a Wide model the slider writes input 0 and input 1 together and raises input 0's gate
    // flag.
    rig.logic.OnGateSlider(0);  // the top: -40 dBu, index 80
    EXPECT_EQ(rig.In(0).gateThreshold, 80);
    EXPECT_EQ(rig.In(1).gateThreshold, 80);
    EXPECT_EQ(rig.In(0).GetGateChanged(), 1);
}

TEST(InDelDialogLogic, TheDelaySliderWritesTheStepAndRaisesTheGeneralFlag)
{
    struct Case {
        int kind;
        int position;
        int step;
        InDelTexts texts;
    };
    // Each position is expected to map to a different step on each family. SELKA's position 0
    // gives its step 2555, and ULMO's 1465 gives step 0. Only the edited input's general flag
    // rises.
    const Case cases[] = {
        {MODEL_TARVO, 1950, 605, {"24.992mS", "8.507M", "27.911Ft", "15C(59F)"}},
        {MODEL_SELKA, 0, 2555, {"999.992mS", "340.397M", "1116.789Ft", "15C(59F)"}},
        {MODEL_WENRO, 988, 477, {"11.000mS", "3.744M", "12.285Ft", "15C(59F)"}},
        {MODEL_ULMO, 1465, 0, {"0.000mS", "0.000M", "0.000Ft", "15C(59F)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Rig rig(c.kind, 1, 100);
        rig.logic.Open();
        rig.logic.OnDelaySlider(c.position);
        EXPECT_EQ(rig.Record().delay, c.step);
        EXPECT_EQ(rig.Record().GetGeneralChanged(), 1);
        EXPECT_EQ(rig.In(0).GetGeneralChanged(), 0);
        EXPECT_EQ(rig.view.texts, c.texts);
        EXPECT_EQ(rig.view.delaySlider, c.position);
    }
}

TEST(InDelDialogLogic, TheTemperatureSliderRewritesTheDistancesOnly)
{
    for (const int kind : kKinds) {
        SCOPED_TRACE(kind);
        Rig rig(kind, 0, 476);
        rig.logic.Open();
        // Slider position 0 reads 200 °C and position 200 reads 0 °C. The delay step, its flag and
        // the delay slider stay as they were.
        rig.logic.OnTemperatureSlider(0);
        EXPECT_EQ(rig.logic.Celsius(), 200);
        // 9.996 ms at (331.4 + 120) m/s
        EXPECT_EQ(rig.view.texts, (InDelTexts{"9.996mS", "4.512M", "14.804Ft", "200C(392F)"}));
        rig.logic.OnTemperatureSlider(200);
        EXPECT_EQ(rig.view.texts[kInDelTemperature], "0C(32F)");
        EXPECT_EQ(rig.Record().delay, 476);
        EXPECT_EQ(rig.Record().GetGeneralChanged(), 0);
        EXPECT_EQ(rig.view.delaySlider, DelaySliderPosition(476, rig.logic.Variant()));
    }
}

TEST(InDelDialogLogic, TheGateWritesBothInputsOnWideModelsOnly)
{
    for (const int kind : kKinds) {
        SCOPED_TRACE(kind);
        Rig rig(kind, 1);
        rig.logic.Open();
        // On non-Wide models neither the slider nor the committed index writes input 0, and input
        // 1's gate flag stays down.
        rig.logic.OnGateSlider(20);  // -60 dBu
        rig.logic.OnGateThresholdCommitted(IsWide(kind) ? 30 : 5);
        if (!IsWide(kind)) {
            EXPECT_EQ(rig.In(0).gateThreshold, 0);
            EXPECT_EQ(rig.In(1).GetGateChanged(), 0);
            continue;
        }
        EXPECT_EQ(rig.In(0).gateThreshold, 30);
        EXPECT_EQ(rig.In(1).gateThreshold, 30);
        EXPECT_EQ(rig.In(0).GetGateChanged(), 1);
        EXPECT_EQ(rig.In(1).GetGateChanged(), 1);
        EXPECT_EQ(rig.In(2).GetGateChanged(), 0);
        EXPECT_EQ(rig.view.gate, 30);

        // A later opening of the other input's dialog shows the new threshold.
        CInDelDialogLogic other(*ModelByKind(kind), rig.audio, 0, rig.view);
        rig.logic.OnGateSlider(20);
        other.Open();
        EXPECT_EQ(rig.view.gate, 60);
        // Typed indexes are held within the range.
        rig.logic.OnGateThresholdCommitted(500);
        EXPECT_EQ(rig.In(0).gateThreshold, 80);
    }
}

TEST(InDelDialogLogic, TheSourceButtonsSetTheDeviceSourceOnWideModels)
{
    for (const int kind : kKinds) {
        SCOPED_TRACE(kind);
        Rig rig(kind, 0);
        rig.logic.Open();
        rig.logic.OnSource(1);
        // Only Wide models take the source and raise the device's source flag. The other kinds
        // must leave both at 0.
        EXPECT_EQ(rig.audio.inputSource, IsWide(kind) ? 1 : 0);
        EXPECT_EQ(rig.audio.GetSourceChanged(), IsWide(kind) ? 1 : 0);
        if (!IsWide(kind))
            continue;
        EXPECT_EQ(rig.view.source, 1);
        // The flag is lowered so that the switch back to source 0 must raise it again. The input's
        // own general flag must stay down.
        rig.audio.SetSourceChanged(0);
        rig.logic.OnSource(0);
        EXPECT_EQ(rig.audio.inputSource, 0);
        EXPECT_EQ(rig.audio.GetSourceChanged(), 1);
        EXPECT_EQ(rig.Record().GetGeneralChanged(), 0);
    }
}

TEST(InDelDialogLogic, TypedDelaysAreCommittedInOrderOnEnter)
{
    struct Case {
        int kind;
        int field;
        std::string typed;
        int step;
        InDelTexts texts;  // the temperature text stays as it was
    };
    // After a commit, the three distance texts are expected without units. A typed "-5mS" lands on
    // step 238 (4.998 ms), and 400 m on a Wide model is held at step 1465 (999 ms).
    const Case cases[] = {
        {MODEL_TARVO, kInDelMs, "25", 605, {"24.992", "8.507", "27.911", "15C(59F)"}},
        {MODEL_SELKA, kInDelMetres, "10", 613, {"28.992", "9.869", "32.378", "15C(59F)"}},
        {MODEL_WENRO, kInDelMs, "12", 478, {"12.000", "4.085", "13.402", "15C(59F)"}},
        {MODEL_ULMO, kInDelFeet, "10", 419, {"8.799", "2.995", "9.827", "15C(59F)"}},
        {MODEL_TARVO, kInDelMs, "-5mS", 238, {"4.998", "1.701", "5.582", "15C(59F)"}},
        {MODEL_WENRO, kInDelMetres, "400", 1465, {"999.000", "340.060", "1115.681", "15C(59F)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Rig rig(c.kind, 3, 50);
        rig.logic.Open();
        rig.logic.OnTextChanged(c.field, c.typed);
        EXPECT_TRUE(rig.logic.Pending(c.field));
        // The delay stays at 50 until CommitTyped.
        EXPECT_EQ(rig.Record().delay, 50);  // nothing before Enter
        rig.logic.CommitTyped();
        EXPECT_FALSE(rig.logic.Pending(c.field));
        EXPECT_EQ(rig.Record().delay, c.step);
        EXPECT_EQ(rig.Record().GetGeneralChanged(), 1);
        EXPECT_EQ(rig.view.texts, c.texts);
        EXPECT_EQ(rig.view.delaySlider, DelaySliderPosition(c.step, rig.logic.Variant()));
    }

    // All three typed: milliseconds first; each commit rewrites the three
    // fields, so the metres and feet then read back the distance of the
    // typed milliseconds (8.507 m at 346.4 m/s is step 603).
    Rig rig(MODEL_TARVO, 0);
    rig.logic.Open();
    rig.logic.OnTextChanged(kInDelFeet, "10");
    rig.logic.OnTextChanged(kInDelMs, "25");
    rig.logic.OnTextChanged(kInDelMetres, "5");
    rig.logic.CommitTyped();
    EXPECT_EQ(rig.Record().delay, 603);
    // One CommitTyped clears every pending field, including the feet typed first.
    EXPECT_FALSE(rig.logic.Pending(kInDelFeet));
}

TEST(InDelDialogLogic, EveryShownDelayTypedBackGivesItsOwnStep)
{
    for (const int kind : {MODEL_TARVO, MODEL_WENRO}) {
        Rig rig(kind, 0);
        rig.logic.Open();
        const int largest = DelayStepMax(rig.logic.Variant());
        // Every step is set through its slider position and the shown milliseconds are typed back.
        // ASSERT stops at the first step that fails instead of reporting thousands.
        for (int step = 0; step <= largest; ++step) {
            rig.logic.OnDelaySlider(DelaySliderPosition(step, rig.logic.Variant()));
            rig.Type(kInDelMs, rig.view.texts[kInDelMs]);
            ASSERT_EQ(rig.Record().delay, step) << kind;
            ASSERT_EQ(rig.logic.Step(), step) << kind;
        }
    }
}

TEST(InDelDialogLogic, ReloadShowsAnOutsideChangeAndDropsTypedValues)
{
    Rig rig(MODEL_ULMO, 1, 100);
    rig.logic.Open();
    // Position 180 reads 20 °C. Reload must keep this temperature while it reloads the delay, gate
    // and source from the record.
    rig.logic.OnTemperatureSlider(180);  // 20 degrees
    rig.logic.OnTextChanged(kInDelMs, "500");
    rig.Record().delay = 477;
    rig.In(0).gateThreshold = 40;
    rig.audio.inputSource = 1;
    rig.logic.Reload();
    EXPECT_FALSE(rig.logic.Pending(kInDelMs));
    EXPECT_EQ(rig.view.texts, (InDelTexts{"11.000mS", "3.777M", "12.393Ft", "20C(68F)"}));
    EXPECT_EQ(rig.view.delaySlider, 988);
    EXPECT_EQ(rig.view.temperatureSlider, 180);
    // Input 0's threshold of 40 is not shown, because this dialog edits input 1.
    EXPECT_EQ(rig.view.gate, 0);  // input 1's own threshold
    EXPECT_EQ(rig.view.source, 1);
    // The typed "500" was dropped by Reload, so committing now writes nothing and raises no flag.
    rig.logic.CommitTyped();
    EXPECT_EQ(rig.Record().delay, 477);
    EXPECT_EQ(rig.Record().GetGeneralChanged(), 0);

    // A step the Wide models do not know is repaired as on opening.
    rig.Record().delay = 3000;
    rig.logic.Reload();
    EXPECT_EQ(rig.Record().delay, 1465);
    EXPECT_EQ(rig.Record().GetGeneralChanged(), 0);
    EXPECT_EQ(rig.view.texts[kInDelMs], "999.000mS");
}

TEST(InDelDialogLogic, EveryTextAFieldShowsIsAmongTheTextsItsEditIsSizedFor)
{
    for (const int kind : {MODEL_TARVO, MODEL_WENRO}) {
        SCOPED_TRACE(kind);
        Rig rig(kind, 0);
        rig.logic.Open();
        // The sized texts are gathered at the opening temperature, so later temperatures must
        // still produce texts from the same sets.
        const dialogtest::SizedEdits edits(rig.logic, kInDelFields, [&](int field) { return rig.logic.Text(field); });
        // Every temperature.
        for (int position = 0; position <= kInputCelsiusMax; ++position) {
            rig.logic.OnTemperatureSlider(position);
            edits.Expect(kInDelTemperature, "at a temperature");
        }
        // In the coldest and the warmest air, a spread of steps from the
        // slider, each then typed back into each field in turn.
        for (const int warmth : {0, kInputCelsiusMax}) {
            rig.logic.OnTemperatureSlider(kInputCelsiusMax - warmth);
            // Delay slider positions run from 0 to the largest step in strides of 7, and each
            // position is typed back into every typed field.
            for (int position = 0; position <= DelayStepMax(rig.logic.Variant()); position += 7) {
                rig.logic.OnDelaySlider(position);
                edits.Expect("after the slider");
                for (int field = 0; field < kInDelTypedFields; ++field) {
                    rig.Type(field, rig.logic.Text(field));
                    edits.Expect("typed back");
                }
            }
        }
    }
}
