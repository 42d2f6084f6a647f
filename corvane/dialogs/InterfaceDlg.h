#pragma once
// The interface dialog of a front panel's "Interface" command: the device's
// two interface texts in two edits. The dialog only collects the texts; on
// OK the panel stores them in its link and writes them to the device when
// they were changed.
//
// InterfaceDlgState is the dialog's logic without widgets: what each edit
// keeps of a typed text (printable ASCII, at most the width the model's
// interface frame gives a text: 24 on Compact models, 15 on Wide ones),
// whether anything was edited, and what OK returns.
#include <QString>
#include <optional>

#include "corvane/dialogs/SettingDialog.h"
#include "platform/Archive.h"
#include "platform/ui/DialogRunner.h"

namespace corvane {

struct ModelDescriptor;

struct InterfaceDlgInput {
    const ModelDescriptor& model;  // its family's field width limits the texts
    platform::ByteString text1;  // the link's interface texts
    platform::ByteString text2;
};

// What OK returns: the two texts, as given unless edited.
struct InterfaceTexts {
    platform::ByteString text1;
    platform::ByteString text2;
    bool changed = false;  // an edit was changed while the dialog ran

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
    bool IsChanged() const { return state_.Result().changed; }
    platform::ByteString GetInterface1() const { return state_.Result().text1; }
    platform::ByteString GetInterface2() const { return state_.Result().text2; }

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
