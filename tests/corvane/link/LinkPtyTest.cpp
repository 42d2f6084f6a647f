// The link through a real pseudo-terminal and QSerialPort against the
// simulated processor: reading a device back, changes, the device search,
// and the simulator's fault modes. A small stand-in for the panel hands the
// port's events to the link and runs a panel's queue step (CQueueStepper
// with the panel's policy: written again at the 4th and 8th counted tick,
// given up at the 11th). The test is the panel's timer: it ticks as fast as
// it likes, and a tick that wrote the head is followed by the device's say
// on it (support/LineWatch.h), so that a tick counts on a head only when no
// answer is coming, however busy the machine, and no test waits for a fixed
// time.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <tuple>

#include "tests/corvane/link/LinkTestSupport.h"
#include "tests/corvane/link/SimDeviceState.h"
#include "corvane/link/DeviceSearch.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/model/Frames.h"
#include "corvane/model/ModelTable.h"
#include "corvane/model/CorvaneMessages.h"
#include "platform/QueueStepper.h"
#include "support/LineWatch.h"
#include "support/SlowAnswers.h"
#include "tools/simproc/CorvaneDevice.h"
#include "tools/simproc/Line.h"

using namespace linktest;
using namespace simstate;
using simproc::CorvaneDevice;
using simproc::SimChannel;

namespace {

// Ticks a queue may take before a test calls it stuck: far more than any
// frame needs (written, then written again twice and given up at the 11th).
constexpr int kTickLimit = 5000;

// Stands in for a front panel: hands port events to the link, gives the link
// up when the line goes away, and runs the queue step at each tick.
class Panel : public platform::CWndTarget {
public:
    Panel(corvane::CConnect& link, simproc::Line* line)
        : link_(link), watch_(link, line), stepper_(link, platform::kCorvanePanelPolicy)
    {
        stepper_.SetWrittenHook([this](const platform::CSendData&) { ++written; });
    }

    bool Open(const std::string& path)
    {
        linkLost = false;
        stepper_.Reset();
        linked = link_.OpenPort(path, this);
        return linked;
    }

    platform::LRESULT OnMessage(platform::UINT msg, platform::WPARAM w, platform::LPARAM) override
    {
        if (msg == platform::WM_DEFAULT_COM_MSG) {
            const unsigned events = platform::LoWord(w);
            if (events & platform::EV_RXCHAR) {
                ++receiveCalls;
                link_.OnReceive();
            }
            if ((events & platform::EV_ERR) && platform::HiWord(w) == platform::CE_IOE)
                LoseLink();  // the line went away
            return 0;
        }
        messages.push_back(msg);
        if (onLinkMessage)
            onLinkMessage(msg);
        return 0;
    }

    // One tick of the panel's timer, and the events that come before the
    // next one.
    void Tick()
    {
        if (!linked)
            return;
        watch_.Tick([&] {
            if (stepper_.Step() == platform::LinkStep::Lost)
                LoseLink();
        });
        DrainEvents();
    }

    // Ticks while `running` holds and the link is up; true when it stopped
    // holding.
    bool RunWhile(const std::function<bool()>& running)
    {
        for (int i = 0; i < kTickLimit && linked && running(); ++i)
            Tick();
        return !running();
    }

    // Runs until the queue is empty or the link was lost.
    bool RunQueue()
    {
        return RunWhile([&] { return link_.QueueSize() > 0; });
    }

    void LoseLink()
    {
        if (!linked)
            return;
        link_.ClosePort();
        link_.ClearQueue();
        linked = false;
        linkLost = true;
    }

    int Count(platform::UINT msg) const { return static_cast<int>(std::count(messages.begin(), messages.end(), msg)); }

