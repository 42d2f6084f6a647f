#pragma once
// The interface dialog of a front panel's "Interface" command: the device's
// two interface texts in two edits. The dialog only collects the texts; on
// OK the panel stores the edited ones in its link and writes them to the
// device with the other as the device holds it. Opened before the device
// has sent its texts, the edits are empty; the panel hands the texts over
// when they arrive (ShowDeviceTexts) and each edit the user has not typed
// in shows its text.
//
// InterfaceDlgState is the dialog's logic without widgets: what each edit
// keeps of a typed text (printable ASCII, at most the width the model's
// interface frame gives a text: 24 on Compact models, 15 on Wide ones),
// which text was edited, the device's texts arriving, and what OK returns.
#include <QString>
#include <optional>

#include "corvane/dialogs/SettingDialog.h"
#include "platform/Archive.h"
#include "platform/ui/DialogRunner.h"

namespace corvane {

struct ModelDescriptor;

struct InterfaceDlgInput {
    const ModelDescriptor& model;  // its family's field width limits the texts
    platform::ByteString text1;  // the link's interface texts (empty until the device sent them)
    platform::ByteString text2;
};

// What OK returns: the two texts, as given (or as arrived) unless edited,
// and which of them the user edited.
struct InterfaceTexts {
    platform::ByteString text1;
    platform::ByteString text2;
    bool edited1 = false;
    bool edited2 = false;

    // An edit was changed while the dialog ran.
    bool Changed() const { return edited1 || edited2; }
    bool operator==(const InterfaceTexts&) const = default;
};

class InterfaceDlgState {
public:
    explicit InterfaceDlgState(const InterfaceDlgInput& input);

    // Characters an edit takes on the model.
    static int TextLimit(const ModelDescriptor& model);
    int TextLimit() const { return limit_; }

    // The texts as the edits show them.
    QString Text(int which) const;
    // A text typed into edit 1 or 2; what it keeps becomes that text.
    void Edit(int which, const QString& typed);
    // The device's texts have arrived: each text the user has not edited
    // becomes the device's; an edited one stays as typed.
    void DeviceTexts(const platform::ByteString& text1, const platform::ByteString& text2);
    bool Edited(int which) const { return which == 1 ? texts_.edited1 : texts_.edited2; }

    InterfaceTexts Result() const { return texts_; }

private:
    int limit_;
    InterfaceTexts texts_;
};

class CInterfaceDlg : public CSettingDialog {
    Q_OBJECT
public:
    enum {
        IDD = 248,
        IDC_TITLE = 1184,
        IDC_LABEL1 = 1174,
        IDC_LABEL2 = 1175,
        IDC_INTERFACE1 = 1096,
        IDC_INTERFACE2 = 1097,
    };

    explicit CInterfaceDlg(const InterfaceDlgInput& input, QWidget* parent = nullptr);

    static platform::FormTemplate Form();

    const InterfaceDlgState& State() const { return state_; }
    bool IsChanged() const { return state_.Result().Changed(); }
    platform::ByteString GetInterface1() const { return state_.Result().text1; }
    platform::ByteString GetInterface2() const { return state_.Result().text2; }
    // The device's texts, arrived while the dialog is open: the edits the
    // user has not typed in show them.
    void ShowDeviceTexts(const platform::ByteString& text1, const platform::ByteString& text2);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, unsigned code) override;

private:
    InterfaceDlgState state_;
};

using InterfaceDialogHookType = platform::DialogHook<InterfaceTexts, QWidget*, const InterfaceDlgInput&>;
InterfaceDialogHookType& InterfaceDialogHook();
// Runs the dialog modally; the texts on OK, nothing on Cancel.
std::optional<InterfaceTexts> RunInterfaceDialog(QWidget* parent, const InterfaceDlgInput& input);

}  // namespace corvane
