// The next-change scheduler: which frame each call returns, in what order,
// the download hold and the crossover ramps. Frames are told apart by their
// block, channel and parameter bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevik/model/Audio_Data.h"
#include "brevik/model/BrevikFrames.h"

using namespace brevik;

namespace {

// "block.channel.parameter" of a frame, e.g. "2.0.8" for output 0's level
// block; "-" for no frame.
std::string Key(const CAudio_Data::Frame& f)
{
    // A null frame maps to "-" so that it can be compared like any other key.
    if (!f)
        return "-";
    const auto& b = f->GetBytes();
    // Bytes 4, 5 and 6 are block (1 input, 2 output), channel and parameter (9 name, 0 to 5 bands,
    // 6 crossover, 7 dynamics, 8 level).
    return std::to_string(b[4]) + "." + std::to_string(b[5]) + "." + std::to_string(b[6]);
}

// Keys of the frames returned until none comes (at most `limit` calls).
std::vector<std::string> Drain(CAudio_Data& d, std::size_t limit = 200)
{
    std::vector<std::string> keys;
    // The limit stops a scheduler that never runs dry from hanging the test.
    while (keys.size() < limit) {
        const CAudio_Data::Frame f = d.SendNextDirty();
        if (!f)
            break;
        keys.push_back(Key(f));
    }
    return keys;
}

int U16(const CAudio_Data::Frame& f, std::size_t at)
{
    // A little-endian 16-bit value at byte `at`; the crossover frames carry the high-pass sent
    // frequency at 9 and the low-pass at 13.
    return f->GetBytes()[at] | (f->GetBytes()[at + 1] << 8);
}

// A program with nothing pending.
struct Quiet {
    Quiet()
    {
        d.SetDeviceId(1);
        // Clearing every pending flag removes the names and crossovers a new program starts with.
        d.SetAllDirty(0);
    }
    CAudio_Data d;
};

}  // namespace

TEST(BrevikScheduler, NothingPendingGivesNoFrame)
{
    Quiet q;
    EXPECT_EQ(q.d.SendNextDirty(), nullptr);
    EXPECT_EQ(q.d.GetDownloadMode(), 0);

    // Download mode with nothing to send is switched off by the empty call itself.
    q.d.SetDownloadMode(1);
    EXPECT_EQ(q.d.SendNextDirty(), nullptr);
    EXPECT_EQ(q.d.GetDownloadMode(), 0);
}

TEST(BrevikScheduler, AFreshProgramSendsEveryNameAndCrossover)
{
    CAudio_Data d;
    // For each channel the name comes first, then two crossover frames, which are the high-pass
    // then the low-pass; all inputs come before all outputs.
    const std::vector<std::string> keys = Drain(d);
    std::vector<std::string> expected;
    for (int i = 0; i < 4; ++i)
        for (const char* p : {".9", ".6", ".6"})
            expected.push_back("1." + std::to_string(i) + p);
    for (int i = 0; i < 8; ++i)
        for (const char* p : {".9", ".6", ".6"})
            expected.push_back("2." + std::to_string(i) + p);
    EXPECT_EQ(keys, expected);
}

