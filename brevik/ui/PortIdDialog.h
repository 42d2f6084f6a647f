#pragma once
// What the connection and device-id dialogs share: a list of the machine's
// serial ports, opened on the remembered port or else the first USB port
// (ChoosePort), and a list of the device ids 1..250, opened on 1. Choosing
// an item takes it at once; OK refuses to end the dialog while the port list
// offers no port ("NULL") and says so in a box, whose text each dialog
// gives. The port list comes from EnumComPorts unless a test replaces it; a
// failure of the system's listing is shown and leaves no port listed. The
// listed ports this user may not open are named under the form, with what to
// do about it (PortDenialNote).
#include <QString>
#include <functional>
#include <vector>

#include "brevik/ui/core/PortChoice.h"
#include "platform/serial/EnumComPorts.h"
#include "platform/ui/Dialog.h"

class QComboBox;

namespace brevik {

inline constexpr int kMinDeviceId = 1;
inline constexpr int kMaxDeviceId = 250;

class CPortIdDialog : public platform::CDialog {
    Q_OBJECT
public:
    // Fills the list the way EnumComPorts does.
    using PortLister = std::function<void(std::vector<platform::ComPortInfo>&, bool ignoreBusy)>;

    // The note under the form (hidden while there is nothing to say).
    static constexpr int kPortNoteId = 1120;

    struct Lists {
        int portList;  // control id of the port list
        int idList;    // control id of the id list
    };

    // The forms and the texts each dialog gives.
    static platform::FormTemplate PortIdForm(int id, const QString& caption, QSize units, Lists lists, bool cancel);

    CPortIdDialog(platform::FormTemplate form, Lists lists, QString noPortText, QWidget* parent = nullptr);

    // A port name remembered from before; preselected when listed.
    void SetPortName(const QString& name) { portName_ = name; }
    // Where the port list comes from; EnumComPorts unless replaced.
    void SetPortLister(PortLister lister) { lister_ = std::move(lister); }

    // The chosen port ("NULL" when the machine offers none) and id 1..250.
    const QString& GetPortName() const { return portName_; }
    int ChosenId() const { return id_; }
    // What the dialog says of the listed ports this user may not open;
    // empty when there is none.
    const QString& PortNote() const { return portNote_; }

    QComboBox* PortList() const;
    QComboBox* IdList() const;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, unsigned code) override;
    void OnOK() override;

private:
    void FillPortList();
    void FillIdList();

    Lists lists_;
    QString noPortText_;
    QString portName_;
    QString portNote_;
    int id_ = kMinDeviceId;
    PortLister lister_;
};

}  // namespace brevik
