// The fuzz driver of Brevik's program-file reader on seeded random inputs:
// raw bytes, and edits to a file of ours (which mostly load). A load that
// fails changes nothing, and what loaded stores to a fixed point.
#include <gtest/gtest.h>

#include "fuzz/BrevikFileDriver.h"

namespace {

TEST(ProgramFileRuns, SeededInputsKeepTheRules)
{
    const fuzzsupport::SeededRuns runs = fuzzsupport::RunSeededFileReader<brevikfuzz::ProgramFile>(13, 300, 6000);
    EXPECT_TRUE(runs.violation.empty()) << runs.violation;
    EXPECT_GT(runs.loaded, 30);  // the edited files reach the loads that succeed
}

}  // namespace
