/*
 * Shows the device's and the PC's program names in two 30-row lists and keeps the user's choices
 * in ProgramDlgState, which the widgets only mirror. Clicks, radio changes and typing go through
 * OnCommand or the list handlers into the state, then back out through ShowEdits or
 * ShowDeviceRowName. Only Delete calls the panel while the dialog is open; everything else waits
 * for Choice after OK. OnInitDialog must run FillLists before ShowNames, because ShowNames only
 * writes into rows that already exist.
 */
#include "corvane/dialogs/ProgramDlg.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include "corvane/controls/EditTrans.h"
#include "corvane/model/ChannelNames.h"
#include "corvane/model/FrameFamily.h"
#include "platform/ui/MessageBoxes.h"

namespace corvane {

using platform::ControlKind;

namespace {

const QColor kListBack(247, 247, 255);
const QColor kListText(0, 0, 255);
const QColor kRadioText(255, 255, 59);

// Every row index from a click or from the panel passes through this check, so the resized
// 30-entry vectors are never indexed out of range.
bool IsRow(int row)
{
    return row >= 0 && row < kProgramCount;
}

}  // namespace

ProgramDlgState::ProgramDlgState(const ModelDescriptor& model, std::vector<QString> deviceNames,
                                 std::vector<QString> pcNames)
    : limit_(NameLimit(model))
{
    // The limit is set before the names, so a name restored by SetNames never meets an unset
    // limit.
    SetNames(std::move(deviceNames), std::move(pcNames));
}

void ProgramDlgState::SetNames(std::vector<QString> deviceNames, std::vector<QString> pcNames)
{
    deviceNames_ = std::move(deviceNames);
    pcNames_ = std::move(pcNames);
    // Short lists are padded with empty names and longer ones are cut to 30, so every row 0..29
    // can be indexed even if the panel returns fewer names.
    deviceNames_.resize(kProgramCount);
    pcNames_.resize(kProgramCount);
    deviceShown_ = deviceNames_;
    // A name the user is typing stays in its row after a refresh. For example, if "Bass" is typed
    // for row 4 and the panel then reloads names, row 4 still shows "Bass" rather than the
    // device's name.
    if (typed_)
        deviceShown_[deviceRow_] = name_;
}

int ProgramDlgState::NameLimit(const ModelDescriptor& model)
{
    // The edit's width is as many characters as the model's frame family gives back in a name
    // reply.
    return static_cast<int>(FrameFamilyOf(model).NameReplySize());
}

QString ProgramDlgState::DeviceListName(int row) const
{
    return IsRow(row) ? deviceShown_[row] : QString();
}

QString ProgramDlgState::PcListName(int row) const
{
    return IsRow(row) ? pcNames_[row] : QString();
}

void ProgramDlgState::ChooseAction(int action)
{
    // Anything outside the eight actions, such as 8, becomes PROGRAM_NO_ACTION (-1), which
    // disables the name edit.
    action_ = action >= PROGRAM_RECALL_FROM_DEVICE && action <= PROGRAM_STORE_ONE_TO_PC ? action : PROGRAM_NO_ACTION;
}

void ProgramDlgState::ClickDeviceRow(int row)
{
    if (!IsRow(row))
        return;
    deviceRow_ = row;
    // The number text is one-based: row 0 shows "1" and row 29 shows "30".
    number_ = QString::number(row + 1);
    // The name is taken from the shown names, so returning to a row that still shows a typed name
    // brings that typed text back.
    name_ = deviceShown_[row];
    // Clearing typed_ means the next SetNames shows the row's stored device name again, so any
    // name typed for another row is dropped.
    typed_ = false;
}

void ProgramDlgState::ClickPcRow(int row)
{
    if (IsRow(row))
        pcRow_ = row;
}

QString ProgramDlgState::NameText() const
{
    return name_;
}

void ProgramDlgState::TypeName(const QString& typed)
{
    // FilterName keeps the text within the model's limit, which is the same limit the name edit's
    // validator uses.
    name_ = FilterName(typed, limit_);
    deviceShown_[deviceRow_] = name_;
    typed_ = true;
}

void ProgramDlgState::NameDeleted()
{
    // The stored name, the shown name and the name text are all emptied. A later OK for "Store
    // Program to Device" on this row therefore needs a newly typed name.
    deviceNames_[deviceRow_].clear();
    deviceShown_[deviceRow_].clear();
    name_.clear();
    typed_ = false;
}

bool ProgramDlgState::NeedsName() const
{
    // An empty name text is allowed when the row already has a device name, because Choice then
    // stores that existing name.
    return action_ == PROGRAM_STORE_TO_DEVICE && name_.isEmpty() && deviceNames_[deviceRow_].isEmpty();
}

ProgramChoice ProgramDlgState::Choice() const
{
    ProgramChoice choice{action_, deviceRow_, pcRow_, name_};
    if (action_ == PROGRAM_STORE_TO_DEVICE && name_.isEmpty())
        choice.name = deviceNames_[deviceRow_];
    return choice;
}

platform::FormTemplate CProgramDlg::Form()
{
    const QString edit = QStringLiteral("CEditTrans");
    platform::FormTemplate form;
    form.id = IDD;
    form.caption = QStringLiteral("Program");
    form.units = QSize(351, 233);
    form.font = platform::FormFont::Arial9();
    // Rectangles are in dialog units within form.units. The number and name edits sit on the
    // "Store Program to Device" row, to the right of its radio.
    form.controls = {
        {IDC_DEVICE_GROUP, ControlKind::GroupBox, QStringLiteral("Device Group"), QRect(3, 5, 171, 203)},
        {IDC_RECALL_FROM_DEVICE, ControlKind::RadioButton, QStringLiteral("Recall Program From Device"),
         QRect(9, 16, 106, 10), platform::StyleGroup},
        {IDC_STORE_TO_DEVICE, ControlKind::RadioButton, QStringLiteral("Store Program to Device"),
         QRect(9, 26, 87, 10)},
        {IDC_STORE_ALL_TO_DEVICE, ControlKind::RadioButton, QStringLiteral("Store all Program to Device"),
         QRect(9, 38, 101, 10)},
        {IDC_RECALL_ALL_FROM_DEVICE, ControlKind::RadioButton, QStringLiteral("Recall all Program From Device"),
         QRect(9, 48, 115, 10)},
        {IDC_NUMBER, ControlKind::Custom, {}, QRect(99, 26, 23, 12), platform::StyleReadOnly, edit},
        {IDC_NAME, ControlKind::Custom, {}, QRect(121, 26, 51, 12), platform::StyleNone, edit},
        {IDC_DELETE, ControlKind::KitButton, QStringLiteral("Delete"), QRect(139, 50, 31, 8)},
        {IDC_DEVICE_LIST, ControlKind::ListView, {}, QRect(7, 60, 162, 142)},
        {IDC_PC_GROUP, ControlKind::GroupBox, QStringLiteral("PC Group"), QRect(177, 5, 171, 203)},
        {IDC_RECALL_ALL_FROM_PC, ControlKind::RadioButton, QStringLiteral("Recall All Program From PC"),
         QRect(183, 15, 104, 10)},
        {IDC_STORE_ALL_TO_PC, ControlKind::RadioButton, QStringLiteral("Store All Program to PC"),
         QRect(183, 25, 95, 10)},
        {IDC_RECALL_FROM_PC, ControlKind::RadioButton, QStringLiteral("ReCall Program From PC"),
         QRect(183, 36, 97, 10)},
        {IDC_STORE_ONE_TO_PC, ControlKind::RadioButton, QStringLiteral("Store One Program to PC"),
         QRect(183, 47, 95, 10)},
        {IDC_PC_LIST, ControlKind::ListView, {}, QRect(182, 60, 162, 142)},
        {platform::IDOK, ControlKind::KitButton, QStringLiteral("OK"), QRect(68, 221, 27, 9)},
        {platform::IDCANCEL, ControlKind::KitButton, QStringLiteral("Cancel"), QRect(267, 222, 27, 9)},
    };
    return form;
}

CProgramDlg::CProgramDlg(const ModelDescriptor& model, IProgramActions& actions, QWidget* parent)
    : CSettingDialog(Form(), parent), actions_(actions),
      state_(model, actions.DeviceProgramNames(), actions.PcProgramNames())
{
}

QTreeWidget* CProgramDlg::List(int id) const
{
    return Item<QTreeWidget>(id);
}

bool CProgramDlg::OnInitDialog()
{
    // The base sets the face and button looks first; the edit colours below are applied on top of
    // them.
    CSettingDialog::OnInitDialog();
    // Aligned and read-only as the form says.
    for (int id : {IDC_NUMBER, IDC_NAME}) {
        if (auto* edit = Item<CEditTrans>(id)) {
            edit->SetBkColor(kEditIdleBack);
            edit->SetTextColor(kEditIdleText);
        }
    }
    // The edit gets the same limit as the state, so the text that EN_CHANGE passes to TypeName is
    // already within it.
    LimitTextEdit(Item<QLineEdit>(IDC_NAME), state_.NameLimit());
    FillLists();
    ShowNames();
    ShowEdits();
    return true;
}

void CProgramDlg::FillLists()
{
    for (int id : {IDC_DEVICE_LIST, IDC_PC_LIST}) {
        QTreeWidget* list = List(id);
        if (!list)
            continue;
        list->setColumnCount(2);
        list->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Program Name")});
        list->header()->setDefaultAlignment(Qt::AlignCenter);
        list->header()->setSectionResizeMode(QHeaderView::Fixed);
        list->setColumnWidth(0, 40);
        list->setColumnWidth(1, 222);
        list->setAllColumnsShowFocus(true);
        list->setStyleSheet(QStringLiteral("QTreeView { background: rgb(247,247,255); color: rgb(0,0,255); }"
                                           "QTreeView::item { border-right: 1px solid rgb(208,208,224);"
                                           " border-bottom: 1px solid rgb(208,208,224); }"
                                           "QTreeView::item:selected { background: rgb(0,98,184); color: white; }"));
        // Column 0 of each row holds its 1-based program number; column 1 is left for ShowNames.
        for (int row = 0; row < kProgramCount; ++row) {
            auto* item = new QTreeWidgetItem(list);
            item->setText(0, QString::number(row + 1));
            item->setTextAlignment(0, Qt::AlignCenter);
            item->setTextAlignment(1, Qt::AlignCenter);
            item->setForeground(0, kListText);
            item->setForeground(1, kListText);
        }
        const bool device = id == IDC_DEVICE_LIST;
        // The row comes from the item's position in the list. Only device-row clicks refresh the
        // edits, because the number and name edits belong to the device side.
        connect(list, &QTreeWidget::itemClicked, this, [this, list, device](QTreeWidgetItem* item) {
            const int row = list->indexOfTopLevelItem(item);
            if (row < 0)
                return;
            if (device) {
                state_.ClickDeviceRow(row);
                ShowEdits();
            } else {
                state_.ClickPcRow(row);
            }
        });
    }
}

void CProgramDlg::ShowNames()
{
    QTreeWidget* device = List(IDC_DEVICE_LIST);
    QTreeWidget* pc = List(IDC_PC_LIST);
    for (int row = 0; row < kProgramCount; ++row) {
        // A missing list is skipped, but the other list is still filled.
        if (QTreeWidgetItem* item = device ? device->topLevelItem(row) : nullptr)
            item->setText(1, state_.DeviceListName(row));
        if (QTreeWidgetItem* item = pc ? pc->topLevelItem(row) : nullptr)
            item->setText(1, state_.PcListName(row));
    }
}

void CProgramDlg::RefreshLists()
{
    // Reloading the panel's names goes through SetNames, so a name being typed stays in its row.
    state_.SetNames(actions_.DeviceProgramNames(), actions_.PcProgramNames());
    ShowNames();
}

void CProgramDlg::ShowDeviceRowName(int row)
{
    if (QTreeWidget* list = List(IDC_DEVICE_LIST))
        if (QTreeWidgetItem* item = list->topLevelItem(row))
            item->setText(1, state_.DeviceListName(row));
}

void CProgramDlg::ShowEdits()
{
    if (auto* number = Item<QLineEdit>(IDC_NUMBER))
        number->setText(state_.NumberText());
    if (auto* name = Item<QLineEdit>(IDC_NAME)) {
        name->setText(state_.NameText());
        name->setEnabled(state_.NameEditEnabled());
    }
}

bool CProgramDlg::OnCommand(int id, unsigned code)
{
    // The loop index is the ProgramAction value, because kActionRadios lists the radios in action
    // order.
    for (int action = 0; action < 8; ++action) {
        if (id == kActionRadios[action] && code == platform::BN_CLICKED) {
            state_.ChooseAction(action);
            if (auto* name = Item<QLineEdit>(IDC_NAME))
                name->setEnabled(state_.NameEditEnabled());
            return true;
        }
    }
    if (id == IDC_NAME && code == platform::EN_CHANGE) {
        if (auto* name = Item<QLineEdit>(IDC_NAME))
            state_.TypeName(name->text());
        // Only the edited row's column 1 is rewritten, so the list follows each keystroke.
        ShowDeviceRowName(state_.DeviceRow());
        return true;
    }
    if (id == IDC_DELETE && code == platform::BN_CLICKED) {
        OnDelete();
        return true;
    }
    return CSettingDialog::OnCommand(id, code);
}

void CProgramDlg::OnDelete()
{
    // When the panel refuses, for example when there is no link, neither the state nor the widgets
    // change.
    if (!actions_.DeleteDeviceProgramName(state_.DeviceRow()))
        return;
    state_.NameDeleted();
    ShowDeviceRowName(state_.DeviceRow());
    ShowEdits();
}

void CProgramDlg::OnOK()
{
    if (state_.NeedsName()) {
        platform::MessageBox(this, QString::fromLatin1(kTextAddProgramName));
        // Returning without calling the base keeps the dialog open after the message box.
        return;
    }
    CSettingDialog::OnOK();
}

bool CProgramDlg::PreTranslateKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return true;
    return CSettingDialog::PreTranslateKey(event);
}

bool CProgramDlg::OnCtlColor(int id, QWidget* control, platform::CtlColor& colours)
{
    if (qobject_cast<QRadioButton*>(control)) {
        // Radios get kRadioText instead of the base's kShellText, and are still drawn transparent.
        colours.text = kRadioText;
        colours.transparent = true;
        return true;
    }
    return CSettingDialog::OnCtlColor(id, control, colours);
}

ProgramDialogHookType& ProgramDialogHook()
{
    // A single hook, created on the first call and shared by every RunProgramDialog.
    static ProgramDialogHookType hook;
    return hook;
}

std::optional<ProgramChoice> RunProgramDialog(QWidget* parent, const ModelDescriptor& model,
                                              IProgramActions& actions)
{
    return ProgramDialogHook().Run(
        [](QWidget* owner, const ModelDescriptor& shown, IProgramActions& panel) -> std::optional<ProgramChoice> {
            CProgramDlg dlg(shown, panel, owner);
            if (dlg.DoModal() != platform::IDOK)
                return std::nullopt;
            return dlg.Choice();
        },
        parent, model, actions);
}

}  // namespace corvane
