/*
 * Shows a channel's signal settings in a dialog: input sources, delay and temperature, high-pass
 * and low-pass slope, frequency and type, and threshold, attack and release. All values are held
 * in logic_, which is created in OnInitDialog once a model, an output record and a curve display
 * exist. User input (slider moves, typed text and button clicks) is passed to logic_ through
 * Editing()-guarded handlers. logic_ in turn calls the ISignalDialogView methods ShowTexts,
 * ShowSlider, ShowSource, ShowFilterType and ShowCurves to update the widgets. kTextIds and
 * kSliderIds map the logic's text and slider indices to control ids.
 */
#include "corvane/dialogs/SignalDialog.h"

#include <QFont>
#include <QLineEdit>
#include <QPainter>

#include "corvane/controls/ColourEditBase.h"
#include "corvane/controls/DrawMap.h"
#include "corvane/controls/StateButton.h"
#include "corvane/dialogs/EditFit.h"
#include "corvane/model/ModelKind.h"
#include "platform/ui/BitmapSlider.h"
#include "platform/ui/TypedText.h"

namespace corvane {

namespace {

using platform::ControlKind;
using platform::IDC_STATIC;

// Position in this table is the logic's text index. The first kSigTypedCount entries are the ones
// OnCommand passes on for typing.
constexpr int kTextIds[kSigTextCount] = {
    CSignalDialog::kIdHpSlope,     CSignalDialog::kIdLpSlope, CSignalDialog::kIdHpFrequency,
    CSignalDialog::kIdLpFrequency, CSignalDialog::kIdThreshold, CSignalDialog::kIdAttack,
    CSignalDialog::kIdRelease,     CSignalDialog::kIdMs,      CSignalDialog::kIdMetres,
    CSignalDialog::kIdFeet,        CSignalDialog::kIdCelsius, CSignalDialog::kIdFahrenheit,
};

// Position in this table is the logic's slider index, as used by ShowSlider, SliderId and the
// handlers connected in OnInitDialog.
constexpr int kSliderIds[kSigSliderCount] = {
    CSignalDialog::kIdDelaySlider,     CSignalDialog::kIdTemperatureSlider, CSignalDialog::kIdHpFrequencySlider,
    CSignalDialog::kIdLpFrequencySlider, CSignalDialog::kIdHpSlopeSlider,   CSignalDialog::kIdLpSlopeSlider,
    CSignalDialog::kIdThresholdSlider, CSignalDialog::kIdAttackSlider,      CSignalDialog::kIdReleaseSlider,
};

// Type buttons of each filter by type: L_R, Bessel, BTWorth.
constexpr int kTypeIds[2][3] = {
    {CSignalDialog::kIdHpLR, CSignalDialog::kIdHpBessel, CSignalDialog::kIdHpBTWorth},
    {CSignalDialog::kIdLpLR, CSignalDialog::kIdLpBessel, CSignalDialog::kIdLpBTWorth},
};
const char* const kTypeCaptions[3] = {"L_R", "Bessel", "BTWorth"};
// Text offsets indexed by type in the same order as kTypeCaptions.
constexpr int kTypeTextOffsets[3] = {8, 16, 19};
// Colours are indexed by filter: 0 is high-pass and 1 is low-pass.
const QColor kTypeUnselected[2] = {QColor(118, 197, 240), QColor(237, 53, 255)};
const QColor kTypeSelected[2] = {QColor(0, 116, 225), QColor(252, 121, 0)};
const QColor kSourceOn(20, 178, 20);
const QColor kSourceOff(255, 0, 0);
const QColor kLabelText(255, 250, 255);

}  // namespace

platform::FormTemplate CSignalDialog::Form()
{
    platform::FormTemplate form;
    form.id = 156;
    form.caption = QStringLiteral("SignalDialog");
    form.units = {523, 94};
    auto add = [&form](int id, ControlKind kind, const char* caption, QRect units, unsigned style = 0,
                       const char* cls = "") {
        form.controls.emplace_back(id, kind, QString::fromLatin1(caption), units, style, QString::fromLatin1(cls));
    };
    const unsigned edit = platform::StyleCenter;
    for (int i = 0; i < kInputCount; ++i)
        add(kIdSourceIn1 + i, ControlKind::Custom, "", {35, 20 + 17 * i, 20, 11}, 0, "CStateButton");
    add(kIdMs, ControlKind::Custom, "", {105, 14, 42, 12}, edit, "CEditTrans");
    add(kIdMetres, ControlKind::Custom, "", {105, 31, 43, 12}, edit, "CEditTrans");
    add(kIdFeet, ControlKind::Custom, "", {105, 49, 43, 12}, edit, "CEditTrans");
    add(kIdCelsius, ControlKind::Custom, "", {106, 69, 18, 12}, edit, "CEditTrans");
    add(kIdDelaySlider, ControlKind::Custom, "", {65, 27, 13, 58}, 0, "CBitmapSlider");
    add(kIdTemperatureSlider, ControlKind::Custom, "", {85, 27, 13, 58}, 0, "CBitmapSlider");
    add(kIdHpBTWorth, ControlKind::Custom, "", {181, 20, 28, 11}, 0, "CStateButton");
    add(kIdHpLR, ControlKind::Custom, "", {181, 41, 28, 11}, 0, "CStateButton");
    add(kIdHpBessel, ControlKind::Custom, "", {181, 62, 28, 11}, 0, "CStateButton");
    add(kIdLpBTWorth, ControlKind::Custom, "", {295, 21, 28, 11}, 0, "CStateButton");
    add(kIdLpLR, ControlKind::Custom, "", {295, 41, 28, 11}, 0, "CStateButton");
    add(kIdLpBessel, ControlKind::Custom, "", {295, 63, 28, 11}, 0, "CStateButton");
    add(kIdHpFrequencySlider, ControlKind::Custom, "", {259, 28, 16, 64}, 0, "CBitmapSlider");
    add(kIdLpFrequencySlider, ControlKind::Custom, "", {371, 29, 10, 63}, 0, "CBitmapSlider");
    add(kIdHpFrequency, ControlKind::Custom, "", {251, 15, 32, 12}, edit, "CEditTrans");
    add(kIdLpFrequency, ControlKind::Custom, "", {362, 15, 32, 12}, edit, "CEditTrans");
    add(kIdHpSlope, ControlKind::Custom, "", {216, 15, 33, 12}, edit, "CEditTrans");
    add(kIdLpSlope, ControlKind::Custom, "", {328, 15, 33, 12}, edit, "CEditTrans");
    add(kIdHpSlopeSlider, ControlKind::Custom, "", {227, 29, 10, 30}, 0, "CBitmapSlider");
    add(kIdLpSlopeSlider, ControlKind::Custom, "", {338, 29, 10, 30}, 0, "CBitmapSlider");
    add(kIdThreshold, ControlKind::Custom, "", {404, 12, 34, 12}, edit, "CEditTrans");
    add(kIdAttack, ControlKind::Custom, "", {443, 12, 26, 12}, edit, "CEditTrans");
    add(kIdRelease, ControlKind::Custom, "", {472, 12, 46, 12}, edit, "CEditTrans");
    add(kIdThresholdSlider, ControlKind::Custom, "", {417, 28, 11, 64}, 0, "CBitmapSlider");
    add(kIdAttackSlider, ControlKind::Custom, "", {451, 28, 11, 64}, 0, "CBitmapSlider");
    add(kIdReleaseSlider, ControlKind::Custom, "", {487, 29, 10, 63}, 0, "CBitmapSlider");
    add(kIdFahrenheit, ControlKind::Custom, "", {133, 69, 18, 12}, edit, "CEditTrans");
    // The group boxes use fixed ids, not named constants.
    add(1193, ControlKind::GroupBox, "Input Source", {5, 0, 54, 91});
    add(1194, ControlKind::GroupBox, "Delay", {61, 0, 112, 91});
    add(1195, ControlKind::GroupBox, "Hpf", {175, 0, 112, 91});
    add(1196, ControlKind::GroupBox, "Lpf", {289, 0, 112, 91});
    add(1197, ControlKind::GroupBox, "Threshold", {402, 0, 39, 91});
    add(1198, ControlKind::GroupBox, "Attack", {440, 0, 31, 91});
    add(1199, ControlKind::GroupBox, "Release", {470, 0, 51, 91});
    add(IDC_STATIC, ControlKind::Label, "Time", {64, 8, 20, 8});
    add(IDC_STATIC, ControlKind::Label, "Temp", {82, 8, 20, 8});
    add(IDC_STATIC, ControlKind::Label, "mS", {149, 15, 12, 8});
    add(IDC_STATIC, ControlKind::Label, "Meter", {149, 34, 22, 8});
    add(IDC_STATIC, ControlKind::Label, "Feets", {149, 52, 22, 8});
    add(IDC_STATIC, ControlKind::Label, "\xb0" "C", {125, 71, 8, 8});
    add(IDC_STATIC, ControlKind::Label, "F", {153, 71, 8, 8});
    add(IDC_STATIC, ControlKind::Label, "Slope", {222, 6, 22, 8});
    add(IDC_STATIC, ControlKind::Label, "Frequency", {251, 6, 34, 8});
    add(IDC_STATIC, ControlKind::Label, "Slope", {334, 7, 22, 8});
    add(IDC_STATIC, ControlKind::Label, "Frequency", {363, 6, 34, 8});
    return form;
}

int CSignalDialog::TextId(int text)
{
    // An out-of-range index gives IDC_STATIC instead of reading past the table.
    return text >= 0 && text < kSigTextCount ? kTextIds[text] : IDC_STATIC;
}

int CSignalDialog::SliderId(int slider)
{
    return slider >= 0 && slider < kSigSliderCount ? kSliderIds[slider] : IDC_STATIC;
}

CSignalDialog::CSignalDialog(QWidget* parent) : CChannelDialog(ChannelDialogKind::Signal, Form(), parent) {}

bool CSignalDialog::Editing() const
{
    // Input is ignored before logic_ exists and while the dialog is closing.
    return logic_ && !IsClosing();
}

platform::CBitmapSlider* CSignalDialog::Slider(int id) const
{
    return Item<platform::CBitmapSlider>(id);
}

bool CSignalDialog::OnInitDialog()
{
    // The base runs first, so that Model, OutputRecord and CurveDisplay are available to the check
    // below.
    CChannelDialog::OnInitDialog();
    // Without a model, an output it has and a curve display, the window
    // shows nothing.
    if (!Model() || !OutputRecord() || !CurveDisplay())
        return true;
    // logic_ is given this dialog as its view, so the calls it makes from Open onward land in the
    // Show methods below.
    logic_.emplace(*Model(), *Settings(), Channel(), static_cast<ISignalDialogView&>(*this), CurveDisplay()->Data());

    for (int s = 0; s < kSigSliderCount; ++s) {
        platform::CBitmapSlider* slider = Slider(kSliderIds[s]);
        if (!slider)
            continue;
        // Slope sliders get different margins from the others.
        const bool slope = s == kSliderHighPassSlope || s == kSliderLowPassSlope;
        // Slope sliders use margins (5, 3, 0, 2); every other slider uses (5, 0, 0, 1).
        slider->SetMargin(5, slope ? 3 : 0, 0, slope ? 2 : 1);
        slider->SetVertical(true);
        slider->SetRange(logic_->SliderMin(s), logic_->SliderMax(s));
        // Only the delay slider gets a page size of 100.
        if (s == kSliderDelay)
            slider->SetPageSize(100);
        // Both moving and moved go to OnSlider, so values change while dragging and the final
        // position also arrives.
        connect(slider, &platform::CBitmapSlider::moving, this, [this, s](int, int pos) {
            if (Editing())
                logic_->OnSlider(s, pos);
        });
        connect(slider, &platform::CBitmapSlider::moved, this, [this, s](int, int pos) {
            if (Editing())
                logic_->OnSlider(s, pos);
        });
    }
    for (const int id : kTextIds) {
        if (auto* edit = Item<CColourEditBase>(id)) {
            edit->SetBkColor(kEditIdleBack);
            edit->SetTextColor(kEditIdleText);
        }
    }
    // Every edit shows each text it can come to hold whole.
    for (int t = 0; t < kSigTextCount; ++t)
        if (auto* edit = Item<QLineEdit>(kTextIds[t]))
            FitEditToTexts(*edit, nullptr, [&] { return logic_->EditTexts(t, EditValues::Ends); });
    for (int i = 0; i < kInputCount; ++i) {
        if (auto* button = Item<CStateButton>(kIdSourceIn1 + i)) {
            button->SetColors(kSourceOn, kSourceOff);
            button->SetTextColor(Qt::white);
            // Buttons beyond the model's input count are hidden, but they keep their ids.
            button->setVisible(i < logic_->SourceInputCount());
        }
    }
    // Two source buttons are spread over the group.
    if (logic_->SourceInputCount() == 2) {
        for (int i = 0; i < 2; ++i)
            if (QWidget* button = GetDlgItem(kIdSourceIn1 + i))
                button->setGeometry(60, 40 + 60 * i, 35, 22);
    }
    for (int filter = 0; filter < 2; ++filter) {
        for (int type = 0; type < 3; ++type) {
            if (auto* button = Item<CStateButton>(kTypeIds[filter][type])) {
                button->SetText(QString::fromLatin1(kTypeCaptions[type]));
                button->SetTextOffset(kTypeTextOffsets[type]);
                button->SetTextColor(Qt::white);
                button->SetColors(kTypeUnselected[filter], Qt::white);
                // Every type button starts in state 1 with the unselected colour; ShowFilterType
                // later colours the selected one.
                button->SetState(1);
            }
        }
    }
    // Open is called last, once every control is styled, so the logic's first Show calls land on
    // finished widgets.
    logic_->Open();
    return true;
}

void CSignalDialog::Reload()
{
    if (!Editing())
        return;
    logic_->Reload();
    // Only the ids of the typed edits, the first kSigTypedCount entries of kTextIds, are passed on
    // together with the reloaded logic.
    HandBackTypedTexts(*logic_, std::span<const int>(kTextIds).first(kSigTypedCount));
}

void CSignalDialog::RefreshCrossover()
{
    if (Editing())
        logic_->RefreshCrossover();
}

bool CSignalDialog::OnCommand(int id, unsigned code)
{
    if (!Editing())
        return CChannelDialog::OnCommand(id, code);
    if (code == platform::EN_CHANGE) {
        for (int field = 0; field < kSigTypedCount; ++field) {
            // Changes in edits outside the typed range fall through to CChannelDialog::OnCommand.
            if (kTextIds[field] != id)
                continue;
            if (auto* edit = Item<QLineEdit>(id))
                logic_->OnTextChanged(field, edit->text().toStdString());
            return true;
        }
    }
    if (code == platform::BN_CLICKED) {
        // Source button ids are consecutive from kIdSourceIn1, so the difference is the input
        // index.
        if (id >= kIdSourceIn1 && id < kIdSourceIn1 + kInputCount) {
            logic_->OnSource(id - kIdSourceIn1);
            return true;
        }
        for (int filter = 0; filter < 2; ++filter)
            for (int type = 0; type < 3; ++type)
                if (kTypeIds[filter][type] == id) {
                    logic_->OnFilterType(filter, type);
                    return true;
                }
    }
    return CChannelDialog::OnCommand(id, code);
}

void CSignalDialog::CommitTypedValues()
{
    // Unlike Editing(), this does not check IsClosing, so typed values can still be committed
    // while the dialog closes.
    if (logic_)
        logic_->CommitTyped();
}

void CSignalDialog::OnPaint(QPainter& painter)
{
    CChannelDialog::OnPaint(painter);
    if (!logic_)
        return;
    // The source buttons' labels.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setPen(kLabelText);
    const bool spread = logic_->SourceInputCount() == 2;
    // With two inputs the second label moves from y 72 to 100, following the spread buttons. With
    // four inputs the labels go at y 42, 72, 102 and 132.
    const int ys[kInputCount] = {42, spread ? 100 : 72, 102, 132};
    const int ascent = painter.fontMetrics().ascent();
    for (int i = 0; i < logic_->SourceInputCount(); ++i)
        painter.drawText(12, ys[i] + ascent, QStringLiteral("  In%1").arg(i + 1));
}

void CSignalDialog::ShowTexts(const SignalTexts& texts)
{
    for (int t = 0; t < kSigTextCount; ++t)
        if (auto* edit = Item<QLineEdit>(kTextIds[t]))
            platform::ShowProgramText(*edit, QString::fromStdString(texts[static_cast<std::size_t>(t)]));
}

void CSignalDialog::ShowSlider(int slider, int position)
{
    // An out-of-range slider index maps to IDC_STATIC through SliderId.
    if (platform::CBitmapSlider* s = Slider(SliderId(slider)))
        s->SetPos(position);
}

void CSignalDialog::ShowSource(int input, bool on)
{
    if (auto* button = Item<CStateButton>(kIdSourceIn1 + input)) {
        button->SetText(on ? QStringLiteral("ON") : QStringLiteral("OFF"));
        // On shows "ON" with state 1 and off shows "OFF" with state 0.
        button->SetState(on ? 1 : 0);
    }
}

void CSignalDialog::ShowFilterType(int filter, int type)
{
    // Filters other than 0 (high-pass) and 1 (low-pass) are ignored.
    if (filter < 0 || filter > 1)
        return;
    for (int t = 0; t < 3; ++t) {
        if (auto* button = Item<CStateButton>(kTypeIds[filter][t])) {
            // Only the button whose type matches gets the selected colour. For example, filter 1
            // and type 2 colours the low-pass BTWorth button; a type outside 0..2 leaves all three
            // unselected.
            button->SetColors(t == type ? kTypeSelected[filter] : kTypeUnselected[filter], Qt::white);
            button->SetState(1);
        }
    }
}

void CSignalDialog::ShowCurves()
{
    // The crossover view is repainted only when a curve display exists.
    if (CDrawMap* curves = CurveDisplay())
        curves->PaintCrossoverView();
}

}  // namespace corvane
