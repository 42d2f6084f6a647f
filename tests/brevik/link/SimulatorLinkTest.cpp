// The engine on a real pseudo-terminal against the simulated processor of the
// Brevik family: read-back, changes, polls, a device-id change, and every
// fault mode of the simulator's line. The test drives the engine the way the
// main view does: its send tick is the view's queue step (CQueueStepper with
// the view's policy), which asks the program for its next change when fewer
// than two frames wait, writes the head, writes it again at wait counts 8 and
// 15 and gives up above 20. The test is the send timer and ticks as fast as
// it likes: a tick that wrote the head is followed by the device's say on it
// (support/LineWatch.h), so that a tick counts on a head only when no answer
// is coming, however busy the machine, and no test waits for a fixed time.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "brevik/model/BrevikFrames.h"
#include "platform/QueueStepper.h"
#include "support/LineWatch.h"
#include "support/SlowAnswers.h"
#include "tests/brevik/link/DeviceCompare.h"
#include "tests/brevik/link/LinkSupport.h"
#include "tools/simproc/BrevikDevice.h"

using namespace brevtest;
using brevik::CAudio_Data;
using brevik::CAudio_InData;
using brevik::CAudio_OutData;
using brevik::CChannelRecord;
using brevik::CFilter;
using simproc::BrevikChannel;
using simproc::BrevikDevice;

namespace {

// Ticks a test may take before it is called stuck: far more than any frame
// needs (written, then written again twice and given up above 20).
constexpr int kTickLimit = 5000;

class SimulatorLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        line = simproc::Line::Start(std::make_unique<BrevikDevice>(1), &error);
        ASSERT_TRUE(line) << error;
        watch.emplace(engine, line.get());
        stepper.Reset();
        stepper.SetNextChangedHook([this] { engine.Enqueue(program.SendNextDirty()); });
        stepper.SetWrittenHook([this](const platform::CSendData&) { ++writes; });
        owner.onMessage = [this](platform::UINT msg, platform::WPARAM w, platform::LPARAM) -> platform::LRESULT {
            if (msg == platform::WM_DEFAULT_COM_MSG && (platform::LoWord(w) & platform::EV_RXCHAR))
                engine.OnReceive();
            if (msg == brevik::WM_READBACK_COMPLETE)
                ++readbacks;
            return 0;
        };
        engine.SetMessageHook([this](const QString& text, unsigned) { boxes.push_back(text); });
        ASSERT_TRUE(engine.OpenPort(line->LinePath(), &owner)) << engine.Port().LastErrorText();
        program.SetDeviceId(1);
        program.SetAllDirty(0);
    }

    void TearDown() override
    {
        engine.ClosePort();
        watch.reset();
        line.reset();
        DrainEvents();
    }

    // The view's send tick; a link given up is closed and its queue emptied.
    void SendTick()
    {
        if (gaveUp)
            return;
        if (stepper.Step() == platform::LinkStep::Lost) {
            gaveUp = true;
            engine.ClosePort();
            engine.ClearQueue();
        }
    }

    // Ticks, with the events that come between ticks, until `done` holds;
    // false when the link was given up first or kTickLimit ticks did not do
    // it.
    bool Run(const std::function<bool()>& done)
    {
        for (int i = 0; i < kTickLimit && !gaveUp; ++i) {
            if (done())
                return true;
            watch->Tick([&] { SendTick(); });
            DrainEvents();
        }
        return !gaveUp && done();
    }

    // Nothing queued and nothing left to send. A change the scheduler still
    // had is queued, as the next send tick would.
    bool Idle()
    {
        if (engine.QueueSize() != 0)
            return false;
        auto frame = program.SendNextDirty();
        if (!frame)
            return true;
        engine.Enqueue(std::move(frame));
        return false;
    }

    // A fresh line, engine state and program, as after SetUp.
    void Restart()
    {
        TearDown();
        readbacks = 0;
        writes = 0;
        gaveUp = false;
        boxes.clear();
        owner.messages.clear();
        program = CAudio_Data();
        SetUp();
    }

    // The connect flow's requests: the source, input 0 and outputs 0..3,
    // the last one marked.
    void QueueReadBack()
    {
        engine.Enqueue(program.BuildReadRequest(0, brevik::BLOCK_SYSTEM, brevik::SYS_SOURCE));
        engine.Enqueue(program.BuildReadRequest(0, brevik::BLOCK_INPUT, 0));
        for (int i = 0; i < 4; ++i) {
            auto f = program.BuildReadRequest(0, brevik::BLOCK_OUTPUT, i);
            f->SetReadback(true);
            f->SetLastReadback(i == 3);
            engine.Enqueue(std::move(f));
        }
    }

    template <class F>
    auto Device(F&& f)
    {
        return line->With<BrevikDevice>(std::forward<F>(f));
    }

    // The device holds the program's input and outputs, names too.
    void ExpectDeviceHoldsProgram()
    {
        Device([&](BrevikDevice& d) {
            ExpectInput(program.GetInput(0), d.inputs[0]);
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE("output " + std::to_string(i));
                ExpectOutput(program.GetOutput(i), d.outputs[static_cast<std::size_t>(i)]);
                EXPECT_EQ(d.outputs[static_cast<std::size_t>(i)].name, program.GetOutput(i).GetNameBytes());
            }
            return 0;
        });
    }

    std::unique_ptr<simproc::Line> line;
    platform::RecordingTarget owner;
    brevik::CCommand engine;
    platform::CQueueStepper stepper{engine, platform::kBrevikViewPolicy};
    std::optional<testsupport::LineWatch> watch;
    CAudio_Data program;
    std::vector<QString> boxes;
    int readbacks = 0;
    int writes = 0;
    bool gaveUp = false;
};

