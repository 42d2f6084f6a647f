// Corvane's reply handling behind the receiver, fed damaged and random
// frames: nothing is read or written out of bounds. How the receiver cuts
// the line into frames is tested with the links' shared core.

#include <gtest/gtest.h>

#include <random>

#include "fuzz/CorvaneReceiverDriver.h"
#include "support/TestSupport.h"
#include "tests/corvane/link/LinkTestSupport.h"

using namespace linktest;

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
        f.link.EnqueueWritten(RequestAnsweredBy(good));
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