    bool linked = false;
    bool linkLost = false;
    int written = 0;  // heads the queue step wrote
    int receiveCalls = 0;
    std::vector<platform::UINT> messages;
    // Runs inside the link's message, as a panel's handler does.
    std::function<void(platform::UINT)> onLinkMessage;

private:
    corvane::CConnect& link_;
    testsupport::LineWatch watch_;
    platform::CQueueStepper stepper_;
};

void Queue(corvane::CConnect& link, std::unique_ptr<platform::CSendData> frame)
{
    ASSERT_TRUE(frame);
    link.Enqueue(std::move(frame));
}

void ExpectProgramEqual(const corvane::ProgramRecord& p, const simproc::SimProgram& s, bool wide)
{
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("program input " + std::to_string(i));
        const corvane::InputProgramPart& r = p.inputs[i];
        const SimChannel& c = s.channels[i];
        EXPECT_EQ(r.name, NameOf(c.nameField));
        EXPECT_EQ(r.mute, c.mute);
        EXPECT_EQ(r.polarity, c.polarity);
        EXPECT_EQ(r.firstFlag, c.flagByte);
        EXPECT_EQ(r.gain, c.gain);
        EXPECT_EQ(r.delay, c.delay);
        if (wide) {
            EXPECT_EQ(r.gateThreshold, c.gateThreshold);
        }
        for (std::size_t b = 0; b < 6; ++b)
            ExpectBands(r.bands[b], c.bands[b], static_cast<int>(b));
    }
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE("program output " + std::to_string(i));
        const corvane::OutputProgramPart& r = p.outputs[i];
        const SimChannel& c = s.channels[i + 4];
        EXPECT_EQ(r.name, NameOf(c.nameField));
        EXPECT_EQ(r.mute, c.mute);
        EXPECT_EQ(r.gain, c.gain);
        EXPECT_EQ(r.delay, c.delay);
        EXPECT_EQ(r.sourceMask, c.sourceMask);
        EXPECT_EQ(r.highPassFrequency, c.hpFreq);
        EXPECT_EQ(r.highPassSlope, c.hpSlope);
        EXPECT_EQ(r.lowPassFrequency, c.lpFreq);
        EXPECT_EQ(r.lowPassType, c.lpType);
        EXPECT_EQ(r.limiterThreshold, c.limThreshold);
        EXPECT_EQ(r.limiterAttack, c.limAttack);
        EXPECT_EQ(r.limiterRelease, c.limRelease);
        for (std::size_t b = 0; b < 6; ++b)
            ExpectBands(r.bands[b], c.bands[b], static_cast<int>(b));
    }
}

// A simulated device on its line, and a link with a fresh model and the
// panel stand-in.
struct Bench {
    Bench(simproc::Model m, corvane::ModelId modelKind, std::vector<std::uint8_t> ids = {1})
        : line(StartLine(m, std::move(ids))), link(corvane::Describe(modelKind))
    {
        corvane::ResetDeviceIds();
        link.SetSettings(&model);
        link.SetMessageHook([this](const QString& text, unsigned) { boxes.push_back(text); });
    }
    ~Bench()
    {
        link.ClosePort();
        corvane::ResetDeviceIds();
    }

    static std::unique_ptr<simproc::Line> StartLine(simproc::Model m, std::vector<std::uint8_t> ids)
    {
        std::string error;
        auto line = simproc::Line::Start(std::make_unique<CorvaneDevice>(m, std::move(ids)), &error);
        EXPECT_TRUE(line) << error;
        return line;
    }

    const corvane::CFrameFamily& Family() const { return corvane::FrameFamilyOf(link.Model()); }
    bool Wide() const { return Family().Variant() == corvane::ProtocolVariant::Wide; }

    // What a panel queues when it links: the interface texts, the 31
    // program names, every channel of the live settings and, on Wide
    // models, the input source.
    void QueueLinkStart(int id)
    {
        corvane::SetCurrentDeviceId(id);
        model.SetDeviceId(id);
        Queue(link, Family().BuildReadInterface(id));
        for (int p = 0; p <= 30; ++p)
            Queue(link, Family().BuildReadProgramName(p));
        QueueLiveRead();
    }

    void QueueLiveRead()
    {
        for (int c = 0; c < 12; ++c)
            Queue(link, Family().BuildQueryChannel(model, c, 0));
        if (Family().HasGateAndSource())
            Queue(link, Family().BuildReadInputSource(model));
    }

    template <class F>
    auto Device(F&& f)
    {
        return line->With<CorvaneDevice>(std::forward<F>(f));
    }

