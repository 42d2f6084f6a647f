// Moving the link between two processors, as a technician at a rack does:
// on two lines, and on one line under ids 1 and 2. Each processor carries
// marks of its own in every field; after a link to B the window holds B's
// and nothing of A's is written to B: its heat's hold, what A was told of
// its outputs, A's late answers and A's read, nor the program A left when B
// answers a block short. Back on A, the window holds A's again and nothing
// of B's was written to A.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "brevik/link/Command.h"
#include "brevik/model/BrevikFrames.h"
#include "brevik/model/ProgramFile.h"
#include "brevik/ui/core/ProgramStore.h"
#include "brevik/ui/ViewLinkRig.h"

namespace brevik {
namespace {

using namespace linkrig;
using OnStates = std::array<int, kViewOutputs>;

// The channels the read-back asks for, as a device keeps them.
struct DeviceChannels {
    std::array<simproc::BrevikChannel, BrevikDevice::kInputs> inputs;
    std::array<simproc::BrevikChannel, BrevikDevice::kOutputs> outputs;
    bool operator==(const DeviceChannels&) const = default;
};

constexpr int kHot = 100;
constexpr int kRoom = 40;

// One processor: the line it is on, its place there and its id.
struct Processor {
    simproc::Line* line = nullptr;
    std::size_t index = 0;
    int id = 1;

