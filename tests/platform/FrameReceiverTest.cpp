// The shared receiver under both programs' layouts: where a frame starts,
// when it is complete, what happens to a header that announces too much,
// and what a frame handler may do to the receiver it is called from.
#include "platform/FrameReceiver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/FrameCheck.h"
#include "platform/ReadLoop.h"
#include "support/FrameSeal.h"
#include "support/TestSupport.h"

using platform::FrameLayout;
using platform::FrameReceiver;
using testsupport::Bytes;
using testsupport::Hex;

namespace {

struct NamedLayout {
    const char* name;
    FrameLayout layout;
};
const NamedLayout kLayouts[] = {{"Corvane", platform::kCorvaneFrameLayout},
                                {"Brevik", platform::kBrevikFrameLayout}};

// A sealed frame with `n` payload bytes. Every header byte but the start and
// the length is 0xC8, so a false start two bytes before the frame announces
// 200 payload bytes, more than the buffer holds.
Bytes Frame(FrameLayout layout, std::size_t n, std::uint8_t fill)
{
    return testsupport::SealedFrame(layout, Bytes(layout.lengthIndex - 1, 0xC8), Bytes(n, fill));
}

using testsupport::Cat;

// A receiver that keeps every frame it hands on.
struct Collector {
    explicit Collector(FrameLayout layout)
        : receiver(layout, [this](std::span<const std::uint8_t> f) { frames.emplace_back(f.begin(), f.end()); })
    {
    }
    std::vector<Bytes> frames;
    FrameReceiver receiver;
};

}  // namespace

TEST(FrameReceiver, CutsTheLineIntoFrames)
{
    constexpr int kResetNever = -1;
    for (const NamedLayout& l : kLayouts) {
        SCOPED_TRACE(l.name);
        const FrameLayout layout = l.layout;
        const Bytes a = Frame(layout, 4, 0x11);
        const Bytes b = Frame(layout, 0, 0);
        const Bytes largest = Frame(layout, FrameReceiver::kCapacity - layout.overhead, 0x22);
        const Bytes tooLong = Frame(layout, FrameReceiver::kCapacity - layout.overhead + 1, 0x33);
        const Bytes ff{0xFF};

        struct Case {
            const char* what;
            std::vector<Bytes> reads;
            std::vector<Bytes> frames;
            int resetAfterRead;
        };
        const std::vector<Case> cases = {
            {"a whole frame in one read", {Cat({ff, a})}, {a}, kResetNever},
            {"two frames in one read", {Cat({ff, a, ff, ff, b})}, {a, b}, kResetNever},
            {"0xFF at the end of one read, the rest in the next", {{0x00, 0xFF}, a}, {a}, kResetNever},
            {"noise around a frame never starts one",
             {Cat({{0xA5, 0x00, 0xFF, 0x00, 0xA5, 0xC8}, ff, a, {0x42, 0xA5, 0xFF, 0x17}})},
             {a},
             kResetNever},
            {"a frame without 0xFF before it", {Cat({{0x00}, a})}, {}, kResetNever},
            {"the largest frame the buffer holds", {Cat({ff, largest})}, {largest}, kResetNever},
            {"a header that announces one byte more, then a frame", {Cat({ff, tooLong, ff, b})}, {b},
             kResetNever},
            {"a real start inside a header that announces too much", {Cat({{0xFF, 0xA5, 0xFF}, a})}, {a},
             kResetNever},
            {"a reset in the middle of a frame",
             {Cat({ff, Bytes(a.begin(), a.begin() + 5)}), Bytes(a.begin() + 5, a.end()), Cat({ff, b})},
             {b},
             0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            for (const bool byteByByte : {false, true}) {
                SCOPED_TRACE(byteByByte ? "byte by byte" : "as read");
                Collector rx(layout);
                for (std::size_t r = 0; r < c.reads.size(); ++r) {
                    if (byteByByte) {
                        for (const std::uint8_t byte : c.reads[r])
                            rx.receiver.Feed(std::span<const std::uint8_t>(&byte, 1));
                    } else {
                        rx.receiver.Feed(c.reads[r]);
                    }
                    if (static_cast<int>(r) == c.resetAfterRead) {
                        EXPECT_TRUE(rx.receiver.IsSynced());
                        rx.receiver.Reset();
                    }
                }
                ASSERT_EQ(rx.frames.size(), c.frames.size());
                for (std::size_t i = 0; i < c.frames.size(); ++i)
                    EXPECT_EQ(rx.frames[i], c.frames[i]) << Hex(rx.frames[i]);
                EXPECT_FALSE(rx.receiver.IsSynced());
            }
        }
    }
}

// The handler finds the receiver hunting; bytes it feeds are cut into frames
// at once without spoiling the frame it was given, and a reset it makes
// drops the rest of the feed it was called from.
TEST(FrameReceiver, WhatAHandlerMayDo)
{
    const FrameLayout layout = platform::kBrevikFrameLayout;
    const Bytes a = Frame(layout, 3, 0x0A);
    const Bytes b = Frame(layout, 5, 0x0B);
    const Bytes nested = Cat({{0xFF}, Frame(layout, 1, 0x0C)});

    std::vector<Bytes> frames;
    bool syncedInHandler = false;
    bool resetOnFirst = false;
    FrameReceiver* self = nullptr;
    FrameReceiver receiver(layout, [&](std::span<const std::uint8_t> f) {
        syncedInHandler = syncedInHandler || self->IsSynced();
        if (f[layout.lengthIndex] == 3) {
            if (resetOnFirst)
                self->Reset();
            else
                self->Feed(nested);
        }
        frames.emplace_back(f.begin(), f.end());
    });
    self = &receiver;

    const Bytes line = Cat({{0xFF}, a, {0xFF}, b});
    receiver.Feed(line);
    EXPECT_FALSE(syncedInHandler);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], Bytes(nested.begin() + 1, nested.end()));
    EXPECT_EQ(frames[1], a);
    EXPECT_EQ(frames[2], b);

    frames.clear();
    resetOnFirst = true;
    receiver.Feed(line);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], a);
    receiver.Feed(Cat({{0xFF}, b}));
    EXPECT_EQ(frames.size(), 2u);
}

