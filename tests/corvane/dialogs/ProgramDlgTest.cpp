// The program dialog: the two lists from the panel's names, the name edit
// and its limit per model, rows and actions, Delete through the panel's
// actions, OK's name check and what OK returns.
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "corvane/dialogs/ProgramDlg.h"
#include "corvane/model/ModelTable.h"
#include "platform/ui/ButtonST.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/corvane/dialogs/DialogTestSupport.h"

using namespace corvane;

namespace {

// Stands in for a panel: its names, its link state and the deletes asked.
class FakeActions : public IProgramActions {
public:
    // Both name lists have kProgramCount rows, mostly empty; only rows 0 and 4 of the device list
    // and rows 0 and 29 of the PC list carry names the tests look for.
    FakeActions()
    {
        device.resize(kProgramCount);
        pc.resize(kProgramCount);
        device[0] = "Live";
        device[4] = "Church";
        pc[0] = "Bank one";
        pc[29] = "Last";
    }
    std::vector<QString> DeviceProgramNames() const override { return device; }
    std::vector<QString> PcProgramNames() const override { return pc; }
    // Logs every row asked for, even when the panel is not linked; only a linked panel clears the
    // name, and the return value tells the dialog whether the delete happened.
    bool DeleteDeviceProgramName(int row) override
    {
        deleteRows.push_back(row);
        if (linked)
            device[row].clear();
        return linked;
    }

    bool linked = true;
    std::vector<QString> device;
    std::vector<QString> pc;
    std::vector<int> deleteRows;
};

// Gathers one column's text from every top-level row, in row order, so whole lists can be compared
// at once.
QStringList Column(const QTreeWidget* list, int column)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

// Setting the current item does not emit itemClicked, so the signal is emitted by hand on column 1
// to run the dialog's click handler.
void ClickRow(QTreeWidget* list, int row)
{
    QTreeWidgetItem* item = list->topLevelItem(row);
    list->setCurrentItem(item);
    emit list->itemClicked(item, 1);
}

}  // namespace

TEST(ProgramDlgState, RowsNamesAndWhatOkReturns)
{
    FakeActions panel;
    // Names are cut per model: 12 characters on Tarvo, 8 on Ulmo.
    EXPECT_EQ(ProgramDlgState::NameLimit(Describe(ModelId::Tarvo)), 12);
    EXPECT_EQ(ProgramDlgState::NameLimit(Describe(ModelId::Ulmo)), 8);

    ProgramDlgState state(Describe(ModelId::Tarvo), panel.device, panel.pc);
    EXPECT_EQ(state.DeviceListName(4), "Church");
    EXPECT_EQ(state.PcListName(29), "Last");
    // Without a click both rows are program 1; nothing chosen.
    EXPECT_EQ(state.Choice(), (ProgramChoice{PROGRAM_NO_ACTION, 0, 0, ""}));
    EXPECT_FALSE(state.NameEditEnabled());

    // Storing to the device is the action that opens the name edit; clicking row 4 then shows its
    // number counted from one, "5", and its name.
    state.ChooseAction(PROGRAM_STORE_TO_DEVICE);
    EXPECT_TRUE(state.NameEditEnabled());
    state.ClickDeviceRow(4);
    EXPECT_EQ(state.NumberText(), "5");
    EXPECT_EQ(state.NameText(), "Church");
    state.TypeName(QStringLiteral("Wedding\tHall 2024 extra"));
    // The tab is dropped and the rest cut at 12 characters: "WeddingHall" is 11 and the space
    // after it makes 12; the typed name also shows in the device list's row.
    EXPECT_EQ(state.NameText(), "WeddingHall ");
    EXPECT_EQ(state.DeviceListName(4), "WeddingHall ");
    EXPECT_EQ(state.Choice(), (ProgramChoice{PROGRAM_STORE_TO_DEVICE, 4, 0, "WeddingHall "}));
    // An emptied name keeps the row's name; an unnamed row needs one.
    state.TypeName({});
    EXPECT_FALSE(state.NeedsName());
    EXPECT_EQ(state.Choice().name, "Church");
    // Row 7 has no name in the fake panel, so storing there needs one typed.
    state.ClickDeviceRow(7);
    EXPECT_TRUE(state.NeedsName());
    // Storing one program to the PC needs no name and disables the name edit.
    state.ChooseAction(PROGRAM_STORE_ONE_TO_PC);
    EXPECT_FALSE(state.NeedsName());
    EXPECT_FALSE(state.NameEditEnabled());

    // The PC row is its own.
    state.ChooseAction(PROGRAM_RECALL_FROM_PC);
    state.ClickPcRow(29);
    // The device row stays at the 7 clicked before, while the PC row is the one just clicked.
    EXPECT_EQ(state.Choice(), (ProgramChoice{PROGRAM_RECALL_FROM_PC, 7, 29, ""}));
    // Row 30 is past the last of the 30 rows, so the click is ignored and the PC row stays 29.
    state.ClickPcRow(30);
    EXPECT_EQ(state.PcRow(), 29);
}