    QString Port() const { return QString::fromStdString(line->LinePath()); }
    template <class F>
    auto Device(F&& f) const
    {
        return line->WithDevice<BrevikDevice>(index, std::forward<F>(f));
    }
    // Writes addressed to this processor, of all the line received so far.
    std::size_t Writes() const
    {
        std::size_t n = 0;
        for (const simproc::Bytes& f : line->ReceivedFrames())
            n += f.size() > kBrevikHeaderSize && f[kBrevikTypeIndex] == DIR_WRITE && f[kBrevikIdIndex] == id ? 1 : 0;
        return n;
    }
    // Reads of the read-back's block `block` (0 the source, 1 the input,
    // 2 + n output n) addressed to this processor, of all the line received.
    std::size_t Reads(int block) const
    {
        const int kind = block == 0 ? BLOCK_SYSTEM : block == 1 ? BLOCK_INPUT : BLOCK_OUTPUT;
        const int code = block == 0 ? SYS_SOURCE : block == 1 ? 0 : block - 2;
        std::size_t n = 0;
        for (const simproc::Bytes& f : line->ReceivedFrames())
            n += f.size() > kBrevikHeaderSize && f[kBrevikTypeIndex] == DIR_READ && f[kBrevikIdIndex] == id &&
                         f[kBrevikBlockIndex] == kind && f[kBrevikCodeIndex] == code
                     ? 1
                     : 0;
        return n;
    }
};

// Marks of processor `mark` (1 or 2) in every field the read-back brings.
void MarkDevice(BrevikDevice& d, int mark)
{
    d.source = static_cast<std::uint8_t>(mark);
    d.temperature = kRoom;
    auto& in = d.inputs[0];
    in.gain = static_cast<std::uint16_t>(380 - 20 * mark);
    in.delay = static_cast<std::uint16_t>(10 * mark);
    in.polarity = static_cast<std::uint8_t>(mark == 1 ? 1 : 0);
    in.gateThreshold = static_cast<std::uint8_t>(5 * mark);
    in.bands[0].frequency = static_cast<std::uint16_t>(1000 * mark);
    for (int i = 0; i < kViewOutputs; ++i) {
        auto& out = d.outputs[static_cast<std::size_t>(i)];
        out.on = 1;
        out.gain = static_cast<std::uint16_t>(100 * mark + i);
        out.delay = static_cast<std::uint16_t>(20 * mark + i);
        out.polarity = static_cast<std::uint8_t>(mark == 1 ? 1 : 0);
        out.limiterThreshold = static_cast<std::uint16_t>(50 * mark + i);
        out.bands[1].gain = static_cast<std::uint16_t>(280 + 10 * mark);
    }
}

enum class Lines { Two, One };

class OtherProcessor : public ::testing::TestWithParam<Lines> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig_.line);
        a_ = {rig_.line.get(), 0, 1};
        if (GetParam() == Lines::Two) {
            std::string error;
            lineB_ = simproc::Line::Start(std::make_unique<BrevikDevice>(1), &error);
            ASSERT_TRUE(lineB_) << error;
            b_ = {lineB_.get(), 0, 1};
        } else {
            auto second = std::make_unique<BrevikDevice>(2);
            second->takesUnsetId = false;
            rig_.line->AddDevice(std::move(second));
            b_ = {rig_.line.get(), 1, 2};
        }
        a_.Device([](BrevikDevice& d) {
            MarkDevice(d, 1);
            return 0;
        });
        b_.Device([](BrevikDevice& d) {
            MarkDevice(d, 2);
            return 0;
        });
    }

    void TearDown() override
    {
        rig_.linkLogic.Disconnect();
        lineB_.reset();
    }

    // Links to `p` and waits for its read-back and for everything to go out.
    bool Link(const Processor& p)
    {
        if (!rig_.linkLogic.Connect(p.Port(), p.id))
            return false;
        return rig_.Run([&] { return !rig_.linkLogic.IsReadingBack() && rig_.AllSent(); }) && rig_.Settle(2) &&
               rig_.Run([&] { return rig_.AllSent(); });
    }

    void SetTemperature(const Processor& p, int celsius)
    {
        p.Device([&](BrevikDevice& d) {
            d.temperature = static_cast<std::uint8_t>(celsius);
            return 0;
        });
    }

    OnStates DeviceOn(const Processor& p)
    {
        return p.Device([](BrevikDevice& d) {
            OnStates on{};
            for (std::size_t i = 0; i < on.size(); ++i)
                on[i] = d.outputs[i].on;
            return on;
        });
    }

    DeviceChannels Channels(const Processor& p)
    {
        return p.Device([](BrevikDevice& d) { return DeviceChannels{d.inputs, d.outputs}; });
    }

    // The window shows what `p` holds.
    void ExpectProgramIs(const Processor& p)
    {
        p.Device([&](BrevikDevice& d) {
            brevtest::ExpectInput(rig_.program.GetInput(0), d.inputs[0]);
            for (int i = 0; i < kViewOutputs; ++i) {
                SCOPED_TRACE("output " + std::to_string(i));
                brevtest::ExpectOutput(rig_.program.GetOutput(i), d.outputs[static_cast<std::size_t>(i)]);
            }
            EXPECT_EQ(rig_.program.GetSource(), d.source);
            return 0;
        });
    }

    OnStates ShownOn()
    {
        OnStates on{};
        for (int i = 0; i < kViewOutputs; ++i)
            on[static_cast<std::size_t>(i)] = rig_.program.GetOutput(i).GetOn();
        return on;
    }

    // B's output 2 muted by the user, and answered.
    void MuteBsOutput2()
    {
        ASSERT_TRUE(Link(b_));
        ASSERT_TRUE(rig_.panel.ToggleMute(2));
        ASSERT_TRUE(rig_.Run([&] { return rig_.AllSent(); }));
        ASSERT_TRUE(rig_.Settle(1));
        ASSERT_EQ(DeviceOn(b_), (OnStates{1, 1, 0, 1}));
        rig_.linkLogic.Disconnect();
    }

    // A gets hot while linked; the program mutes A's outputs and A answers.
    void HeatA()
    {
        ASSERT_TRUE(Link(a_));
        SetTemperature(a_, kHot);
        ASSERT_TRUE(rig_.Run([&] { return rig_.linkLogic.IsOverheated() && rig_.AllSent(); }));
        ASSERT_TRUE(rig_.Settle(1));
        ASSERT_EQ(DeviceOn(a_), (OnStates{0, 0, 0, 0}));
    }

    // Links to B, settles, and finds B as it was and the window showing it,
    // with nothing written to B.
    void LinkBAndExpectB(const OnStates& bOn)
    {
        const std::size_t writesBefore = b_.Writes();
        ASSERT_TRUE(Link(b_));
        ASSERT_TRUE(rig_.Settle(2));
        EXPECT_FALSE(rig_.linkLogic.IsOverheated());
        EXPECT_EQ(DeviceOn(b_), bOn) << "B on the device";
        EXPECT_EQ(ShownOn(), bOn) << "B in the window";
        EXPECT_EQ(b_.Writes(), writesBefore) << "written to B";
        ExpectProgramIsB();
    }

    void ExpectProgramIsB() { ExpectProgramIs(b_); }

    Rig rig_;
    std::unique_ptr<simproc::Line> lineB_;
    Processor a_, b_;
};

