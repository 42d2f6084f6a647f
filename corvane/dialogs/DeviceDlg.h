#pragma once
// The device-id dialog of a front panel's "DeviceID" command: either give the
// linked device a new id (chosen from 1..250) or move the link to another
// device that answered the search (chosen from the found ids). The dialog
// only collects the choice; the panel acts on it after OK.
//
// DeviceDlgState is the dialog's logic without widgets: the entries of both
// lists, what is selected, which list is enabled and what OK returns.
#include <QStringList>
#include <optional>
#include <vector>

#include "corvane/dialogs/SettingDialog.h"
#include "platform/ui/DialogRunner.h"

class QComboBox;

namespace corvane {

enum DeviceAction {
    DEVICE_NO_ACTION = -1,
    DEVICE_CHANGE_ID = 0,  // "Change Current Device ID"
    DEVICE_RECONNECT = 1,  // "Re_Connect To Device"
};

struct DeviceDlgInput {
    int currentId = 0;          // the process-wide current id (0: none known)
    std::vector<int> foundIds;  // ids that answered the search
};

// What OK returns. No radio, or no valid new id for a change, is
// DEVICE_NO_ACTION; a reconnect with no found entry selected is a reconnect
// to found id 0, which the panel refuses with a box.
struct DeviceChoice {
    int action = DEVICE_NO_ACTION;
    int newId = 0;    // DEVICE_CHANGE_ID: the id to give the device
    int foundId = 0;  // DEVICE_RECONNECT: the found id to link to (0: none selected)

    bool operator==(const DeviceChoice&) const = default;
};

class DeviceDlgState {
public:
    explicit DeviceDlgState(const DeviceDlgInput& input);

    // "1" .. "250" in numeric order.
    static QStringList NewIdEntries();
    // The valid found ids, each once, as text in text order ("17" before "3").
    const QStringList& FoundEntries() const { return found_; }

    // Selected entries (-1: none). At the start the current id is selected
    // in both lists, in the found list only where an entry is exactly it.
    int NewIdIndex() const;
    int FoundIndex() const { return foundIndex_; }
    void SelectNewId(int index);
    void SelectFound(int index);

    int Action() const { return action_; }
    void ChooseAction(int action);
    // No list is enabled until a radio is chosen; then only its own.
    bool NewIdListEnabled() const { return action_ == DEVICE_CHANGE_ID; }
    bool FoundListEnabled() const { return action_ == DEVICE_RECONNECT; }

    DeviceChoice Choice() const;

private:
    QStringList found_;
    int newId_ = 0;
    int foundIndex_ = -1;
    int action_ = DEVICE_NO_ACTION;
};

class CDeviceDlg : public CSettingDialog {
    Q_OBJECT
public:
    enum {
        IDD = 247,
        IDC_CHANGE_ID = 1169,
        IDC_RECONNECT = 1170,
        IDC_NEW_ID_LIST = 1171,
        IDC_FOUND_LIST = 1172,
    };

    explicit CDeviceDlg(const DeviceDlgInput& input, QWidget* parent = nullptr);

    static platform::FormTemplate Form();

    const DeviceDlgState& State() const { return state_; }
    DeviceChoice Choice() const { return state_.Choice(); }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, unsigned code) override;

private:
    QComboBox* List(int id) const;
    void ShowState();

    DeviceDlgState state_;
};

using DeviceDialogHookType = platform::DialogHook<DeviceChoice, QWidget*, const DeviceDlgInput&>;
DeviceDialogHookType& DeviceDialogHook();
// Runs the dialog modally; the choice on OK, nothing on Cancel.
std::optional<DeviceChoice> RunDeviceDialog(QWidget* parent, const DeviceDlgInput& input);

}  // namespace corvane