TEST(BrevikScheduler, ScanOrderIsFixed)
{
    struct Case {
        const char* what;
        void (*raise)(CAudio_Data&);
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"input 0 name, band 3, level; output 2 limiter",
         [](CAudio_Data& d) {
             d.GetOutput(2).SetLimiterAttack(4);
             d.GetInput(0).SetGain(300);
             d.GetInput(0).GetFilter(3).SetFrequency(800);
             d.GetInput(0).SetName("Mic");
         },
         {"1.0.9", "1.0.3", "1.0.8", "2.2.7"}},
        {"within one channel: name, bands, high-pass, low-pass, dynamics, level",
         [](CAudio_Data& d) {
             CAudio_OutData& o = d.GetOutput(5);
             o.SetPolarity(1);
             o.SetLimiterThreshold(100);
             o.GetLowPass().SetSlope(2);
             o.GetHighPass().SetAlignment(0);
             o.GetFilter(5).SetSlope(1);
             o.GetFilter(0).SetType(1);
             o.SetName("Top");
         },
         {"2.5.9", "2.5.0", "2.5.5", "2.5.6", "2.5.6", "2.5.7", "2.5.8"}},
        {"inputs before outputs, lower channels first",
         [](CAudio_Data& d) {
             d.GetOutput(0).SetOn(0);
             d.GetInput(3).SetGateThreshold(9);
             d.GetOutput(7).SetName("X");
             d.GetInput(1).SetDelay(5);
         },
         {"1.1.8", "1.3.7", "2.0.8", "2.7.9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Quiet q;
        c.raise(q.d);
        EXPECT_EQ(Drain(q.d), c.expected);
    }
}

TEST(BrevikScheduler, DownloadHoldsTheLevelBlocksUntilEverythingElseIsOut)
{
    Quiet q;
    q.d.GetInput(0).SetOn(0);
    q.d.GetOutput(1).SetGain(350);
    q.d.SetDownloadMode(1);
    // While download mode is on, level blocks are held back; the first call that finds nothing
    // else pending returns no frame and clears the mode.
    EXPECT_EQ(q.d.SendNextDirty(), nullptr);
    EXPECT_EQ(q.d.GetDownloadMode(), 0);
    EXPECT_EQ(Drain(q.d), (std::vector<std::string>{"1.0.8", "2.1.8"}));

    // A recall: everything of input 0 and outputs 0..3 first; one empty call
    // releases the level blocks, input 0's before the outputs'.
    Quiet r;
    r.d.SetDownloadMode(1);
    r.d.SetAllDirty(1);
    const std::vector<std::string> first = Drain(r.d);
    // SetAllDirty(1) covers only input 0 and outputs 0 to 3, ten non-level frames each: name, six
    // bands, two crossovers and dynamics.
    ASSERT_EQ(first.size(), 5u * 10u);
    for (const std::string& key : first)
        EXPECT_NE(key.substr(key.size() - 2), ".8") << key;
    EXPECT_EQ(r.d.GetDownloadMode(), 0);
    EXPECT_EQ(Drain(r.d), (std::vector<std::string>{"1.0.8", "2.0.8", "2.1.8", "2.2.8", "2.3.8"}));
}

TEST(BrevikScheduler, MarkingAllPendingCoversTheShownChannelsOnly)
{
    Quiet q;
    q.d.SetAllDirty(1);
    std::vector<std::string> expected;
    // Eleven frames per channel: name, six bands, both crossovers, dynamics and level.
    const auto channel = [&](int block, int ch) {
        const std::string head = std::to_string(block) + "." + std::to_string(ch) + ".";
        expected.push_back(head + "9");
        for (int band = 0; band < 6; ++band)
            expected.push_back(head + std::to_string(band));
        expected.push_back(head + "6");
        expected.push_back(head + "6");
        expected.push_back(head + "7");
        expected.push_back(head + "8");
    };
    channel(1, 0);
    for (int i = 0; i < 4; ++i)
        channel(2, i);
    EXPECT_EQ(Drain(q.d), expected);
}

TEST(BrevikScheduler, CrossoverRampsOneStepPerFrame)
{
    struct Case {
        const char* what;
        bool highPass;
        int from;
        int to;
        std::vector<int> sent;
    };
    // The high-pass doubles and the low-pass halves the sent frequency per frame, clamped to the
    // target, and the target is then sent once more. For example 20 to 30 clamps at once: 40 would
    // pass 30.
    const std::vector<Case> cases = {
        {"high-pass 20 to 1000 Hz", true, 20, 1000, {40, 80, 160, 320, 640, 1000, 1000}},
        {"low-pass 20000 to 1000 Hz", false, 20000, 1000, {10000, 5000, 2500, 1250, 1000, 1000}},
        {"high-pass 20 to 30 Hz", true, 20, 30, {30, 30}},
        {"low-pass back up to 20000 Hz", false, 1000, 20000, {2000, 4000, 8000, 16000, 20000, 20000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Quiet q;
        CAudio_OutData& out = q.d.GetOutput(2);
        CFilter& f = c.highPass ? out.GetHighPass() : out.GetLowPass();
        // Output 2 is first brought to the start frequency and drained, so that the ramp starts
        // from a settled sent value.
        if (c.from != f.GetFrequency()) {
            f.SetFrequency(c.from);
            Drain(q.d);
        }
        ASSERT_EQ(f.GetSentFrequency(), c.from);
        f.SetFrequency(c.to);
        std::vector<int> sent;
        while (CAudio_Data::Frame frame = q.d.SendNextDirty()) {
            ASSERT_EQ(Key(frame), "2.2.6");
            sent.push_back(U16(frame, c.highPass ? 9 : 13));
            // The other filter's sent frequency rides along unchanged.
            EXPECT_EQ(U16(frame, c.highPass ? 13 : 9), c.highPass ? 20000 : 20);
            // The cap ends a ramp that never settles.
            if (sent.size() > 20)
                break;
        }
        EXPECT_EQ(sent, c.sent);
    }
}

TEST(BrevikScheduler, BothCrossoverFiltersPendingStepTheHighPassFirst)
{
    Quiet q;
    CAudio_InData& in = q.d.GetInput(0);
    in.GetHighPass().SetFrequency(60);
    in.GetLowPass().SetFrequency(12000);
    std::vector<std::pair<int, int>> sent;
    while (CAudio_Data::Frame frame = q.d.SendNextDirty()) {
        sent.emplace_back(U16(frame, 9), U16(frame, 13));
        if (sent.size() > 20)
            break;
    }
    // The high-pass finishes its ramp, ending with the repeated 60, before the low-pass starts;
    // 20000 halved is 10000, below 12000, so it clamps straight to 12000.
    const std::vector<std::pair<int, int>> expected = {
        {40, 20000}, {60, 20000}, {60, 20000}, {60, 12000}, {60, 12000}};
    EXPECT_EQ(sent, expected);
}

TEST(BrevikScheduler, ClearingLeavesARampOnItsWay)
{
    Quiet q;
    CAudio_OutData& out = q.d.GetOutput(0);
    out.GetHighPass().SetFrequency(1000);
    out.SetName("Changed");
    out.SetGain(100);
    out.GetFilter(2).SetGainIndex(400);
    q.d.GetInput(2).SetGateAttack(3);

    // The clear drops every pending block except a crossover still ramping; by then the high-pass
    // has sent 40, so the next frame carries 80.
    q.d.SetAllDirty(0);
    EXPECT_FALSE(out.IsNamePending());
    EXPECT_FALSE(out.IsLevelPending());
    EXPECT_FALSE(out.GetFilter(2).IsPending());
    EXPECT_FALSE(q.d.GetInput(2).IsGatePending());
    EXPECT_TRUE(out.GetHighPass().IsPending());
    EXPECT_EQ(out.GetHighPass().GetSentFrequency(), 40);

    const CAudio_Data::Frame f = q.d.SendNextDirty();
    EXPECT_EQ(Key(f), "2.0.6");
    EXPECT_EQ(U16(f, 9), 80);
}
