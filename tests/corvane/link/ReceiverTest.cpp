// The receiver: hunting for 0xFF 0xA5, collecting by the announced length,
// checking end byte and XOR, and handing good frames on. Level replies serve
// as the probe: each one handled takes one written request off the queue and
// leaves its bytes in the levels.

#include <gtest/gtest.h>

#include <random>

#include "LinkTestSupport.h"
#include "fuzz/CorvaneReceiverDriver.h"
#include "support/TestSupport.h"

using namespace linktest;
using testsupport::Hex;

namespace {

Bytes Levels(std::uint8_t base)
{
    Bytes p(12);
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<std::uint8_t>(base + i);
    return p;
}

std::vector<int> Meters(const corvane::CConnect& link)
{
    std::vector<int> m;
    for (int i = 0; i < 12; ++i)
        m.push_back(link.GetMeter(i));
    return m;
}

std::vector<int> AsInts(const Bytes& b)
{
    return std::vector<int>(b.begin(), b.end());
}

// Noise that never arms the hunt.
Bytes Noise(std::mt19937& rng, std::size_t n)
{
    Bytes b(n);
    for (auto& x : b)
        x = static_cast<std::uint8_t>(rng() % 0xFF);  // 0x00..0xFE
    return b;
}

class Receiver : public ::testing::Test, protected LinkFixture {
protected:
    void SetUp() override { QueueWritten(8); }
    int Handled() const { return 8 - link.QueueSize(); }
};

}  // namespace

// Three replies with noise around them arrive whole, byte by byte and in
// random reads; each way all three are handled, in order.
TEST_F(Receiver, FramesArriveWholeByteByByteAndInRandomReads)
{
    std::mt19937 rng(1234);
    Bytes stream;
    for (std::uint8_t base : {10, 40, 70}) {
        const Bytes noise = Noise(rng, rng() % 20);
        stream.insert(stream.end(), noise.begin(), noise.end());
        const Bytes w = Wire('W', 0, 0, Levels(base));
        stream.insert(stream.end(), w.begin(), w.end());
    }
    const Bytes tail = Noise(rng, 7);
    stream.insert(stream.end(), tail.begin(), tail.end());

    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        link.ClearQueue();
        QueueWritten(8);
        std::vector<std::vector<int>> seen;
        const auto feed = [&](std::size_t from, std::size_t n) {
            const int before = link.QueueSize();
            link.OnBytes(stream.data() + from, n);
            if (link.QueueSize() != before)
                seen.push_back(Meters(link));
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
        EXPECT_EQ(Handled(), 3);
        EXPECT_EQ(Meters(link), AsInts(Levels(70)));
        if (way == 1) {
            ASSERT_EQ(seen.size(), 3u);
            EXPECT_EQ(seen[0], AsInts(Levels(10)));
            EXPECT_EQ(seen[1], AsInts(Levels(40)));
        }
    }
}

TEST_F(Receiver, HuntsOnlyForAStartRightAfter0xFF)
{
    const Bytes frame = Frame('W', 0, 0, Levels(1));

    // FF FF FF A5: the leading 0xFF bytes keep the hunt armed.
    Feed(Wire(frame));
    EXPECT_EQ(Handled(), 1);

    // 0xFF at the end of one read, 0xA5 at the start of the next.
    Feed({0x00, 0xFF});
    Feed(frame);
    EXPECT_EQ(Handled(), 2);

    // FF 00 A5: the 0x00 disarms the hunt, so the frame is never seen.
    Feed(Cat({{0xFF, 0x00}, frame}));
    EXPECT_EQ(Handled(), 2);
    EXPECT_FALSE(link.IsSynced());
}

// A 15-byte frame split over three reads is tested once, when its last byte
// arrives.
TEST_F(Receiver, FrameSplitOverThreeReadsIsCheckedOnceComplete)
{
    const Bytes w = Wire('W', 0, 0, Bytes(6, 5));
    ASSERT_EQ(w.size(), 3u + 15u);
    Feed(Bytes(w.begin(), w.begin() + 6));   // preamble and three header bytes
    Feed(Bytes(w.begin() + 6, w.end() - 1)); // all but the end byte
    EXPECT_EQ(Handled(), 0);
    EXPECT_TRUE(link.IsSynced());
    Feed(Bytes(w.end() - 1, w.end()));
    EXPECT_EQ(Handled(), 1);
    EXPECT_EQ(link.GetMeter(5), 5);
    EXPECT_EQ(link.GetMeter(6), 0);
}

