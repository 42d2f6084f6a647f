// Seeded random streams through the receiver and the parsers: good replies
// of every kind mixed with noise, damaged, cut and oversized frames, cut into
// reads of any size. Nothing stored may leave its limits, and where the
// view's reactions leave the receiver alone, the way the stream is cut into
// reads must not change what is stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "fuzz/BrevikReceiverDriver.h"
#include "tests/brevik/link/LinkSupport.h"

using namespace brevtest;

namespace {

class StreamMaker {
public:
    explicit StreamMaker(unsigned seed) : rng_(seed) {}

    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    Bytes Noise()
    {
        Bytes b(static_cast<std::size_t>(Pick(1, 30)));
        for (std::uint8_t& v : b) {
            const int r = Pick(0, 9);
            v = static_cast<std::uint8_t>(r == 0 ? 0xFF : r == 1 ? 0xA5 : Pick(0, 255));
        }
        return b;
    }

    // A well-formed reply: mostly of a kind the program knows, with the
    // length of its layout or close to it, sometimes anything at all.
    Bytes Reply()
    {
        static const int kSystemCodes[] = {0, 1, 2, 3, 4, 5, 16, 17, 18, 19, 20, 21, 22};
        static const int kSystemLengths[] = {14, 1, 128, 12, 1, 2, 108, 108, 7, 2, 1, 13, 1};
        int type = 0x53;
        int block = Pick(1, 3);
        int code = 0;
        int n = 0;
        switch (Pick(0, 9)) {
        case 0: type = 0x51; block = 3; code = 0x16; break;
        case 1: type = 0x52; break;
        case 2:  // anything
            type = Pick(0, 255);
            block = Pick(0, 255);
            code = Pick(0, 255);
            n = Pick(0, 139);
            break;
        default:
            if (block == 3) {
                const int k = Pick(0, 12);
                code = kSystemCodes[k];
                n = kSystemLengths[k];
            } else {
                code = Pick(0, block == 1 ? 4 : 8);
                n = 72;
            }
            if (Pick(0, 4) == 0)
                n = std::max(0, std::min(139, n + Pick(-3, 3)));
            break;
        }
        Bytes payload(static_cast<std::size_t>(n));
        for (std::uint8_t& v : payload)
            v = static_cast<std::uint8_t>(Pick(0, 3) == 0 ? Pick(0, 255) : Pick(0, 40));
        const Bytes frame = Frame(type, block, code, payload, Pick(0, 3) ? Pick(0, 31) : Pick(0, 255),
                                  Pick(0, 2), Pick(0, 10));
        return Cat({Bytes(static_cast<std::size_t>(Pick(1, 3)), 0xFF), frame});
    }

    Bytes Piece()
    {
        switch (Pick(0, 9)) {
        case 0:
        case 1: return Noise();
        case 2: {
            Bytes r = Reply();
            r[static_cast<std::size_t>(Pick(2, static_cast<int>(r.size()) - 1))] ^=
                static_cast<std::uint8_t>(Pick(1, 255));
            return r;
        }
        case 3: {
            Bytes r = Reply();
            r.resize(static_cast<std::size_t>(Pick(1, static_cast<int>(r.size()))));
            return r;
        }
        case 4: {
            Bytes header{0xFF, 0xA5};
            for (int i = 0; i < 7; ++i)
                header.push_back(static_cast<std::uint8_t>(Pick(0, 255)));
            header.push_back(static_cast<std::uint8_t>(Pick(140, 255)));
            return Cat({header, Noise()});
        }
        default: return Reply();
        }
    }

