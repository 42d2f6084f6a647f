#pragma once
// The program dialog of a front panel's "Program" command: the device's 30
// program names and the PC's (the document's) side by side, eight actions to
// choose from, a program row in each list and a name for "Store Program to
// Device". The dialog collects the choice and the panel performs it after
// OK; only Delete acts while the dialog is open, through IProgramActions.
//
// ProgramDlgState is the dialog's logic without widgets: the rows the lists
// show, the chosen action and rows, the name as typed, the check OK makes
// and what OK returns.
#include <QString>
#include <optional>
#include <vector>

#include "corvane/dialogs/ProgramAction.h"
#include "corvane/dialogs/SettingDialog.h"
#include "platform/ui/DialogRunner.h"

class QTreeWidget;

namespace corvane {

struct ModelDescriptor;

inline constexpr int kProgramCount = 30;


// Box shown by OK when "Store Program to Device" has no name to store.
inline constexpr const char* kTextAddProgramName = "Please Add Program Name";

// What the dialog needs of its panel while it is open.
class IProgramActions {
public:
    virtual ~IProgramActions() = default;
    // Names of device programs 1..30 as last read, and of the document's
    // programs 1..30 (index = program - 1).
    virtual std::vector<QString> DeviceProgramNames() const = 0;
    virtual std::vector<QString> PcProgramNames() const = 0;
    // Delete on device row 0..29: when linked, the row's name becomes empty
    // in the panel, the empty name is queued for its program and the answer
    // is true; otherwise the panel says "Please Open COM_port" and nothing
    // changes.
    virtual bool DeleteDeviceProgramName(int row) = 0;
};

// What OK returns.
struct ProgramChoice {
    int action = PROGRAM_NO_ACTION;
    int deviceRow = 0;  // 0..29: device program deviceRow + 1
    int pcRow = 0;      // 0..29: document program pcRow + 1
    // The name text; for PROGRAM_STORE_TO_DEVICE a name emptied by the user
    // is the row's existing device name.
    QString name;

    bool operator==(const ProgramChoice&) const = default;
};

class ProgramDlgState {
public:
    ProgramDlgState(const ModelDescriptor& model, std::vector<QString> deviceNames, std::vector<QString> pcNames);
    // The panel's names again (names read from the device, a download, a
    // Delete): every row shows them, except that a name being typed stays
    // in the row it is typed for.
    void SetNames(std::vector<QString> deviceNames, std::vector<QString> pcNames);

    // Characters the name edit takes: as many as the device gives back of
    // a program name (12 on Compact models, 8 on Wide ones).
    static int NameLimit(const ModelDescriptor& model);
    int NameLimit() const { return limit_; }

    // Column 1 of each list's row 0..29. The device list shows a typed name
    // in the row it is typed for at once; the names themselves change only
    // by Delete (and by the panel after OK).
    QString DeviceListName(int row) const;
    QString PcListName(int row) const;

    int Action() const { return action_; }
    void ChooseAction(int action);
    bool NameEditEnabled() const { return action_ == PROGRAM_STORE_TO_DEVICE; }

    int DeviceRow() const { return deviceRow_; }
    int PcRow() const { return pcRow_; }
    // A click on a row of the device list: it becomes the device row, the
    // number text its number and the name text its name.
    void ClickDeviceRow(int row);
    void ClickPcRow(int row);
    QString NumberText() const { return number_; }
    QString NameText() const;
    // A text typed into the name edit: what it keeps becomes the name text.
    void TypeName(const QString& typed);

    // Delete done: the device row's name and the name text are empty.
    void NameDeleted();

    // OK cannot end the dialog: "Store Program to Device" with neither a
    // name text nor a device name in the row.
    bool NeedsName() const;
    ProgramChoice Choice() const;

private:
    int limit_;
    std::vector<QString> deviceNames_;
    std::vector<QString> pcNames_;
    std::vector<QString> deviceShown_;
    int action_ = PROGRAM_NO_ACTION;
    int deviceRow_ = 0;
    int pcRow_ = 0;
    QString number_;
    QString name_;
    bool typed_ = false;  // name_ was typed for deviceRow_
};

class CProgramDlg : public CSettingDialog {
    Q_OBJECT
public:
    enum {
        IDD = 244,
        IDC_DEVICE_GROUP = 1146,
        IDC_RECALL_FROM_DEVICE = 1147,
        IDC_STORE_TO_DEVICE = 1148,
        IDC_STORE_ALL_TO_DEVICE = 1149,
        IDC_RECALL_ALL_FROM_DEVICE = 1150,
        IDC_NUMBER = 1097,
        IDC_NAME = 1096,
        IDC_DELETE = 1182,
        IDC_DEVICE_LIST = 1151,
        IDC_PC_GROUP = 1153,
        IDC_RECALL_ALL_FROM_PC = 1154,
        IDC_STORE_ALL_TO_PC = 1155,
        IDC_RECALL_FROM_PC = 1156,
        IDC_STORE_ONE_TO_PC = 1189,
        IDC_PC_LIST = 1187,
    };
    // The radios in action order.
    static constexpr int kActionRadios[8] = {IDC_RECALL_FROM_DEVICE, IDC_STORE_TO_DEVICE, IDC_STORE_ALL_TO_DEVICE,
                                             IDC_RECALL_ALL_FROM_DEVICE, IDC_RECALL_ALL_FROM_PC,
                                             IDC_STORE_ALL_TO_PC, IDC_RECALL_FROM_PC, IDC_STORE_ONE_TO_PC};

    CProgramDlg(const ModelDescriptor& model, IProgramActions& actions, QWidget* parent = nullptr);

    static platform::FormTemplate Form();

    const ProgramDlgState& State() const { return state_; }
    int GetAction() const { return state_.Action(); }
    ProgramChoice Choice() const { return state_.Choice(); }
    // Shows the panel's names again; the panel calls it when they change
    // while the dialog is open.
    void RefreshLists();

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, unsigned code) override;
    bool OnCtlColor(int id, QWidget* control, platform::CtlColor& colours) override;
    void OnOK() override;
    // Besides Enter and Esc, Tab and Backtab do nothing: the focus stays.
    bool PreTranslateKey(QKeyEvent* event) override;

private:
    QTreeWidget* List(int id) const;
    // The lists' rows and looks, once.
    void FillLists();
    // Column 1 of every row from the state.
    void ShowNames();
    void ShowDeviceRowName(int row);
    // The number and name texts into their edits, the name edit enabled
    // for "Store Program to Device" only.
    void ShowEdits();
    void OnDelete();

    IProgramActions& actions_;
    ProgramDlgState state_;
};

using ProgramDialogHookType = platform::DialogHook<ProgramChoice, QWidget*, const ModelDescriptor&, IProgramActions&>;
ProgramDialogHookType& ProgramDialogHook();
// Runs the dialog modally over the panel's actions; the choice on OK,
// nothing on Cancel.
std::optional<ProgramChoice> RunProgramDialog(QWidget* parent, const ModelDescriptor& model,
                                              IProgramActions& actions);

}  // namespace corvane
