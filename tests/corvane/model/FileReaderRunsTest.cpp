// The fuzz drivers of Corvane's two file readers on seeded random inputs:
// raw bytes, and edits to a file of ours (which mostly load). A load that
// fails changes nothing, and what loaded stores to a fixed point.
#include <gtest/gtest.h>

#include "fuzz/CorvaneFileDriver.h"

namespace {

TEST(FileReaderRuns, LiveSettingsAndProgramBankKeepTheRules)
{
    const fuzzsupport::SeededRuns live = fuzzsupport::RunSeededFileReader<corvanefuzz::LiveSettings>(11, 300, 3000);
    EXPECT_TRUE(live.violation.empty()) << live.violation;
    EXPECT_GT(live.loaded, 30);  // the edited files reach the loads that succeed
    const fuzzsupport::SeededRuns bank = fuzzsupport::RunSeededFileReader<corvanefuzz::ProgramBank>(12, 300, 30000);
    EXPECT_TRUE(bank.violation.empty()) << bank.violation;
    EXPECT_GT(bank.loaded, 30);
}

}  // namespace
