#pragma once
// Stand-in for a model's front panel: shows the name of the panel class, an
// ESC button that goes back to the model chooser and a Link button that runs
// the connection dialog over the panel's link, so a device can be searched
// for before the front panels exist. After OK the chosen port and device id
// are shown in a line of text; nothing is linked or sent beyond the dialog's
// own search.
#include <string>

#include "corvane/model/ModelTable.h"
#include "corvane/link/Connect.h"
#include "platform/ui/DocView.h"

namespace corvane {

class CModelPlaceholderView : public platform::CFormView {
    Q_OBJECT
public:
    enum { IDC_CLASS_NAME = 1001, IDC_LINK = 1002, IDC_LINK_STATE = 1003 };

    explicit CModelPlaceholderView(const ModelDescriptor& model);

    QString RuntimeClassName() const override;
    void OnInitialUpdate() override;
    const ModelDescriptor& Model() const { return info_; }

    // The panel's link: the model's code and, once in its frame, the
    // document's live model. Its port is open only while the connection
    // dialog searches.
    CConnect& Link() { return link_; }
    // What the last accepted connection dialog chose; empty and 0 before.
    const std::string& PortName() const { return portName_; }
    int DeviceId() const { return deviceId_; }

    // Passes the port's events to the link.
    platform::LRESULT OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

protected:
    QColor BackgroundColor() const override;
    bool OnCtlColor(int id, QWidget* control, platform::CtlColor& colours) override;
    bool OnCommand(int id, unsigned code) override;

private:
    void OnLink();

    const ModelDescriptor& info_;
    CConnect link_;
    std::string portName_;
    int deviceId_ = 0;
};

}  // namespace corvane