// A is left hot; B, linked next, is cool and keeps its own mute and plays
// the rest.
TEST_P(OtherProcessor, AHeatsHoldIsNotCarriedToB)
{
    MuteBsOutput2();
    HeatA();
    rig_.linkLogic.Disconnect();  // while A is hot
    LinkBAndExpectB({1, 1, 0, 1});
}

// A's heat passes while linked, and the link ends before A's outputs are
// turned on again: what A was told of its outputs is not B's either.
TEST_P(OtherProcessor, WhatAWasToldIsNotCarriedToB)
{
    MuteBsOutput2();
    HeatA();
    SetTemperature(a_, kRoom);
    ASSERT_TRUE(rig_.Run([&] { return !rig_.linkLogic.IsOverheated(); }));
    rig_.linkLogic.Disconnect();  // before the frames that turn A's outputs on
    EXPECT_EQ(DeviceOn(a_), (OnStates{0, 0, 0, 0}));
    LinkBAndExpectB({1, 1, 0, 1});
}

// A's answer still on the line after the program linked to B is not B's:
// one waiting in the line's input when B's link opens, and one that comes
// after it.
TEST_P(OtherProcessor, ALateAnswerIsNotBs)
{
    ASSERT_TRUE(Link(a_));
    SetTemperature(a_, kHot);
    rig_.linkLogic.Disconnect();
    const simproc::Bytes aHot = a_.Device([](BrevikDevice& d) { return d.TemperatureReply(); });
    // B's own report from before the link: the line's input when it opens.
    SetTemperature(b_, kHot);
    b_.line->SendFrame(b_.Device([](BrevikDevice& d) { return d.TemperatureReply(); }));
    ASSERT_TRUE(b_.line->WaitUntilSent(std::chrono::milliseconds(30000)));
    SetTemperature(b_, kRoom);
    const std::size_t writesBefore = b_.Writes();
    ASSERT_TRUE(rig_.linkLogic.Connect(b_.Port(), b_.id));
    ASSERT_TRUE(rig_.Run([&] { return !rig_.linkLogic.IsReadingBack() && rig_.AllSent(); }));
    ASSERT_TRUE(rig_.Settle(1));
    if (GetParam() == Lines::One) {
        const std::size_t handled = rig_.link.RepliesHandled();
        a_.line->SendFrame(aHot);
        ASSERT_TRUE(PumpUntil([&] { return rig_.link.RepliesHandled() > handled; }, 30000));
    }
    EXPECT_FALSE(rig_.linkLogic.IsOverheated());
    EXPECT_EQ(rig_.linkLogic.Temperature(), kRoom);
    EXPECT_EQ(rig_.view.temperature, TemperatureText(kRoom));
    ASSERT_TRUE(rig_.Settle(2));
    EXPECT_EQ(DeviceOn(b_), (OnStates{1, 1, 1, 1}));
    EXPECT_EQ(b_.Writes(), writesBefore) << "written to B";
    ExpectProgramIsB();
}

// A's derating stage is not B's: B, cooler than the stage's set point but
// above its clear point, shows no stage, and nothing of A's temperature
// before its own.
TEST_P(OtherProcessor, ADeratingStageIsNotBs)
{
    constexpr int kWarm = 80;  // A: the -3 stage
    constexpr int kBand = 73;  // B: below the -3 stage's set point, above its clear point
    SetTemperature(a_, kWarm);
    ASSERT_TRUE(Link(a_));
    ASSERT_TRUE(rig_.Run([&] { return rig_.linkLogic.Temperature() == kWarm; }));
    ASSERT_EQ(rig_.linkLogic.DeratingText(), QStringLiteral("-3"));
    rig_.linkLogic.Disconnect();
    SetTemperature(b_, kBand);
    ASSERT_TRUE(rig_.linkLogic.Connect(b_.Port(), b_.id));
    EXPECT_EQ(rig_.view.temperature, QString::fromUtf8(kTemperatureUnreadText));
    EXPECT_EQ(rig_.view.derating.back(), QStringLiteral(" "));
    ASSERT_TRUE(rig_.Run([&] { return rig_.linkLogic.Temperature() == kBand; }));
    EXPECT_EQ(rig_.linkLogic.DeratingText(), QStringLiteral(" "));
    EXPECT_EQ(rig_.view.derating.back(), QStringLiteral(" "));
    EXPECT_EQ(rig_.view.temperature, TemperatureText(kBand));
}

