// The program dialog run modally as the view runs it: the radios clicked
// and the button that ends it give the view's choice.
#include <QAbstractButton>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "brevik/ui/ProgramDlg.h"
#include "support/DialogScript.h"

namespace brevik {
namespace {

struct ProgramCase {
    const char* what;
    std::vector<int> clicks;  // radios, then the button that ends the dialog
    std::optional<int> expected;
};

class ProgramDlgChoices : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramDlgChoices, GiveTheViewsChoice)
{
    const ProgramCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const std::optional<int> choice =
        testsupport::RunModal([] { return RunProgramDialog(nullptr); }, [&](platform::CDialog& dlg) {
            for (int id : c.clicks)
                qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id))->click();
        });
    EXPECT_EQ(choice, c.expected);
}

constexpr int kStore = CProgramDlg::IDC_STORE_TO_PC;
constexpr int kRecall = CProgramDlg::IDC_RECALL_FROM_PC;

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramDlgChoices,
    ::testing::Values(ProgramCase{"OK without a radio", {platform::IDOK}, PROGRAM_NONE},
                      ProgramCase{"store", {kStore, platform::IDOK}, PROGRAM_STORE_TO_PC},
                      ProgramCase{"recall", {kRecall, platform::IDOK}, PROGRAM_RECALL_FROM_PC},
                      ProgramCase{"store, then recall", {kStore, kRecall, platform::IDOK}, PROGRAM_RECALL_FROM_PC},
                      ProgramCase{"Cancel", {kStore, platform::IDCANCEL}, std::nullopt}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace brevik
