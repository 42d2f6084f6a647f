// The link's own requests and the process-wide device ids they work with.

#include <gtest/gtest.h>

#include "corvane/model/AudioData.h"
#include "corvane/model/DeviceIds.h"
#include "corvane/model/FrameFamily.h"
#include "platform/FrameCheck.h"
#include "support/TestSupport.h"

using corvane::CompactFamily;
using corvane::FoundIdTable;
using corvane::WideFamily;
using testsupport::B;

namespace {

class DeviceIds : public ::testing::Test {
protected:
    void SetUp() override { corvane::ResetDeviceIds(); }
    void TearDown() override { corvane::ResetDeviceIds(); }
};

}  // namespace

TEST(FrameLinkRequests, HeaderAndLengths)
{
    auto ping = CompactFamily().BuildSearchPing(250);
    EXPECT_EQ(ping->GetBytes(), B({0xA5, 0x73, 0xFA, 0, 0, 0, 1, 0xFA, 0x72, 0xAA}));
    auto change = WideFamily().BuildChangeId(1, 5);
    EXPECT_EQ(change->GetBytes(), B({0xA5, 0x74, 0x01, 0, 0, 0, 1, 0x05, 0x74 ^ 0x01 ^ 0x01 ^ 0x05, 0xAA}));
    for (const auto* f : {ping.get(), change.get()})
        EXPECT_FALSE(f->GetToSend());

    auto compact = CompactFamily().BuildInterfaceFrame(3, "Hall", "Stage");
    auto wide = WideFamily().BuildInterfaceFrame(3, "Hall", "Stage");
    EXPECT_EQ(compact->GetLength(), 59);
    EXPECT_EQ(wide->GetLength(), 41);
    for (const auto* f : {compact.get(), wide.get()}) {
        EXPECT_EQ(f->GetData()[1], 0x76);
        EXPECT_EQ(f->GetData()[2], 3);
        EXPECT_EQ(platform::CheckFrame(f->GetBytes(), platform::kCorvaneFrameLayout),
                  platform::FrameStatus::Good);
    }
}

// 250 usable ids, slot 0 unused: id 250 is a real entry and nothing outside
// 1..250 is written.
TEST_F(DeviceIds, TableCoversEveryIdAndNothingElse)
{
    FoundIdTable::Set(250, 250);
    FoundIdTable::Set(1, 1);
    FoundIdTable::Set(0, 9);
    FoundIdTable::Set(251, 9);
    FoundIdTable::Set(-1, 9);
    EXPECT_EQ(FoundIdTable::Get(250), 250);
    EXPECT_EQ(FoundIdTable::Get(1), 1);
    EXPECT_EQ(FoundIdTable::Get(0), 0);
    EXPECT_EQ(FoundIdTable::Get(251), 0);
    EXPECT_EQ(FoundIdTable::Found(), (std::vector<int>{1, 250}));

    FoundIdTable::Clear();
    EXPECT_TRUE(FoundIdTable::Found().empty());
}

// A device that changed its id is listed under the new one; entries of other
// devices stay.
TEST_F(DeviceIds, RenameRewritesMatchingEntries)
{
    FoundIdTable::Set(3, 3);
    FoundIdTable::Set(17, 17);
    FoundIdTable::Rename(3, 40);
    EXPECT_EQ(FoundIdTable::Get(3), 40);
    EXPECT_EQ(FoundIdTable::Get(17), 17);
    FoundIdTable::Rename(0, 7);  // empty entries are never renamed
    EXPECT_EQ(FoundIdTable::Found(), (std::vector<int>{40, 17}));
}

// The program-name request carries the chosen id, not the model's.
TEST_F(DeviceIds, ProgramNameRequestUsesCurrentDeviceId)
{
    EXPECT_EQ(corvane::CurrentDeviceId(), 0);
    corvane::SetCurrentDeviceId(12);
    corvane::CAudioData m;
    m.SetDeviceId(5);
    EXPECT_EQ(CompactFamily().BuildReadProgramName(0)->GetData()[2], 12);
    EXPECT_EQ(WideFamily().BuildReadProgramName(30)->GetData()[2], 12);
    EXPECT_EQ(WideFamily().BuildQueryChannel(m, 0, 0)->GetData()[2], 5);
    corvane::ResetDeviceIds();
    EXPECT_EQ(corvane::CurrentDeviceId(), 0);
}
