#pragma once
// The action chosen in the program dialog: the index of its radio button in
// the dialog's order, -1 when none is chosen. The dialog returns it; the
// panel's program transfer performs it.

namespace corvane {

enum ProgramAction {
    PROGRAM_NO_ACTION = -1,
    PROGRAM_RECALL_FROM_DEVICE = 0,
    PROGRAM_STORE_TO_DEVICE = 1,
    PROGRAM_STORE_ALL_TO_DEVICE = 2,
    PROGRAM_RECALL_ALL_FROM_DEVICE = 3,
    PROGRAM_RECALL_ALL_FROM_PC = 4,
    PROGRAM_STORE_ALL_TO_PC = 5,
    PROGRAM_RECALL_FROM_PC = 6,
    PROGRAM_STORE_ONE_TO_PC = 7,
};

}  // namespace corvane