// A frame with a bad end byte or XOR is dropped silently; the next frame is
// recognised, in the same read as well as in a later one.
TEST_F(Receiver, BadFramesAreDroppedAndTheNextOneIsFound)
{
    Bytes badXor = Wire('W', 0, 0, Levels(20));
    badXor[badXor.size() - 2] ^= 0x01;
    Bytes badEnd = Wire('W', 0, 0, Levels(30));
    badEnd.back() = 0xAB;

    Feed(badXor);
    Feed(Wire('W', 0, 0, Levels(40)));
    EXPECT_EQ(Handled(), 1);
    EXPECT_EQ(link.GetMeter(0), 40);

    Feed(Cat({badEnd, Wire('W', 0, 0, Levels(50))}));
    EXPECT_EQ(Handled(), 2);
    EXPECT_EQ(link.GetMeter(0), 50);
    EXPECT_TRUE(boxes.empty());
}

// Two replies in one read are both handled.
TEST_F(Receiver, SecondFrameOfTheSameReadIsHandled)
{
    Feed(Cat({Wire('W', 0, 0, Levels(1)), Wire('W', 0, 0, Levels(2))}));
    EXPECT_EQ(Handled(), 2);
    EXPECT_EQ(link.GetMeter(0), 2);
}

// The longest frame the buffer holds (141 payload bytes, 150 in all) is
// taken; a header announcing more is dropped at once and the hunt goes on.
TEST_F(Receiver, HeaderLongerThanTheBufferIsDroppedAndTheHuntGoesOn)
{
    Feed(Wire('W', 0, 0, Bytes(141, 9)));
    EXPECT_EQ(Handled(), 1);
    EXPECT_EQ(link.GetMeter(11), 9);

    for (int n : {142, 200, 255}) {
        SCOPED_TRACE(n);
        const Bytes header{0xFF, 0xA5, 'W', 1, 0, 0, 0, static_cast<std::uint8_t>(n)};
        Feed(header);
        EXPECT_FALSE(link.IsSynced());
        Feed(Cat({Bytes(20, 0x33), Wire('W', 0, 0, Levels(static_cast<std::uint8_t>(n)))}));
        EXPECT_EQ(link.GetMeter(0), n & 0xFF);
    }
    EXPECT_EQ(Handled(), 4);

    // A false start whose header announces too much: a real start among
    // its header bytes is still found.
    Feed(Cat({{0xFF, 0xA5, 0x53, 0x01}, Wire('W', 0, 0, Levels(90))}));
    EXPECT_EQ(link.GetMeter(0), 90);
    EXPECT_EQ(Handled(), 5);

    // A long stream with no start at all, in one read and in reads of 150.
    Feed(Bytes(1000, 0xFF));
    EXPECT_FALSE(link.IsSynced());
    Bytes junk(3000);
    for (std::size_t i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<std::uint8_t>(i % 3 == 0 ? 0xFF : (i % 3 == 1 ? 0xA5 : 0x8C));
    for (std::size_t i = 0; i < junk.size(); i += 150)
        link.OnBytes(junk.data() + i, std::min<std::size_t>(150, junk.size() - i));
    Feed(Cat({Bytes(200, 0), Wire('W', 0, 0, Levels(7))}));
    EXPECT_EQ(link.GetMeter(0), 7);
}

// Opening or closing the port starts the receiver afresh: the rest of a
// frame begun before does not complete it.
TEST_F(Receiver, ClosingThePortResetsTheReceiver)
{
    const Bytes w = Wire('W', 0, 0, Levels(3));
    Feed(Bytes(w.begin(), w.begin() + 10));
    EXPECT_TRUE(link.IsSynced());
    EXPECT_EQ(link.ClosePort(), 0);  // nothing was open, but the receiver resets
    EXPECT_FALSE(link.IsSynced());
    Feed(Bytes(w.begin() + 10, w.end()));
    EXPECT_EQ(Handled(), 0);
    Feed(w);
    EXPECT_EQ(Handled(), 1);
}

// Every single-bit flip of a valid reply is rejected, and the next good
// reply still gets through.
TEST_F(Receiver, EverySingleBitFlipIsRejected)
{
    Bytes levels(12);
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = static_cast<std::uint8_t>(0x10 + i);
    const Bytes good = Wire('W', 0, 0, levels);
    const Bytes next = Wire('W', 0, 0, Levels(0x60));
    for (std::size_t byte = 0; byte < good.size(); ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            Bytes flipped = good;
            flipped[byte] ^= static_cast<std::uint8_t>(1u << bit);
            link.ClearQueue();
            QueueWritten(2);
            link.ClosePort();
            // The zeros complete whatever longer frame a flipped length
            // announces; they never arm the hunt.
            Feed(Cat({flipped, Bytes(150, 0), next}));
            const bool preambleOnly = byte < 2;  // a third 0xFF is left
            if (preambleOnly) {
                EXPECT_EQ(link.QueueSize(), 0) << byte << ":" << bit;
                continue;
            }
            ASSERT_EQ(link.QueueSize(), 1) << "byte " << byte << " bit " << bit << ": " << Hex(flipped);
            EXPECT_EQ(link.GetMeter(0), 0x60);
        }
    }
}