// B answers one block of its read a byte short (the source, the input or an
// output), after a link to A or at a first link, and the user edits a field
// before that block has been read. The short answer is no answer: the block
// is read again, the read ends (notice, LED) with B's values, the edit
// reaches B with B's own values around it, and nothing of the program the
// window had before (A's, or the PC's) is written to B. B's output 2 is
// muted, and stays so.
struct ShortAnswerCase {
    const char* what;
    int block;  // answered short: 0 the source, 1 the input, 2 + n output n
    bool box;   // a channel dump of another length says so
    // The user's edit, and what it makes of B's channels.
    void (*edit)(CAudio_Data& program, DeviceChannels& b);
};

const ShortAnswerCase kShortAnswerCases[] = {
    {"source", 0, false,
     [](CAudio_Data& p, DeviceChannels& b) {
         p.GetOutput(2).SetGain(300);
         b.outputs[2].gain = 300;
     }},
    {"input", 1, true,
     [](CAudio_Data& p, DeviceChannels& b) {
         p.GetInput(0).SetGain(300);
         b.inputs[0].gain = 300;
     }},
    {"output 2", 2 + 2, true,
     [](CAudio_Data& p, DeviceChannels& b) {
         p.GetOutput(2).SetGain(300);
         b.outputs[2].gain = 300;
     }},
    {"output 3, the read's last", 2 + 3, true,
     [](CAudio_Data& p, DeviceChannels& b) {
         p.GetOutput(3).SetGain(300);
         b.outputs[3].gain = 300;
     }},
};

TEST_P(OtherProcessor, ABlockAnsweredShortIsReadAgainAndNothingOfItIsWrittenBeforeIt)
{
    for (const ShortAnswerCase& c : kShortAnswerCases) {
        for (const bool afterA : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (afterA ? ", after A" : ", first link"));
            b_.Device([](BrevikDevice& d) {
                MarkDevice(d, 2);
                d.outputs[2].on = 0;
                return 0;
            });
            Rig& rig = rig_;
            if (afterA) {
                ASSERT_TRUE(Link(a_));
                rig.linkLogic.Disconnect();
            } else {
                rig.program = CAudio_Data();  // the PC's program
            }
            rig.boxes.clear();
            const int notices = rig.view.notices;
            DeviceChannels want = Channels(b_);
            const std::size_t writesBefore = b_.Writes();
            const std::size_t readsBefore = b_.Reads(c.block);
            simproc::FaultPlan shortOne;
            shortOne.shortReplies = 1;

            if (c.block == 0)
                b_.line->SetFaults(shortOne);
            ASSERT_TRUE(rig.linkLogic.Connect(b_.Port(), b_.id));
            const int frames = rig.link.QueueSize();
            ASSERT_TRUE(rig.Run([&] { return frames - rig.link.QueueSize() >= c.block; }));
            ASSERT_EQ(frames - rig.link.QueueSize(), c.block);
            if (c.block > 0)
                b_.line->SetFaults(shortOne);
            // Made before the block has been read, whole or short.
            c.edit(rig.program, want);

            ASSERT_TRUE(rig.Run([&] { return !rig.linkLogic.IsReadingBack() && rig.AllSent(); }));
            ASSERT_TRUE(rig.Settle(1));
            EXPECT_TRUE(rig.linkLogic.IsConnected());
            EXPECT_EQ(b_.Reads(c.block) - readsBefore, 2u) << "the short one read again";
            EXPECT_EQ(rig.view.notices, notices + 1);
            EXPECT_TRUE(rig.view.led);
            EXPECT_EQ(rig.boxes, c.box ? std::vector<QString>{QString::fromUtf8(kTextInputLengthError)}
                                       : std::vector<QString>{});
            EXPECT_TRUE(Channels(b_) == want) << "B holds its own and the edit";
            EXPECT_EQ(b_.Writes(), writesBefore + 1) << "the edit's block alone";
            ExpectProgramIsB();
            rig.linkLogic.Disconnect();
            b_.line->SetFaults({});
        }
    }
}

