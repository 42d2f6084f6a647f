#pragma once
// The connection dialog a front panel shows before it links: the user picks
// the serial port and the device id, and can search the port for the devices
// that answer. The search (CDeviceSearch) pings ids 1..250 through the
// panel's link, one ping in flight at a time, ticked by the dialog's own
// 30 ms timer; the ids that answer land in the process-wide found-id table
// and fill the id list. A line that goes away ends the search with the
// link's box; the ids found until then stay listed.
//
// The list leaves out the ports that cannot be opened now; of those, the
// ones this user may not open at all are named under the form, with what to
// do about it.
//
// A panel runs it with RunConnectDialog over its window, its link and the
// port it last linked to, and gets the chosen port and id on OK. During a
// search the port is opened for the panel window, which passes the port
// events on to the link; without a panel window the dialog takes them
// itself.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QSize>
#include <QString>

#include "platform/serial/EnumComPorts.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogRunner.h"

class QComboBox;

namespace platform {
class CGradientProgressCtrl;
}

namespace corvane {

class CConnect;
class CDeviceSearch;

// Text of the box shown when OK is given an id outside 1..250.
inline constexpr const char* kTextOutOfRange = "Out of Range";
// The single entry of the port list when no port can be offered.
inline constexpr const char* kNoPortName = "NULL";

// What the dialog runs over: the panel window that gets the port's events
// during a search, the panel's link, and a port name remembered from before
// (preselected when listed).
struct ConnectDlgInput {
    platform::CWndTarget* panel = nullptr;
    CConnect* link = nullptr;
    std::string rememberedPort;
};

// What OK chose: the port name ("NULL" when none could be offered) and the
// device id.
struct ConnectChoice {
    std::string port;
    int deviceId = 0;

    bool operator==(const ConnectChoice&) const = default;
};

class CConnectDlg : public platform::CBkDialog {
    Q_OBJECT
public:
    enum {
        IDD = 170,
        IDB_BACKGROUND = 261,
        IDC_COM_LABEL = 1159,
        IDC_ID_LABEL = 1160,
        IDC_COM_LIST = 1080,
        IDC_ID_LIST = 1081,
        IDC_SEARCH_ID = 1182,
        IDC_SEARCH_PROGRESS = 1185,
        // Under the form, shown only when a port is left out because this
        // user may not open it.
        IDC_PORT_NOTE = 1186,
    };
    static constexpr platform::UINT kSearchTimer = 1;
    static constexpr unsigned kSearchIntervalMs = 30;
    // The id field takes at most this many characters.
    static constexpr int kIdTextMax = 4;

    // Fills the list the way EnumComPorts does (the port list's source).
    using PortLister = std::function<void(std::vector<platform::ComPortInfo>&, bool ignoreBusy)>;

    explicit CConnectDlg(QWidget* parent = nullptr);
    ~CConnectDlg() override;

    // The dialog's form (resource 170).
    static platform::FormTemplate Form();
    // The background picture drawn behind the controls, at that size.
    static QImage DrawBackground(QSize size);

    // Set before the dialog runs (RunConnectDialog sets the input's).
    void SetPanelWindow(platform::CWndTarget* panel) { panel_ = panel; }
    void SetLink(CConnect* link) { link_ = link; }
    // A port name remembered from before: preselected when listed.
    void SetPortName(const std::string& name) { portName_ = name; }
    // Where the port list comes from; EnumComPorts unless replaced.
    void SetPortLister(PortLister lister) { lister_ = std::move(lister); }
    // Period of the search timer (30 ms); tests change it, also while a
    // search runs.
    void SetSearchInterval(unsigned ms);

    // What the dialog says of the ports left out because this user may not
    // open them (PortDenialNote); empty when none is.
    const QString& PortNote() const { return portNote_; }

    // The chosen port name ("NULL" when none could be offered).
    const std::string& GetPortName() const { return portName_; }
    // The chosen device id (the process-wide current id).
    int GetDeviceId() const;
    ConnectChoice Choice() const { return {portName_, GetDeviceId()}; }

    bool IsSearching() const;

    platform::LRESULT OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
    // The search step (timer 1).
    void OnTimer(platform::UINT id) override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, unsigned code) override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;
    QColor BackgroundColor() const override;
    bool OnCtlColor(int id, QWidget* control, platform::CtlColor& colours) override;

private:
    QComboBox* PortList() const;
    QComboBox* IdList() const;
    platform::CGradientProgressCtrl* Progress() const;

    void FillPortList();
    // Empties the id list and fills it with the found ids; selects the first
    // and makes it the current id, or sets the current id to 0.
    void FillIdList();
    void OnSearchId();
    // The answer of the last id ended the search.
    void OnSearchDone();
    // After the search ended: the id list from the table, the bar hidden.
    void ShowSearchResult();
    // Ends a running search without looking at its results: timer, notify
    // window, queue and port.
    void StopSearch();

    platform::CWndTarget* panel_ = nullptr;
    CConnect* link_ = nullptr;
    std::string portName_;
    QString portNote_;
    PortLister lister_;
    unsigned searchIntervalMs_ = kSearchIntervalMs;
    // Made for the link of the first search.
    std::unique_ptr<CDeviceSearch> search_;
};

using ConnectDialogHookType = platform::DialogHook<ConnectChoice, QWidget*, const ConnectDlgInput&>;
ConnectDialogHookType& ConnectDialogHook();
// Runs the dialog modally over the input; the choice on OK, nothing on
// Cancel.
std::optional<ConnectChoice> RunConnectDialog(QWidget* parent, const ConnectDlgInput& input);

}  // namespace corvane