void ExpectReceivedEqualsDevice(brevik::CCommand& engine, simproc::Line& line)
{
    const CAudio_Data& rx = *engine.GetReceivedData();
    line.With<BrevikDevice>([&](BrevikDevice& d) {
        EXPECT_EQ(rx.GetSource(), d.source);
        ExpectInput(rx.GetInput(0), d.inputs[0]);
        EXPECT_EQ(rx.GetInput(0).GetTailByte(), d.inputs[0].tail);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("output " + std::to_string(i));
            ExpectOutput(rx.GetOutput(i), d.outputs[static_cast<std::size_t>(i)]);
        }
        return 0;
    });
}

}  // namespace

TEST_F(SimulatorLink, ReadBackEqualsTheDevice)
{
    Device([](BrevikDevice& d) { d.source = 2; return 0; });
    QueueReadBack();
    ASSERT_TRUE(Run([&] { return readbacks > 0 && engine.QueueSize() == 0; }));
    EXPECT_EQ(readbacks, 1);
    ExpectReceivedEqualsDevice(engine, *line);
    EXPECT_EQ(writes, 6) << "every request written once";
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(line->Stats().badFrames, 0u);
}

TEST_F(SimulatorLink, ChangesReachTheDevice)
{
    CAudio_InData& in = program.GetInput(0);
    in.SetName("Mic");
    in.GetFilter(2).SetFrequency(2000);
    in.GetFilter(2).SetGainIndex(330);
    in.GetFilter(2).SetBandwidthIndex(50);
    in.SetGateThreshold(20);
    in.SetDelay(1234);
    CAudio_OutData& out = program.GetOutput(2);
    out.GetHighPass().SetFrequency(1000);
    out.SetGain(350);
    out.SetPolarity(1);
    out.SetLimiterThreshold(250);
    program.GetOutput(0).GetFilter(4).SetType(brevik::kFilterHighShelf);
    program.SetSource(1);
    engine.Enqueue(program.BuildSourceFrame());

    ASSERT_TRUE(Run([&] { return Idle(); }));
    Device([&](BrevikDevice& d) {
        EXPECT_EQ(d.source, 1);
        EXPECT_EQ(std::string(d.inputs[0].name.begin(), d.inputs[0].name.begin() + 3), "Mic");
        EXPECT_EQ(d.inputs[0].bands[2].frequency, 2000);
        EXPECT_EQ(d.inputs[0].bands[2].gain, 330);
        EXPECT_EQ(d.inputs[0].bands[2].bandwidth, 50);
        EXPECT_EQ(d.inputs[0].gateThreshold, 20);
        EXPECT_EQ(d.inputs[0].delay, 1234);
        EXPECT_EQ(d.outputs[2].highPass.frequency, 1000);
        EXPECT_EQ(d.outputs[2].gain, 350);
        EXPECT_EQ(d.outputs[2].polarity, 1);
        EXPECT_EQ(d.outputs[2].limiterThreshold, 250);
        EXPECT_EQ(d.outputs[0].bands[4].type, brevik::kFilterHighShelf);
        return 0;
    });

    // A recall sends everything of the shown channels: afterwards the
    // device holds the program.
    program.SetAllDirty(1);
    ASSERT_TRUE(Run([&] { return Idle(); }));
    ExpectDeviceHoldsProgram();
    Device([&](BrevikDevice& d) {
        EXPECT_TRUE(d.rejected.empty());
        return 0;
    });
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SimulatorLink, LevelAndTemperaturePollsLand)
{
    Device([](BrevikDevice& d) {
        d.levels = {0, 1, 2, 3, 4, 7, 10, 14, 15, 200, 5, 6};
        d.temperature = 76;
        d.protection = 2;
        return 0;
    });
    engine.Enqueue(program.BuildLevelPoll());
    ASSERT_TRUE(Run([&] { return owner.Received(brevik::WM_LEVELS_UPDATED).size() == 1; }));
    const int expected[12] = {0, 1, 2, 3, 4, 5, 10, 14, 15, 15, 5, 5};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(engine.GetMeter(i), expected[i]) << i;

    engine.Enqueue(program.BuildTemperaturePoll());
    ASSERT_TRUE(Run([&] { return owner.Received(brevik::WM_TEMPERATURE_RECEIVED).size() == 1; }));
    EXPECT_EQ(engine.GetTemperature(), 76);
    EXPECT_EQ(engine.GetProtection(), 2);
    ASSERT_TRUE(Run([&] { return engine.QueueSize() == 0; }));
}

