/*
 * Checks the window-message layer: fixed message numbers and the packing of WPARAM, SendMessage
 * calls that run at once, PostMessage calls that are queued, and timers kept per target. A
 * RecordingTarget records each delivered message and timer id and calls its optional onMessage or
 * onTimer hook; the hook's result is what SendMessage returns. Posts and timer ticks arrive only
 * while the Qt event loop runs, so each test pumps it with PumpUntil or PumpFor. Several tests
 * destroy a target or a guard while work is pending, then check that nothing reaches it.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "brevik/model/BrevikMessages.h"
#include "corvane/model/CorvaneMessages.h"
#include "platform/wm/RecordingTarget.h"
#include "support/EventLoop.h"

using namespace platform;
using testsupport::PumpFor;
using testsupport::PumpUntil;

namespace {

// Runs the event loop until `done` holds or the time is up.
}  // namespace

// Pins the numeric values of the application message ids and of one derived commit message, so any
// renumbering fails here.
TEST(WindowMessages, NumbersKeepTheirValues)
{
    EXPECT_EQ(corvane::WM_LINK_DATA_COMPLETE, 1144u);
    EXPECT_EQ(corvane::WM_PROGRAM_RECALLED, 1135u);
    EXPECT_EQ(corvane::WM_SEARCH_DONE, 1139u);
    EXPECT_EQ(corvane::WM_CURVE_BAND_DRAGGED, 10455u);
    EXPECT_EQ(corvane::NumEditCommitMessage(1096), WM_USER + 72);
    EXPECT_EQ(brevik::WM_READBACK_COMPLETE, 1134u);
    EXPECT_EQ(brevik::WM_OUTPUT_CLOSED, 1144u);
    // MakeWParam puts its first argument in the low word and its second in the high word, as the
    // LoWord and HiWord checks confirm.
    EXPECT_EQ(MakeWParam(EV_ERR, CE_IOE), WPARAM{0x04000080});
    EXPECT_EQ(LoWord(MakeWParam(EV_RXCHAR, CE_FRAME)), EV_RXCHAR);
    EXPECT_EQ(HiWord(MakeWParam(EV_RXCHAR, CE_FRAME)), CE_FRAME);
}

// The handler runs during the call. The send to `inner` finishes inside `outer`'s handler, giving
// the order 1, 2, 3, and each send returns its own handler's result.
TEST(WndTarget, SendIsImmediateAndNested)
{
    RecordingTarget outer;
    RecordingTarget inner;
    std::vector<int> order;
    outer.onMessage = [&](UINT msg, WPARAM, LPARAM) -> LRESULT {
        order.push_back(1);
        if (msg == 1) {
            EXPECT_EQ(SendMessage(&inner, 2, 0, 0), 42);
        }
        order.push_back(3);
        return 7;
    };
    inner.onMessage = [&](UINT, WPARAM, LPARAM) -> LRESULT {
        order.push_back(2);
        return 42;
    };
    EXPECT_EQ(SendMessage(&outer, 1, 5, -6), 7);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(outer.messages.size(), 1u);
    EXPECT_EQ(outer.messages[0].wParam, 5u);
    EXPECT_EQ(outer.messages[0].lParam, -6);
    // A null target gets no delivery, and the send returns 0.
    EXPECT_EQ(SendMessage(nullptr, 1, 0, 0), 0);
}

TEST(WndTarget, PostIsDeliveredLaterInOrder)
{
    RecordingTarget target;
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(PostMessage(&target, WM_USER + 1, static_cast<WPARAM>(i), 0));
    EXPECT_TRUE(target.messages.empty());  // nothing before the loop runs
    // Once the loop runs, all five posts arrive, and their wParams show first-in first-out order.
    ASSERT_TRUE(PumpUntil([&] { return target.messages.size() == 5; }));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(target.messages[static_cast<size_t>(i)].wParam, static_cast<WPARAM>(i));
    // A post to a null target fails, whereas a send to null returns 0.
    EXPECT_FALSE(PostMessage(nullptr, WM_USER, 0, 0));
}

TEST(WndTarget, PostFromAnotherThreadArrivesOnTheLoopThread)
{
    RecordingTarget target;
    QThread* deliveredOn = nullptr;
    target.onMessage = [&](UINT, WPARAM, LPARAM) -> LRESULT {
        deliveredOn = QThread::currentThread();
        return 0;
    };
    std::unique_ptr<QThread> thread(
        QThread::create([&] { PostMessage(&target, WM_USER + 3, 0, 0); }));
    thread->start();
    // Waiting for the thread guarantees the post was made before pumping starts.
    thread->wait();
    ASSERT_TRUE(PumpUntil([&] { return !target.messages.empty(); }));
    // The post came from the worker thread, yet the handler ran on the application's main thread,
    // where the loop is pumped.
    EXPECT_EQ(deliveredOn, QCoreApplication::instance()->thread());
}

// A post is dropped if its target was destroyed, or if its optional shared guard expired before
// delivery. Only the last post, to a live target without a guard, arrives.
TEST(WndTarget, PostToDestroyedTargetOrExpiredGuardIsDropped)
{
    RecordingTarget survivor;
    {
        auto doomed = std::make_unique<RecordingTarget>();
        bool reached = false;
        doomed->onMessage = [&](UINT, WPARAM, LPARAM) -> LRESULT {
            reached = true;
            return 0;
        };
        ASSERT_TRUE(PostMessage(doomed.get(), WM_USER + 1, 0, 0));
        doomed.reset();
        auto guard = std::make_shared<int>(0);
        ASSERT_TRUE(PostMessage(&survivor, WM_USER + 2, 0, 0, guard));
        guard.reset();
        ASSERT_TRUE(PostMessage(&survivor, WM_USER + 3, 0, 0));
        ASSERT_TRUE(PumpUntil([&] { return !survivor.messages.empty(); }));
        // Extra pumping after the first arrival gives any post that was not dropped time to show
        // up before the checks.
        PumpFor(20);
        EXPECT_FALSE(reached);
    }
    ASSERT_EQ(survivor.messages.size(), 1u);
    EXPECT_EQ(survivor.messages[0].msg, WM_USER + 3);
}

// Timers tick repeatedly, each under its own id: id 1 at 10 ms ticks at least three times while id
// 7 at 25 ms ticks once. KillTimer returns true only for a timer that is running.
TEST(WndTarget, TimersFireByIdAndRestartOnReset)
{
    RecordingTarget target;
    ASSERT_TRUE(target.SetTimer(1, 10));
    ASSERT_TRUE(target.SetTimer(7, 25));
    ASSERT_TRUE(PumpUntil([&] {
        return std::count(target.timers.begin(), target.timers.end(), 1u) >= 3 &&
               std::count(target.timers.begin(), target.timers.end(), 7u) >= 1;
    }));
    EXPECT_TRUE(target.KillTimer(1));
    EXPECT_FALSE(target.KillTimer(1));
    EXPECT_FALSE(target.IsTimerRunning(1));
    EXPECT_TRUE(target.IsTimerRunning(7));

    // Re-setting id 7 with a long period replaces the old one.
    ASSERT_TRUE(target.SetTimer(7, 100000));
    // After the reset, id 7 waits 100 seconds, so no tick can land in the 80 ms pumped. Clearing
    // first discards the ticks recorded earlier.
    target.timers.clear();
    PumpFor(80);
    EXPECT_TRUE(target.timers.empty());
}

// Each tick kills its own timer, and timer 1's tick also starts timer 2 from inside the handler.
// The result is exactly one tick each, and none in the 40 ms that follow.
TEST(WndTarget, KillAndResetInsideOnTimerAreSafe)
{
    RecordingTarget target;
    target.onTimer = [&](UINT id) {
        target.KillTimer(id);
        if (id == 1)
            target.SetTimer(2, 5);  // a new timer from inside a tick
    };
    ASSERT_TRUE(target.SetTimer(1, 5));
    ASSERT_TRUE(PumpUntil([&] { return target.timers.size() >= 2; }));
    PumpFor(40);
    EXPECT_EQ(target.timers, (std::vector<UINT>{1, 2}));
}

// The target is destroyed before the loop ever runs its 1 ms timer. The counter outlives the
// target, so any late tick would still be counted.
TEST(WndTarget, DestroyingATargetStopsItsTimers)
{
    int ticks = 0;
    {
        RecordingTarget target;
        target.onTimer = [&](UINT) { ++ticks; };
        target.SetTimer(3, 1);
    }
    PumpFor(30);
    EXPECT_EQ(ticks, 0);
}