// A read asked for again from inside the receive step is made once that
// step is done, not nested in it, and only while the port is open; one read
// takes at most the loop's buffer.
TEST(ReadLoop, ANestedRequestOnlyRepeatsTheRunningStep)
{
    struct Port {
        std::vector<Bytes> arriving;
        bool open = true;
        void Read(void* to, std::size_t size, std::size_t* got)
        {
            *got = 0;
            if (arriving.empty())
                return;
            Bytes& next = arriving.front();
            *got = std::min(size, next.size());
            std::copy_n(next.begin(), *got, static_cast<std::uint8_t*>(to));
            next.erase(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(*got));
            if (next.empty())
                arriving.erase(arriving.begin());
        }
        bool IsOpen() const { return open; }
    };

    platform::ReadLoop loop;
    Port port;
    port.arriving = {{1}, {2, 2}, Bytes(200, 3), {4}};
    std::vector<Bytes> taken;
    int depth = 0;
    int deepest = 0;
    std::function<void(std::span<const std::uint8_t>)> take = [&](std::span<const std::uint8_t> bytes) {
        deepest = std::max(deepest, ++depth);
        taken.emplace_back(bytes.begin(), bytes.end());
        if (bytes[0] < 3)
            loop.Run(port, take);  // "characters received" handled in a nested loop
        if (bytes[0] == 3)
            port.open = false;
        --depth;
    };
    loop.Run(port, take);
    EXPECT_EQ(deepest, 1);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0], Bytes{1});
    EXPECT_EQ(taken[1], (Bytes{2, 2}));
    EXPECT_EQ(taken[2], Bytes(platform::ReadLoop::kReadSize, 3));

    // With the port closed, a nested request reads nothing more.
    port.arriving = {{1}, {4}};
    loop.Run(port, take);
    ASSERT_EQ(taken.size(), 4u);
    EXPECT_EQ(taken[3], Bytes{1});
    EXPECT_EQ(port.arriving.size(), 1u);
}
