// The interface dialog: the link's texts in the edits, what an edit keeps
// of typed text on each model, the changed flag and what OK returns.
#include <QLineEdit>
#include <gtest/gtest.h>

#include "corvane/dialogs/InterfaceDlg.h"
#include "corvane/model/ModelTable.h"
#include "platform/ui/ButtonST.h"
#include "tests/corvane/dialogs/DialogTestSupport.h"

using namespace corvane;

TEST(InterfaceDlgState, TextsAreCutToTheModelsWidthAndKeepPrintableAsciiOnly)
{
    // Tarvo and Selka allow 24 characters per text, Wenro and Ulmo 15, and the state cuts every
    // edit to its model's limit.
    EXPECT_EQ(InterfaceDlgState::TextLimit(Describe(ModelId::Tarvo)), 24);
    EXPECT_EQ(InterfaceDlgState::TextLimit(Describe(ModelId::Selka)), 24);
    EXPECT_EQ(InterfaceDlgState::TextLimit(Describe(ModelId::Wenro)), 15);
    EXPECT_EQ(InterfaceDlgState::TextLimit(Describe(ModelId::Ulmo)), 15);

    InterfaceDlgState wide({Describe(ModelId::Wenro), "Hall A", "Rack 2"});
    EXPECT_EQ(wide.Result(), (InterfaceTexts{"Hall A", "Rack 2"}));
    // The tab and the non-ASCII character are dropped and the rest is cut at 15 characters:
    // "Stageleft" is 9, the two spaces make 11 and "0123" makes 15.
    wide.Edit(2, QStringLiteral("Stage\tleft 音 0123456789"));
    EXPECT_EQ(wide.Text(2), "Stageleft  0123");
    // Only the second text was edited, so only its flag is set in the result, and the first text
    // keeps what it was loaded with.
    EXPECT_EQ(wide.Result(), (InterfaceTexts{"Hall A", "Stageleft  0123", false, true}));

    InterfaceDlgState compact({Describe(ModelId::Tarvo), "", ""});
    compact.Edit(1, QString(30, 'x'));
    EXPECT_EQ(compact.Result().text1, std::string(24, 'x'));
    EXPECT_TRUE(compact.Result().edited1);
    EXPECT_FALSE(compact.Result().edited2);
}

TEST(InterfaceDlg, EditsShowTheTextsAndTakeWhatTheModelAllows)
{
    CInterfaceDlg dlg({Describe(ModelId::Ulmo), "Club", "Ulmo-4"});
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    auto* edit1 = dlg.Item<QLineEdit>(CInterfaceDlg::IDC_INTERFACE1);
    auto* edit2 = dlg.Item<QLineEdit>(CInterfaceDlg::IDC_INTERFACE2);
    ASSERT_TRUE(edit1 && edit2);
    EXPECT_EQ(dlg.windowTitle(), "Interface Dialog");
    EXPECT_EQ(edit1->text(), "Club");
    EXPECT_EQ(edit2->text(), "Ulmo-4");
    EXPECT_FALSE(dlg.IsChanged());

    edit1->setFocus();
    edit1->end(false);
    // Typed after "Club": the non-ASCII character is dropped and the edit stops at Ulmo's 15
    // characters, so nothing after "2024" appears; any edit sets the changed flag.
    dialogtest::Type(edit1, QStringLiteral(" Nord 中 2024-05-01 late"));
    EXPECT_EQ(edit1->text(), "Club Nord  2024");
    EXPECT_TRUE(dlg.IsChanged());
    EXPECT_EQ(dlg.GetInterface1(), "Club Nord  2024");
    EXPECT_EQ(dlg.GetInterface2(), "Ulmo-4");
}

TEST(InterfaceDlg, OkWithoutAnEditReturnsTheTextsUnchanged)
{
    const auto result = dialogtest::RunModal(
        [] { return RunInterfaceDialog(nullptr, {Describe(ModelId::Selka), "One", "Two"}); },
        [](platform::CDialog& dlg) { dlg.Item<platform::CButtonST>(platform::IDOK)->click(); });
    // The result holds the two texts with neither edit flag set, since pressing OK alone marks
    // neither text as edited.
    EXPECT_EQ(result, (InterfaceTexts{"One", "Two"}));
}
