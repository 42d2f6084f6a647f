/*
 * Keeps the copy choice in CopyDlgState, away from the widgets: the input entries IN_A and onward,
 * the output entries OUT_1 and onward, a mode, and a source and target index for each side.
 * CCopyDlg fills its four drop lists from the state, enables each side's lists by the mode, and
 * passes every radio click and list selection to the state. Choice yields a copy only when a mode
 * is chosen and that side's source and target are both set and differ. RunCopyDialog shows the
 * dialog modally through a hook and returns that choice after OK.
 */
#include "corvane/dialogs/CopyDlg.h"

#include <QComboBox>
#include <QRadioButton>

#include "corvane/model/ModelTable.h"

namespace corvane {

using platform::ControlKind;

CopyDlgState::CopyDlgState(const ModelDescriptor& model) : inputs_(InputEntries(model)), outputs_(OutputEntries(model))
{
}

QStringList CopyDlgState::InputEntries(const ModelDescriptor& model)
{
    QStringList entries;
    // Inputs are lettered from A, so a model with four inputs gives IN_A to IN_D.
    for (int i = 0; i < model.inputCount; ++i)
        entries << QStringLiteral("IN_%1").arg(QChar('A' + i));
    return entries;
}

QStringList CopyDlgState::OutputEntries(const ModelDescriptor& model)
{
    QStringList entries;
    // Outputs are numbered from 1, so eight outputs give OUT_1 to OUT_8.
    for (int j = 0; j < model.outputCount; ++j)
        entries << QStringLiteral("OUT_%1").arg(j + 1);
    return entries;
}

int CopyDlgState::Entry(const QStringList& entries, int index)
{
    // An index outside the list becomes -1. For example, index 3 in a two-entry list gives -1, and
    // so does -1 itself.
    return index >= 0 && index < entries.size() ? index : -1;
}

void CopyDlgState::ChooseMode(int mode)
{
    // Any other value, COPY_NONE included, leaves no mode chosen, and then Choice gives nothing.
    mode_ = mode == COPY_INPUTS || mode == COPY_OUTPUTS ? mode : COPY_NONE;
}

std::optional<CopyChoice> CopyDlgState::Choice() const
{
    const bool outputs = mode_ == COPY_OUTPUTS;
    if (mode_ == COPY_NONE)
        return std::nullopt;
    const int source = outputs ? outSource_ : inSource_;
    const int target = outputs ? outTarget_ : inTarget_;
    // The indexes are positions in the lists. In output mode, source 2 with target 2 gives
    // nothing, while source 0 with target 3 gives {0, 3, true}.
    if (source < 0 || target < 0 || source == target)
        return std::nullopt;
    return CopyChoice{source, target, outputs};
}

platform::FormTemplate CCopyDlg::Form()
{
    const QString trans = QStringLiteral("CStaticTrans");
    // The labels are wide enough for "Source:" and "Target:" to show whole
    // in the form's font.
    platform::FormTemplate form;
    form.id = IDD;
    form.caption = QStringLiteral("Copy");
    form.units = QSize(175, 173);
    form.font = platform::FormFont::Arial9();
    form.controls = {
        {IDC_IN_LABEL, ControlKind::Custom, QStringLiteral("In:"), QRect(6, 11, 9, 8), platform::StyleNone, trans},
        {IDC_COPY_IN, ControlKind::RadioButton, QStringLiteral("Copy In  Route"), QRect(16, 11, 71, 8),
         platform::StyleGroup},
        {IDC_OUT_LABEL, ControlKind::Custom, QStringLiteral("Out:"), QRect(88, 11, 13, 8), platform::StyleNone,
         trans},
        {IDC_COPY_OUT, ControlKind::RadioButton, QStringLiteral("Copy Out  Route"), QRect(102, 11, 71, 8)},
        {IDC_ROUTE_IN, ControlKind::GroupBox, QStringLiteral("Route In"), QRect(7, 26, 75, 97)},
        {IDC_IN_SOURCE_LABEL, ControlKind::Custom, QStringLiteral("Source:"), QRect(10, 53, 27, 8),
         platform::StyleNone, trans},
        {IDC_IN_SOURCE, ControlKind::ComboDropList, {}, QRect(37, 50, 39, 47)},
        {IDC_IN_TARGET_LABEL, ControlKind::Custom, QStringLiteral("Target:"), QRect(10, 92, 27, 8),
         platform::StyleNone, trans},
        {IDC_IN_TARGET, ControlKind::ComboDropList, {}, QRect(37, 88, 39, 48)},
        {IDC_ROUTE_OUT, ControlKind::GroupBox, QStringLiteral("Route Out"), QRect(90, 26, 75, 97)},
        {IDC_OUT_SOURCE_LABEL, ControlKind::Custom, QStringLiteral("Source:"), QRect(94, 53, 29, 8),
         platform::StyleNone, trans},
        {IDC_OUT_SOURCE, ControlKind::ComboDropList, {}, QRect(123, 50, 39, 99)},
        {IDC_OUT_TARGET_LABEL, ControlKind::Custom, QStringLiteral("Target:"), QRect(94, 92, 29, 8),
         platform::StyleNone, trans},
        {IDC_OUT_TARGET, ControlKind::ComboDropList, {}, QRect(123, 88, 39, 94)},
        {platform::IDOK, ControlKind::KitButton, QStringLiteral("OK"), QRect(56, 157, 29, 10)},
        {platform::IDCANCEL, ControlKind::KitButton, QStringLiteral("Cancel"), QRect(88, 157, 29, 10)},
    };
    return form;
}

CCopyDlg::CCopyDlg(const ModelDescriptor& model, QWidget* parent) : CSettingDialog(Form(), parent), state_(model) {}

QComboBox* CCopyDlg::List(int id) const
{
    return Item<QComboBox>(id);
}

bool CCopyDlg::OnInitDialog()
{
    // The base dialog sets up first, and only then are the lists filled.
    CSettingDialog::OnInitDialog();
    for (int id : {IDC_IN_SOURCE, IDC_IN_TARGET})
        if (QComboBox* list = List(id))
            list->addItems(state_.InputEntries());
    for (int id : {IDC_OUT_SOURCE, IDC_OUT_TARGET})
        if (QComboBox* list = List(id))
            list->addItems(state_.OutputEntries());
    // Each list starts blank, so nothing appears chosen until the user picks.
    for (int id : {IDC_IN_SOURCE, IDC_IN_TARGET, IDC_OUT_SOURCE, IDC_OUT_TARGET})
        if (QComboBox* list = List(id))
            list->setCurrentIndex(-1);
    // The lists are enabled or disabled at once to match the state's mode before any radio button
    // is clicked.
    ShowMode();
    return true;
}

void CCopyDlg::ShowMode()
{
    for (int id : {IDC_IN_SOURCE, IDC_IN_TARGET})
        if (QComboBox* list = List(id))
            list->setEnabled(state_.InputListsEnabled());
    for (int id : {IDC_OUT_SOURCE, IDC_OUT_TARGET})
        if (QComboBox* list = List(id))
            list->setEnabled(state_.OutputListsEnabled());
}

bool CCopyDlg::OnCommand(int id, unsigned code)
{
    if ((id == IDC_COPY_IN || id == IDC_COPY_OUT) && code == platform::BN_CLICKED) {
        // Switching mode keeps the other side's selections in the state. It only changes which
        // lists can be used and which side Choice reads.
        state_.ChooseMode(id == IDC_COPY_IN ? COPY_INPUTS : COPY_OUTPUTS);
        ShowMode();
        return true;
    }
    if (code == platform::CBN_SELCHANGE) {
        QComboBox* list = List(id);
        // A list that cannot be found reports -1, which leaves that side's choice unset.
        const int index = list ? list->currentIndex() : -1;
        switch (id) {
        case IDC_IN_SOURCE: state_.SelectInputSource(index); return true;
        case IDC_IN_TARGET: state_.SelectInputTarget(index); return true;
        case IDC_OUT_SOURCE: state_.SelectOutputSource(index); return true;
        case IDC_OUT_TARGET: state_.SelectOutputTarget(index); return true;
        default: break;
        }
    }
    return CSettingDialog::OnCommand(id, code);
}

CopyDialogHookType& CopyDialogHook()
{
    static CopyDialogHookType hook;
    return hook;
}

std::optional<CopyChoice> RunCopyDialog(QWidget* parent, const ModelDescriptor& model)
{
    // The lambda builds the dialog for the model shown, and returns the state's choice only when
    // DoModal returns IDOK. Even after OK that choice can be empty.
    return CopyDialogHook().Run(
        [](QWidget* owner, const ModelDescriptor& shown) -> std::optional<CopyChoice> {
            CCopyDlg dlg(shown, owner);
            if (dlg.DoModal() != platform::IDOK)
                return std::nullopt;
            return dlg.Choice();
        },
        parent, model);
}

}  // namespace corvane