    std::unique_ptr<simproc::Line> line;
    corvane::CAudioData model;
    corvane::CConnect link;
    Panel panel{link, line.get()};
    std::vector<QString> boxes;
};

struct ReadBackCase {
    const char* what;
    simproc::Model model;
    corvane::ModelId modelKind;
    unsigned seed;
};

}  // namespace

// A device read back into a fresh model through the port: the live settings,
// the program names, the interface texts and (Wide) the input source equal
// the device's; a stored program read with 'w' equals the device's program.
TEST(LinkThroughPty, DeviceReadsBackIntoAFreshModel)
{
    const ReadBackCase cases[] = {
        {"Tarvo", simproc::Model::Tarvo, corvane::ModelId::Tarvo, 11},
        {"Wenro", simproc::Model::Wenro, corvane::ModelId::Wenro, 22},
    };
    for (const ReadBackCase& c : cases) {
        SCOPED_TRACE(c.what);
        Bench bench(c.model, c.modelKind, {7});
        ASSERT_TRUE(bench.line);
        bench.Device([&](CorvaneDevice& d) { Randomize(d, c.seed); });

        ASSERT_TRUE(bench.panel.Open(bench.line->LinePath()));
        bench.QueueLinkStart(7);
        ASSERT_TRUE(bench.panel.RunQueue());
        ASSERT_FALSE(bench.panel.linkLost);
        EXPECT_EQ(bench.panel.Count(corvane::WM_LINK_DATA_COMPLETE), 1);
        EXPECT_EQ(bench.panel.Count(corvane::WM_PROGRAM_NAMES_RECEIVED), 1);
        EXPECT_EQ(bench.panel.written, bench.Wide() ? 45 : 44);

        const bool wide = bench.Wide();
        const std::size_t nameBytes = wide ? 8 : 12;
        const std::size_t textBytes = wide ? 15 : 24;
        bench.Device([&](CorvaneDevice& d) {
            ExpectLiveEqual(bench.model, d);
            EXPECT_EQ(bench.model.GetProgramName(), Trimmed(d.liveProgramName.data(), nameBytes));
            for (std::size_t p = 1; p <= 30; ++p)
                EXPECT_EQ(bench.link.GetProgramNames()[p - 1], Trimmed(d.programs[p].name.data(), nameBytes)) << p;
            EXPECT_EQ(bench.link.GetInterface1(), Trimmed(d.interface1.data(), textBytes));
            EXPECT_EQ(bench.link.GetInterface2(), Trimmed(d.interface2.data(), textBytes));
            if (wide) {
                EXPECT_EQ(bench.model.inputSource, d.source);
            }
        });

        // Read stored program 5 channel by channel.
        for (int ch = 0; ch < 12; ++ch)
            Queue(bench.link, bench.Family().BuildReadProgramRequest(bench.model, ch, 5));
        ASSERT_TRUE(bench.panel.RunQueue());
        ASSERT_FALSE(bench.panel.linkLost);
        EXPECT_EQ(bench.panel.Count(corvane::WM_PROGRAM_RECEIVED), 1);
        bench.Device([&](CorvaneDevice& d) { ExpectProgramEqual(bench.link.GetProgramRecord(), d.programs[5], wide); });

        // An idle link: a level poll brings the levels.
        Queue(bench.link, bench.Family().BuildMeterPoll(bench.model));
        ASSERT_TRUE(bench.panel.RunQueue());
        bench.Device([&](CorvaneDevice& d) {
            for (int i = 0; i < 12; ++i)
                EXPECT_EQ(bench.link.GetMeter(i), d.levels[static_cast<std::size_t>(i)]) << i;
        });
        EXPECT_TRUE(bench.boxes.empty());
    }
}