// Bit flips in channel replies of both families: rejected or handled, never
// out of bounds (the sanitizer build watches).
TEST(ReceiverFlips, ChannelRepliesOfBothFamilies)
{
    for (corvane::ModelId kind : {corvane::ModelId::Tarvo, corvane::ModelId::Wenro}) {
        LinkFixture f(corvane::Describe(kind));
        f.AttachWindow();
        WireChannel ch;
        ch.name = "Box";
        const bool wide = kind == corvane::ModelId::Wenro;
        const Bytes payload = wide ? WidePayload(ch, false, Kind::Live) : CompactPayload(ch, false);
        const Bytes good = Wire('S', 0, 11, payload);
        // From byte 2 on: flips in the first two 0xFF leave the frame whole.
        for (std::size_t byte = 2; byte < good.size(); ++byte) {
            for (int bit = 0; bit < 8; ++bit) {
                Bytes flipped = good;
                flipped[byte] ^= static_cast<std::uint8_t>(1u << bit);
                f.link.ClosePort();
                f.link.SetWindow(&f.window);
                f.Feed(flipped);
            }
        }
        f.link.ClosePort();
        f.link.SetWindow(&f.window);
        f.Feed(good);
        EXPECT_EQ(f.window.Received(corvane::WM_LINK_DATA_COMPLETE).size(), 1u);
        DrainEvents();
        EXPECT_TRUE(f.boxes.empty());
    }
}

// Seeded random streams through the receiver and every reply handler, with
// the panel reacting from inside the link's messages: nothing is read or
// written out of bounds and every stored value keeps its limits.
TEST(ReceiverStreams, SeededRandomStreamsKeepEveryStoreInRange)
{
    std::mt19937 rng(20240611);
    const std::vector<int> commands{'S', 'S', 'S', 'w', 'w', 'W', 's', 't', 'u', 'T', 'X', 0x80, 0x81, 'Q', 0};
    int boxes = 0;
    int messages = 0;
    for (int run = 0; run < 400; ++run) {
        Bytes input{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                    static_cast<std::uint8_t>(rng())};
        const bool wide = (input[0] & 3) == 0 || (input[0] & 3) == 3;  // model kinds 0 and 4
        const int frames = 1 + static_cast<int>(rng() % 60);
        for (int i = 0; i < frames; ++i) {
            const int command = commands[rng() % commands.size()];
            const int channel = std::vector<int>{0, 3, 4, 9, 11, 0x55, 12, 200}[rng() % 8];
            const int program = std::vector<int>{0, 0, 1, 29, 30, 31, 255}[rng() % 7];
            std::size_t n;
            switch (rng() % 4) {
            case 0: n = rng() % 142; break;
            case 1: n = channel == 0x55 ? (wide ? 8 : 12) : (wide ? 80 : (channel < 4 ? 50 : 62)); break;
            case 2: n = wide ? 32 : 50; break;
            default: n = rng() % 13; break;
            }
            Bytes payload(n);
            for (auto& b : payload)
                b = static_cast<std::uint8_t>(rng() % 4 == 0 ? 0xFF : rng());
            Bytes w = Wire(command, program, channel, payload, 1 + static_cast<int>(rng() % 250));
            if (rng() % 8 == 0)
                w[rng() % w.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
            if (rng() % 10 == 0)
                w.resize(rng() % w.size());
            input.insert(input.end(), w.begin(), w.end());
            if (rng() % 5 == 0)
                for (std::size_t k = rng() % 10; k > 0; --k)
                    input.push_back(static_cast<std::uint8_t>(rng()));
        }
        const fuzzdriver::RunResult r = fuzzdriver::RunCorvaneReceiver(input.data(), input.size());
        ASSERT_TRUE(r.violation.empty()) << "run " << run << ": " << r.violation;
        boxes += r.boxes;
        messages += r.messages;
    }
    // The streams reached the handlers that notify and the length check.
    EXPECT_GT(boxes, 0);
    EXPECT_GT(messages, 0);

    // Raw noise as well.
    for (int run = 0; run < 200; ++run) {
        Bytes input(rng() % 2000);
        for (auto& b : input)
            b = static_cast<std::uint8_t>(rng() % 3 == 0 ? (rng() % 2 ? 0xFF : 0xA5) : rng());
        const fuzzdriver::RunResult r = fuzzdriver::RunCorvaneReceiver(input.data(), input.size());
        ASSERT_TRUE(r.violation.empty()) << "noise run " << run << ": " << r.violation;
    }
}
