// Posts that wait for modal loops: each loop here is a real nested event loop
// under a CModalLoop, as the window layer runs a dialog's.
#include <QCoreApplication>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/wm/ModalLoops.h"
#include "platform/wm/RecordingTarget.h"
#include "support/EventLoop.h"

using namespace platform;
using testsupport::PumpFor;
using testsupport::PumpUntil;

namespace {

constexpr UINT kWaiting = WM_USER + 7;
constexpr UINT kPlain = WM_USER + 8;

// Runs a modal loop until `rounds` rounds of posted events have gone through
// it; `inside` runs in its first round.
void RunModalLoop(int rounds, const std::function<void()>& inside = {})
{
    const CModalLoop modal;
    QEventLoop loop;
    std::function<void(int)> round = [&](int left) {
        if (left == rounds && inside)
            inside();
        if (left == 0) {
            loop.quit();
            return;
        }
        QMetaObject::invokeMethod(qApp, [&round, left] { round(left - 1); }, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(qApp, [&round, rounds] { round(rounds); }, Qt::QueuedConnection);
    loop.exec();
}

// A handler that opens a modal loop, then (as a panel's does after its
// dialog) another one before it returns. The waiting posts made before it
// come due inside the first loop and are delivered only after the handler
// has returned, in their order; a plain post is delivered inside the loop.
TEST(ModalLoops, APostThatComesDueInsideAModalLoopWaitsForTheHandlerThatRanIt)
{
    RecordingTarget target;
    std::vector<int> depths;
    target.onMessage = [&](UINT, WPARAM, LPARAM) -> LRESULT {
        depths.push_back(CModalLoop::Depth());
        return 0;
    };
    std::vector<std::size_t> seenInHandler;
    ASSERT_TRUE(PostOutsideModalLoops(&target, kWaiting, 1, 0));
    ASSERT_TRUE(PostMessage(&target, kPlain, 2, 0));
    ASSERT_TRUE(PostOutsideModalLoops(&target, kWaiting, 3, 0));
    // The handler, before the posts are delivered: a dialog with a message
    // box over it, then a box after it.
    RunModalLoop(4, [&] { RunModalLoop(4); });
    seenInHandler.push_back(target.messages.size());
    RunModalLoop(4);
    seenInHandler.push_back(target.messages.size());
    EXPECT_EQ(seenInHandler, (std::vector<std::size_t>{1, 1}));  // the plain post only

    ASSERT_TRUE(PumpUntil([&] { return target.messages.size() == 3; }));
    EXPECT_EQ(target.messages[0].msg, kPlain);
    EXPECT_EQ(target.messages[1].wParam, 1u);
    EXPECT_EQ(target.messages[2].wParam, 3u);
    EXPECT_EQ(depths, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(CModalLoop::Depth(), 0);

    // Outside any loop it is an ordinary post.
    ASSERT_TRUE(PostOutsideModalLoops(&target, kWaiting, 4, 0));
    EXPECT_EQ(target.messages.size(), 3u);
    ASSERT_TRUE(PumpUntil([&] { return target.messages.size() == 4; }));
    EXPECT_FALSE(PostOutsideModalLoops(nullptr, kWaiting, 0, 0));
}

// A target destroyed while its post waits for a loop gets nothing (a
// delivery to it would be a use after free under the sanitizers).
TEST(ModalLoops, AWaitingPostToADestroyedTargetIsDropped)
{
    RecordingTarget survivor;
    auto doomed = std::make_unique<RecordingTarget>();
    ASSERT_TRUE(PostOutsideModalLoops(doomed.get(), kWaiting, 0, 0));
    ASSERT_TRUE(PostOutsideModalLoops(&survivor, kWaiting, 0, 0));
    bool deliveredBeforeItWent = true;
    RunModalLoop(4, [&] {
        deliveredBeforeItWent = !doomed->messages.empty();
        doomed.reset();
    });
    EXPECT_FALSE(deliveredBeforeItWent);
    ASSERT_TRUE(PumpUntil([&] { return !survivor.messages.empty(); }));
    PumpFor(20);
}

}  // namespace