// Opening and closing: the destination window is set by a good open and
// forgotten on close; a second close finds nothing open; a port that does
// not exist gives one box and false.
TEST(LinkThroughPty, OpenAndClosePort)
{
    Bench bench(simproc::Model::Tarvo, corvane::ModelId::Tarvo);
    ASSERT_TRUE(bench.line);
    EXPECT_TRUE(bench.link.OpenPort(bench.line->LinePath(), &bench.panel));
    EXPECT_TRUE(bench.link.IsPortOpen());
    EXPECT_EQ(bench.link.GetWindow(), &bench.panel);
    EXPECT_TRUE(bench.link.OpenPort(bench.line->LinePath(), &bench.panel));  // open again
    EXPECT_TRUE(bench.link.ClosePort());
    EXPECT_FALSE(bench.link.IsPortOpen());
    EXPECT_EQ(bench.link.GetWindow(), nullptr);
    EXPECT_FALSE(bench.link.ClosePort());
    EXPECT_TRUE(bench.boxes.empty());

    EXPECT_FALSE(bench.link.OpenPort("/dev/no-such-corvane-port", &bench.panel));
    EXPECT_EQ(bench.link.GetWindow(), nullptr);
    ASSERT_EQ(bench.boxes.size(), 1u);
    EXPECT_EQ(bench.boxes[0], QString::fromUtf8("Unable to open COM-port"));
    EXPECT_FALSE(bench.link.SendHead());  // nothing queued, nothing open
}

// A change made on the model reaches the device through the scheduler's
// frame, and the device's acknowledgement takes it off the queue.
TEST(LinkThroughPty, ChangedSettingsReachTheDevice)
{
    Bench bench(simproc::Model::Tarvo, corvane::ModelId::Tarvo);
    ASSERT_TRUE(bench.line);
    ASSERT_TRUE(bench.panel.Open(bench.line->LinePath()));
    bench.model.GetInput(0)->gain = 200;
    bench.model.GetInput(0)->SetGeneralChanged(1);
    bench.model.GetOutput(3)->lowPassFrequency = 180;
    bench.model.GetOutput(3)->SetCrossoverChanged(1);
    while (auto frame = bench.Family().NextChangedFrame(bench.model))
        Queue(bench.link, std::move(frame));
    ASSERT_EQ(bench.link.QueueSize(), 2);
    ASSERT_TRUE(bench.panel.RunQueue());
    EXPECT_FALSE(bench.panel.linkLost);
    bench.Device([](CorvaneDevice& d) {
        EXPECT_EQ(d.live[0].gain, 200);
        EXPECT_EQ(d.live[7].lpFreq, 180);
    });
}

// A handler that runs a nested event loop inside the link's message (as a
// message box would) while more bytes arrive: the receive event it meets is
// not handled inside it, and the bytes are read once the handler is done.
TEST(LinkThroughPty, ReceiveIsNotReenteredFromANestedLoop)
{
    Bench bench(simproc::Model::Tarvo, corvane::ModelId::Tarvo);
    ASSERT_TRUE(bench.line);
    Bytes levels(12);
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = static_cast<std::uint8_t>(i + 1);
    bool nestedEventSeen = false;
    int levelAtEnd = -1;
    bench.panel.onLinkMessage = [&](platform::UINT msg) {
        if (msg != corvane::WM_LINK_DATA_COMPLETE)
            return;
        bench.line->SendFrame(Frame('W', 0, 0, levels));
        const int before = bench.panel.receiveCalls;
        nestedEventSeen = PumpUntil([&] { return bench.panel.receiveCalls > before; }, testsupport::kLinkReadBoundMs);
        levelAtEnd = bench.link.GetMeter(11);
    };
    ASSERT_TRUE(bench.panel.Open(bench.line->LinePath()));
    bench.QueueLiveRead();
    ASSERT_TRUE(bench.panel.RunQueue());
    EXPECT_TRUE(nestedEventSeen);
    EXPECT_EQ(levelAtEnd, 0);
    EXPECT_TRUE(PumpUntil([&] { return bench.link.GetMeter(11) == 12; }, testsupport::kLinkReadBoundMs));
    EXPECT_EQ(bench.panel.Count(corvane::WM_LINK_DATA_COMPLETE), 1);
}

namespace {

// Stands in for the connection dialog: the search's notify window, which
// stops the search when the answer of the last id arrives.
class SearchDialog : public platform::CWndTarget {
public:
    explicit SearchDialog(corvane::CConnect& link) : search(link) {}

