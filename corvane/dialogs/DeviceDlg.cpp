/*
 * Gathers the two choices of the device-id dialog. DeviceDlgState builds its lists from the input,
 * keeps the selections and the chosen radio, and turns them into a DeviceChoice. CDeviceDlg fills
 * its two combos from that state in OnInitDialog. Its radio clicks and list changes go into the
 * state, and it redraws through ShowState. RunDeviceDialog passes a lambda that shows the real
 * dialog to the process-wide hook, and that lambda returns the state's choice only on OK.
 */
#include "corvane/dialogs/DeviceDlg.h"

#include <QComboBox>
#include <QRadioButton>
#include <algorithm>

#include "corvane/model/DeviceIds.h"

namespace corvane {

using platform::ControlKind;

DeviceDlgState::DeviceDlgState(const DeviceDlgInput& input) : newId_(input.currentId)
{
    // Invalid ids are dropped and repeated ones kept once, at their first place. For example,
    // found {17, 3, 17} gives ids {17, 3}.
    std::vector<int> ids;
    for (int id : input.foundIds)
        if (IsValidDeviceId(id) && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    for (int id : ids)
        found_ << QString::number(id);
    // This sorts the strings, not the numbers, so {"3", "17"} comes out as {"17", "3"}.
    std::sort(found_.begin(), found_.end());
    // This is -1 when no found entry is the current id as text. With current id 3 and entries
    // {"17", "3"} it is 1.
    foundIndex_ = static_cast<int>(found_.indexOf(QString::number(input.currentId)));
}

QStringList DeviceDlgState::NewIdEntries()
{
    QStringList entries;
    for (int id = kMinDeviceId; id <= kMaxDeviceId; ++id)
        entries << QString::number(id);
    return entries;
}

int DeviceDlgState::NewIdIndex() const
{
    // List index 0 holds kMinDeviceId, so a valid id maps to its offset from it and any other id
    // to no selection.
    return IsValidDeviceId(newId_) ? newId_ - kMinDeviceId : -1;
}

void DeviceDlgState::SelectNewId(int index)
{
    const int id = index + kMinDeviceId;
    // The index >= 0 test rejects negative indexes even when adding kMinDeviceId would land on a
    // valid id. Any rejected index stores 0.
    newId_ = IsValidDeviceId(id) && index >= 0 ? id : 0;
}

void DeviceDlgState::SelectFound(int index)
{
    // Any index outside the found list, including the combo's -1, means no selection.
    foundIndex_ = index >= 0 && index < found_.size() ? index : -1;
}

void DeviceDlgState::ChooseAction(int action)
{
    // Any other value resets to no action, which unchecks both radios in ShowState.
    action_ = action == DEVICE_CHANGE_ID || action == DEVICE_RECONNECT ? action : DEVICE_NO_ACTION;
}

DeviceChoice DeviceDlgState::Choice() const
{
    // A change with an invalid new id falls through to the empty choice, DEVICE_NO_ACTION.
    if (action_ == DEVICE_CHANGE_ID && IsValidDeviceId(newId_))
        return {DEVICE_CHANGE_ID, newId_, 0};
    if (action_ == DEVICE_RECONNECT)
        return {DEVICE_RECONNECT, 0, foundIndex_ >= 0 ? found_[foundIndex_].toInt() : 0};
    return {};
}

platform::FormTemplate CDeviceDlg::Form()
{
    platform::FormTemplate form;
    form.id = IDD;
    form.caption = QStringLiteral("Device Dialog");
    form.units = QSize(190, 96);
    form.font = platform::FormFont::Arial9();
    // Places are in dialog units. StyleGroup on the first radio opens the group that both radios
    // belong to.
    form.controls = {
        {IDC_CHANGE_ID, ControlKind::RadioButton, QStringLiteral("Change Current Device ID"), QRect(14, 16, 110, 10),
         platform::StyleGroup},
        {IDC_NEW_ID_LIST, ControlKind::ComboDropList, {}, QRect(128, 14, 48, 120)},
        {IDC_RECONNECT, ControlKind::RadioButton, QStringLiteral("Re_Connect To Device"), QRect(14, 40, 110, 10)},
        {IDC_FOUND_LIST, ControlKind::ComboDropList, {}, QRect(128, 38, 48, 120)},
        {platform::IDOK, ControlKind::KitButton, QStringLiteral("OK"), QRect(36, 68, 48, 15)},
        {platform::IDCANCEL, ControlKind::KitButton, QStringLiteral("Cancel"), QRect(106, 68, 48, 15)},
    };
    return form;
}

CDeviceDlg::CDeviceDlg(const DeviceDlgInput& input, QWidget* parent) : CSettingDialog(Form(), parent), state_(input)
{
}

QComboBox* CDeviceDlg::List(int id) const
{
    return Item<QComboBox>(id);
}

bool CDeviceDlg::OnInitDialog()
{
    CSettingDialog::OnInitDialog();
    // The lists are filled before ShowState, so its setCurrentIndex calls have entries to select.
    if (QComboBox* ids = List(IDC_NEW_ID_LIST))
        ids->addItems(DeviceDlgState::NewIdEntries());
    if (QComboBox* found = List(IDC_FOUND_LIST))
        found->addItems(state_.FoundEntries());
    ShowState();
    return true;
}

void CDeviceDlg::ShowState()
{
    if (QComboBox* ids = List(IDC_NEW_ID_LIST)) {
        ids->setCurrentIndex(state_.NewIdIndex());
        ids->setEnabled(state_.NewIdListEnabled());
    }
    if (QComboBox* found = List(IDC_FOUND_LIST)) {
        found->setCurrentIndex(state_.FoundIndex());
        found->setEnabled(state_.FoundListEnabled());
    }
    if (auto* radio = Item<QRadioButton>(IDC_CHANGE_ID))
        radio->setChecked(state_.Action() == DEVICE_CHANGE_ID);
    if (auto* radio = Item<QRadioButton>(IDC_RECONNECT))
        radio->setChecked(state_.Action() == DEVICE_RECONNECT);
}

bool CDeviceDlg::OnCommand(int id, unsigned code)
{
    switch (id) {
    case IDC_CHANGE_ID:
    case IDC_RECONNECT:
        // A click sets the action and redraws, so only the matching list is enabled and its radio
        // checked.
        if (code == platform::BN_CLICKED) {
            state_.ChooseAction(id == IDC_CHANGE_ID ? DEVICE_CHANGE_ID : DEVICE_RECONNECT);
            ShowState();
            return true;
        }
        break;
    case IDC_NEW_ID_LIST:
        if (code == platform::CBN_SELCHANGE) {
            // A selection change only updates the state. Nothing else on screen depends on it, so
            // there is no redraw.
            state_.SelectNewId(List(id)->currentIndex());
            return true;
        }
        break;
    case IDC_FOUND_LIST:
        if (code == platform::CBN_SELCHANGE) {
            state_.SelectFound(List(id)->currentIndex());
            return true;
        }
        break;
    default:
        break;
    }
    // Anything not handled here, OK and Cancel among them, goes to the base dialog.
    return CSettingDialog::OnCommand(id, code);
}

DeviceDialogHookType& DeviceDialogHook()
{
    // The hook is a function-local static, so every caller shares one instance.
    static DeviceDialogHookType hook;
    return hook;
}

std::optional<DeviceChoice> RunDeviceDialog(QWidget* parent, const DeviceDlgInput& input)
{
    // The hook's Run receives the lambda that shows the real dialog, together with the parent and
    // the input.
    return DeviceDialogHook().Run(
        [](QWidget* owner, const DeviceDlgInput& in) -> std::optional<DeviceChoice> {
            CDeviceDlg dlg(in, owner);
            if (dlg.DoModal() != platform::IDOK)
                return std::nullopt;
            return dlg.Choice();
        },
        parent, input);
}

}  // namespace corvane