TEST(ProgramDlg, ListsShowThePanelsNamesAndFollowClicksAndTyping)
{
    FakeActions panel;
    CProgramDlg dlg(Describe(ModelId::Wenro), panel);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    auto* device = dlg.Item<QTreeWidget>(CProgramDlg::IDC_DEVICE_LIST);
    auto* pc = dlg.Item<QTreeWidget>(CProgramDlg::IDC_PC_LIST);
    auto* name = dlg.Item<QLineEdit>(CProgramDlg::IDC_NAME);
    auto* number = dlg.Item<QLineEdit>(CProgramDlg::IDC_NUMBER);
    ASSERT_TRUE(device && pc && name && number);
    EXPECT_EQ(dlg.windowTitle(), "Program");
    ASSERT_EQ(device->topLevelItemCount(), 30);
    ASSERT_EQ(pc->topLevelItemCount(), 30);
    // Column 0 numbers the rows from 1, so row 0 shows "1" and row 29 shows "30"; column 1 holds
    // the panel's names.
    EXPECT_EQ(Column(device, 0).front(), "1");
    EXPECT_EQ(Column(pc, 0).back(), "30");
    EXPECT_EQ(Column(device, 1)[4], "Church");
    EXPECT_EQ(Column(pc, 1)[0], "Bank one");
    EXPECT_EQ(Column(pc, 1)[29], "Last");
    // No action is chosen yet, so the name edit starts disabled, and the number edit only displays
    // the clicked row.
    EXPECT_FALSE(name->isEnabled());
    EXPECT_TRUE(number->isReadOnly());
    // The form gives neither edit a centred style: their texts start at the left.
    EXPECT_EQ(name->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(number->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    ClickRow(device, 4);
    EXPECT_EQ(number->text(), "5");
    EXPECT_EQ(name->text(), "Church");
    dlg.Item<QRadioButton>(CProgramDlg::IDC_STORE_TO_DEVICE)->click();
    EXPECT_TRUE(name->isEnabled());
    EXPECT_EQ(dlg.GetAction(), PROGRAM_STORE_TO_DEVICE);

    // Wenro gives back 8 characters of a name: the edit takes no more.
    name->setFocus();
    name->selectAll();
    dialogtest::Type(name, QStringLiteral("Sunday-service"));
    // Only the first 8 characters of "Sunday-service" are kept, and row 4 of the device list
    // follows the edit at once.
    EXPECT_EQ(name->text(), "Sunday-s");
    EXPECT_EQ(device->topLevelItem(4)->text(1), "Sunday-s");
    EXPECT_EQ(panel.device[4], "Church");  // only the list shows it

    dlg.Item<QRadioButton>(CProgramDlg::IDC_RECALL_FROM_PC)->click();
    EXPECT_FALSE(name->isEnabled());
    ClickRow(pc, 12);
    // Recall from the PC disables the name edit, but the choice still carries device row 4 and the
    // name typed for it, beside PC row 12.
    EXPECT_EQ(dlg.Choice(), (ProgramChoice{PROGRAM_RECALL_FROM_PC, 4, 12, "Sunday-s"}));
}

TEST(ProgramDlg, DeleteActsWhileOpenOnlyWhenThePanelDid)
{
    FakeActions panel;
    CProgramDlg dlg(Describe(ModelId::Tarvo), panel);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    auto* device = dlg.Item<QTreeWidget>(CProgramDlg::IDC_DEVICE_LIST);
    auto* remove = dlg.Item<platform::CButtonST>(CProgramDlg::IDC_DELETE);
    // Row 4 is chosen first, so both delete clicks ask the panel about row 4.
    ClickRow(device, 4);

    // An unlinked panel is asked but refuses, so the row and the name edit keep "Church".
    panel.linked = false;
    remove->click();
    EXPECT_EQ(panel.deleteRows, std::vector<int>{4});
    EXPECT_EQ(device->topLevelItem(4)->text(1), "Church");
    EXPECT_EQ(dlg.Item<QLineEdit>(CProgramDlg::IDC_NAME)->text(), "Church");

    panel.linked = true;
    // A linked panel clears row 4, and the dialog empties that row and the name edit while it
    // stays open.
    remove->click();
    EXPECT_EQ(panel.deleteRows, (std::vector<int>{4, 4}));
    EXPECT_EQ(device->topLevelItem(4)->text(1), "");
    EXPECT_EQ(dlg.Item<QLineEdit>(CProgramDlg::IDC_NAME)->text(), "");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.Choice().name, "");
}

TEST(ProgramDlg, RefreshShowsThePanelsNamesAgain)
{
    FakeActions panel;
    CProgramDlg dlg(Describe(ModelId::Tarvo), panel);
    ASSERT_TRUE(dlg.Create());
    auto* device = dlg.Item<QTreeWidget>(CProgramDlg::IDC_DEVICE_LIST);
    auto* pc = dlg.Item<QTreeWidget>(CProgramDlg::IDC_PC_LIST);
    // A bank loaded and a download ended while the dialog was open.
    panel.pc[3] = "Loaded";
    panel.device[4] = "Read back";
    EXPECT_EQ(pc->topLevelItem(3)->text(1), "");
    // The lists do not change until RefreshLists reads the panel's names again; the row count and
    // the numbering column stay the same.
    dlg.RefreshLists();
    EXPECT_EQ(pc->topLevelItem(3)->text(1), "Loaded");
    EXPECT_EQ(device->topLevelItem(4)->text(1), "Read back");
    EXPECT_EQ(Column(device, 0), Column(pc, 0));
    EXPECT_EQ(device->topLevelItemCount(), 30);

    // A name being typed stays in its row; the other rows follow the panel.
    dlg.show();
    ClickRow(device, 6);
    dlg.Item<QRadioButton>(CProgramDlg::IDC_STORE_TO_DEVICE)->click();
    auto* name = dlg.Item<QLineEdit>(CProgramDlg::IDC_NAME);
    name->setFocus();
    dialogtest::Type(name, QStringLiteral("Typed"));
    // Rows 6 and 7 both change in the panel, but the name of row 6 is being typed, so only row 7
    // takes the new name.
    panel.device[6] = "Arrived";
    panel.device[7] = "Also";
    dlg.RefreshLists();
    EXPECT_EQ(device->topLevelItem(6)->text(1), "Typed");
    EXPECT_EQ(device->topLevelItem(7)->text(1), "Also");
    EXPECT_EQ(dlg.Choice().name, "Typed");
}

TEST(ProgramDlg, OkAsksForANameBeforeStoringAnUnnamedProgram)
{
    // Collects the message boxes the dialog raises, so the test can count them and read their
    // text.
    platform::ScopedRecordingMessageBoxes boxes;
    FakeActions panel;
    bool stayedOpen = false;
    const auto result = dialogtest::RunModal(
        [&] { return RunProgramDialog(nullptr, Describe(ModelId::Selka), panel); },
        [&](platform::CDialog& dlg) {
            // Row 9 has no name in the fake panel, so the first OK with the store action must be
            // refused.
            ClickRow(dlg.Item<QTreeWidget>(CProgramDlg::IDC_DEVICE_LIST), 9);
            dlg.Item<QRadioButton>(CProgramDlg::IDC_STORE_TO_DEVICE)->click();
            auto* ok = dlg.Item<platform::CButtonST>(platform::IDOK);
            ok->click();
            // Read between the two OKs: the dialog must still be open after the refused one.
            stayedOpen = dlg.isVisible();
            auto* name = dlg.Item<QLineEdit>(CProgramDlg::IDC_NAME);
            name->setFocus();
            dialogtest::Type(name, QStringLiteral("Theatre"));
            ok->click();
        });
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, kTextAddProgramName);
    // Exactly one box asked for a name, and the second OK returned store-to-device on row 9 with
    // the typed name; the PC row is 0 because it was never clicked.
    EXPECT_EQ(result, (ProgramChoice{PROGRAM_STORE_TO_DEVICE, 9, 0, "Theatre"}));
}