TEST_F(SimulatorLink, DeviceIdChange)
{
    owner.onMessage = [this](platform::UINT msg, platform::WPARAM w, platform::LPARAM) -> platform::LRESULT {
        if (msg == platform::WM_DEFAULT_COM_MSG && (platform::LoWord(w) & platform::EV_RXCHAR))
            engine.OnReceive();
        if (msg == brevik::WM_DEVICE_ID_CHANGED)
            engine.ClearQueue();
        return 0;
    };
    engine.Enqueue(program.BuildDeviceIdFrame(5));
    program.SetDeviceId(5);
    engine.Enqueue(program.BuildTemperaturePoll());
    ASSERT_TRUE(Run([&] { return owner.Received(brevik::WM_DEVICE_ID_CHANGED).size() == 1; }));
    EXPECT_EQ(engine.QueueSize(), 0) << "the confirmation's handler emptied the queue";
    EXPECT_EQ(Device([](BrevikDevice& d) { return d.id; }), 5);

    engine.Enqueue(program.BuildTemperaturePoll());
    ASSERT_TRUE(Run([&] { return owner.Received(brevik::WM_TEMPERATURE_RECEIVED).size() == 1; }));
}

// Each fault mode of the line while three changes and then the read-back go
// out: a lost reply costs one more write of its frame, which is then taken;
// a late answer to a frame written twice takes nothing else off; the link is
// never given up, the device holds the changes and the read-back holds what
// the device holds.
TEST_F(SimulatorLink, EveryFaultModeIsSurvived)
{
    struct Case {
        const char* what;
        simproc::FaultPlan faults;
        Bytes inject;  // sent once, after the device answered the first frame
        int rewrites;  // writes beyond one of each frame
    };
    const auto plan = [](auto set) {
        simproc::FaultPlan f;
        set(f);
        return f;
    };
    const Bytes unsolicited = Cat({{0xFF, 0xFF}, BrevikDevice(1).LevelReply()});
    const std::vector<Case> cases = {
        {"a dropped reply", plan([](auto& f) { f.dropReplies = 1; }), {}, 1},
        // The first frame's answer and the answer to its rewrite.
        {"two replies with a wrong XOR", plan([](auto& f) { f.badChecksumReplies = 2; }), {}, 2},
        {"a reply with a wrong end byte", plan([](auto& f) { f.badEndReplies = 1; }), {}, 1},
        {"replies split into single bytes",
         plan([](auto& f) {
             f.splitChunk = 1;
             f.splitGapMs = 1;
         }),
         {},
         0},
        {"replies split into pieces of 7", plan([](auto& f) { f.splitChunk = 7; }), {}, 0},
        {"noise around every reply",
         plan([](auto& f) {
             f.noiseBefore = {0x13, 0xA5, 0x00, 0xFF, 0x00, 0xA5};
             f.noiseAfter = {0x55, 0xFF, 0x10};
         }),
         {},
         0},
        {"a false start that swallows a reply", {}, {0xFF, 0xA5, 0x53, 0x01}, 1},
        {"late replies", plan([](auto& f) { f.replyDelayMs = 40; }), {}, 0},
        // The first change's answers are held until it has been written
        // again, and the line loses the second change: it waits for the late
        // answer, goes out and is written again.
        {"replies later than a retry",
         plan([](auto& f) {
             f.holdReplies = true;
             f.ignoreRequest = 3;
         }),
         {},
         2},
        {"an unsolicited frame", {}, unsolicited, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        program.GetInput(0).SetGain(310);
        program.GetOutput(2).SetDelay(777);
        program.GetOutput(3).SetLimiterThreshold(250);
        while (auto frame = program.SendNextDirty())
            engine.Enqueue(std::move(frame));
        QueueReadBack();
        const int frames = engine.QueueSize();
        line->SetFaults(c.faults);
        if (!c.inject.empty()) {
            ASSERT_TRUE(Run([&] { return writes >= 1; }));
            line->SendRaw(c.inject);
        }
        if (c.faults.holdReplies) {
            ASSERT_TRUE(Run([&] { return writes >= 2; }));
            ASSERT_TRUE(testsupport::AnswersOneStepApart(engine, *line, [&] { watch->Tick([&] { SendTick(); }); }));
        }
        EXPECT_TRUE(Run([&] { return readbacks > 0 && engine.QueueSize() == 0; }));
        EXPECT_FALSE(gaveUp);
        EXPECT_EQ(writes, frames + c.rewrites);
        if (gaveUp)
            continue;
        // Late answers land on an empty queue.
        EXPECT_TRUE(PumpUntil([&] { return watch->LinkHasReadAll(); }, testsupport::kLinkReadBoundMs));
        DrainEvents();
        EXPECT_EQ(engine.QueueSize(), 0);
        Device([](BrevikDevice& d) {
            EXPECT_EQ(d.inputs[0].gain, 310);
            EXPECT_EQ(d.outputs[2].delay, 777);
            EXPECT_EQ(d.outputs[3].limiterThreshold, 250);
            return 0;
        });
        ExpectReceivedEqualsDevice(engine, *line);
        EXPECT_TRUE(boxes.empty());
    }
}

// A recall's changes sent with the view's send cycle to a device that
// acknowledges every write 10 ticks (2 s) late, after the cycle has written
// it again, over a line that loses the fourth write: the second
// acknowledgement of one write takes nothing else off the queue, the lost
// write goes out again, and the device ends with the whole program.
TEST_F(SimulatorLink, SlowAcknowledgementsLoseNoChange)
{
    bool lost = false;
    simproc::FaultPlan plan;
    plan.ignoreRequest = 4;
    plan.ignoreCommand = brevik::DIR_WRITE;
    line->SetFaults(plan);
    program.GetInput(0).SetGain(310);
    program.GetOutput(3).SetDelay(777);
    program.SetAllDirty(1);

    testsupport::SlowAnswers slow(engine, *line, 10);
    EXPECT_TRUE(slow.TickWhile([&] { return !lost && !Idle(); },
                               [&] { lost = lost || stepper.Step() == platform::LinkStep::Lost; }, 50000));
    slow.ReleaseAll();
    EXPECT_FALSE(lost);
    EXPECT_EQ(line->IgnoredFrames().size(), 1u);
    EXPECT_EQ(slow.wrongRemovals, 0);
    EXPECT_EQ(slow.needlessWrites, 0);
    ExpectDeviceHoldsProgram();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SimulatorLink, RepliesShorterThanAskedForAreAskedAgain)
{
    // The first answer to each read loses its last payload byte and is
    // sealed again: the source reply carries nothing, the dumps are one byte
    // short. None answers its read: each is written again, as when its
    // answer was lost, and the second answer, whole, completes the read.
    simproc::FaultPlan faults;
    faults.shortReplies = 1;
    line->SetFaults(faults);
    Device([](BrevikDevice& d) {
        d.source = 2;
        d.inputs[0].gain = 333;
        d.outputs[3].limiterThreshold = 222;
        return 0;
    });
    QueueReadBack();
    for (int read = 0; read < 6; ++read) {
        SCOPED_TRACE(read);
        const int waiting = engine.QueueSize();
        line->SetFaults(faults);
        EXPECT_TRUE(Run([&] { return engine.QueueSize() < waiting; }));
    }
    EXPECT_TRUE(PumpUntil([&] { return watch->LinkHasReadAll(); }, testsupport::kLinkReadBoundMs));
    DrainEvents();
    EXPECT_FALSE(gaveUp);
    EXPECT_EQ(writes, 12) << "each read written twice";
    EXPECT_EQ(readbacks, 1);
    const CAudio_Data& rx = *engine.GetReceivedData();
    EXPECT_EQ(rx.GetSource(), 2);
    EXPECT_EQ(rx.GetInput(0).GetGain(), 333);
    EXPECT_EQ(rx.GetOutput(3).GetLimiterThreshold(), 222);
    EXPECT_EQ(boxes, (std::vector<QString>{QString::fromUtf8("输入数据长度错误")})) << "once per link";
}

TEST_F(SimulatorLink, ASilentDeviceIsGivenUp)
{
    simproc::FaultPlan silent;
    silent.silent = true;
    line->SetFaults(silent);
    QueueReadBack();
    EXPECT_FALSE(Run([&] { return readbacks > 0; }));
    EXPECT_TRUE(gaveUp);
    EXPECT_EQ(writes, 3) << "written at the start and at wait counts 8 and 15";
    EXPECT_FALSE(engine.IsPortOpen());
    EXPECT_EQ(engine.QueueSize(), 0);
}

TEST_F(SimulatorLink, AHungUpLineIsSurvived)
{
    QueueReadBack();
    ASSERT_TRUE(Run([&] { return engine.QueueSize() <= 4; }));
    line->HangUp();
    ASSERT_TRUE(PumpUntil([&] { return !engine.IsPortOpen(); }, 30000));
    // The view's close still goes through; writing and reading do nothing.
    EXPECT_TRUE(engine.ClosePort());
    engine.SendHead();
    EXPECT_TRUE(engine.OnReceive());
    // The line's number stays taken until the line is destroyed, so no
    // other line (of this process or another) can answer to it.
    EXPECT_FALSE(engine.OpenPort(line->LinePath(), &owner));
    EXPECT_EQ(boxes.size(), 1u) << "the line is gone: Unable to open COM-port";
}
