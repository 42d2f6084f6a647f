// The links' receive path under both frame layouts, fed bytes without a
// port: where a frame starts, when it is complete, what a bad or oversized
// frame does, what closing or opening the port and a reply handler do to
// the receiver. A reply handled is one the toy program was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "platform/link/ToyLink.h"
#include "platform/wm/RecordingTarget.h"
#include "support/TestSupport.h"

using platform::FrameLayout;
using testsupport::Hex;
using toylink::Bytes;
using toylink::Cat;
using toylink::ToyLink;

namespace {

struct NamedLayout {
    const char* name;
    FrameLayout layout;
};

class LinkRx : public ::testing::TestWithParam<NamedLayout> {
protected:
    FrameLayout L() const { return GetParam().layout; }
    Bytes Frame(int kind, int channel, const Bytes& payload = {}) const
    {
        return toylink::Frame(L(), kind, channel, payload);
    }
    // A reply as a device sends it: three 0xFF, then the frame.
    Bytes Wire3(const Bytes& frame) const { return Cat({{0xFF, 0xFF, 0xFF}, frame}); }
    // The answer to the toy's default request, with the given payload.
    Bytes Reply(const Bytes& payload) const { return Wire3(Frame(0x11, 0, payload)); }
    Bytes Ack() const { return toylink::Wire(Frame(0x11, 0)); }
    // Payload byte `i` of the last reply handled, or 0.
    int Meter(const ToyLink& link, std::size_t i) const
    {
        if (link.replies.empty())
            return 0;
        const Bytes& f = link.replies.back();
        const std::size_t at = L().lengthIndex + 1 + i;
        return at + 2 < f.size() ? f[at] : 0;
    }
    std::size_t Largest() const { return platform::FrameReceiver::kCapacity - L().overhead; }
};

Bytes Levels(std::uint8_t base)
{
    Bytes p(12);
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<std::uint8_t>(base + i);
    return p;
}

// Noise that never arms the hunt.
Bytes Noise(std::mt19937& rng, std::size_t n)
{
    Bytes b(n);
    for (auto& x : b)
        x = static_cast<std::uint8_t>(rng() % 0xFF);  // 0x00..0xFE
    return b;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Layouts, LinkRx,
                         ::testing::Values(NamedLayout{"Corvane", platform::kCorvaneFrameLayout},
                                           NamedLayout{"Brevik", platform::kBrevikFrameLayout}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three replies with noise around them arrive whole, byte by byte and in
// random reads; each way all three are handled, in order.
TEST_P(LinkRx, WholeByteByByteAndRandomReads)
{
    std::mt19937 rng(1234);
    Bytes stream;
    for (std::uint8_t base : {10, 40, 70})
        stream = Cat({stream, Noise(rng, rng() % 20), Reply(Levels(base))});
    stream = Cat({stream, Noise(rng, 7)});

    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        ToyLink link(L());
        std::vector<Bytes> seen;
        const auto feed = [&](std::size_t from, std::size_t n) {
            const std::size_t before = link.replies.size();
            link.OnBytes(stream.data() + from, n);
            if (link.replies.size() != before)
                seen.push_back(link.replies.back());
        };
        if (way == 0) {
            feed(0, stream.size());
        } else if (way == 1) {
            for (std::size_t i = 0; i < stream.size(); ++i)
                feed(i, 1);
        } else {
            for (std::size_t i = 0; i < stream.size();) {
                const std::size_t n = std::min<std::size_t>(stream.size() - i, 1 + rng() % 23);
                feed(i, n);
                i += n;
            }
        }
        ASSERT_EQ(link.replies.size(), 3u);
        EXPECT_EQ(link.replies[0], Frame(0x11, 0, Levels(10)));
        EXPECT_EQ(link.replies[1], Frame(0x11, 0, Levels(40)));
        EXPECT_EQ(link.replies[2], Frame(0x11, 0, Levels(70)));
        if (way == 1) {
            EXPECT_EQ(seen.size(), 3u);
        }
    }
}

TEST_P(LinkRx, WhereAFrameStarts)
{
    const Bytes frame = Frame(0x53, 3, {12});
    // The real frame's header bytes make a false header around it announce
    // 200 payload bytes.
    const Bytes inside = testsupport::SealedFrame(L(), Bytes(L().lengthIndex - 1, 0xC8), {12});
    struct Case {
        const char* what;
        std::vector<Bytes> reads;
        bool recognised;
        Bytes real = {};  // the frame sent, when not `frame`
    };
    const std::vector<Case> cases = {
        {"FF A5 in one read", {Cat({{0xFF}, frame})}, true},
        {"FF at the end of one read, A5 at the start of the next", {{0x10, 0xFF}, frame}, true},
        {"FF FF A5", {Cat({{0xFF, 0xFF}, frame})}, true},
        {"FF FF FF A5", {Cat({{0xFF, 0xFF, 0xFF}, frame})}, true},
        {"the preamble FF A5 A5 before a frame", {Cat({{0xFF, 0xA5, 0xA5}, frame})}, false},
        {"FF 00 A5", {Cat({{0xFF, 0x00}, frame})}, false},
        {"no FF at all", {frame}, false},
        {"FF 00 A5 ... then FF A5 further on", {Cat({{0xFF, 0x00}, frame, {0xFF}, frame})}, true},
        {"one byte a read", {}, true},
        {"a real start inside a false header too long for any reply", {Cat({{0xFF, 0xA5, 0x00, 0xFF}, inside})},
         true, inside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ToyLink link(L());
        if (c.reads.empty()) {
            for (std::uint8_t b : toylink::Wire(frame))
                link.Feed({b});
        }
        for (const Bytes& read : c.reads)
            link.Feed(read);
        // A false start may take the frame's bytes into a frame of its own
        // (under one layout the preamble's two 0xA5 cancel out in the XOR):
        // what counts is whether the frame itself got through.
        const Bytes& real = c.real.empty() ? frame : c.real;
        EXPECT_EQ(std::count(link.replies.begin(), link.replies.end(), real), c.recognised ? 1 : 0);
        if (c.recognised) {
            EXPECT_EQ(link.replies.size(), 1u);
            EXPECT_EQ(Meter(link, 0), 12);
        }
        EXPECT_FALSE(link.IsSynced());
    }
}

// A frame split over three reads is tested once, when its last byte
// arrives.
TEST_P(LinkRx, SplitFrameIsCheckedOnceComplete)
{
    ToyLink link(L());
    const Bytes w = Reply(Bytes(6, 5));
    link.Feed(Bytes(w.begin(), w.begin() + 6));    // preamble and three header bytes
    link.Feed(Bytes(w.begin() + 6, w.end() - 1));  // all but the end byte
    EXPECT_TRUE(link.replies.empty());
    EXPECT_TRUE(link.IsSynced());
    link.Feed(Bytes(w.end() - 1, w.end()));
    ASSERT_EQ(link.replies.size(), 1u);
    EXPECT_EQ(Meter(link, 5), 5);
    EXPECT_EQ(Meter(link, 6), 0);
}

// A frame with a bad end byte or XOR is dropped silently; the next frame is
// recognised, in the same read as well as in a later one.
TEST_P(LinkRx, BadFramesAreDroppedAndTheNextOneIsFound)
{
    ToyLink link(L());
    Bytes badXor = Reply(Levels(20));
    badXor[badXor.size() - 2] ^= 0x01;
    Bytes badEnd = Reply(Levels(30));
    badEnd.back() = 0xAB;

    link.Feed(badXor);
    link.Feed(Reply(Levels(40)));
    EXPECT_EQ(link.replies.size(), 1u);
    EXPECT_EQ(Meter(link, 0), 40);

    link.Feed(Cat({badEnd, Reply(Levels(50))}));
    EXPECT_EQ(link.replies.size(), 2u);
    EXPECT_EQ(Meter(link, 0), 50);
    EXPECT_TRUE(link.boxes.empty());
}

// What a bad, an oversized and a second frame do to a queue of written
// requests.
TEST_P(LinkRx, BadFramesTakeNothingOff)
{
    Bytes badEnd = Ack();
    badEnd.back() = 0xAB;
    Bytes badXor = Ack();
    badXor[badXor.size() - 2] ^= 0x01;
    const Bytes oversize = toylink::Wire(Frame(0x11, 0, Bytes(Largest() + 1, 1)));
    const Bytes largest = toylink::Wire(Frame(0x11, 0, Bytes(Largest(), 11)));
    struct Case {
        const char* what;
        Bytes bytes;
        int removed;
    };
    const std::vector<Case> cases = {
        {"wrong end byte", badEnd, 0},
        {"wrong XOR", badXor, 0},
        {"oversize announcement, hunted on", Cat({oversize, Ack()}), 1},
        {"largest frame the buffer holds", largest, 1},
        {"a bad frame, then a good one in the same read", Cat({badXor, Ack()}), 1},
        {"two replies in one read: the second finds an unwritten head", Cat({Ack(), Ack()}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ToyLink link(L());
        link.QueueWritten(3);
        link.Feed(c.bytes);
        EXPECT_EQ(link.QueueSize(), 3 - c.removed);
        EXPECT_FALSE(link.IsSynced());
        EXPECT_TRUE(link.boxes.empty());
    }
}

// Two replies in one read are both handled.
TEST_P(LinkRx, SecondFrameOfTheSameReadIsHandled)
{
    ToyLink link(L());
    link.Feed(Cat({Reply(Levels(1)), Reply(Levels(2))}));
    EXPECT_EQ(link.replies.size(), 2u);
    EXPECT_EQ(Meter(link, 0), 2);
}

// The longest frame the buffer holds is taken; a header announcing more is
// dropped at once and the hunt goes on.
TEST_P(LinkRx, HeaderLongerThanTheBufferIsDropped)
{
    ToyLink link(L());
    link.Feed(Reply(Bytes(Largest(), 9)));
    ASSERT_EQ(link.replies.size(), 1u);
    EXPECT_EQ(Meter(link, 11), 9);

    for (int n : {static_cast<int>(Largest()) + 1, 200, 255}) {
        SCOPED_TRACE(n);
        Bytes header = Cat({{0xFF}, Frame(0x11, 0)});
        header.resize(1 + L().lengthIndex + 1);
        header.back() = static_cast<std::uint8_t>(n);
        link.Feed(header);
        EXPECT_FALSE(link.IsSynced());
        link.Feed(Cat({Bytes(20, 0x33), Reply(Levels(static_cast<std::uint8_t>(n)))}));
        EXPECT_EQ(Meter(link, 0), n & 0xFF);
    }
    EXPECT_EQ(link.replies.size(), 4u);

    // A false start whose header announces too much: a real start among
    // its header bytes is still found.
    const Bytes inside = testsupport::SealedFrame(L(), Bytes(L().lengthIndex - 1, 0xC8), Levels(90));
    link.Feed(Cat({{0xFF, 0xA5, 0x53, 0x01}, Wire3(inside)}));
    EXPECT_EQ(Meter(link, 0), 90);
    EXPECT_EQ(link.replies.size(), 5u);

    // A long stream with no start at all, in one read and in reads of 150.
    link.Feed(Bytes(1000, 0xFF));
    EXPECT_FALSE(link.IsSynced());
    Bytes junk(3000);
    for (std::size_t i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<std::uint8_t>(i % 3 == 0 ? 0xFF : (i % 3 == 1 ? 0xA5 : 0x8C));
    for (std::size_t i = 0; i < junk.size(); i += 150)
        link.OnBytes(junk.data() + i, std::min<std::size_t>(150, junk.size() - i));
    link.Feed(Cat({Bytes(200, 0), Reply(Levels(7))}));
    EXPECT_EQ(Meter(link, 0), 7);
}

// A header announcing 255 payload bytes, followed by them: everything after
// the header is hunted through again, nothing written past the buffer.
TEST_P(LinkRx, OversizeFramesNeverWritePastTheBuffer)
{
    ToyLink link(L());
    link.QueueWritten(1);
    Bytes flood = Cat({{0xFF}, Frame(0x11, 0)});
    flood.resize(1 + L().lengthIndex + 1);
    flood.back() = 255;
    link.Feed(Cat({flood, Bytes(300, 0x5A)}));
    EXPECT_EQ(link.QueueSize(), 1);
    link.Feed(Ack());
    EXPECT_EQ(link.QueueSize(), 0);
}

// Opening or closing the port starts the receiver afresh: the rest of a
// frame begun before does not complete it.
TEST_P(LinkRx, OpeningOrClosingResetsTheReceiver)
{
    ToyLink link(L());
    const Bytes w = Reply(Levels(3));
    link.Feed(Bytes(w.begin(), w.begin() + 10));
    EXPECT_TRUE(link.IsSynced());
    EXPECT_FALSE(link.ClosePort()) << "no port was open";
    EXPECT_FALSE(link.IsSynced());
    link.Feed(Bytes(w.begin() + 10, w.end()));
    EXPECT_TRUE(link.replies.empty());
    link.Feed(w);
    EXPECT_EQ(link.replies.size(), 1u);

    platform::RecordingTarget window;
    link.Feed(Bytes(w.begin(), w.begin() + 7));
    EXPECT_TRUE(link.IsSynced());
    EXPECT_FALSE(link.OpenPort("/dev/no-such-line", &window));
    EXPECT_FALSE(link.IsSynced());
}

// Every single-bit flip of a valid reply is rejected, and the next good
// reply still gets through.
TEST_P(LinkRx, EverySingleBitFlipIsRejected)
{
    const Bytes good = Reply(Levels(0x10));
    const Bytes next = Reply(Levels(0x60));
    for (std::size_t byte = 0; byte < good.size(); ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            Bytes flipped = good;
            flipped[byte] ^= static_cast<std::uint8_t>(1u << bit);
            ToyLink link(L());
            // The zeros complete whatever longer frame a flipped length
            // announces; they never arm the hunt.
            link.Feed(Cat({flipped, Bytes(150, 0), next}));
            const bool preambleOnly = byte < 2;  // a third 0xFF is left
            if (preambleOnly) {
                EXPECT_EQ(link.replies.size(), 2u) << byte << ":" << bit;
                continue;
            }
            ASSERT_EQ(link.replies.size(), 1u) << "byte " << byte << " bit " << bit << ": " << Hex(flipped);
            EXPECT_EQ(Meter(link, 0), 0x60);
        }
    }
}

// A reply handler that closes the port ends the read: the rest of it is
// not looked at.
TEST_P(LinkRx, AHandlerThatClosesThePortEndsTheRead)
{
    ToyLink link(L());
    link.inReply = [&] { link.ClosePort(); };
    link.Feed(Cat({Reply({1}), Reply({2})}));
    ASSERT_EQ(link.replies.size(), 1u);
    EXPECT_EQ(Meter(link, 0), 1);
}

TEST_P(LinkRx, AHandlerFindsTheReceiverHunting)
{
    ToyLink link(L());
    bool syncedInHandler = true;
    link.inReply = [&] { syncedInHandler = link.IsSynced(); };
    link.Feed(Reply({4}));
    ASSERT_EQ(link.replies.size(), 1u);
    EXPECT_FALSE(syncedInHandler);
}
