/*
 * Builds the input dialog's form, wires its sliders, edits and radio buttons to CInDelDialogLogic,
 * and implements IInDelDialogView so the logic can put its state back into those widgets.
 * OnInitDialog makes the logic only when a model and an input record exist, sets up the widgets,
 * then calls Open, which fills them through the Show methods. Each forwarded event checks Editing
 * first, so events that come before the logic exists or while the dialog closes go to
 * CChannelDialog. Typed delay texts reach the logic on every change and become steps only in
 * CommitTypedValues; the gate edit commits through its own message.
 */
#include "corvane/dialogs/InDelDialog.h"

#include <QButtonGroup>
#include <QRadioButton>

#include "corvane/controls/ColourEditBase.h"
#include "corvane/controls/NumEdit.h"
#include "corvane/controls/NumEditText.h"
#include "corvane/dialogs/EditFit.h"
#include "corvane/model/CorvaneMessages.h"
#include "platform/ui/BitmapSlider.h"
#include "platform/ui/TypedText.h"

namespace corvane {

namespace {

using platform::ControlKind;
using platform::ControlSpec;
using platform::IDC_STATIC;

// Controls shown on the Wide models only: the noise gate and the source.
constexpr int kWideOnly[] = {CInDelDialog::kIdGateThreshold, 1275, 1274, CInDelDialog::kIdGateSlider,
                             1323, 1325, 1324, CInDelDialog::kIdAnalog, CInDelDialog::kIdDigital, 1273};
// Ordered by InDelField, so kEditIds[field] is the edit of texts[field] and the first
// kInDelTypedFields entries are the typed edits.
constexpr int kEditIds[] = {CInDelDialog::kIdMs, CInDelDialog::kIdMetres, CInDelDialog::kIdFeet,
                            CInDelDialog::kIdTemperature};

// Maps a typed edit to its field. The temperature edit and any other id give -1, so their changes
// are not forwarded.
int FieldOf(int id)
{
    switch (id) {
    case CInDelDialog::kIdMs: return kInDelMs;
    case CInDelDialog::kIdMetres: return kInDelMetres;
    case CInDelDialog::kIdFeet: return kInDelFeet;
    default: return -1;
    }
}

}  // namespace

platform::FormTemplate CInDelDialog::Form()
{
    platform::FormTemplate form;
    form.id = 157;
    form.caption = QStringLiteral("Input Dialog");
    form.units = {234, 95};
    // Each control takes its id, kind, caption and rectangle in dialog units, with an optional
    // style and a custom widget class name.
    auto add = [&form](int id, ControlKind kind, const char* caption, QRect units, unsigned style = 0,
                       const char* cls = "") {
        form.controls.emplace_back(id, kind, QString::fromLatin1(caption), units, style, QString::fromLatin1(cls));
    };
    add(1161, ControlKind::GroupBox, "Delay", {3, 1, 131, 93});
    add(kIdMs, ControlKind::Custom, "", {11, 14, 51, 12}, 0, "CEditTrans");
    add(kIdMetres, ControlKind::Custom, "", {11, 32, 51, 12}, 0, "CEditTrans");
    add(kIdFeet, ControlKind::Custom, "", {11, 51, 51, 12}, 0, "CEditTrans");
    add(kIdTemperature, ControlKind::Custom, "", {11, 70, 51, 12}, 0, "CEditTrans");
    add(1165, ControlKind::Custom, "mS", {63, 16, 20, 8}, 0, "CStaticTrans");
    add(1166, ControlKind::Custom, "Metres", {63, 35, 24, 8}, 0, "CStaticTrans");
    add(1167, ControlKind::Custom, "Feets", {63, 53, 22, 8}, 0, "CStaticTrans");
    add(1168, ControlKind::Custom, "Temp", {63, 72, 20, 8}, 0, "CStaticTrans");
    add(IDC_STATIC, ControlKind::Label, "Time", {87, 8, 20, 8});
    add(IDC_STATIC, ControlKind::Label, "Temp", {112, 8, 20, 8});
    add(kIdDelaySlider, ControlKind::Custom, "", {88, 19, 20, 70}, 0, "CBitmapSlider");
    add(kIdTemperatureSlider, ControlKind::Custom, "", {113, 19, 16, 70}, 0, "CBitmapSlider");
    add(1274, ControlKind::GroupBox, "Noise_Gate", {135, 1, 48, 92});
    add(1275, ControlKind::Label, "Threshold", {145, 10, 32, 8});
    add(kIdGateThreshold, ControlKind::Custom, "", {139, 18, 40, 12}, 0, "CNumEdit");
    add(kIdGateSlider, ControlKind::Custom, "", {153, 32, 13, 58}, 0, "CBitmapSlider");
    add(1273, ControlKind::GroupBox, "Input", {184, 1, 47, 91}, platform::StyleCenter);
    add(1323, ControlKind::Label, "Source", {197, 9, 24, 8});
    add(1324, ControlKind::Label, "Analog", {196, 42, 26, 8});
    add(1325, ControlKind::Label, "Digital", {197, 74, 26, 8});
    add(kIdAnalog, ControlKind::RadioButton, "", {202, 31, 8, 8}, platform::StyleGroup);
    add(kIdDigital, ControlKind::RadioButton, "", {202, 62, 8, 8});
    return form;
}

CInDelDialog::CInDelDialog(QWidget* parent) : CChannelDialog(ChannelDialogKind::Delay, Form(), parent) {}

bool CInDelDialog::Editing() const
{
    return logic_ && !IsClosing();
}

platform::CBitmapSlider* CInDelDialog::Slider(int id) const
{
    return Item<platform::CBitmapSlider>(id);
}

bool CInDelDialog::OnInitDialog()
{
    CChannelDialog::OnInitDialog();
    // Without a model and an input it has, the window shows nothing.
    if (!Model() || !InputRecord())
        return true;
    // logic_ is made only here, so after the early return above Editing stays false and every
    // event falls to CChannelDialog.
    logic_.emplace(*Model(), *Settings(), Channel(), static_cast<IInDelDialogView&>(*this));

    // Each slider's range ends at its largest value. The delay's largest depends on the protocol
    // variant, so it is read from the logic made just above.
    const struct {
        int id;
        int largest;
        int leftMargin;
    } sliders[] = {
        {kIdDelaySlider, DelayStepMax(logic_->Variant()), 6},
        {kIdTemperatureSlider, kInputCelsiusMax, 6},
        {kIdGateSlider, kGateThresholdMax, 4},
    };
    for (const auto& s : sliders) {
        if (platform::CBitmapSlider* slider = Slider(s.id)) {
            slider->SetMargin(s.leftMargin, 0, 0, 1);
            slider->SetVertical(true);
            slider->SetRange(0, s.largest);
            const int id = s.id;
            // Both the dragging and the released signals go to OnSlider, so the logic follows the
            // thumb while it moves and once more where it stops.
            connect(slider, &platform::CBitmapSlider::moving, this, [this, id](int, int pos) { OnSlider(id, pos); });
            connect(slider, &platform::CBitmapSlider::moved, this, [this, id](int, int pos) { OnSlider(id, pos); });
        }
    }
    // All four edits, the display-only temperature edit included, get idle colours and a width
    // fitted to the texts at the ends of their runs.
    for (int field = 0; field < kInDelFields; ++field) {
        if (auto* edit = Item<CColourEditBase>(kEditIds[field])) {
            edit->SetBkColor(kEditIdleBack);
            edit->SetTextColor(kEditIdleText);
            // The edit shows each text it can come to hold whole.
            FitEditToTexts(*edit, nullptr, [&] { return logic_->EditTexts(field, EditValues::Ends); });
        }
    }
    if (CNumEdit* threshold = Item<CNumEdit>(kIdGateThreshold)) {
        threshold->SetBkColor(kEditIdleBack);
        threshold->SetTextColor(kEditIdleText);
        threshold->SetRange(0, kGateThresholdMax);
        threshold->SetStep(kGateThresholdStep);
        threshold->SetOffset(kGateThresholdOffset);
        threshold->SetKind(NUMEDIT_LEVEL_DBU);
        threshold->setGeometry(250, 33, 65, 18);
        FitEditToTexts(*threshold, nullptr, [&] { return threshold->RangeTexts(EditValues::Ends); });
    }
    // Open comes last, so the ranges and sizes set above are in place when the logic first shows
    // its positions and texts.
    logic_->Open();
    return true;
}

void CInDelDialog::Reload()
{
    if (!Editing())
        return;
    logic_->Reload();
    // Once the logic has dropped uncommitted typed values, only the three typed edits, not the
    // temperature edit, go to HandBackTypedTexts.
    HandBackTypedTexts(*logic_, std::span<const int>(kEditIds).first(kInDelTypedFields));
}

void CInDelDialog::OnSlider(int id, int position)
{
    if (!Editing())
        return;
    switch (id) {
    case kIdDelaySlider: logic_->OnDelaySlider(position); break;
    case kIdTemperatureSlider: logic_->OnTemperatureSlider(position); break;
    case kIdGateSlider: logic_->OnGateSlider(position); break;
    default: break;
    }
}

bool CInDelDialog::OnCommand(int id, unsigned code)
{
    if (!Editing())
        return CChannelDialog::OnCommand(id, code);
    // An edit change only updates the logic's pending text; the delay step changes later, in
    // CommitTypedValues.
    if (code == platform::EN_CHANGE && FieldOf(id) >= 0) {
        if (auto* edit = Item<QLineEdit>(id))
            logic_->OnTextChanged(FieldOf(id), edit->text().toStdString());
        return true;
    }
    if (code == platform::BN_CLICKED && (id == kIdAnalog || id == kIdDigital)) {
        // Analog is source 0 and digital is 1, the same values the logic and ShowSource use.
        logic_->OnSource(id == kIdAnalog ? 0 : 1);
        return true;
    }
    return CChannelDialog::OnCommand(id, code);
}

platform::LRESULT CInDelDialog::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam)
{
    // The gate edit reports a committed index in lParam. The message is consumed with 0 even when
    // not editing, so CChannelDialog never sees it.
    if (msg == NumEditCommitMessage(kIdGateThreshold)) {
        if (Editing())
            logic_->OnGateThresholdCommitted(static_cast<int>(lParam));
        return 0;
    }
    return CChannelDialog::OnMessage(msg, wParam, lParam);
}