// B never answers a block whole: the read is given up as for a silent
// device, with one box for the dumps of another length, and nothing is
// written to B.
TEST_P(OtherProcessor, ABlockNeverAnsweredWholeEndsTheLink)
{
    ASSERT_TRUE(Link(a_));
    rig_.linkLogic.Disconnect();
    const int notices = rig_.view.notices;
    const std::size_t writesBefore = b_.Writes();
    ASSERT_TRUE(rig_.linkLogic.Connect(b_.Port(), b_.id));
    ASSERT_TRUE(rig_.Run([&] { return rig_.link.HasRead(BLOCK_SYSTEM, SYS_SOURCE); }));
    simproc::FaultPlan allShort;
    allShort.shortReplies = 1000;
    b_.line->SetFaults(allShort);
    ASSERT_TRUE(rig_.panel.TogglePolarity(0));
    EXPECT_FALSE(rig_.Run([&] { return false; }));
    DrainEvents();  // the give-up box waits for the tick to return
    EXPECT_FALSE(rig_.linkLogic.IsConnected());
    EXPECT_FALSE(rig_.linkLogic.IsReadingBack());
    EXPECT_EQ(rig_.view.notices, notices);
    EXPECT_FALSE(rig_.view.led);
    EXPECT_EQ(rig_.boxes, (std::vector<QString>{QString::fromUtf8(kTextInputLengthError),
                                                QString::fromUtf8(kTextUnableToOpenComPort)}));
    EXPECT_EQ(b_.Writes(), writesBefore);
}

// A program recalled from the PC while B is being read goes to B; the
// outputs go quiet first, and no level block written to B carries the
// program the window had before (A's): each carries the recalled one's.
TEST_P(OtherProcessor, ARecallDuringBsReadWritesNothingOfAs)
{
    CAudio_Data file;
    for (int i = 0; i < kViewOutputs; ++i) {
        file.GetOutput(i).SetGain(300 + 20 * i);
        file.GetOutput(i).SetDelay(7 + i);
    }
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("hall.dia");
    ASSERT_TRUE(SaveProgramFile(file, path));
    ASSERT_TRUE(Link(a_));
    rig_.linkLogic.Disconnect();
    const std::size_t framesBefore = b_.line->ReceivedFrames().size();
    ASSERT_TRUE(rig_.linkLogic.Connect(b_.Port(), b_.id));
    ASSERT_TRUE(rig_.Run([&] { return rig_.link.HasRead(BLOCK_SYSTEM, SYS_SOURCE); }));
    CProgramStore store(rig_.program);
    ASSERT_EQ(store.Recall(path, &rig_.link), ProgramRecallResult::Recalled);
    ASSERT_TRUE(rig_.Run([&] { return !rig_.linkLogic.IsReadingBack() && rig_.AllSent(); }));
    ASSERT_TRUE(rig_.Settle(1));

    const auto frames = b_.line->ReceivedFrames();
    int levelWrites = 0;
    for (std::size_t k = framesBefore; k < frames.size(); ++k) {
        const simproc::Bytes& f = frames[k];
        if (f[kBrevikTypeIndex] != DIR_WRITE || f[kBrevikIdIndex] != b_.id || f[kBrevikBlockIndex] != BLOCK_OUTPUT ||
            f[kBrevikParameterIndex] != simproc::brevik_wire::kLevel || f[kBrevikCodeIndex] >= kViewOutputs)
            continue;
        ++levelWrites;
        const int output = f[kBrevikCodeIndex];
        SCOPED_TRACE("level block of output " + std::to_string(output) + ", write " + std::to_string(levelWrites));
        const int delay = f[kBrevikPayloadIndex + 2] | (f[kBrevikPayloadIndex + 3] << 8);
        const int gain = f[kBrevikPayloadIndex + 4] | (f[kBrevikPayloadIndex + 5] << 8);
        EXPECT_EQ(gain, 300 + 20 * output);
        EXPECT_EQ(delay, 7 + output);
    }
    EXPECT_EQ(levelWrites, 2 * kViewOutputs) << "quiet first, then the recalled program's";
    for (int i = 0; i < kViewOutputs; ++i)
        EXPECT_EQ(rig_.program.GetOutput(i).GetGain(), 300 + 20 * i);
    ExpectProgramIsB();
}

