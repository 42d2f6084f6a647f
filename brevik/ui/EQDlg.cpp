/*
 * Builds and drives the equaliser page. Form lays out one column of controls per band,
 * OnInitDialog fills the lists and pairs each edit with its spin, and RefreshPage loads the
 * selected channel into CEqPageLogic and shows every band. OnCommand turns each list change or
 * committed edit into a call on the logic. AfterEdit then shows only the parts that edit concerns,
 * and redraws the graph when the logic reports a change. Control ids are a base plus the band
 * number, so each handler gets the band back by subtraction.
 */
#include "brevik/ui/EQDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "brevik/ui/FStatic.h"
#include "brevik/ui/NumEdit.h"
#include "brevik/ui/NumSpin.h"
#include "brevik/ui/core/ChannelSelection.h"

namespace brevik {

namespace {

using platform::ControlKind;
using platform::IDC_STATIC;

// Horizontal distance in dialog units between band columns; each group box is 3 units narrower,
// which leaves a gap. For the sixth band (band 5) the column starts at 2 + 5 × 73 = 367 and its
// box ends at 437, inside the form's 438-unit width.
constexpr int kBandPitch = 73;
// The order here is the order of the indexes the logic uses as TypeItem; RefreshPage puts only the
// first TypeItemCount entries into a band's list.
const char* const kTypeItems[kEqTypeItems] = {"PEQ", "Lo", "Hi"};
const char* const kSlopeItems[kEqSlopeItems] = {"6", "12"};

}  // namespace

platform::FormTemplate CEQDlg::Form()
{
    platform::FormTemplate form;
    form.id = IDD;
    form.units = {438, 109};
    form.font = platform::FormFont::System10();
    // Appends one control; style and class name default, so plain lists and labels pass only id,
    // kind, caption and rectangle.
    auto add = [&form](int id, ControlKind kind, const QString& caption, QRect units, unsigned style = 0,
                       const char* cls = "") {
        form.controls.emplace_back(id, kind, caption, units, style, QString::fromLatin1(cls));
    };
    for (int band = 0; band < kBandsPerChannel; ++band) {
        const int x = 2 + band * kBandPitch;
        add(IDC_GROUP + band, ControlKind::Custom, QStringLiteral("EQ%1").arg(band + 1), {x, 1, kBandPitch - 3, 97},
            platform::StyleCenter, "brevik::CSxGroupBox");
        add(IDC_TYPE + band, ControlKind::ComboDropList, {}, {x + 5, 11, 60, 50});
        add(IDC_FREQ + band, ControlKind::Custom, {}, {x + 5, 29, 40, 12}, 0, "brevik::CNumEdit");
        add(IDC_FREQ_SPIN + band, ControlKind::Custom, {}, {x + 45, 29, 9, 12}, 0, "brevik::CNumSpin");
        add(IDC_STATIC, ControlKind::Label, QStringLiteral("Hz"), {x + 56, 31, 12, 8});
        add(IDC_BW + band, ControlKind::Custom, {}, {x + 5, 47, 40, 12}, 0, "brevik::CNumEdit");
        add(IDC_BW_SPIN + band, ControlKind::Custom, {}, {x + 45, 47, 9, 12}, 0, "brevik::CNumSpin");
        // Sits in the same place as the bandwidth edit and spin and starts hidden; ShowBand shows
        // either this list or the bandwidth pair, depending on whether the band is a shelf.
        add(IDC_SLOPE + band, ControlKind::ComboDropList, {}, {x + 5, 47, 49, 40}, platform::StyleHidden);
        add(IDC_BW_LABEL + band, ControlKind::Label, QStringLiteral("BW"), {x + 56, 49, 14, 8});
        add(IDC_GAIN + band, ControlKind::Custom, {}, {x + 5, 65, 40, 12}, 0, "brevik::CNumEdit");
        add(IDC_GAIN_SPIN + band, ControlKind::Custom, {}, {x + 45, 65, 9, 12}, 0, "brevik::CNumSpin");
        add(IDC_STATIC, ControlKind::Label, QStringLiteral("dB"), {x + 56, 67, 12, 8});
        add(IDC_SWITCH + band, ControlKind::CheckBox, QStringLiteral("On"), {x + 5, 83, 49, 10});
    }
    return form;
}

CEQDlg::CEQDlg(QWidget* parent) : CBrevikPage(Form(), parent) {}

CNumSpin* CEQDlg::Spin(int id) const
{
    return Item<CNumSpin>(id);
}

QComboBox* CEQDlg::Combo(int id) const
{
    return Item<QComboBox>(id);
}

QCheckBox* CEQDlg::Switch(int band) const
{
    return Item<QCheckBox>(IDC_SWITCH + band);
}

bool CEQDlg::OnInitDialog()
{
    CBrevikPage::OnInitDialog();
    for (int band = 0; band < kBandsPerChannel; ++band) {
        for (const char* item : kTypeItems)
            platform::AddComboString(Combo(IDC_TYPE + band), QString::fromLatin1(item));
        for (const char* item : kSlopeItems)
            platform::AddComboString(Combo(IDC_SLOPE + band), QString::fromLatin1(item));
        // Each control is looked up and checked before use, so a control that is missing is
        // skipped rather than dereferenced.
        if (auto* freq = Item<CNumEdit>(IDC_FREQ + band))
            freq->SetKind(NUMEDIT_INTEGER);
        if (CNumSpin* spin = Spin(IDC_FREQ_SPIN + band)) {
            spin->SetBuddy(Item<CNumEdit>(IDC_FREQ + band));
            spin->SetRange(kMinFrequency, kMaxFrequency);
            // Only the frequency spin gets a starting position here; every band's values are set
            // by ShowBand when the page is refreshed.
            spin->SetPos(kMinFrequency);
        }
        if (auto* bw = Item<CNumEdit>(IDC_BW + band))
            bw->SetKind(NUMEDIT_BANDWIDTH);
        if (CNumSpin* spin = Spin(IDC_BW_SPIN + band)) {
            spin->SetBuddy(Item<CNumEdit>(IDC_BW + band));
            spin->SetRange(0, kMaxBandwidthIndex);
        }
        // The gain edit's step, offset and kind all come from EqGainEditFormat, while the spin
        // beside it runs over indexes 0..kMaxEqGainIndex.
        if (auto* gain = Item<CNumEdit>(IDC_GAIN + band)) {
            const NumEditFormat format = EqGainEditFormat();
            gain->SetStep(format.step);
            gain->SetOffset(format.offset);
            gain->SetKind(format.kind);
        }
        if (CNumSpin* spin = Spin(IDC_GAIN_SPIN + band)) {
            spin->SetBuddy(Item<CNumEdit>(IDC_GAIN + band));
            spin->SetRange(0, kMaxEqGainIndex);
        }
        if (QCheckBox* box = Switch(band)) {
            // The text sits left of the mark, which always stays on: the
            // text carries the band's state.
            box->setLayoutDirection(Qt::RightToLeft);
            box->setChecked(true);
        }
    }
    return true;
}

void CEQDlg::RefreshPage()
{
    // The program and selection are handed over on every refresh, before Refresh, so the logic
    // works on the current ones.
    logic_.SetProgram(Program());
    logic_.SetSelection(Selection());
    logic_.Refresh();
    // The graph follows the channel only when the logic has a record for the selection.
    if (CFStatic* graph = Graph(); graph && logic_.Record()) {
        if (logic_.IsInput())
            graph->SelectInput(logic_.Channel());
        else
            graph->SelectOutput(logic_.Channel());
    }
    for (int band = 0; band < kBandsPerChannel; ++band) {
        // An input's bands are peaking bands as far as the user can choose.
        if (QComboBox* type = Combo(IDC_TYPE + band); type && type->count() != logic_.TypeItemCount()) {
            type->clear();
            for (int item = 0; item < logic_.TypeItemCount(); ++item)
                platform::AddComboString(type, QString::fromLatin1(kTypeItems[item]));
        }
        ShowBand(band);
    }
}

void CEQDlg::RefreshBand(int band)
{
    // ShowBand runs only when ReloadBand returns true; otherwise the band's controls keep what
    // they show.
    if (logic_.ReloadBand(band))
        ShowBand(band);
}

void CEQDlg::RefreshOutputBand(int band)
{
    RefreshBand(band);
}

// parts is a mask of Part bits, and kPartAll shows everything. kPartType also swaps the slope list
// for the bandwidth pair and relabels the unit, and kPartGain also covers the switch.
void CEQDlg::ShowBand(int band, unsigned parts)
{
    const EqBandShown& shown = logic_.Band(band);
    if (parts & kPartType) {
        if (QComboBox* type = Combo(IDC_TYPE + band))
            type->setCurrentIndex(shown.TypeItem);
        if (QComboBox* slope = Combo(IDC_SLOPE + band)) {
            slope->setCurrentIndex(shown.SlopeItem);
            slope->setVisible(shown.Shelf);
        }
        for (const int id : {IDC_BW + band, IDC_BW_SPIN + band})
            if (QWidget* control = GetDlgItem(id))
                control->setVisible(!shown.Shelf);
        if (auto* label = Item<QLabel>(IDC_BW_LABEL + band))
            label->setText(shown.Shelf ? QStringLiteral("dB") : QStringLiteral("Oct"));
    }
    if (CNumSpin* spin = Spin(IDC_FREQ_SPIN + band); spin && (parts & kPartFrequency))
        spin->SetPosClamped(shown.Frequency);
    if (CNumSpin* spin = Spin(IDC_BW_SPIN + band); spin && (parts & kPartBandwidth))
        spin->SetPosClamped(shown.Bandwidth);
    if (parts & kPartGain) {
        if (CNumSpin* spin = Spin(IDC_GAIN_SPIN + band))
            spin->SetPosClamped(shown.Gain);
        if (QCheckBox* box = Switch(band)) {
            // The box is kept checked whatever the band's state; its text from SwitchText is what
            // tells whether the band is bypassed.
            box->setChecked(true);
            box->setText(CEqPageLogic::SwitchText(shown.Bypassed));
        }
    }
}

void CEQDlg::AfterEdit(int band, unsigned parts, bool changed)
{
    ShowBand(band, parts);
    // The graph is redrawn only when the logic reports that the band changed.
    if (changed && Graph())
        Graph()->Redraw();
}

bool CEQDlg::OnCommand(int id, unsigned code)
{
    // in tells whether id falls in one block of per-band ids; pos reads a spin's position, or 0
    // when that spin is missing.
    const auto in = [id](int first) { return id >= first && id < first + kBandsPerChannel; };
    const auto pos = [this](int spinId) {
        CNumSpin* spin = Spin(spinId);
        return spin ? spin->GetPos() : 0;
    };
    if ((in(IDC_TYPE) || in(IDC_SLOPE)) && code == platform::CBN_SELCHANGE) {
        const bool type = in(IDC_TYPE);
        const int band = id - (type ? IDC_TYPE : IDC_SLOPE);
        // -1 goes to the logic when the list cannot be found.
        const int item = Combo(id) ? Combo(id)->currentIndex() : -1;
        AfterEdit(band, kPartType, type ? logic_.OnType(band, item) : logic_.OnSlope(band, item));
        return true;
    }
    // Any other notification code goes to the base page; the edits, spins and switch below are
    // handled only for code 0.
    if (code != 0)
        return CBrevikPage::OnCommand(id, code);
    if (in(IDC_FREQ) || in(IDC_FREQ_SPIN)) {
        // The edit and spin blocks are 10 ids apart, so the remainder gives the band from either
        // one: spin 1213 gives (1213 − 1200) % 10 = 3, as does edit 1203. Both cases read the
        // spin's position, the spin being the edit's buddy.
        const int band = (id - IDC_FREQ) % 10;
        AfterEdit(band, kPartFrequency, logic_.OnFrequency(band, pos(IDC_FREQ_SPIN + band)));
        return true;
    }
    if (in(IDC_BW) || in(IDC_BW_SPIN)) {
        const int band = (id - IDC_BW) % 10;
        AfterEdit(band, kPartBandwidth, logic_.OnBandwidth(band, pos(IDC_BW_SPIN + band)));
        return true;
    }
    if (in(IDC_GAIN) || in(IDC_GAIN_SPIN)) {
        const int band = (id - IDC_GAIN) % 10;
        AfterEdit(band, kPartGain, logic_.OnGain(band, pos(IDC_GAIN_SPIN + band)));
        return true;
    }
    if (in(IDC_SWITCH)) {
        const int band = id - IDC_SWITCH;
        // A switch click goes to the logic and is shown as the gain part, because kPartGain
        // includes the switch.
        AfterEdit(band, kPartGain, logic_.OnSwitch(band));
        return true;
    }
    return CBrevikPage::OnCommand(id, code);
}

}  // namespace brevik