void CInDelDialog::CommitTypedValues()
{
    // Only the logic's presence is checked, not IsClosing, so typed values still become steps
    // while the dialog closes.
    if (logic_)
        logic_->CommitTyped();
}

void CInDelDialog::ShowTexts(const InDelTexts& texts)
{
    // texts[field] goes to kEditIds[field], and a missing edit is skipped.
    for (int field = 0; field < kInDelFields; ++field)
        if (auto* edit = Item<QLineEdit>(kEditIds[field]))
            platform::ShowProgramText(*edit, QString::fromStdString(texts[static_cast<std::size_t>(field)]));
}

void CInDelDialog::ShowDelaySlider(int position)
{
    if (platform::CBitmapSlider* slider = Slider(kIdDelaySlider))
        slider->SetPos(position);
}

void CInDelDialog::ShowTemperatureSlider(int position)
{
    if (platform::CBitmapSlider* slider = Slider(kIdTemperatureSlider))
        slider->SetPos(position);
}

void CInDelDialog::ShowGate(int index)
{
    if (CNumEdit* threshold = Item<CNumEdit>(kIdGateThreshold))
        threshold->SetValue(index);
    // The gate slider's position 0 is its top, so the highest threshold index, kGateThresholdMax,
    // stands at the top.
    if (platform::CBitmapSlider* slider = Slider(kIdGateSlider))
        slider->SetPos(TopDownSliderPosition(index, kGateThresholdMax));
}

void CInDelDialog::ShowSource(int source)
{
    // A source the buttons do not name leaves both unchecked.
    const int checked = source == 0 ? kIdAnalog : source == 1 ? kIdDigital : 0;
    for (const int id : {kIdAnalog, kIdDigital}) {
        auto* button = Item<QRadioButton>(id);
        if (!button)
            continue;
        // The form keeps its radio buttons in an exclusive group, which
        // would refuse to uncheck the checked one.
        QButtonGroup* group = button->group();
        if (group)
            group->setExclusive(false);
        button->setChecked(id == checked);
        if (group)
            group->setExclusive(true);
    }
}

void CInDelDialog::ShowWideGroups(bool shown)
{
    // kWideOnly holds the gate and source labels and group boxes along with their controls, so
    // whole groups are hidden together.
    for (const int id : kWideOnly)
        if (QWidget* control = GetDlgItem(id))
            control->setVisible(shown);
}

}  // namespace corvane
