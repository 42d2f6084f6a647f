/*
 * Lays out and runs the gain page. A scroll bar and a numeric edit both show the gain held by
 * CGainPageLogic, and a read-only box shows the derating text. RefreshPage loads the selected
 * record into the logic and points the graph at its channel. An edit commit or a bar report goes
 * through the logic, and the controls and graph follow what it returns. Line steps of the bar are
 * paced by a timer that fires once each time it is set.
 */
#include "brevik/ui/GainDlg.h"

#include <QLineEdit>

#include "brevik/ui/ControlClasses.h"
#include "brevik/ui/FStatic.h"
#include "brevik/ui/NumEdit.h"
#include "brevik/ui/core/PageRecords.h"
#include "platform/ui/ScrollBarCtrl.h"
#include "platform/ui/TypedText.h"

namespace brevik {

using platform::ControlKind;
using platform::ControlSpec;

platform::FormTemplate CGainDlg::Form()
{
    platform::FormTemplate form;
    form.id = IDD;
    form.units = QSize(301, 103);
    form.font = platform::FormFont::System10();
    form.controls = {
        {platform::IDC_STATIC, ControlKind::GroupBox, QStringLiteral("Gain"), QRect(6, 2, 150, 92)},
        {IDC_GAIN_BAR, ControlKind::Custom, {}, QRect(20, 14, 14, 74), 0, QStringLiteral("CScrollBarCtrl")},
        {IDC_GAIN_EDIT, ControlKind::Custom, {}, QRect(50, 44, 56, 14), 0, QStringLiteral("brevik::CNumEdit")},
        {platform::IDC_STATIC, ControlKind::Label, QStringLiteral("dB"), QRect(110, 46, 30, 10)},
        {platform::IDC_STATIC, ControlKind::GroupBox, QStringLiteral("Temperature"), QRect(164, 2, 130, 92)},
        {IDC_DERATING, ControlKind::Edit, {}, QRect(176, 44, 50, 14),
         platform::StyleReadOnly | platform::StyleCenter},
        {platform::IDC_STATIC, ControlKind::Label, QStringLiteral("dB(OTP)"), QRect(230, 46, 56, 10)},
    };
    return form;
}

CGainDlg::CGainDlg(QWidget* parent) : CBrevikPage(Form(), parent)
{
    RegisterControlClasses();
}

CGainDlg::~CGainDlg() = default;

platform::CScrollBarCtrl* CGainDlg::Bar() const
{
    return Item<platform::CScrollBarCtrl>(IDC_GAIN_BAR);
}

CNumEdit* CGainDlg::Edit() const
{
    return Item<CNumEdit>(IDC_GAIN_EDIT);
}

QLineEdit* CGainDlg::DeratingBox() const
{
    return Item<QLineEdit>(IDC_DERATING);
}

bool CGainDlg::OnInitDialog()
{
    // The bar's positions run 0..kMax, and the logic's BarPos gives the position for the gain.
    Bar()->SetScrollRange(0, CGainPageLogic::kMax);
    CNumEdit* edit = Edit();
    const NumEditFormat format = GainEditFormat();
    edit->SetRange(format.minimum, format.maximum);
    edit->SetOffset(format.offset);
    edit->SetStep(format.step);
    edit->SetKind(format.kind);
    connect(Bar(), &platform::CScrollBarCtrl::scrolled, this, &CGainDlg::OnVScroll);
    // Text given before the dialog was set up is shown now, since SetDeratingText writes only into
    // a box that exists.
    DeratingBox()->setText(derating_);
    return true;
}

void CGainDlg::SetDeratingText(const QString& text)
{
    derating_ = text;
    if (QLineEdit* box = DeratingBox())
        platform::WriteProgramText(*box, text);
}

void CGainDlg::RefreshPage()
{
    CChannelRecord* record = SelectedRecord(Program(), Selection());
    if (CFStatic* graph = Graph(); graph && Selection()) {
        const bool input = Selection()->IsInput != 0;
        if (input)
            graph->SelectInput(Selection()->Channel);
        else
            graph->SelectOutput(Selection()->Channel);
        // An input selection shows the graph in input mode; any other selection shows it in output
        // mode.
        graph->SetDisplayMode(input ? GRAPH_INPUT : GRAPH_OUTPUT);
    }
    logic_.Load(record);
    ShowGain();
    platform::WriteProgramText(*DeratingBox(), derating_);
}

void CGainDlg::ShowGain()
{
    Bar()->SetScrollPos(logic_.BarPos());
    Edit()->SetValueClamped(logic_.Gain());
}

void CGainDlg::Redraw()
{
    if (CFStatic* graph = Graph())
        graph->Redraw();
}

bool CGainDlg::OnCommand(int id, unsigned code)
{
    if (id == IDC_GAIN_EDIT && code == 0) {
        // The bar moves and the graph redraws only when the logic accepts the commit; the edit
        // itself is not rewritten here.
        if (logic_.CommitEdit(Edit()->GetValue())) {
            Bar()->SetScrollPos(logic_.BarPos());
            Redraw();
        }
        return true;
    }
    return CBrevikPage::OnCommand(id, code);
}

void CGainDlg::OnVScroll(int code, int trackPos)
{
    Show(logic_.Scroll(code, trackPos));
}

void CGainDlg::Show(const ScrollOutcome& outcome)
{
    // The bar shows the page's gain whatever its own control did.
    if (outcome.moved) {
        ShowGain();
        Redraw();
    } else {
        // When the gain did not move, the bar is set back to the logic's position.
        Bar()->SetScrollPos(logic_.BarPos());
    }
    if (outcome.paceLines)
        SetTimer(ID_TIMER_LINE_PACE, CGainPageLogic::kLinePaceMs);
}

void CGainDlg::OnTimer(platform::UINT id)
{
    if (id != ID_TIMER_LINE_PACE)
        return;
    // The timer is killed before EndLinePace, so it fires once per step; Show starts it again if
    // the outcome asks for more pacing.
    KillTimer(ID_TIMER_LINE_PACE);
    Show(logic_.EndLinePace());
}

}  // namespace brevik
