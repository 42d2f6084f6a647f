#pragma once
// The copy dialog of a front panel's "Copy" command: copy one input's
// settings onto another input, or one output's onto another output. The
// dialog only collects the choice; the panel copies after OK.
//
// CopyDlgState is the dialog's logic without widgets: the entries the
// model's channels give the lists, the direction, which lists are enabled,
// the selections and what OK returns.
#include <QStringList>
#include <optional>

#include "corvane/dialogs/SettingDialog.h"
#include "platform/ui/DialogRunner.h"

class QComboBox;

namespace corvane {

struct ModelDescriptor;

enum CopyMode { COPY_INPUTS = 0, COPY_OUTPUTS = 1, COPY_NONE = 2 };

// A complete choice: two different inputs (indexes 0..3) or two different
// outputs (0..7) of the model.
struct CopyChoice {
    int source = 0;
    int target = 0;
    bool outputs = false;  // CopyChannel's output flag

    bool operator==(const CopyChoice&) const = default;
};

class CopyDlgState {
public:
    explicit CopyDlgState(const ModelDescriptor& model);

    // "IN_A".. and "OUT_1".. for the model's channels; an entry's index is
    // the input or output index.
    static QStringList InputEntries(const ModelDescriptor& model);
    static QStringList OutputEntries(const ModelDescriptor& model);
    const QStringList& InputEntries() const { return inputs_; }
    const QStringList& OutputEntries() const { return outputs_; }

    int Mode() const { return mode_; }
    void ChooseMode(int mode);
    // No list is enabled until a direction is chosen; then only its two.
    bool InputListsEnabled() const { return mode_ == COPY_INPUTS; }
    bool OutputListsEnabled() const { return mode_ == COPY_OUTPUTS; }

    // Selections, -1 for none; the other direction's are kept but ignored.
    void SelectInputSource(int index) { inSource_ = Entry(inputs_, index); }
    void SelectInputTarget(int index) { inTarget_ = Entry(inputs_, index); }
    void SelectOutputSource(int index) { outSource_ = Entry(outputs_, index); }
    void SelectOutputTarget(int index) { outTarget_ = Entry(outputs_, index); }

    // What OK copies: nothing without a direction or with an incomplete or
    // equal choice.
    std::optional<CopyChoice> Choice() const;

private:
    static int Entry(const QStringList& entries, int index);

    QStringList inputs_;
    QStringList outputs_;
    int mode_ = COPY_NONE;
    int inSource_ = -1;
    int inTarget_ = -1;
    int outSource_ = -1;
    int outTarget_ = -1;
};

class CCopyDlg : public CSettingDialog {
    Q_OBJECT
public:
    enum {
        IDD = 243,
        IDC_IN_LABEL = 1135,
        IDC_OUT_LABEL = 1136,
        IDC_IN_SOURCE_LABEL = 1137,
        IDC_IN_TARGET_LABEL = 1138,
        IDC_OUT_SOURCE_LABEL = 1139,
        IDC_OUT_TARGET_LABEL = 1140,
        IDC_COPY_IN = 1141,
        IDC_COPY_OUT = 1142,
        IDC_ROUTE_IN = 1157,
        IDC_ROUTE_OUT = 1158,
        IDC_IN_SOURCE = 1131,
        IDC_OUT_SOURCE = 1132,
        IDC_IN_TARGET = 1133,
        IDC_OUT_TARGET = 1134,
    };

    explicit CCopyDlg(const ModelDescriptor& model, QWidget* parent = nullptr);

    static platform::FormTemplate Form();

    const CopyDlgState& State() const { return state_; }
    std::optional<CopyChoice> Choice() const { return state_.Choice(); }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, unsigned code) override;

private:
    QComboBox* List(int id) const;
    void ShowMode();

    CopyDlgState state_;
};

// The hook answers what the dialog would: a choice, or nothing.
using CopyDialogHookType = platform::DialogHook<CopyChoice, QWidget*, const ModelDescriptor&>;
CopyDialogHookType& CopyDialogHook();
// Runs the dialog modally; the choice when OK was given a complete one,
// nothing on Cancel or when OK has nothing to copy.
std::optional<CopyChoice> RunCopyDialog(QWidget* parent, const ModelDescriptor& model);

}  // namespace corvane
