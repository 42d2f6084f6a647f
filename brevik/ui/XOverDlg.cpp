/*
 * Builds and drives the crossover page. A table of control ids per filter lets one loop lay out
 * both halves of the form, set up their controls and route their commands. RefreshPage passes the
 * program and selection to CXOverPageLogic and shows both filters. Each edit goes to the logic,
 * which reports whether the program changed. The page then shows again only the edited part and
 * redraws the graph on a change. RefreshCrossover shows only the frequency after the logic reloads
 * it from a graph drag.
 */
#include "brevik/ui/XOverDlg.h"

#include <QComboBox>
#include <QPushButton>

#include "brevik/ui/FStatic.h"
#include "brevik/ui/NumEdit.h"
#include "brevik/ui/NumSpin.h"

namespace brevik {

namespace {

using platform::ControlKind;
using platform::IDC_STATIC;

// The control ids of one filter; kIds holds the high-pass ones first and the low-pass ones second.
struct FilterIds {
    int group, freq, spin, slope, lr, btworth, bessel;
};
constexpr FilterIds kIds[2] = {
    {CXOverDlg::IDC_HP_GROUP, CXOverDlg::IDC_HP_FREQ, CXOverDlg::IDC_HP_SPIN, CXOverDlg::IDC_HP_SLOPE,
     CXOverDlg::IDC_HP_LR, CXOverDlg::IDC_HP_BTWORTH, CXOverDlg::IDC_HP_BESSEL},
    {CXOverDlg::IDC_LP_GROUP, CXOverDlg::IDC_LP_FREQ, CXOverDlg::IDC_LP_SPIN, CXOverDlg::IDC_LP_SLOPE,
     CXOverDlg::IDC_LP_LR, CXOverDlg::IDC_LP_BTWORTH, CXOverDlg::IDC_LP_BESSEL},
};
const char* const kSlopeItems[kXOverSlopeItems] = {"12dB", "18dB", "24dB", "48dB"};

const FilterIds& IdsOf(int filter)
{
    // Any value other than kXOverLowPass selects the high-pass ids.
    return kIds[filter == kXOverLowPass ? 1 : 0];
}

}  // namespace

int CXOverDlg::AlignmentButtonId(int filter, int alignment)
{
    const FilterIds& ids = IdsOf(filter);
    switch (alignment) {
    case kAlignLR: return ids.lr;
    case kAlignBessel: return ids.bessel;
    case kAlignButterworth: return ids.btworth;
    // An alignment outside the three gives IDC_STATIC, the id the labels share, which belongs to
    // no alignment button.
    default: return IDC_STATIC;
    }
}

platform::FormTemplate CXOverDlg::Form()
{
    platform::FormTemplate form;
    form.id = IDD;
    form.units = {430, 108};
    form.font = platform::FormFont::System10();
    auto add = [&form](int id, ControlKind kind, const char* caption, QRect units, unsigned style = 0,
                       const char* cls = "") {
        form.controls.emplace_back(id, kind, QString::fromLatin1(caption), units, style, QString::fromLatin1(cls));
    };
    for (int filter : {kXOverHighPass, kXOverLowPass}) {
        const FilterIds& ids = IdsOf(filter);
        // Both halves share one layout; the low-pass half is shifted 215 units right, so the
        // 207-wide groups span 4..211 and 219..426 within the 430-unit form.
        const int x = filter == kXOverHighPass ? 4 : 219;
        add(ids.group, ControlKind::Custom, filter == kXOverHighPass ? "Hpf" : "Lpf", {x, 2, 207, 96},
            platform::StyleCenter, "brevik::CSxGroupBox");
        add(IDC_STATIC, ControlKind::Label, "Freq", {x + 14, 22, 40, 8});
        add(ids.freq, ControlKind::Custom, "", {x + 60, 20, 60, 12}, 0, "brevik::CNumEdit");
        add(ids.spin, ControlKind::Custom, "", {x + 120, 20, 9, 12}, 0, "brevik::CNumSpin");
        add(IDC_STATIC, ControlKind::Label, "Hz", {x + 134, 22, 16, 8});
        add(IDC_STATIC, ControlKind::Label, "Slope", {x + 14, 46, 40, 8});
        add(ids.slope, ControlKind::ComboDropList, "", {x + 60, 44, 69, 60});
        add(ids.lr, ControlKind::PushButton, "L_R", {x + 14, 72, 56, 16});
        add(ids.btworth, ControlKind::PushButton, "BTWorth", {x + 75, 72, 56, 16});
        add(ids.bessel, ControlKind::PushButton, "Bessel", {x + 136, 72, 56, 16});
    }
    return form;
}

CXOverDlg::CXOverDlg(QWidget* parent) : CBrevikPage(Form(), parent) {}

bool CXOverDlg::OnInitDialog()
{
    CBrevikPage::OnInitDialog();
    for (int filter : {kXOverHighPass, kXOverLowPass}) {
        const FilterIds& ids = IdsOf(filter);
        if (auto* edit = Item<CNumEdit>(ids.freq))
            edit->SetKind(filter == kXOverHighPass ? NUMEDIT_FREQ_RANGE : NUMEDIT_FREQ);
        if (auto* spin = Item<CNumSpin>(ids.spin)) {
            // OnCommand reads the spin's position for a change from either the edit or the spin,
            // so the spin needs the edit as its buddy for typed text to count.
            spin->SetBuddy(Item<CNumEdit>(ids.freq));
            spin->SetRange(kMinFrequency, kMaxFrequency);
        }
        for (const char* item : kSlopeItems)
            platform::AddComboString(Item<QComboBox>(ids.slope), QString::fromLatin1(item));
        for (const int id : {ids.lr, ids.btworth, ids.bessel})
            if (auto* button = Item<QPushButton>(id))
                button->setCheckable(true);
    }
    return true;
}

void CXOverDlg::RefreshPage()
{
    // The program and selection are passed on every refresh, before Refresh, so the logic always
    // reads the current channel.
    logic_.SetProgram(Program());
    logic_.SetSelection(Selection());
    logic_.Refresh();
    ShowFilter(kXOverHighPass);
    ShowFilter(kXOverLowPass);
    if (Graph())
        Graph()->Redraw();
}

void CXOverDlg::RefreshCrossover(int code)
{
    // A negative result means the code concerns no filter, and nothing is shown again.
    if (const int filter = logic_.ReloadCrossover(code); filter >= 0)
        ShowFilter(filter, kPartFrequency);
}

void CXOverDlg::ShowFilter(int filter, unsigned parts)
{
    const FilterIds& ids = IdsOf(filter);
    const XOverShown& shown = logic_.Shown(filter);
    if (auto* spin = Item<CNumSpin>(ids.spin); spin && (parts & kPartFrequency))
        spin->SetPosClamped(shown.Frequency);
    if (auto* slope = Item<QComboBox>(ids.slope); slope && (parts & kPartSlope))
        slope->setCurrentIndex(shown.SlopeItem);
    // Exactly the button whose alignment equals shown.Alignment is checked; a value outside
    // kAlignLR..kMaxAlignment leaves all three unchecked.
    if (parts & kPartAlignment)
        for (int alignment = kAlignLR; alignment <= kMaxAlignment; ++alignment)
            if (auto* button = Item<QPushButton>(AlignmentButtonId(filter, alignment)))
                button->setChecked(alignment == shown.Alignment);
}

void CXOverDlg::AfterEdit(int filter, unsigned parts, bool changed)
{
    ShowFilter(filter, parts);
    if (changed && Graph())
        Graph()->Redraw();
}

bool CXOverDlg::OnCommand(int id, unsigned code)
{
    for (int filter : {kXOverHighPass, kXOverLowPass}) {
        const FilterIds& ids = IdsOf(filter);
        // A slope change arrives with CBN_SELCHANGE rather than code 0, so it is tested before the
        // code filter below.
        if (id == ids.slope && code == platform::CBN_SELCHANGE) {
            auto* slope = Item<QComboBox>(ids.slope);
            AfterEdit(filter, kPartSlope, logic_.OnSlope(filter, slope ? slope->currentIndex() : -1));
            return true;
        }
        // Every other control of this page is handled only with code 0.
        if (code != 0)
            continue;
        if (id == ids.freq || id == ids.spin) {
            auto* spin = Item<CNumSpin>(ids.spin);
            // The new frequency is taken from the spin for both ids; without a spin, changed is
            // false and the graph is not redrawn.
            AfterEdit(filter, kPartFrequency, spin && logic_.OnFrequency(filter, spin->GetPos()));
            return true;
        }
        for (int alignment = kAlignLR; alignment <= kMaxAlignment; ++alignment) {
            if (id == AlignmentButtonId(filter, alignment)) {
                AfterEdit(filter, kPartAlignment, logic_.OnAlignment(filter, alignment));
                return true;
            }
        }
    }
    // Ids that belong to neither filter go to the base page.
    return CBrevikPage::OnCommand(id, code);
}

}  // namespace brevik