    Bytes Stream()
    {
        Bytes s;
        const int pieces = Pick(5, 40);
        for (int i = 0; i < pieces; ++i) {
            const Bytes p = Piece();
            s.insert(s.end(), p.begin(), p.end());
        }
        return s;
    }

private:
    std::mt19937 rng_;
};

// The line as it is (bit 0 of the seed byte clear).
brevikfuzz::RunResult RunStream(std::uint8_t reactions, std::uint8_t readSeed, const Bytes& line)
{
    Bytes input{reactions, static_cast<std::uint8_t>(readSeed & ~1u)};
    input.insert(input.end(), line.begin(), line.end());
    return brevikfuzz::RunBrevikReceiver(input.data(), input.size());
}

}  // namespace

TEST(BrevikRandomStreams, StoredValuesKeepTheirLimits)
{
    StreamMaker maker(20240601u);
    const std::string untouched = RunStream(0, 0, {}).state;
    int changed = 0;
    for (int i = 0; i < 400; ++i) {
        const Bytes line = maker.Stream();
        const auto reactions = static_cast<std::uint8_t>(maker.Pick(0, 255));
        const auto seed = static_cast<std::uint8_t>(maker.Pick(0, 255));
        const brevikfuzz::RunResult r = RunStream(reactions, seed, line);
        ASSERT_EQ(r.violation, "") << "stream " << i;
        // A view that closes the port (reaction bit 1) ends the link, and
        // what the link stored goes with it.
        if ((reactions & 2) == 0)
            changed += r.state != untouched ? 1 : 0;
    }
    // The streams reached the parsers, not just the hunter: the levels, the
    // temperature and the device's reports whenever they come (a dump or a
    // source reply nobody asked for is dropped).
    EXPECT_GT(changed, 40);

    // Dumps of any bytes at all that answer the read in flight.
    EngineFixture f;
    for (int i = 0; i < 400; ++i) {
        const int block = maker.Pick(1, 2);
        const int code = maker.Pick(0, block == 1 ? 3 : 7);
        Bytes payload(72);
        for (std::uint8_t& v : payload)
            v = static_cast<std::uint8_t>(maker.Pick(0, 255));
        f.QueueWritten(1, ReadRequest(block, code));
        f.Feed(Wire(Frame(0x53, block, code, payload)));
        ASSERT_EQ(f.engine.QueueSize(), 0) << "dump " << i;
        ASSERT_EQ(brevikfuzz::CheckStores(f.engine), "") << "dump " << i;
    }
}

TEST(BrevikRandomStreams, HowAStreamIsCutIntoReadsChangesNothing)
{
    StreamMaker maker(777u);
    for (int i = 0; i < 150; ++i) {
        const Bytes line = maker.Stream();
        // No reaction that closes the port, which starts the receiver afresh.
        const auto reactions = static_cast<std::uint8_t>(maker.Pick(0, 255) & ~2);
        const brevikfuzz::RunResult a = RunStream(reactions, 0, line);
        const brevikfuzz::RunResult b = RunStream(reactions, static_cast<std::uint8_t>(maker.Pick(2, 255)), line);
        ASSERT_EQ(a.state, b.state) << "stream " << i;
        ASSERT_EQ(a.messages, b.messages) << "stream " << i;
        ASSERT_EQ(a.boxes, b.boxes) << "stream " << i;
    }
}

TEST(BrevikRandomStreams, TheFuzzDriverSealsFramesOfAFramedInput)
{
    // Framed input: a level reply, the same with a spoiled XOR, a
    // temperature reply with two 0xFF and a stray byte after it.
    const Bytes input{0x00, 0x01,                          // no reactions; framed
                      0x53, 0, 3, 3, 2, 0, 7, 12,          // levels 7, 12
                      0x53, 0, 3, 3, 1, 1, 1,              // levels 1, spoiled
                      0x53, 0, 3, 5, 2, 6, 45, 1};         // temperature 45, protection 1
    const brevikfuzz::RunResult r = brevikfuzz::RunBrevikReceiver(input.data(), input.size());
    EXPECT_EQ(r.violation, "");
    EXPECT_EQ(r.state.substr(0, r.state.find(",45,1,")), "5,12,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(r.messages, 2);
}
