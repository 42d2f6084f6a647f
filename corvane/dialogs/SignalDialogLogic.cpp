/*
 * Keeps one output's signal settings and the dialog's controls in step. Each slider move, source
 * or filter-type press, or typed text is written into the output's record, marked as a user change
 * with the matching changed flag, and sent back through the view. The logic keeps its own copy of
 * slider positions, source buttons, filter types and texts, plus the delay in milliseconds and the
 * temperature used for distances. Open or Reload fills that copy from the record, cutting
 * out-of-range values first. Slider and button edits apply at once, while typed texts wait as
 * pending until CommitTyped parses them; crossover edits also redraw the curves through the shared
 * map data.
 */
#include "corvane/dialogs/SignalDialogLogic.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "corvane/controls/DrawMapData.h"
#include "corvane/model/AudioData.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/model/ModelTable.h"

namespace corvane {

namespace {

// Highest slope index: the slope sliders' top, the cut on loaded slopes and the range of slope
// texts.
constexpr int kSlopeMax = 3;
// Highest filter type index; a loaded type above it is shown as kFilterTypeLR, and a pressed type
// above it is ignored.
constexpr int kTypeMax = 2;

// Converts an index for the member arrays; it does no range check of its own, so a negative value
// becomes a huge index.
std::size_t U(int i)
{
    return static_cast<std::size_t>(i);
}

// Slider indices run from 0 to kSigSliderCount-1; OnSlider and SliderPosition ignore anything
// else.
bool ValidSlider(int slider)
{
    return slider >= 0 && slider < kSigSliderCount;
}

// Only the two crossover filters count; OnFilterType and FilterType ignore any other value.
bool ValidFilter(int filter)
{
    return filter == kHighPassFilter || filter == kLowPassFilter;
}

// The attack codes in the two runs their texts are written in: tenths of a
// millisecond, then whole milliseconds.
std::vector<int> Attacks(EditValues values)
{
    std::vector<int> attacks = ValuesOf(0, kFirstWholeAttack - 1, values);
    // The whole-millisecond run is appended after the tenths, so the list follows the order of the
    // attack codes.
    for (const int attack : ValuesOf(kFirstWholeAttack, kAttackMax, values))
        attacks.push_back(attack);
    return attacks;
}

CChOutData& OutputOf(CAudioData& settings, int output)
{
    // GetOutput gives null for an unknown output; throwing here means the reference record_ is
    // never bound to a missing record.
    CChOutData* record = settings.GetOutput(output);
    if (!record)
        throw std::out_of_range("signal dialog output");
    return *record;
}

}  // namespace

// record_ stays bound to this output's record for the object's whole life. Nothing is shown until
// Open is called.
CSignalDialogLogic::CSignalDialogLogic(const ModelDescriptor& model, CAudioData& settings, int output,
                                       ISignalDialogView& view, CDrawMapData& curves)
    : model_(model), output_(output), record_(OutputOf(settings, output)), view_(view), curves_(curves)
{
}

ProtocolVariant CSignalDialogLogic::Variant() const
{
    return model_.family;
}

// Only the two frequency sliders start above zero, at the family's lowest frequency; SetSlider
// uses this as its lower clamp.
int CSignalDialogLogic::SliderMin(int slider) const
{
    const bool frequency = slider == kSliderHighPassFrequency || slider == kSliderLowPassFrequency;
    return frequency ? FrameFamilyOf(model_).FrequencyMin() : 0;
}

// An unknown slider gets 0 as its top, so SetSlider would hold it at 0.
int CSignalDialogLogic::SliderMax(int slider) const
{
    switch (slider) {
    case kSliderDelay:
        return DelayStepMax(Variant());
    case kSliderTemperature:
        return kSignalCelsiusMax;
    case kSliderHighPassFrequency:
    case kSliderLowPassFrequency:
        return FrameFamilyOf(model_).FrequencyMax();
    case kSliderHighPassSlope:
    case kSliderLowPassSlope:
        return kSlopeMax;
    case kSliderThreshold:
        return ThresholdMax(Variant());
    case kSliderAttack:
        return kAttackMax;
    case kSliderRelease:
        return kReleaseMax;
    default:
        return 0;
    }
}

// For one text field, walks the values ValuesOf picks from the field's range and collects each
// shown text with the text Enter turns it into; an unknown field gives an empty list.
std::vector<std::string> CSignalDialogLogic::EditTexts(int text, EditValues values) const
{
    const ProtocolVariant family = Variant();
    std::vector<std::string> texts;
    // A text as shown, and as Enter rewrites it when it is typed so.
    const auto shownAndTyped = [&texts](const std::string& shown, const auto& read) {
        // read works on a copy, so each value pushes the untouched shown text first and the
        // rewritten typed text second.
        std::string typed = shown;
        read(typed);
        texts.push_back(shown);
        texts.push_back(std::move(typed));
    };
    switch (text) {
    case kSigHighPassSlope:
    case kSigLowPassSlope:
        for (const int slope : ValuesOf(0, kSlopeMax, values)) {
            shownAndTyped(FormatSlopeText(slope), ParseSlopeText);
            // Slopes add a third entry per value: the short form that RefreshCrossover writes.
            texts.push_back(FormatSlopeShortText(slope));
        }
        break;
    case kSigHighPassFrequency:
    case kSigLowPassFrequency:
        // Both frequency fields share one range, so the high-pass slider's limits serve for
        // either.
        for (const int value : ValuesOf(SliderMin(kSliderHighPassFrequency), SliderMax(kSliderHighPassFrequency),
                                        values)) {
            shownAndTyped(FormatCrossoverFrequencyText(value, family),
                          [family](std::string& typed) { ParseFrequencyText(typed, family); });
            texts.push_back(FormatCrossoverFrequencyText(value, family, true));
        }
        break;
    case kSigThreshold:
        for (const int threshold : ValuesOf(0, ThresholdMax(family), values))
            shownAndTyped(FormatThresholdText(threshold, family),
                          [family](std::string& typed) { ParseThresholdText(typed, family); });
        break;
    case kSigAttack:
        for (const int attack : Attacks(values))
            shownAndTyped(FormatAttackText(attack), ParseAttackText);
        break;
    case kSigRelease:
        // A release text depends on the attack, so every attack code is paired with every release.
        for (const int attack : Attacks(values))
            for (const int release : ValuesOf(0, kReleaseMax, values)) {
                shownAndTyped(FormatReleaseText(release, attack),
                              [attack](std::string& typed) { ParseReleaseText(typed, attack); });
                texts.push_back(FormatReleaseSliderText(release, attack));
            }
        break;
    case kSigMs:
    case kSigMetres:
    case kSigFeet: {
        // Picks the DelayTexts member EveryDelayText reads, so one call covers milliseconds,
        // metres or feet.
        std::string DelayTexts::*const field = text == kSigMs       ? &DelayTexts::ms
                                               : text == kSigMetres ? &DelayTexts::metres
                                                                    : &DelayTexts::feet;
        texts = EveryDelayText(family, kSignalCelsiusMax, field,
                               {DelayTextForm::SignalShown, DelayTextForm::SignalTyped}, values);
        break;
    }
    case kSigCelsius:
    case kSigFahrenheit:
        for (const int celsius : ValuesOf(0, kSignalCelsiusMax, values))
            texts.push_back(std::to_string(text == kSigCelsius ? celsius : CelsiusToFahrenheit(celsius)));
        break;
    default:
        break;
    }
    return texts;
}

int CSignalDialogLogic::SourceInputCount() const
{
    return model_.inputCount;
}

// A frequency slider's position: larger values higher up; Wide hertz run
// 20000 at the top to 20 at the bottom. Held within the slider's range.
int CSignalDialogLogic::FrequencyPosition(int value) const
{
    const int lo = SliderMin(kSliderHighPassFrequency);
    const int hi = SliderMax(kSliderHighPassFrequency);
    // With lo 20 and hi 20000, a value of 1000 gives position 20+20000-1000 = 19020. A value
    // outside the range is held at the nearest end.
    return std::clamp(lo + hi - value, lo, hi);
}

// The value a slider's position stands for.
int CSignalDialogLogic::SliderValue(int slider) const
{
    // Reads the logic's stored position, not the widget's, so SetSlider must have run first; the
    // slider index is not checked here.
    const int position = sliders_[U(slider)];
    switch (slider) {
    case kSliderDelay:
        // DelaySliderStep turns a position into a delay step; SetDelay turns the step back with
        // DelaySliderPosition.
        return DelaySliderStep(position, Variant());
    case kSliderHighPassFrequency:
    case kSliderLowPassFrequency:
        // The inverse of FrequencyPosition: in 20..20000, position 19020 gives 20+20000-19020 =
        // 1000.
        return SliderMin(slider) + SliderMax(slider) - position;
    default:
        // Other sliders count down from their top, the inverse of the TopDownSliderPosition calls
        // in LoadFromRecord and CommitTyped.
        return TopDownSliderValue(position, SliderMax(slider));
    }
}

int CSignalDialogLogic::ShownAttack() const
{
    // The attack as the slider now stands; release texts are formatted and parsed against it.
    return SliderValue(kSliderAttack);
}

void CSignalDialogLogic::SetSlider(int slider, int position)
{
    // The position is clamped before it is stored and shown, so callers may pass one out of range,
    // but the slider index itself must be valid.
    sliders_[U(slider)] = std::clamp(position, SliderMin(slider), SliderMax(slider));
    view_.ShowSlider(slider, sliders_[U(slider)]);
}

void CSignalDialogLogic::SetSource(int input, bool on)
{
    // Changes only the dialog's copy and the button; OnSource writes the record's mask.
    sources_[U(input)] = on;
    view_.ShowSource(input, on);
}

void CSignalDialogLogic::SetFilterType(int filter, int type)
{
    // Changes only the dialog's copy and the buttons; OnFilterType writes the record.
    types_[U(filter)] = type;
    view_.ShowFilterType(filter, type);
}

void CSignalDialogLogic::ShowTexts()
{
    // Sends all texts at once; the edit handlers change texts_ first and call this last.
    view_.ShowTexts(texts_);
}

void CSignalDialogLogic::ShowCrossover(CChOutData& record)
{
    // Gives the record to the shared curve data for this output, then asks the view to redraw.
    curves_.ShowCrossover(output_, record);
    view_.ShowCurves();
}

void CSignalDialogLogic::ShowDistances()
{
    // Distances come from ms_ at the current temperature, so a temperature change rewrites metres
    // and feet but leaves the millisecond text; ms_ must be set before this runs.
    const DelayTexts shown = FormatDelayTexts(DelayAt(ms_, celsius_), DelayTextForm::SignalShown);
    texts_[kSigMetres] = shown.metres;
    texts_[kSigFeet] = shown.feet;
    texts_[kSigCelsius] = std::to_string(celsius_);
    texts_[kSigFahrenheit] = std::to_string(CelsiusToFahrenheit(celsius_));
}

void CSignalDialogLogic::SetDelay(CChOutData& record, int step, bool typed)
{
    // The step becomes milliseconds and distances at the current temperature; ms_ keeps the
    // milliseconds for later ShowDistances calls.
    const DelayValues values = DelayOfStep(step, Variant(), celsius_);
    ms_ = values.ms;
    const DelayTexts texts =
        FormatDelayTexts(values, typed ? DelayTextForm::SignalTyped : DelayTextForm::SignalShown);
    texts_[kSigMs] = texts.ms;
    texts_[kSigMetres] = texts.metres;
    texts_[kSigFeet] = texts.feet;
    // Setting the slider from the step snaps it to that step's own position, whether the step came
    // from the slider or from text.
    SetSlider(kSliderDelay, DelaySliderPosition(step, Variant()));
    record.delay = static_cast<std::uint16_t>(step);
    // The delay change raises the general flag, not the crossover or limiter one.
    record.MarkUser(record.delay);
    record.SetGeneralChanged(1);
}

void CSignalDialogLogic::Open()
{
    // Reads record_ afresh each time; LoadFromRecord drops any pending typed edits.
    LoadFromRecord(record_);
}

void CSignalDialogLogic::Reload()
{
    Open();
}

void CSignalDialogLogic::LoadFromRecord(CChOutData& record)
{
    const ProtocolVariant family = Variant();
    // Pending typed edits are dropped, so CommitTyped cannot later apply text this load
    // overwrites.
    pending_.fill(false);

    // Buttons: the dialog's copy of the source mask and the filter types.
    for (int i = 0; i < kInputCount; ++i)
        SetSource(i, (record.sourceMask >> i) & 1);
    // An unknown type shows the kFilterTypeLR button but leaves the record's value as it is.
    SetFilterType(kHighPassFilter, record.highPassType > kTypeMax ? kFilterTypeLR : record.highPassType);
    SetFilterType(kLowPassFilter, record.lowPassType > kTypeMax ? kFilterTypeLR : record.lowPassType);

    // Cuts: the device never gets a value it does not know.
    if (const int longest = FrameFamilyOf(model_).LoadedDelayMax(); record.delay > longest)
        record.delay = static_cast<std::uint16_t>(longest);
    if (record.highPassSlope > kSlopeMax)
        record.highPassSlope = kSlopeMax;
    if (record.lowPassSlope > kSlopeMax)
        record.lowPassSlope = kSlopeMax;
    const int thresholdMax = ThresholdMax(family);
    if (record.limiterThreshold > thresholdMax) {
        record.limiterThreshold = static_cast<std::uint16_t>(thresholdMax);
        record.SetLimiterChanged(1);
    }
    if (record.limiterAttack > kAttackMax) {
        record.limiterAttack = kAttackMax;
        record.SetLimiterChanged(1);
    }
    if (record.limiterRelease > kReleaseMax) {
        record.limiterRelease = kReleaseMax;
        record.SetLimiterChanged(1);
    }

    // Sliders.
    SetSlider(kSliderDelay, DelaySliderPosition(record.delay, family));
    // Temperature is not in the record: the slider takes celsius_, which keeps its value across
    // reloads.
    SetSlider(kSliderTemperature, TopDownSliderPosition(celsius_, kSignalCelsiusMax));
    // FrequencyPosition holds an out-of-range stored frequency at a slider end, but the record
    // keeps the stored value.
    SetSlider(kSliderHighPassFrequency, FrequencyPosition(record.highPassFrequency));
    SetSlider(kSliderLowPassFrequency, FrequencyPosition(record.lowPassFrequency));
    SetSlider(kSliderHighPassSlope, TopDownSliderPosition(record.highPassSlope, kSlopeMax));
    SetSlider(kSliderLowPassSlope, TopDownSliderPosition(record.lowPassSlope, kSlopeMax));
    SetSlider(kSliderThreshold, TopDownSliderPosition(record.limiterThreshold, thresholdMax));
    SetSlider(kSliderAttack, TopDownSliderPosition(record.limiterAttack, kAttackMax));
    SetSlider(kSliderRelease, TopDownSliderPosition(record.limiterRelease, kReleaseMax));

    // Texts.
    const DelayValues delay = DelayOfStep(record.delay, family, celsius_);
    // ms_ must hold the record's delay before ShowDistances reads it.
    ms_ = delay.ms;
    const DelayTexts delayTexts = FormatDelayTexts(delay, DelayTextForm::SignalShown);
    texts_[kSigMs] = delayTexts.ms;
    ShowDistances();
    texts_[kSigHighPassFrequency] = FormatCrossoverFrequencyText(record.highPassFrequency, family);
    texts_[kSigLowPassFrequency] = FormatCrossoverFrequencyText(record.lowPassFrequency, family);
    texts_[kSigHighPassSlope] = FormatSlopeText(record.highPassSlope);
    texts_[kSigLowPassSlope] = FormatSlopeText(record.lowPassSlope);
    texts_[kSigThreshold] = FormatThresholdText(record.limiterThreshold, family);
    texts_[kSigAttack] = FormatAttackText(record.limiterAttack);
    // Formatted against the record's attack, the same value the attack slider was just set from.
    texts_[kSigRelease] = FormatReleaseText(record.limiterRelease, record.limiterAttack);
    ShowTexts();
}

void CSignalDialogLogic::RefreshCrossover()
{
    // Updates only the crossover parts from the record; pending typed edits, delay, sources and
    // limiter are left alone.
    CChOutData& record = record_;
    const ProtocolVariant family = Variant();
    SetSlider(kSliderHighPassFrequency, FrequencyPosition(record.highPassFrequency));
    SetSlider(kSliderLowPassFrequency, FrequencyPosition(record.lowPassFrequency));
    SetSlider(kSliderHighPassSlope, TopDownSliderPosition(record.highPassSlope, kSlopeMax));
    SetSlider(kSliderLowPassSlope, TopDownSliderPosition(record.lowPassSlope, kSlopeMax));
    texts_[kSigHighPassFrequency] = FormatCrossoverFrequencyText(record.highPassFrequency, family);
    texts_[kSigLowPassFrequency] = FormatCrossoverFrequencyText(record.lowPassFrequency, family);
    // Slope texts take the short form here; an out-of-range slope or type leaves its text or
    // button unchanged, though SetSlider still clamps the slope slider.
    if (record.highPassSlope <= kSlopeMax)
        texts_[kSigHighPassSlope] = FormatSlopeShortText(record.highPassSlope);
    if (record.lowPassSlope <= kSlopeMax)
        texts_[kSigLowPassSlope] = FormatSlopeShortText(record.lowPassSlope);
    if (record.highPassType <= kTypeMax)
        SetFilterType(kHighPassFilter, record.highPassType);
    if (record.lowPassType <= kTypeMax)
        SetFilterType(kLowPassFilter, record.lowPassType);
    ShowTexts();
}

void CSignalDialogLogic::OnSource(int input)
{
    CChOutData& record = record_;
    // Bounded by kInputCount, not by the model's SourceInputCount.
    if (input < 0 || input >= kInputCount)
        return;
    // Flips the dialog's copy, not the record's bit; the two agree after LoadFromRecord.
    const bool on = !sources_[U(input)];
    SetSource(input, on);
    // For input 2 the bit is 0x04: turning on ORs it in, turning off ANDs with its complement, so
    // other inputs' bits are kept.
    const auto bit = static_cast<std::uint8_t>(1u << input);
    record.sourceMask = static_cast<std::uint8_t>(on ? record.sourceMask | bit : record.sourceMask & ~bit);
    record.MarkUser(record.sourceMask);
    record.SetGeneralChanged(1);
}

void CSignalDialogLogic::OnFilterType(int filter, int type)
{
    CChOutData& record = record_;
    // An invalid filter, or a type outside 0..kTypeMax, changes nothing.
    if (!ValidFilter(filter) || type < 0 || type > kTypeMax)
        return;
    SetFilterType(filter, type);
    std::uint8_t& stored = filter == kHighPassFilter ? record.highPassType : record.lowPassType;
    stored = static_cast<std::uint8_t>(type);
    record.MarkUser(stored);
    record.SetCrossoverChanged(1);
    ShowCrossover(record);
}

void CSignalDialogLogic::OnSlider(int slider, int position)
{
    CChOutData& record = record_;
    if (!ValidSlider(slider))
        return;
    const ProtocolVariant family = Variant();
    // The position is clamped first, and every value below is read back from the clamped position.
    SetSlider(slider, position);
    switch (slider) {
    case kSliderDelay:
        SetDelay(record, SliderValue(kSliderDelay), false);
        break;
    case kSliderTemperature:
        // Temperature changes only the distance texts; the record and the delay step stay as they
        // are.
        celsius_ = SliderValue(kSliderTemperature);
        ShowDistances();
        break;
    case kSliderHighPassFrequency:
    case kSliderLowPassFrequency: {
        // The high-pass stays at or below the low-pass: its thumb never
        // goes above the low-pass thumb, nor the low-pass below the high-pass.
        const bool high = slider == kSliderHighPassFrequency;
        const int hp = sliders_[kSliderHighPassFrequency];
        const int lp = sliders_[kSliderLowPassFrequency];
        // Positions are inverted, so a smaller position is a higher frequency. With the low-pass
        // at 1000 (position 19020 in 20..20000), dragging the high-pass to 2000 (position 18020)
        // pulls it back to 19020, that is 1000.
        if (high && hp < lp)
            SetSlider(slider, lp);
        else if (!high && lp > hp)
            SetSlider(slider, hp);
        const int value = SliderValue(slider);
        texts_[high ? kSigHighPassFrequency : kSigLowPassFrequency] =
            FormatCrossoverFrequencyText(value, family, true);
        std::uint16_t& stored = high ? record.highPassFrequency : record.lowPassFrequency;
        stored = static_cast<std::uint16_t>(value);
        record.MarkUser(stored);
        record.SetCrossoverChanged(1);
        ShowCrossover(record);
        break;
    }
    case kSliderHighPassSlope:
    case kSliderLowPassSlope: {
        const bool high = slider == kSliderHighPassSlope;
        const int slope = SliderValue(slider);
        texts_[high ? kSigHighPassSlope : kSigLowPassSlope] = FormatSlopeText(slope);
        std::uint8_t& stored = high ? record.highPassSlope : record.lowPassSlope;
        stored = static_cast<std::uint8_t>(slope);
        record.MarkUser(stored);
        record.SetCrossoverChanged(1);
        ShowCrossover(record);
        break;
    }
    case kSliderThreshold: {
        const int threshold = SliderValue(kSliderThreshold);
        texts_[kSigThreshold] = FormatThresholdText(threshold, family);
        record.limiterThreshold = static_cast<std::uint16_t>(threshold);
        record.MarkUser(record.limiterThreshold);
        record.SetLimiterChanged(1);
        break;
    }
    case kSliderAttack:
    case kSliderRelease: {
        // The release text follows the attack time; the release keeps its
        // multiplier.
        if (slider == kSliderAttack) {
            const int attack = SliderValue(kSliderAttack);
            texts_[kSigAttack] = FormatAttackText(attack);
            record.limiterAttack = static_cast<std::uint8_t>(attack);
            record.MarkUser(record.limiterAttack);
        }
        // The release is written from its slider on attack moves too, so the record's release
        // always matches the slider after either move.
        const int release = SliderValue(kSliderRelease);
        // ShownAttack reads the attack slider set just above, so the release text follows the new
        // attack.
        texts_[kSigRelease] = FormatReleaseSliderText(release, ShownAttack());
        record.limiterRelease = static_cast<std::uint8_t>(release);
        record.MarkUser(record.limiterRelease);
        record.SetLimiterChanged(1);
        break;
    }
    default:
        break;
    }
    ShowTexts();
}

void CSignalDialogLogic::OnTextChanged(int field, const std::string& text)
{
    if (field < 0 || field >= kSigTypedCount)
        return;
    // The typed text replaces texts_ at once, so a ShowTexts before the commit shows it as typed;
    // fields from kSigTypedCount on cannot be typed into.
    texts_[U(field)] = text;
    pending_[U(field)] = true;
}

void CSignalDialogLogic::CommitTyped()
{
    CChOutData& record = record_;
    const ProtocolVariant family = Variant();
    // Checked before take clears the flags, so the curves are redrawn at the end whenever anything
    // was pending, even limiter or delay alone.
    const bool any = std::any_of(pending_.begin(), pending_.end(), [](bool p) { return p; });
    // Reads and clears one pending flag, so each typed field is committed at most once.
    auto take = [this](int field) {
        const bool was = pending_[U(field)];
        pending_[U(field)] = false;
        return was;
    };

    // Slopes.
    for (const int filter : {kHighPassFilter, kLowPassFilter}) {
        const bool high = filter == kHighPassFilter;
        const int field = high ? kSigHighPassSlope : kSigLowPassSlope;
        if (!take(field))
            continue;
        // The typed text stays in texts_; only the slider and the record follow the parsed slope.
        const int slope = ParseSlopeText(texts_[U(field)]);
        SetSlider(high ? kSliderHighPassSlope : kSliderLowPassSlope, TopDownSliderPosition(slope, kSlopeMax));
        std::uint8_t& stored = high ? record.highPassSlope : record.lowPassSlope;
        stored = static_cast<std::uint8_t>(slope);
        record.MarkUser(stored);
        record.SetCrossoverChanged(1);
    }

    // Frequencies: both typed values are read, then the high-pass is kept
    // at or below the low-pass on the new values.
    std::optional<int> typedHigh, typedLow;
    if (take(kSigHighPassFrequency))
        typedHigh = ParseFrequencyText(texts_[kSigHighPassFrequency], family);
    if (take(kSigLowPassFrequency))
        typedLow = ParseFrequencyText(texts_[kSigLowPassFrequency], family);
    if (typedHigh || typedLow) {
        // Both typed values go in with the stored pair, so a high-pass typed in this commit is
        // judged against a low-pass typed in the same commit.
        const CrossoverCommit commit =
            CommitCrossoverFrequencies(typedHigh, typedLow, record.highPassFrequency, record.lowPassFrequency);
        if (typedHigh) {
            // The text is rewritten only when the value was cut; otherwise it stays as entered.
            if (commit.highPassCut)
                texts_[kSigHighPassFrequency] = FormatCrossoverFrequencyText(commit.highPass, family, true);
            SetSlider(kSliderHighPassFrequency, FrequencyPosition(commit.highPass));
            record.highPassFrequency = static_cast<std::uint16_t>(commit.highPass);
            record.MarkUser(record.highPassFrequency);
        }
        if (typedLow) {
            if (commit.lowPassCut)
                texts_[kSigLowPassFrequency] = FormatCrossoverFrequencyText(commit.lowPass, family, true);
            SetSlider(kSliderLowPassFrequency, FrequencyPosition(commit.lowPass));
            record.lowPassFrequency = static_cast<std::uint16_t>(commit.lowPass);
            record.MarkUser(record.lowPassFrequency);
        }
        record.SetCrossoverChanged(1);
    }

    // Limiter.
    if (take(kSigThreshold)) {
        const int threshold = ParseThresholdText(texts_[kSigThreshold], family);
        SetSlider(kSliderThreshold, TopDownSliderPosition(threshold, ThresholdMax(family)));
        record.limiterThreshold = static_cast<std::uint16_t>(threshold);
        record.MarkUser(record.limiterThreshold);
        record.SetLimiterChanged(1);
    }
    // Attack is committed before release, so the release parse below already sees the new attack
    // slider through ShownAttack.
    if (take(kSigAttack)) {
        const int attack = ParseAttackText(texts_[kSigAttack]);
        SetSlider(kSliderAttack, TopDownSliderPosition(attack, kAttackMax));
        record.limiterAttack = static_cast<std::uint8_t>(attack);
        record.MarkUser(record.limiterAttack);
        record.SetLimiterChanged(1);
        // A release typed in the same commit is left to its own parse below; otherwise the stored
        // release is shown again against the new attack.
        if (!pending_[kSigRelease]) {
            // The release keeps its multiplier at the new attack time.
            const int release = std::min<int>(record.limiterRelease, kReleaseMax);
            SetSlider(kSliderRelease, TopDownSliderPosition(release, kReleaseMax));
            texts_[kSigRelease] = FormatReleaseText(release, attack);
        }
    }
    if (take(kSigRelease)) {
        const int release = ParseReleaseText(texts_[kSigRelease], ShownAttack());
        SetSlider(kSliderRelease, TopDownSliderPosition(release, kReleaseMax));
        record.limiterRelease = static_cast<std::uint8_t>(release);
        record.MarkUser(record.limiterRelease);
        record.SetLimiterChanged(1);
    }

    // Delay: typed feet decide over typed metres over typed milliseconds;
    // the one committed rewrites all three texts.
    const bool ms = take(kSigMs), metres = take(kSigMetres), feet = take(kSigFeet);
    if (feet)
        SetDelay(record, ParseFeetText(texts_[kSigFeet], family), true);
    else if (metres)
        SetDelay(record, ParseMetresText(texts_[kSigMetres], family), true);
    else if (ms)
        SetDelay(record, ParseMsText(texts_[kSigMs], family), true);

    if (any)
        ShowCrossover(record);
    ShowTexts();
}

const std::string& CSignalDialogLogic::Text(int text) const
{
    // A static empty string keeps the returned reference valid for an out-of-range index.
    static const std::string empty;
    return text >= 0 && text < kSigTextCount ? texts_[U(text)] : empty;
}

// Like the other readers below, an out-of-range index gives 0 or false rather than an error.
int CSignalDialogLogic::SliderPosition(int slider) const
{
    return ValidSlider(slider) ? sliders_[U(slider)] : 0;
}

bool CSignalDialogLogic::Pending(int field) const
{
    return field >= 0 && field < kSigTypedCount && pending_[U(field)];
}

bool CSignalDialogLogic::SourceOn(int input) const
{
    return input >= 0 && input < kInputCount && sources_[U(input)];
}

int CSignalDialogLogic::FilterType(int filter) const
{
    return ValidFilter(filter) ? types_[U(filter)] : 0;
}

}  // namespace corvane
