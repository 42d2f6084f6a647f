#pragma once
// The program dialog of the view's "Program" button: store the current
// program to a file on the PC, or recall one from a file. Neither radio
// chosen gives -1, and the view then does nothing.
#include <optional>

#include "platform/ui/Dialog.h"
#include "platform/ui/DialogRunner.h"

namespace brevik {

enum ProgramSelection {
    PROGRAM_NONE = -1,
    PROGRAM_STORE_TO_PC = 0,
    PROGRAM_RECALL_FROM_PC = 1,
};

class CProgramDlg : public platform::CDialog {
    Q_OBJECT
public:
    enum { IDD = 147, IDC_STORE_TO_PC = 1115, IDC_RECALL_FROM_PC = 1116 };

    explicit CProgramDlg(QWidget* parent = nullptr);

    static platform::FormTemplate Form();

    // The radio chosen when OK was pressed: a ProgramSelection.
    int GetSelection() const { return selection_; }

protected:
    void OnOK() override;

private:
    int selection_ = PROGRAM_NONE;
};

using ProgramDialogHookType = platform::DialogHook<int, QWidget*>;
ProgramDialogHookType& ProgramDialogHook();
// Runs the dialog modally; the selection on OK (-1 with no radio chosen),
// nothing on Cancel.
std::optional<int> RunProgramDialog(QWidget* parent);

}  // namespace brevik
