#pragma once
// The device-id dialog of the view's "Modify Device id" button: the user
// picks the serial port (opened on the first USB port, else the first one)
// and the new device id 1..250 (offered on 1 whatever the device's id).
// The view programs the id into the device after OK. Without any port it
// lists "NULL" and OK answers "ComPort error"; the close box cancels.
#include <QString>
#include <optional>

#include "brevik/ui/PortIdDialog.h"
#include "platform/ui/DialogRunner.h"

namespace brevik {

inline constexpr const char* kTextComPortError = "ComPort error";

struct DeviceIdChoice {
    QString port;
    int newId = kMinDeviceId;

    bool operator==(const DeviceIdChoice&) const = default;
};

class CModifyDeviceidDlg : public CPortIdDialog {
    Q_OBJECT
public:
    enum { IDD = 143, IDC_ID_LIST = 1106, IDC_PORT_LIST = 1110 };

    explicit CModifyDeviceidDlg(QWidget* parent = nullptr);

    static platform::FormTemplate Form();

    int GetNewId() const { return ChosenId(); }
    DeviceIdChoice Choice() const { return {GetPortName(), GetNewId()}; }
};

using ModifyDeviceidDialogHookType = platform::DialogHook<DeviceIdChoice, QWidget*>;
ModifyDeviceidDialogHookType& ModifyDeviceidDialogHook();
// Runs the dialog modally; the port and the new id on OK, nothing when
// closed.
std::optional<DeviceIdChoice> RunModifyDeviceidDialog(QWidget* parent);

}  // namespace brevik
