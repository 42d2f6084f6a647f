/*
 * Builds the delay page's form and keeps the bar and the three edits in step through one
 * CDelayPageLogic. A refresh loads the selected record into the logic and shows its delay
 * everywhere. An edit commit or a bar scroll goes through the logic, and only when the logic takes
 * it do the other controls show the new delay. All three edits hold the same index in the range
 * 0..kMax, and each edit's kind decides the unit it displays.
 */
#include "brevik/ui/DelayDlg.h"

#include "brevik/ui/ControlClasses.h"
#include "brevik/ui/NumEdit.h"
#include "brevik/ui/core/PageRecords.h"
#include "platform/ui/ScrollBarCtrl.h"

namespace brevik {

using platform::ControlKind;

namespace {

// Pairs an edit's id with the kind it is given at init.
struct DelayEdit {
    int id;
    int kind;
};
// In the order a refresh fills them.
constexpr DelayEdit kEdits[] = {
    {CDelayDlg::IDC_DELAY_MS, NUMEDIT_DELAY_MS},
    {CDelayDlg::IDC_DELAY_CM, NUMEDIT_DELAY_CM},
    {CDelayDlg::IDC_DELAY_FT, NUMEDIT_DELAY_FEET},
};

}  // namespace

platform::FormTemplate CDelayDlg::Form()
{
    const QString edit = QStringLiteral("brevik::CNumEdit");
    platform::FormTemplate form;
    form.id = IDD;
    form.units = QSize(418, 118);
    form.font = platform::FormFont::System10();
    form.controls = {
        {platform::IDC_STATIC, ControlKind::GroupBox, QStringLiteral("Delay"), QRect(6, 2, 406, 84)},
        {IDC_DELAY_BAR, ControlKind::Custom, {}, QRect(16, 16, 386, 12), 0, QStringLiteral("CScrollBarCtrl")},
        {IDC_DELAY_MS, ControlKind::Custom, {}, QRect(30, 50, 70, 14), 0, edit},
        {platform::IDC_STATIC, ControlKind::Label, QStringLiteral("Ms"), QRect(104, 52, 24, 10)},
        {IDC_DELAY_CM, ControlKind::Custom, {}, QRect(160, 50, 70, 14), 0, edit},
        {platform::IDC_STATIC, ControlKind::Label, QStringLiteral("CM"), QRect(234, 52, 24, 10)},
        {IDC_DELAY_FT, ControlKind::Custom, {}, QRect(290, 50, 70, 14), 0, edit},
        {platform::IDC_STATIC, ControlKind::Label, QStringLiteral("FT"), QRect(364, 52, 24, 10)},
    };
    return form;
}

CDelayDlg::CDelayDlg(QWidget* parent) : CBrevikPage(Form(), parent)
{
    // The form names "brevik::CNumEdit", so the Brevik classes must be registered before the page
    // is created; calling it again is harmless.
    RegisterControlClasses();
}

CDelayDlg::~CDelayDlg() = default;

platform::CScrollBarCtrl* CDelayDlg::Bar() const
{
    return Item<platform::CScrollBarCtrl>(IDC_DELAY_BAR);
}

CNumEdit* CDelayDlg::Edit(int id) const
{
    return Item<CNumEdit>(id);
}

bool CDelayDlg::OnInitDialog()
{
    // The bar and the edits share the range 0..kMax, so a value taken in one control fits the
    // others.
    Bar()->SetScrollRange(0, CDelayPageLogic::kMax);
    for (const DelayEdit& e : kEdits) {
        Edit(e.id)->SetRange(0, CDelayPageLogic::kMax);
        Edit(e.id)->SetKind(e.kind);
    }
    connect(Bar(), &platform::CScrollBarCtrl::scrolled, this, &CDelayDlg::OnHScroll);
    return true;
}

void CDelayDlg::RefreshPage()
{
    logic_.Load(SelectedRecord(Program(), Selection()));
    ShowDelay();
}

// `except` defaults to 0, which matches no edit id, so all three edits are written; after a commit
// the edited one keeps its own text.
void CDelayDlg::ShowDelay(int except)
{
    for (const DelayEdit& e : kEdits)
        if (e.id != except)
            Edit(e.id)->SetValueClamped(logic_.Delay());
    Bar()->SetScrollPos(logic_.Delay());
}

bool CDelayDlg::OnCommand(int id, unsigned code)
{
    for (const DelayEdit& e : kEdits) {
        // Only code 0, the edit's commit, is taken; any other code from the three edits falls
        // through to the base class.
        if (e.id == id && code == 0) {
            // When the logic refuses the value, nothing is shown again, but the command still
            // counts as handled.
            if (logic_.CommitEdit(Edit(id)->GetValue()))
                ShowDelay(id);
            return true;
        }
    }
    return CBrevikPage::OnCommand(id, code);
}

void CDelayDlg::OnHScroll(int code, int trackPos)
{
    // The bar shows the page's delay whatever its own control did.
    if (logic_.Scroll(code, trackPos).moved)
        ShowDelay();
    else
        Bar()->SetScrollPos(logic_.Delay());
}

}  // namespace brevik
