// The device-id dialog: its lists from the current id and the found ids,
// the exact-match selection of the current id among the found ones, the
// lists enabled by the radios, and the choice OK returns.
#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "corvane/dialogs/DeviceDlg.h"
#include "tests/corvane/dialogs/DialogTestSupport.h"

using namespace corvane;

namespace {

// Gathers a combo's items in display order, so the whole list can be compared at once.
QStringList Entries(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

}  // namespace

// Found ids are listed sorted as strings ("17", "2", "250", "3"). Ids outside 1..250 (0, 251, -4)
// and repeats are dropped. NewIdIndex is the current id minus one (2 gives 1, 250 gives 249, 0
// gives -1). FoundIndex is where the current id sits among the found entries, on an exact match
// only. Every state starts with no action, both lists disabled and a default choice.
TEST(DeviceDlgState, ListsAndSelectionsFromTheCurrentAndFoundIds)
{
    struct Case {
        const char* what;
        int currentId;
        // Five fixed slots; only the first foundCount of them become the found ids.
        int foundIds[5];
        int foundCount;
        QStringList found;
        int newIdIndex;
        int foundIndex;
    };
    const Case cases[] = {
        {"current id found", 2, {17, 3, 2, 250}, 4, {"17", "2", "250", "3"}, 1, 1},
        {"only an exact match selects: 1 is not 17 or 12", 1, {17, 12}, 2, {"12", "17"}, 0, -1},
        {"bad and repeated found ids are left out", 3, {0, 3, 251, 3, -4}, 5, {"3"}, 2, 0},
        {"no current id", 0, {5}, 1, {"5"}, -1, -1},
        {"nothing found", 250, {}, 0, {}, 249, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DeviceDlgState state(DeviceDlgInput{c.currentId, std::vector<int>(c.foundIds, c.foundIds + c.foundCount)});
        EXPECT_EQ(state.FoundEntries(), c.found);
        EXPECT_EQ(state.NewIdIndex(), c.newIdIndex);
        EXPECT_EQ(state.FoundIndex(), c.foundIndex);
        EXPECT_EQ(state.Action(), DEVICE_NO_ACTION);
        EXPECT_FALSE(state.NewIdListEnabled());
        EXPECT_FALSE(state.FoundListEnabled());
        EXPECT_EQ(state.Choice(), DeviceChoice{});
    }
    // There are 250 new-id entries, "1" to "250", so index i holds id i+1 (index 9 is "10").
    const QStringList ids = DeviceDlgState::NewIdEntries();
    ASSERT_EQ(ids.size(), 250);
    EXPECT_EQ(ids.front(), "1");
    EXPECT_EQ(ids[9], "10");
    EXPECT_EQ(ids.back(), "250");
}

// DeviceChoice holds the action, the new id and the found id. Changing fills the new id and leaves
// the found id 0; reconnecting fills the found id and leaves the new id 0. New-id index 4 gives id
// 5. With current id 1 and found {17}, nothing is preselected, so reconnecting yields found id 0.
// A current id of 0 leaves no id to change to, so the choice stays default.
TEST(DeviceDlgState, WhatOkReturns)
{
    struct Case {
        const char* what;
        DeviceDlgInput input;
        // Scripts the user's radio clicks and selections on the state before Choice is read.
        std::function<void(DeviceDlgState&)> user;
        DeviceChoice choice;
    };
    const Case cases[] = {
        {"no radio", {2, {3}}, [](DeviceDlgState&) {}, {}},
        {"change to the current id as preselected", {2, {3}},
         [](DeviceDlgState& s) { s.ChooseAction(DEVICE_CHANGE_ID); }, {DEVICE_CHANGE_ID, 2, 0}},
        {"change to a chosen id", {2, {3}},
         [](DeviceDlgState& s) {
             s.ChooseAction(DEVICE_CHANGE_ID);
             s.SelectNewId(4);
         },
         {DEVICE_CHANGE_ID, 5, 0}},
        {"change without any id", {0, {}}, [](DeviceDlgState& s) { s.ChooseAction(DEVICE_CHANGE_ID); }, {}},
        {"reconnect to the preselected found id", {3, {17, 3}},
         [](DeviceDlgState& s) { s.ChooseAction(DEVICE_RECONNECT); }, {DEVICE_RECONNECT, 0, 3}},
        {"reconnect to a chosen found id", {3, {17, 3}},
         [](DeviceDlgState& s) {
             s.ChooseAction(DEVICE_RECONNECT);
             s.SelectFound(0);
         },
         {DEVICE_RECONNECT, 0, 17}},
        {"reconnect with no found entry selected, for the panel to refuse", {1, {17}},
         [](DeviceDlgState& s) { s.ChooseAction(DEVICE_RECONNECT); }, {DEVICE_RECONNECT, 0, 0}},
        {"the last radio counts", {3, {17, 3}},
         [](DeviceDlgState& s) {
             s.ChooseAction(DEVICE_RECONNECT);
             s.ChooseAction(DEVICE_CHANGE_ID);
         },
         {DEVICE_CHANGE_ID, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceDlgState state(c.input);
        c.user(state);
        EXPECT_EQ(state.Choice(), c.choice);
    }
}

TEST(DeviceDlg, ShowsTheStateAndTheRadiosEnableOneListEach)
{
    // Current id 2 among the found ids {17, 3, 2}: the found list sorts to "17", "2", "3", and "2"
    // is preselected in both lists.
    CDeviceDlg dlg({2, {17, 3, 2}});
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    auto* ids = dlg.Item<QComboBox>(CDeviceDlg::IDC_NEW_ID_LIST);
    auto* found = dlg.Item<QComboBox>(CDeviceDlg::IDC_FOUND_LIST);
    ASSERT_TRUE(ids && found);
    EXPECT_EQ(dlg.windowTitle(), "Device Dialog");
    EXPECT_EQ(ids->count(), 250);
    EXPECT_EQ(ids->currentText(), "2");
    EXPECT_EQ(Entries(found), QStringList({"17", "2", "3"}));
    EXPECT_EQ(found->currentText(), "2");
    EXPECT_FALSE(ids->isEnabled());
    EXPECT_FALSE(found->isEnabled());

    dlg.Item<QRadioButton>(CDeviceDlg::IDC_RECONNECT)->click();
    EXPECT_FALSE(ids->isEnabled());
    EXPECT_TRUE(found->isEnabled());
    dialogtest::Choose(found, 0);
    EXPECT_EQ(dlg.Choice(), (DeviceChoice{DEVICE_RECONNECT, 0, 17}));

    // Clicking change clears the reconnect radio. New-id index 9 gives id 10, and the found id
    // returns to 0 even though 17 was chosen before.
    dlg.Item<QRadioButton>(CDeviceDlg::IDC_CHANGE_ID)->click();
    EXPECT_TRUE(ids->isEnabled());
    EXPECT_FALSE(found->isEnabled());
    EXPECT_FALSE(dlg.Item<QRadioButton>(CDeviceDlg::IDC_RECONNECT)->isChecked());
    dialogtest::Choose(ids, 9);
    EXPECT_EQ(dlg.Choice(), (DeviceChoice{DEVICE_CHANGE_ID, 10, 0}));
}