// Keys go to the focused control as ordinary keys: Tab and Backtab leave
// the focus in the name edit, Enter and Esc end nothing.
TEST(ProgramDlg, TabMovesNoFocusAndEnterAndEscEndNothing)
{
    FakeActions panel;
    // Holds the focused widget after the focus is set and after each of the four keys, so five
    // entries in all.
    std::vector<QWidget*> focus;
    QWidget* nameEdit = nullptr;
    bool openAfterKeys = false;
    const auto result = dialogtest::RunModal(
        [&] { return RunProgramDialog(nullptr, Describe(ModelId::Tarvo), panel); },
        [&](platform::CDialog& dlg) {
            dlg.Item<QRadioButton>(CProgramDlg::IDC_STORE_TO_DEVICE)->click();
            auto* name = dlg.Item<QLineEdit>(CProgramDlg::IDC_NAME);
            nameEdit = name;
            name->setFocus();
            focus.push_back(dlg.focusWidget());
            for (int key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Escape}) {
                // Each key goes to whichever widget has the focus now, so a focus that moved would
                // also show in every later entry.
                dialogtest::Press(dlg.focusWidget(), key);
                focus.push_back(dlg.focusWidget());
            }
            openAfterKeys = dlg.isVisible();
            dlg.Item<platform::CButtonST>(platform::IDCANCEL)->click();
        });
    ASSERT_EQ(focus.size(), 5u);
    ASSERT_NE(nameEdit, nullptr);
    EXPECT_EQ(focus[0], nameEdit);
    for (QWidget* after : focus)
        EXPECT_EQ(after, focus[0]) << "Tab, Backtab, Enter and Esc move no focus";
    EXPECT_TRUE(openAfterKeys);
    // Cancel ends the dialog with no choice, which RunProgramDialog returns as an empty optional.
    EXPECT_EQ(result, std::nullopt);
}