    platform::LRESULT OnMessage(platform::UINT msg, platform::WPARAM, platform::LPARAM) override
    {
        if (msg == corvane::WM_SEARCH_DONE) {
            ++searchDone;
            search.Stop();
        }
        return 0;
    }

    corvane::CDeviceSearch search;
    int searchDone = 0;
};

}  // namespace

// The search pings every id; the ids the simulator answers to end up in the
// found-id table, and the answer of id 250 ends the search at once. The test
// is the dialog's timer: each tick comes once the device has had its say on
// the ping written before it, so a ping is dropped only when no answer is
// coming, however busy the machine.
TEST(LinkThroughPty, DeviceSearchFindsTheAnsweringIds)
{
    Bench bench(simproc::Model::Selka, corvane::ModelId::Selka, {3, 17, 250});
    ASSERT_TRUE(bench.line);
    SearchDialog dialog(bench.link);
    ASSERT_TRUE(dialog.search.Start(bench.line->LinePath(), &bench.panel, &dialog));
    EXPECT_EQ(bench.link.GetNotifyWindow(), &dialog);
    testsupport::LineWatch watch(bench.link, bench.line.get());
    corvane::SearchTick last = corvane::SearchTick::Running;
    // Three ticks per silent id: written, one of waiting, dropped.
    EXPECT_TRUE(watch.TickWhile([&] { return dialog.search.IsRunning(); },
                                [&] { last = dialog.search.Tick(); }, 3 * corvane::kMaxDeviceId + 1));
    EXPECT_EQ(dialog.searchDone, 1);
    EXPECT_EQ(last, corvane::SearchTick::Running);  // ended by the answer, not by a tick
    EXPECT_EQ(corvane::FoundIdTable::Found(), (std::vector<int>{3, 17, 250}));
    EXPECT_EQ(bench.line->Stats().goodFrames, 250u);  // each id asked once
    EXPECT_FALSE(bench.link.IsPortOpen());
    EXPECT_EQ(bench.link.GetNotifyWindow(), nullptr);
    EXPECT_EQ(bench.link.QueueSize(), 0);
    EXPECT_TRUE(bench.boxes.empty());

    // A search on a port that does not exist: the link's box, no pings, and
    // the first tick ends it.
    SearchDialog again(bench.link);
    EXPECT_FALSE(again.search.Start("/dev/does-not-exist-corvane", &bench.panel, &again));
    EXPECT_EQ(bench.link.QueueSize(), 0);
    ASSERT_EQ(bench.boxes.size(), 1u);
    EXPECT_EQ(bench.boxes[0], QString::fromUtf8("Unable to open COM-port"));
    EXPECT_EQ(again.search.Tick(), corvane::SearchTick::Done);
    EXPECT_FALSE(again.search.IsRunning());
    EXPECT_EQ(corvane::FoundIdTable::Found(), (std::vector<int>{3, 17, 250}));
}

// The id change goes out for the old id and the device answers under its new
// one afterwards.
TEST(LinkThroughPty, DeviceIdChange)
{
    Bench bench(simproc::Model::Ulmo, corvane::ModelId::Ulmo, {4});
    ASSERT_TRUE(bench.line);
    corvane::FoundIdTable::Set(4, 4);
    ASSERT_TRUE(bench.panel.Open(bench.line->LinePath()));
    Queue(bench.link, bench.link.Family().BuildChangeId(4, 9));
    Queue(bench.link, bench.link.Family().BuildReadInterface(4));  // cleared by the reply
    ASSERT_TRUE(bench.panel.RunQueue());
    EXPECT_EQ(bench.link.QueueSize(), 0);
    EXPECT_EQ(corvane::FoundIdTable::Found(), std::vector<int>{9});
    EXPECT_EQ(bench.Device([](CorvaneDevice& d) { return d.ids; }), std::vector<std::uint8_t>{9});
    Queue(bench.link, bench.link.Family().BuildReadInterface(9));
    ASSERT_TRUE(bench.panel.RunQueue());
    EXPECT_FALSE(bench.panel.linkLost);
    EXPECT_EQ(bench.link.GetInterface2(), "Ulmo");
}

