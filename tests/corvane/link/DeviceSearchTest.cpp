// The device search without its dialog, ticked by hand over a real
// pseudo-terminal with the simulated processor: the pings, what answers,
// the end of the search, and a line that goes away under it.
#include "corvane/link/DeviceSearch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "corvane/link/Connect.h"
#include "corvane/model/DeviceIds.h"
#include "platform/wm/RecordingTarget.h"
#include "support/EventLoop.h"
#include "support/LineWatch.h"
#include "tests/corvane/link/LinkTestSupport.h"
#include "tools/simproc/CorvaneDevice.h"
#include "tools/simproc/Line.h"

using namespace corvane;
using testsupport::PumpUntil;

namespace {

class DeviceSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDeviceIds();
        link.SetMessageHook([this](const QString& text, unsigned) { boxes.push_back(text); });
        // As a front panel does: the port's events go to the link.
        panel.onMessage = [this](platform::UINT msg, platform::WPARAM w, platform::LPARAM) -> platform::LRESULT {
            if (msg == platform::WM_DEFAULT_COM_MSG && (platform::LoWord(w) & platform::EV_RXCHAR))
                link.OnReceive();
            return 0;
        };
        std::string error;
        line = simproc::Line::Start(std::make_unique<simproc::CorvaneDevice>(simproc::Model::Tarvo,
                                                                             std::vector<std::uint8_t>{2}),
                                    &error);
        ASSERT_TRUE(line) << error;
    }
    void TearDown() override { ResetDeviceIds(); }

    // Writes the next ping and waits until the device's answer removed it.
    void TickAnswered(CDeviceSearch& search)
    {
        const int before = link.QueueSize();
        ASSERT_EQ(search.Tick(), SearchTick::Running);
        ASSERT_TRUE(PumpUntil([&] { return link.QueueSize() == before - 1; }, testsupport::kLinkReadBoundMs));
    }

    CConnect link{corvane::Describe(corvane::ModelId::Tarvo)};
    platform::RecordingTarget panel;
    platform::RecordingTarget notify;
    std::vector<QString> boxes;
    std::unique_ptr<simproc::Line> line;
};

TEST_F(DeviceSearchTest, PingsEveryIdOnceAndEndsWithAnEmptyQueue)
{
    FoundIdTable::Set(99, 99);  // from an earlier search
    CDeviceSearch search(link);
    ASSERT_TRUE(search.Start(line->LinePath(), &panel, &notify));
    EXPECT_TRUE(search.IsRunning());
    EXPECT_EQ(link.QueueSize(), 250);
    EXPECT_EQ(link.GetWindow(), &panel);
    EXPECT_EQ(link.GetNotifyWindow(), &notify);
    EXPECT_TRUE(FoundIdTable::Found().empty());
    EXPECT_EQ(search.Progress(), 0);

    // Id 1 does not answer: written, one tick of waiting, dropped.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(search.Tick(), SearchTick::Running);
    EXPECT_EQ(search.Progress(), 1);
    // Id 2 does.
    TickAnswered(search);
    EXPECT_EQ(FoundIdTable::Found(), std::vector<int>{2});
    EXPECT_EQ(search.Progress(), 2);

    int ticks = 0;
    SearchTick last = SearchTick::Running;
    while (last == SearchTick::Running && ticks < 2000) {
        last = search.Tick();
        ++ticks;
    }
    EXPECT_EQ(last, SearchTick::Done);
    EXPECT_EQ(ticks, 3 * 248 + 1);  // three ticks per silent id, then the end
    EXPECT_FALSE(search.IsRunning());
    EXPECT_FALSE(link.IsPortOpen());
    EXPECT_EQ(link.GetNotifyWindow(), nullptr);
    EXPECT_EQ(link.QueueSize(), 0);
    EXPECT_EQ(FoundIdTable::Found(), std::vector<int>{2});
    ASSERT_TRUE(line->WaitForFrames(250, std::chrono::seconds(30)));
    EXPECT_EQ(line->Stats().goodFrames, 250u);
    EXPECT_TRUE(boxes.empty());
}

// The cable is pulled: the next tick ends the search, the link's box follows
// once the tick has returned, and the ids found so far stay found.
TEST_F(DeviceSearchTest, LineThatGoesAwayEndsTheSearchAtTheNextTick)
{
    CDeviceSearch search(link);
    ASSERT_TRUE(search.Start(line->LinePath(), &panel, &notify));
    for (int i = 0; i < 3; ++i)
        search.Tick();
    TickAnswered(search);
    line->HangUp();
    ASSERT_TRUE(PumpUntil([&] { return !link.IsPortOpen(); }, testsupport::kLinkReadBoundMs));
    EXPECT_TRUE(search.IsRunning());  // nothing has ticked since

    EXPECT_EQ(search.Tick(), SearchTick::LineLost);
    EXPECT_TRUE(boxes.empty());  // never from inside the tick
    EXPECT_FALSE(search.IsRunning());
    EXPECT_EQ(link.QueueSize(), 0);
    EXPECT_EQ(link.GetNotifyWindow(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !boxes.empty(); }, testsupport::kLinkReadBoundMs));
    EXPECT_EQ(boxes, std::vector<QString>{QStringLiteral("Unable to open COM-port")});
    EXPECT_EQ(FoundIdTable::Found(), std::vector<int>{2});

    // Stopped: further ticks and stops change nothing.
    EXPECT_EQ(search.Tick(), SearchTick::Done);
    search.Stop();
    linktest::DrainEvents();
    EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace
