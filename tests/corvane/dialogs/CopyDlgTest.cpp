// The copy dialog: the entries of each model, the direction radios and the
// lists they enable, and what OK returns.
#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "corvane/dialogs/CopyDlg.h"
#include "corvane/model/ModelTable.h"
#include "tests/corvane/dialogs/DialogTestSupport.h"

using namespace corvane;

// Each model's descriptor yields its input and output entries. Tarvo has 4 inputs and 8 outputs,
// Selka 3 and 6, and Wenro and Ulmo 2 and 4 each. The lists are compared whole, so both the count
// and the order of the names must match.
TEST(CopyDlgState, EntriesFollowTheModel)
{
    struct Case {
        ModelId id;
        QStringList inputs;
        QStringList outputs;
    };
    const Case cases[] = {
        {ModelId::Tarvo, {"IN_A", "IN_B", "IN_C", "IN_D"},
         {"OUT_1", "OUT_2", "OUT_3", "OUT_4", "OUT_5", "OUT_6", "OUT_7", "OUT_8"}},
        {ModelId::Selka, {"IN_A", "IN_B", "IN_C"}, {"OUT_1", "OUT_2", "OUT_3", "OUT_4", "OUT_5", "OUT_6"}},
        {ModelId::Wenro, {"IN_A", "IN_B"}, {"OUT_1", "OUT_2", "OUT_3", "OUT_4"}},
        {ModelId::Ulmo, {"IN_A", "IN_B"}, {"OUT_1", "OUT_2", "OUT_3", "OUT_4"}},
    };
    for (const Case& c : cases) {
        // Tags any failure with the model's title, so a mismatch names its case.
        SCOPED_TRACE(Describe(c.id).title);
        EXPECT_EQ(CopyDlgState::InputEntries(Describe(c.id)), c.inputs);
        EXPECT_EQ(CopyDlgState::OutputEntries(Describe(c.id)), c.outputs);
    }
}

// Choice is set only when a direction is chosen and both of that direction's selections are in
// range and differ. Every case runs on Tarvo's 4 inputs and 8 outputs. So input index 4 is out of
// range, while output index 7 is the last entry.
TEST(CopyDlgState, WhatOkReturns)
{
    struct Case {
        const char* what;
        int mode;
        int inSource, inTarget, outSource, outTarget;
        // The expected CopyChoice is source, target, and a flag: false for inputs ({0, 3, false})
        // and true for outputs ({7, 2, true}).
        std::optional<CopyChoice> choice;
    };
    const Case cases[] = {
        {"no direction", COPY_NONE, 0, 1, 0, 1, std::nullopt},
        {"inputs", COPY_INPUTS, 0, 3, -1, -1, CopyChoice{0, 3, false}},
        {"outputs", COPY_OUTPUTS, -1, -1, 7, 2, CopyChoice{7, 2, true}},
        {"the same entry twice", COPY_OUTPUTS, -1, -1, 5, 5, std::nullopt},
        {"no target", COPY_INPUTS, 2, -1, -1, -1, std::nullopt},
        {"the other direction's selections are ignored", COPY_INPUTS, -1, -1, 0, 1, std::nullopt},
        {"an entry the model lacks", COPY_INPUTS, 0, 4, -1, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new state for each case keeps one case's selections out of the next.
        CopyDlgState state(Describe(ModelId::Tarvo));
        // All four setters run in every case, with -1 for a list left unselected. In the "ignored"
        // case, output entries 0 and 1 are set under COPY_INPUTS and still give no choice.
        state.ChooseMode(c.mode);
        state.SelectInputSource(c.inSource);
        state.SelectInputTarget(c.inTarget);
        state.SelectOutputSource(c.outSource);
        state.SelectOutputTarget(c.outTarget);
        EXPECT_EQ(state.Choice(), c.choice);
    }
}

// Selka's dialog has 3 inputs and 6 outputs. All four lists start disabled with nothing selected.
TEST(CopyDlg, RadiosEnableTheirListsAndSelectionsMakeTheChoice)
{
    CCopyDlg dlg(Describe(ModelId::Selka));
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    auto* inSource = dlg.Item<QComboBox>(CCopyDlg::IDC_IN_SOURCE);
    auto* inTarget = dlg.Item<QComboBox>(CCopyDlg::IDC_IN_TARGET);
    auto* outSource = dlg.Item<QComboBox>(CCopyDlg::IDC_OUT_SOURCE);
    auto* outTarget = dlg.Item<QComboBox>(CCopyDlg::IDC_OUT_TARGET);
    // Stops before any dereference if a lookup found no combo box for its id.
    ASSERT_TRUE(inSource && inTarget && outSource && outTarget);
    EXPECT_EQ(dlg.windowTitle(), "Copy");
    EXPECT_EQ(inSource->count(), 3);
    EXPECT_EQ(outTarget->count(), 6);
    for (QComboBox* list : {inSource, inTarget, outSource, outTarget}) {
        EXPECT_FALSE(list->isEnabled());
        EXPECT_EQ(list->currentIndex(), -1);
    }

    dlg.Item<QRadioButton>(CCopyDlg::IDC_COPY_IN)->click();
    EXPECT_TRUE(inSource->isEnabled() && inTarget->isEnabled());
    EXPECT_FALSE(outSource->isEnabled() || outTarget->isEnabled());
    dialogtest::Choose(inSource, 2);
    dialogtest::Choose(inTarget, 0);
    EXPECT_EQ(dlg.Choice(), (CopyChoice{2, 0, false}));

    dlg.Item<QRadioButton>(CCopyDlg::IDC_COPY_OUT)->click();
    EXPECT_FALSE(inSource->isEnabled() || inTarget->isEnabled());
    EXPECT_TRUE(outSource->isEnabled() && outTarget->isEnabled());
    // Switching to outputs drops the earlier input choice. The output lists have nothing selected
    // yet, so there is no choice.
    EXPECT_EQ(dlg.Choice(), std::nullopt);
    dialogtest::Choose(outSource, 5);
    dialogtest::Choose(outTarget, 1);
    EXPECT_EQ(dlg.Choice(), (CopyChoice{5, 1, true}));
}