namespace {

// What a case's faults do to the frames the link writes.
enum class Outcome {
    Whole,      // every frame is taken at its first write
    Rewritten,  // one reply is lost: its frame is written again at the 4th
                // counted tick and taken
    LateAndLost,  // the first frame is written again before its answers
                  // come; the second answer is late, and the next frame,
                  // lost on the line, waits for it and is written again
    Lost,       // nothing is answered: the first frame is written three
                // times and the link given up
};

struct FaultCase {
    const char* what;
    simproc::FaultPlan plan;
    Outcome outcome;
    bool box;  // a box about a reply's length is expected
};

simproc::FaultPlan Plan(const std::function<void(simproc::FaultPlan&)>& set)
{
    simproc::FaultPlan p;
    set(p);
    return p;
}

// Frames written again beyond the first write of each, by the outcome.
int Rewrites(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Whole: return 0;
    case Outcome::Rewritten: return 1;
    case Outcome::LateAndLost: return 2;
    case Outcome::Lost: break;
    }
    return 2;
}

// Changes three setting groups (input 0's general, output 3's crossover,
// output 6's limiter), each to a value the record does not hold: three set
// frames, each answered by a bare acknowledgement.
constexpr int kChangeFrames = 3;
void ChangeThreeGroups(corvane::CAudioData& model)
{
    corvane::CChInData& in = *model.GetInput(0);
    in.gain = in.gain == 100 ? 120 : 100;
    in.SetGeneralChanged(1);
    corvane::CChOutData& crossover = *model.GetOutput(3);
    crossover.lowPassFrequency = crossover.lowPassFrequency == 100 ? 150 : 100;
    crossover.SetCrossoverChanged(1);
    corvane::CChOutData& limiter = *model.GetOutput(6);
    limiter.limiterThreshold = limiter.limiterThreshold == 40 ? 50 : 40;
    limiter.SetLimiterChanged(1);
}

}  // namespace

// Each fault mode of the simulator on a Wenro and on a Tarvo whose window
// starts as the device: three changes and then a read of the live settings
// go out under the faults. A lost reply costs one more write of its frame,
// which is then taken, and the link stays; a late answer to a frame written
// twice takes nothing else off; a device that answers nothing is given up.
// Where the link stays, the device holds the changes and the window holds
// the device; either way a fresh link start afterwards reads the device
// whole.
TEST(LinkThroughPty, FaultModesLeaveTheLinkUsableOrReportLoss)
{
    const FaultCase cases[] = {
        {"one reply dropped", Plan([](auto& p) { p.dropReplies = 1; }), Outcome::Rewritten, false},
        {"bad checksum", Plan([](auto& p) { p.badChecksumReplies = 1; }), Outcome::Rewritten, false},
        {"bad end byte", Plan([](auto& p) { p.badEndReplies = 1; }), Outcome::Rewritten, false},
        // An acknowledgement is taken whatever it carries; the first read
        // reply one byte short is refused with a box.
        {"replies one byte short", Plan([](auto& p) { p.shortReplies = kChangeFrames + 1; }), Outcome::Rewritten, true},
        {"replies in single bytes", Plan([](auto& p) { p.splitChunk = 1; p.splitGapMs = 1; }), Outcome::Whole, false},
        {"replies in pieces of 7", Plan([](auto& p) { p.splitChunk = 7; }), Outcome::Whole, false},
        {"noise around replies", Plan([](auto& p) { p.noiseBefore = {0x00, 0x13, 0xA5, 0xAA}; p.noiseAfter = {0x00, 0xFF, 0x42}; }), Outcome::Whole, false},
        {"noise that looks like a start", Plan([](auto& p) { p.noiseBefore = {0xFF, 0xA5, 0x53, 0x01}; }), Outcome::Whole, false},
        {"noise that swallows every reply", Plan([](auto& p) { p.noiseBefore = {0xFF, 0xA5, 0x00}; }), Outcome::Lost, false},
        {"late replies", Plan([](auto& p) { p.replyDelayMs = 150; }), Outcome::Whole, false},
        // The first change, its rewrite, then the second change lost.
        {"replies later than a rewrite", Plan([](auto& p) { p.holdReplies = true; p.ignoreRequest = 3; }), Outcome::LateAndLost, false},
        {"silent device", Plan([](auto& p) { p.silent = true; }), Outcome::Lost, false},
    };
    for (const auto& [modelName, model, modelKind] :
         {std::tuple{"Wenro", simproc::Model::Wenro, corvane::ModelId::Wenro},
          std::tuple{"Tarvo", simproc::Model::Tarvo, corvane::ModelId::Tarvo}}) {
        for (const FaultCase& c : cases) {
            SCOPED_TRACE(std::string(modelName) + ": " + c.what);
            Bench bench(model, modelKind);
            ASSERT_TRUE(bench.line);
            bench.Device([](CorvaneDevice& d) { Randomize(d, 5); });
            ASSERT_TRUE(bench.panel.Open(bench.line->LinePath()));
            bench.QueueLiveRead();
            ASSERT_TRUE(bench.panel.RunQueue());
            ASSERT_FALSE(bench.panel.linkLost);

            ChangeThreeGroups(bench.model);
            const corvane::CAudioData changed = bench.model;
            while (auto frame = bench.Family().NextChangedFrame(bench.model))
                Queue(bench.link, std::move(frame));
            ASSERT_EQ(bench.link.QueueSize(), kChangeFrames);
            bench.QueueLiveRead();
            const int frames = bench.link.QueueSize();
            const int writtenBefore = bench.panel.written;
            bench.line->SetFaults(c.plan);
            if (c.outcome == Outcome::LateAndLost) {
                // The first change's answers are held until it has been
                // written again; one goes, the queue steps, the other goes.
                ASSERT_TRUE(bench.panel.RunWhile([&] { return bench.panel.written < writtenBefore + 2; }));
                ASSERT_TRUE(testsupport::AnswersOneStepApart(bench.link, *bench.line, [&] { bench.panel.Tick(); }));
            }
            ASSERT_TRUE(bench.panel.RunQueue());
            const int written = bench.panel.written - writtenBefore;
            if (c.outcome == Outcome::Lost) {
                EXPECT_TRUE(bench.panel.linkLost);
                EXPECT_EQ(written, 3);
                EXPECT_FALSE(bench.link.IsPortOpen());
                EXPECT_EQ(bench.link.QueueSize(), 0);
            } else {
                EXPECT_FALSE(bench.panel.linkLost);
                EXPECT_EQ(written, frames + Rewrites(c.outcome));
                if (!bench.panel.linkLost)
                    bench.Device([&](CorvaneDevice& d) {
                        {
                            SCOPED_TRACE("the device holds the changes");
                            ExpectLiveEqual(changed, d);
                        }
                        SCOPED_TRACE("the window holds the device");
                        ExpectLiveEqual(bench.model, d);
                    });
            }
            DrainEvents();
            EXPECT_EQ(bench.boxes.size(), c.box ? 1u : 0u);

            // Faults over: link again and read the device whole.
            bench.line->SetFaults({});
            bench.panel.LoseLink();
            corvane::CAudioData fresh;
            bench.link.SetSettings(&fresh);
            ASSERT_TRUE(bench.panel.Open(bench.line->LinePath()));
            bench.QueueLiveRead();
            ASSERT_TRUE(bench.panel.RunQueue());
            EXPECT_FALSE(bench.panel.linkLost);
            bench.Device([&](CorvaneDevice& d) { ExpectLiveEqual(fresh, d); });
        }
    }
}

// The line hangs up under an open link: the port reports the loss and
// closes. (The vanished line's name is not opened again: another process may
// be given the same pseudo-terminal number meanwhile.)
TEST(LinkThroughPty, HangUpReportsLinkLoss)
{
    Bench bench(simproc::Model::Tarvo, corvane::ModelId::Tarvo);
    ASSERT_TRUE(bench.line);
    ASSERT_TRUE(bench.panel.Open(bench.line->LinePath()));
    bench.QueueLiveRead();
    bench.line->HangUp();
    ASSERT_TRUE(bench.panel.RunQueue());
    EXPECT_TRUE(bench.panel.linkLost);
    EXPECT_FALSE(bench.link.IsPortOpen());
    EXPECT_EQ(bench.link.GetWindow(), nullptr);
    EXPECT_EQ(bench.link.QueueSize(), 0);
    EXPECT_TRUE(bench.boxes.empty());
}

