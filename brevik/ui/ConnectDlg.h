#pragma once
// The connection dialog: the user picks the serial port and the device id
// (1..250, offered on 1 whatever id was used before) before the view
// connects. It opens on the port remembered from the last connection when
// it is still listed, else on the first USB port. Without any port it lists
// "NULL" and OK answers "can't Open the Com"; only Cancel closes it then.
// It neither opens the port nor talks to the device.
#include <QString>
#include <optional>

#include "brevik/ui/PortIdDialog.h"
#include "platform/ui/DialogRunner.h"

namespace brevik {

inline constexpr const char* kTextCannotOpenCom = "can't Open the Com";

struct ConnectChoice {
    QString port;
    int deviceId = kMinDeviceId;

    bool operator==(const ConnectChoice&) const = default;
};

class CConnectDlg : public CPortIdDialog {
    Q_OBJECT
public:
    enum { IDD = 138, IDC_PORT_LIST = 1094, IDC_ID_LIST = 1108 };

    explicit CConnectDlg(QWidget* parent = nullptr);

    static platform::FormTemplate Form();

    int GetDeviceId() const { return ChosenId(); }
    ConnectChoice Choice() const { return {GetPortName(), GetDeviceId()}; }
};

using ConnectDialogHookType = platform::DialogHook<ConnectChoice, QWidget*, const QString&>;
ConnectDialogHookType& ConnectDialogHook();
// Runs the dialog modally, opened on `rememberedPort` when it is listed;
// the choice on OK, nothing on Cancel.
std::optional<ConnectChoice> RunConnectDialog(QWidget* parent, const QString& rememberedPort);

}  // namespace brevik
