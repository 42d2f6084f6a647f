// The delay page in its host: the three edits show one delay, and a bar
// gesture that does nothing stores nothing.
#include <gtest/gtest.h>
#include <string>

#include "brevik/ui/DelayDlg.h"
#include "brevik/ui/NumEdit.h"
#include "platform/ui/ScrollBarCtrl.h"
#include "support/DialogScript.h"
#include "support/WidgetEvents.h"
#include "tests/brevik/ui/HostRig.h"

namespace brevik {
namespace {

using brevtest::HostRig;
using platform::CScrollBarCtrl;
using testsupport::PumpUntil;

// One case: the id of the edit typed into, the text typed, and the delay index and the ms, cm and
// ft texts expected afterwards.
struct TypedDelay {
    int edit;
    const char* typed;
    int index;
    const char* ms;
    const char* cm;
    const char* ft;
};

class DelayEdits : public testing::TestWithParam<TypedDelay> {};

TEST_P(DelayEdits, ATypedDelayIsStoredAndShownInEveryUnit)
{
    const TypedDelay& c = GetParam();
    HostRig rig;
    CDelayDlg* page = rig.OpenInput(kInputTabDelay).DelayPage();
    // The host is activated so the edit can take focus; the case fails at once if focus never
    // arrives, rather than typing into nothing.
    HostRig::Activate(*rig.input);
    CNumEdit* edit = page->Edit(c.edit);
    edit->setFocus();
    ASSERT_TRUE(PumpUntil([&] { return edit->hasFocus(); }));
    // Selecting all makes the typed text replace the edit's content instead of adding to it.
    edit->selectAll();
    testsupport::Type(edit, QString::fromLatin1(c.typed));
    testsupport::Press(edit, Qt::Key_Return);

    // Return commits once, and the stored index, the bar and all three edits must agree on that
    // one index.
    EXPECT_EQ(rig.data.GetInput(0).GetDelay(), c.index);
    EXPECT_TRUE(rig.data.GetInput(0).IsLevelPending());
    EXPECT_EQ(page->Bar()->GetScrollPos(), c.index);
    EXPECT_EQ(page->Edit(CDelayDlg::IDC_DELAY_MS)->text(), c.ms);
    EXPECT_EQ(page->Edit(CDelayDlg::IDC_DELAY_CM)->text(), c.cm);
    EXPECT_EQ(page->Edit(CDelayDlg::IDC_DELAY_FT)->text(), c.ft);
}

// 5 ms stores index 500 and reads 172.000 cm, and 172 / 30.48 gives 5.643 ft. A typed distance
// lands on a stored step: 1000 cm becomes index 1190, read as 29.00 ms and 997.60 cm.
INSTANTIATE_TEST_SUITE_P(Typed, DelayEdits,
                         testing::Values(TypedDelay{CDelayDlg::IDC_DELAY_MS, "5", 500, "5.00", "172.000", "5.643"},
                                         TypedDelay{CDelayDlg::IDC_DELAY_CM, "1000", 1190, "29.00", "997.60",
                                                    "32.729"}),
                         [](const testing::TestParamInfo<TypedDelay>& info) {
                             // Instances are named from the edit id, so the two cases must differ
                             // in edit to get distinct names.
                             return std::string(info.param.edit == CDelayDlg::IDC_DELAY_MS ? "Ms" : "Cm");
                         });

TEST(DelayDlg, BarGesturesThatMoveNothingStoreNothing)
{
    HostRig rig;
    // Every pending flag is cleared so the later checks see only what the bar gestures did.
    rig.data.SetAllDirty(0);
    CDelayDlg* page = rig.OpenOutput(0, kOutputTabDelay).DelayPage();
    CScrollBarCtrl* bar = page->Bar();
    const auto click = [&](CScrollBarCtrl::Part part) {
        const QPoint at = bar->PartRect(part).center();
        testsupport::Press(*bar, at);
        testsupport::Release(*bar, at);
    };
    // Neither click moves the bar off 0 or marks the output pending.
    click(CScrollBarCtrl::Part::LineUp);    // left arrow at 0
    click(CScrollBarCtrl::Part::PageDown);  // the trough
    EXPECT_FALSE(rig.data.GetOutput(0).IsLevelPending());
    EXPECT_EQ(bar->GetScrollPos(), 0);
    // A slip of the thumb from 0 to the right end.
    const QPoint thumb = bar->PartRect(CScrollBarCtrl::Part::Thumb).center();
    testsupport::Press(*bar, thumb);
    testsupport::Move(*bar, QPoint(bar->width() - 1, thumb.y()));
    testsupport::Release(*bar, QPoint(bar->width() - 1, thumb.y()));
    EXPECT_FALSE(rig.data.GetOutput(0).IsLevelPending());
    // After the thumb drag, the ms edit still reads the stored 0.00.
    EXPECT_EQ(page->Edit(CDelayDlg::IDC_DELAY_MS)->text(), "0.00");

    // A real step for contrast: one LineDown from 0 stores index 1 and reads 0.01 ms.
    click(CScrollBarCtrl::Part::LineDown);
    EXPECT_EQ(rig.data.GetOutput(0).GetDelay(), 1);
    EXPECT_EQ(page->Edit(CDelayDlg::IDC_DELAY_MS)->text(), "0.01");
}

}  // namespace
}  // namespace brevik