namespace {

// Hands the port's events to the link and does nothing else: the test steps
// the queue itself.
class PortEvents : public platform::CWndTarget {
public:
    explicit PortEvents(corvane::CConnect& link) : link_(link) {}

    platform::LRESULT OnMessage(platform::UINT msg, platform::WPARAM w, platform::LPARAM) override
    {
        if (msg == platform::WM_DEFAULT_COM_MSG && (platform::LoWord(w) & platform::EV_RXCHAR))
            link_.OnReceive();
        return 0;
    }

private:
    corvane::CConnect& link_;
};

}  // namespace

// A program stored to a device that acknowledges each frame about 450 ms
// late, with a panel's queue step: every frame is still unanswered at the
// first rewrite and goes out twice, and the second answer of one frame must
// not take the next off the queue. With the line losing the fourth store
// (program 5's third output) the device still ends with every frame, and
// without the loss no frame goes out again once its answer came; either way
// each head leaves the queue for its own answer only.
TEST(LinkThroughPty, SlowAcknowledgementsLoseNoStoredFrame)
{
    constexpr int kProgram = 5;
    constexpr int kAnswerTicks = 5;  // about 450 ms and the line's time, at 100 ms ticks
    for (const auto& [modelName, model, modelKind] :
         {std::tuple{"Tarvo", simproc::Model::Tarvo, corvane::ModelId::Tarvo},
          std::tuple{"Wenro", simproc::Model::Wenro, corvane::ModelId::Wenro}}) {
        for (bool lose : {true, false}) {
            SCOPED_TRACE(std::string(modelName) + (lose ? ", one store lost" : ", nothing lost"));
            Bench bench(model, modelKind);
            ASSERT_TRUE(bench.line);
            bench.Device([](CorvaneDevice& d) { Randomize(d, 31); });
            PortEvents events(bench.link);
            ASSERT_TRUE(bench.link.OpenPort(bench.line->LinePath(), &events));
            platform::CQueueStepper stepper(bench.link, platform::kCorvanePanelPolicy);
            bool lost = false;
            const auto tick = [&] { lost = lost || stepper.Step() == platform::LinkStep::Lost; };
            const auto running = [&] { return bench.link.QueueSize() > 0 && !lost; };

            // The live settings, read back from a device that answers at once.
            testsupport::SlowAnswers prompt(bench.link, *bench.line, 0);
            bench.QueueLiveRead();
            ASSERT_TRUE(prompt.TickWhile(running, tick, 500));
            prompt.ReleaseAll();
            ASSERT_FALSE(lost);

            // Store Program To Device: the name, the outputs, the inputs.
            const corvane::CFrameFamily& family = bench.Family();
            Queue(bench.link, family.BuildProgramNameFrame(bench.model, kProgram));
            for (int j = 0; j < 8; ++j)
                Queue(bench.link, family.BuildOutputBlockFrame(bench.model, j, kProgram));
            for (int i = 0; i < 4; ++i)
                Queue(bench.link, family.BuildInputBlockFrame(bench.model, i, kProgram));
            if (lose) {
                simproc::FaultPlan plan;
                plan.ignoreRequest = 4;
                plan.ignoreCommand = corvane::CMD_STORE;
                bench.line->SetFaults(plan);
            }
            testsupport::SlowAnswers slow(bench.link, *bench.line, kAnswerTicks);
            EXPECT_TRUE(slow.TickWhile(running, tick, 2000));
            slow.ReleaseAll();
            EXPECT_FALSE(lost);
            EXPECT_EQ(bench.line->IgnoredFrames().size(), lose ? 1u : 0u);
            EXPECT_EQ(slow.wrongRemovals, 0);
            EXPECT_EQ(slow.needlessWrites, 0);
            bench.Device([&](CorvaneDevice& d) { ExpectProgramHoldsSettings(bench.model, d, kProgram); });
            EXPECT_TRUE(bench.boxes.empty());
        }
    }
}
