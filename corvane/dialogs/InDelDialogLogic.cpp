/*
 * Keeps one input's delay step, air temperature, gate index and source. Each edit is written into
 * the input's CChInData record or into CAudioData with its change flag, and the result is reported
 * through IInDelDialogView. Open sets the opening temperature, then Reload reads everything from
 * the records. The slider and commit paths go through SetStep and SetGate, which keep the record,
 * the flags and the view together. Typed delay texts wait in texts_ with pending_ set until
 * CommitTyped turns them into steps.
 */
#include "corvane/dialogs/InDelDialogLogic.h"

#include <algorithm>
#include <stdexcept>

#include "corvane/model/AudioData.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/model/ModelTable.h"

namespace corvane {

namespace {

constexpr int kGateInputs[] = {0, 1};  // the one gate threshold lives in both

// Throws instead of returning null, so record_ is always bound to an existing record. The
// reference is kept, so that record must outlive the logic.
CChInData& InputOf(CAudioData& settings, int input)
{
    CChInData* record = settings.GetInput(input);
    if (!record)
        throw std::out_of_range("input dialog input");
    return *record;
}

}  // namespace

CInDelDialogLogic::CInDelDialogLogic(const ModelDescriptor& model, CAudioData& settings, int input,
                                     IInDelDialogView& view)
    : model_(model),
      family_(FrameFamilyOf(model)),
      settings_(settings),
      input_(input),
      record_(InputOf(settings, input)),
      view_(view)
{
}

ProtocolVariant CInDelDialogLogic::Variant() const
{
    return family_.Variant();
}

bool CInDelDialogLogic::HasGateAndSource() const
{
    return family_.HasGateAndSource();
}

std::vector<std::string> CInDelDialogLogic::EditTexts(int field, EditValues values) const
{
    static std::string DelayTexts::*const kDelayFields[kInDelTypedFields] = {&DelayTexts::ms, &DelayTexts::metres,
                                                                              &DelayTexts::feet};
    // The three delay fields list every delay in both the shown and the typed form. The
    // temperature field lists each value from 0 to kInputCelsiusMax, and any other field gives an
    // empty list.
    if (field >= 0 && field < kInDelTypedFields)
        return EveryDelayText(Variant(), kInputCelsiusMax, kDelayFields[field],
                              {DelayTextForm::InputShown, DelayTextForm::InputTyped}, values);
    std::vector<std::string> texts;
    if (field == kInDelTemperature)
        for (const int celsius : ValuesOf(0, kInputCelsiusMax, values))
            texts.push_back(FormatInputTemperatureText(celsius));
    return texts;
}

const std::string& CInDelDialogLogic::Text(int field) const
{
    static const std::string empty;
    // A field out of range gets a reference to a static empty string, which stays valid for as
    // long as the caller holds it.
    return field >= 0 && field < kInDelFields ? texts_[static_cast<std::size_t>(field)] : empty;
}

bool CInDelDialogLogic::Pending(int field) const
{
    return field >= 0 && field < kInDelTypedFields && pending_[static_cast<std::size_t>(field)];
}

void CInDelDialogLogic::Open()
{
    celsius_ = kOpeningCelsius;
    Reload();
}

void CInDelDialogLogic::Reload()
{
    // The record is clamped before step_ is read from it, so the slider and the texts never start
    // beyond the family's largest step.
    if (record_.delay > family_.LoadedDelayMax())
        record_.delay = static_cast<std::uint16_t>(family_.LoadedDelayMax());
    pending_ = {};
    step_ = record_.delay;
    // Distances are computed at the current celsius_, so a reload keeps the temperature the user
    // set.
    values_ = DelayOfStep(step_, Variant(), celsius_);
    SetDelayTexts(DelayTextForm::InputShown);
    texts_[kInDelTemperature] = FormatInputTemperatureText(celsius_);
    // A live threshold above the range shows at the top of it; the record
    // keeps its value until the gate is edited.
    gateIndex_ = std::min<int>(record_.gateThreshold, kGateThresholdMax);
    source_ = settings_.inputSource;
    view_.ShowWideGroups(HasGateAndSource());
    view_.ShowDelaySlider(DelaySliderPosition(step_, Variant()));
    view_.ShowTemperatureSlider(TopDownSliderPosition(celsius_, kInputCelsiusMax));
    view_.ShowGate(gateIndex_);
    view_.ShowSource(source_);
    ShowTexts();
}

void CInDelDialogLogic::SetDelayTexts(DelayTextForm form)
{
    const DelayTexts texts = FormatDelayTexts(values_, form);
    texts_[kInDelMs] = texts.ms;
    texts_[kInDelMetres] = texts.metres;
    texts_[kInDelFeet] = texts.feet;
}

void CInDelDialogLogic::ShowTexts()
{
    view_.ShowTexts(texts_);
}

void CInDelDialogLogic::SetStep(int step, DelayTextForm form)
{
    step_ = step;
    values_ = DelayOfStep(step_, Variant(), celsius_);
    SetDelayTexts(form);
    record_.delay = static_cast<std::uint16_t>(step_);
    record_.MarkUser(record_.delay);
    record_.SetGeneralChanged(1);
    view_.ShowDelaySlider(DelaySliderPosition(step_, Variant()));
}

void CInDelDialogLogic::OnDelaySlider(int position)
{
    SetStep(DelaySliderStep(position, Variant()), DelayTextForm::InputShown);
    texts_[kInDelTemperature] = FormatInputTemperatureText(celsius_);
    ShowTexts();
}

void CInDelDialogLogic::OnTemperatureSlider(int position)
{
    celsius_ = TopDownSliderValue(position, kInputCelsiusMax);
    // Only the milliseconds carry over: DelayAt recomputes the distances from values_.ms at the
    // new temperature. The step and the ms text stay, and only the metres and feet texts change.
    values_ = DelayAt(values_.ms, celsius_);
    const DelayTexts texts = FormatDelayTexts(values_, DelayTextForm::InputShown);
    texts_[kInDelMetres] = texts.metres;
    texts_[kInDelFeet] = texts.feet;
    texts_[kInDelTemperature] = FormatInputTemperatureText(celsius_);
    ShowTexts();
}

void CInDelDialogLogic::SetGate(int index)
{
    if (!HasGateAndSource())
        return;
    // Slider positions and typed indexes are both clamped to 0..kGateThresholdMax before they are
    // written. An input with no record is skipped.
    gateIndex_ = std::clamp(index, 0, kGateThresholdMax);
    for (const int input : kGateInputs) {
        if (CChInData* record = settings_.GetInput(input)) {
            record->gateThreshold = static_cast<std::uint16_t>(gateIndex_);
            record->MarkUser(record->gateThreshold);
            record->SetGateChanged(1);
        }
    }
    view_.ShowGate(gateIndex_);
}

void CInDelDialogLogic::OnGateSlider(int position)
{
    SetGate(TopDownSliderValue(position, kGateThresholdMax));
}

void CInDelDialogLogic::OnGateThresholdCommitted(int index)
{
    SetGate(index);
}

void CInDelDialogLogic::OnSource(int source)
{
    // Any source other than 0 or 1 is ignored, and so is every source on a family without gate and
    // source.
    if (!HasGateAndSource() || (source != 0 && source != 1))
        return;
    source_ = source;
    settings_.inputSource = static_cast<std::uint8_t>(source);
    settings_.MarkUserSource();
    settings_.SetSourceChanged(1);
    view_.ShowSource(source_);
}

void CInDelDialogLogic::OnTextChanged(int field, const std::string& text)
{
    // The temperature field is outside the typed range, so its text is never replaced here.
    if (field < 0 || field >= kInDelTypedFields)
        return;
    texts_[static_cast<std::size_t>(field)] = text;
    pending_[static_cast<std::size_t>(field)] = true;
}

void CInDelDialogLogic::CommitTyped()
{
    using Reader = int (*)(const std::string&, ProtocolVariant);
    constexpr Reader kReaders[kInDelTypedFields] = {ParseMsText, ParseMetresText, ParseFeetText};
    // Each pending field becomes the step in turn, so when several were typed the last in ms,
    // metres, feet order decides. If both ms and feet were typed, the feet value is kept, and
    // SetStep rewrites all three texts from it.
    for (int field = 0; field < kInDelTypedFields; ++field) {
        const auto f = static_cast<std::size_t>(field);
        if (!pending_[f])
            continue;
        pending_[f] = false;
        SetStep(kReaders[f](texts_[f], Variant()), DelayTextForm::InputTyped);
    }
    ShowTexts();
}

}  // namespace corvane