// A, then B, then A again: the window shows what A's processor holds, and
// nothing of B's, an edit made while B was linked included, was written to
// A; also when A answers a block short on the way back and the user edits
// it before it has been read: then the edit alone is written to A.
TEST_P(OtherProcessor, BackToAShowsAsOwnAndWritesNothingOfBs)
{
    for (const bool shortBack : {false, true}) {
        SCOPED_TRACE(shortBack ? "A answers output 2 short" : "A answers whole");
        for (const Processor* p : {&a_, &b_})
            p->Device([&](BrevikDevice& d) {
                MarkDevice(d, p == &a_ ? 1 : 2);
                return 0;
            });
        rig_.boxes.clear();
        DeviceChannels aHeld = Channels(a_);
        const int aSource = a_.Device([](BrevikDevice& d) { return int{d.source}; });
        const std::size_t aWrites = a_.Writes();
        ASSERT_TRUE(Link(a_));
        rig_.linkLogic.Disconnect();
        ASSERT_TRUE(Link(b_));
        rig_.program.GetOutput(1).SetGain(300);
        ASSERT_TRUE(rig_.panel.ToggleMute(2));
        ASSERT_TRUE(rig_.Run([&] { return rig_.AllSent(); }));
        ASSERT_TRUE(rig_.Settle(1));
        ASSERT_EQ(b_.Device([](BrevikDevice& d) { return int{d.outputs[1].gain}; }), 300);
        rig_.linkLogic.Disconnect();

        if (!shortBack) {
            ASSERT_TRUE(Link(a_));
        } else {
            ASSERT_TRUE(rig_.linkLogic.Connect(a_.Port(), a_.id));
            ASSERT_TRUE(rig_.Run([&] { return rig_.link.HasRead(BLOCK_OUTPUT, 1); }));
            simproc::FaultPlan shortOne;
            shortOne.shortReplies = 1;
            a_.line->SetFaults(shortOne);
            rig_.program.GetOutput(2).SetDelay(55);  // before output 2 has been read
            aHeld.outputs[2].delay = 55;
            ASSERT_TRUE(rig_.Run([&] { return !rig_.linkLogic.IsReadingBack() && rig_.AllSent(); }));
            EXPECT_EQ(rig_.boxes, (std::vector<QString>{QString::fromUtf8(kTextInputLengthError)}));
        }
        ASSERT_TRUE(rig_.Settle(2));
        EXPECT_TRUE(Channels(a_) == aHeld) << "A holds its own";
        EXPECT_EQ(a_.Device([](BrevikDevice& d) { return int{d.source}; }), aSource);
        EXPECT_EQ(a_.Writes(), aWrites + (shortBack ? 1u : 0u)) << "written to A";
        ExpectProgramIs(a_);
        EXPECT_EQ(ShownOn(), (OnStates{1, 1, 1, 1}));
        EXPECT_TRUE(rig_.view.led);
        rig_.linkLogic.Disconnect();
        a_.line->SetFaults({});
    }
}

// The same processor linked again keeps the heat's hold: A, left hot, is
// held again at the reconnect and its outputs stay quiet.
TEST_P(OtherProcessor, TheSameProcessorAgainKeepsTheHold)
{
    HeatA();
    rig_.linkLogic.Disconnect();
    ASSERT_TRUE(rig_.panel.ToggleMute(1));  // given up at the reconnect
    ASSERT_TRUE(Link(a_));
    EXPECT_TRUE(rig_.linkLogic.IsOverheated());
    EXPECT_EQ(DeviceOn(a_), (OnStates{0, 0, 0, 0}));
    SetTemperature(a_, kRoom);
    ASSERT_TRUE(rig_.Run([&] { return !rig_.linkLogic.IsOverheated() && rig_.AllSent(); }));
    ASSERT_TRUE(rig_.Settle(1));
    EXPECT_EQ(DeviceOn(a_), (OnStates{1, 1, 1, 1}));
    EXPECT_EQ(ShownOn(), (OnStates{1, 1, 1, 1}));
}

INSTANTIATE_TEST_SUITE_P(Lines, OtherProcessor, ::testing::Values(Lines::Two, Lines::One),
                         [](const ::testing::TestParamInfo<Lines>& info) {
                             return std::string(info.param == Lines::Two ? "TwoLines" : "OneLineTwoIds");
                         });

}  // namespace
}  // namespace brevik
