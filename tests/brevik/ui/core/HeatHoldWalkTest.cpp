// The heat's hold on the outputs, walked through orderings of everything
// that can happen around it: the heat beginning and passing, the link ending
// (Disconnect, or given up) and starting again, the read-back, the send
// timer's ticks that build and write level blocks, the device's answers
// (held back on the line until the walk lets each one go), a request lost on
// the line, a link to another processor on the same line (id 2) between two
// links to the walk's own, MUTE presses and program files recalled, linked
// and unlinked.
//
// The end every ordering must reach, once the heat has passed and the link
// has settled: each output is what the user last asked for while linked (a
// MUTE press, a program file) and the device took, or else what the device
// held before the heat; a change made while unlinked is given up at the
// reconnect like any other; the window shows what the device holds. A
// block lost on the line whose on byte is the one the device still holds
// cannot be told by a read from the block the device took: the value either
// stands for is a sound end (the program takes the written one as arrived).
// And while the heat lasts, an output the user did not turn on while linked
// stays quiet on the device.
//
// The walk's own bookkeeping (the oracle) is kept from what the user did and
// what the device took, never from the program's records: a level block
// stands for the value the user wanted for its output when the block was
// built (a recall's first mute stands for off), and the device took it when
// it was written, unless the walk lost it on the line (its answers are held
// back or lost too).
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "brevik/model/BrevikFrames.h"
#include "brevik/model/ProgramFile.h"
#include "brevik/ui/ViewLinkRig.h"
#include "brevik/ui/core/ProgramStore.h"

namespace brevik {
namespace {

using namespace linkrig;
using OnStates = std::array<int, kViewOutputs>;

// What the device holds at the start and what the program file holds: the
// four outputs take each pair of values once.
constexpr OnStates kDeviceOn{1, 0, 1, 0};
constexpr OnStates kFileOn{0, 1, 1, 0};
// How long the line may take, at most, to take a frame or hand over an
// answer on a busy machine; nothing waits longer than it has to.
constexpr int kLineWaitMs = 30000;
constexpr int kHot = 100;
constexpr int kCool = 95;
// The other processor on the walk's line.
constexpr int kOtherId = 2;

enum class Ev {
    HeatBegins,
    HeatPasses,
    Disconnect,
    LinkLost,
    Connect,
    ReadBackEnds,
    SendTick,  // builds the next pending block while fewer than two wait, writes the head
    PollTick,  // queues and writes a poll on an empty queue
    Answer,    // the device's next held answer arrives
    Flush,     // ticks and answers until nothing waits
    Press,
    Recall,
    LoseRequest,  // a send tick whose written frame never reaches the device
    OtherLink,    // unlinked: a link to the other processor, read back and settled, then Disconnect
};
constexpr int kEventKinds = 14;

struct Step {
    Ev ev;
    int output = 0;  // Press
};

std::string Describe(const std::vector<Step>& walk)
{
    static const char* const names[kEventKinds] = {
        "heat begins", "heat passes", "Disconnect", "link lost", "Connect", "read-back ends",
        "send tick",   "poll tick",   "answer",     "flush",     "press",   "recall",
        "request lost", "link to another processor",
    };
    std::ostringstream out;
    for (std::size_t k = 0; k < walk.size(); ++k) {
        if (k > 0)
            out << ", ";
        out << names[static_cast<int>(walk[k].ev)];
        if (walk[k].ev == Ev::Press)
            out << ' ' << walk[k].output;
    }
    return out.str();
}

class Walk {
public:
    explicit Walk(QString file) : file_(std::move(file)) {}

    // Linked and read back with answers flowing; from then on the device's
    // answers wait for the walk.
    bool Start()
    {
        if (!rig_.line)
            return false;
        auto other = std::make_unique<BrevikDevice>(kOtherId);
        other->takesUnsetId = false;
        other->temperature = kCool;
        rig_.line->AddDevice(std::move(other));
        rig_.Device([](BrevikDevice& d) {
            for (int i = 0; i < kViewOutputs; ++i) {
                auto& out = d.outputs[static_cast<std::size_t>(i)];
                out.on = static_cast<std::uint8_t>(kDeviceOn[static_cast<std::size_t>(i)]);
                out.gain = static_cast<std::uint16_t>(300 + 10 * i);
            }
            d.temperature = kCool;
            return 0;
        });
        if (!rig_.ConnectAndReadBack() || !rig_.Run([&] { return rig_.AllSent(); }))
            return false;
        want_ = devOwn_ = kDeviceOn;
        readBacksSeen_ = rig_.view.readBacks;
        rig_.line->SetFaults(HoldPlan());
        rig_.replyWaitMs = 0;
        framesBase_ = rig_.line->Stats().goodFrames;
        return true;
    }

    bool Applies(Ev ev) const
    {
        const bool linked = rig_.linkLogic.IsConnected();
        switch (ev) {
        case Ev::HeatBegins: return !hot_;
        case Ev::HeatPasses: return hot_;
        case Ev::Disconnect:
        case Ev::LinkLost:
        case Ev::SendTick:
        case Ev::PollTick:
        case Ev::Flush: return linked;
        case Ev::Connect: return !linked;
        case Ev::ReadBackEnds: return linked && rig_.linkLogic.IsReadingBack();
        case Ev::Answer: return linked && held_ > 0;
        case Ev::Press:
        case Ev::Recall: return true;
        case Ev::LoseRequest: return linked;
        case Ev::OtherLink: return !linked;
        }
        return false;
    }

    // Whether `ev` can change anything now: a tick or a flush with nothing
    // to write, or an answer with none held, cannot.
    bool Moves(Ev ev) const
    {
        if (!Applies(ev))
            return false;
        switch (ev) {
        case Ev::SendTick:
        case Ev::LoseRequest: return !rig_.AllSent();
        case Ev::Flush: return !Idle();
        default: return true;
        }
    }

    // Runs one step; false when the rig itself failed (not the program).
    bool Do(const Step& step)
    {
        bool ok = true;
        CAudio_Data& program = rig_.program;
        const bool linked = rig_.linkLogic.IsConnected();
        switch (step.ev) {
        case Ev::HeatBegins:
        case Ev::HeatPasses:
            hot_ = step.ev == Ev::HeatBegins;
            rig_.Device([&](BrevikDevice& d) {
                d.temperature = static_cast<std::uint8_t>(hot_ ? kHot : kCool);
                return 0;
            });
            // Linked, the device's answer to an earlier poll says so now;
            // unlinked, the program learns it after the reconnect.
            if (linked)
                ok = InjectTemperature();
            break;
        case Ev::Disconnect:
            rig_.linkLogic.Disconnect();
            LoseAnswers();
            break;
        case Ev::LinkLost:
            for (int n = 0; n < 200 && rig_.linkLogic.IsConnected(); ++n) {
                ok = ok && Tick(ID_TIMER_SEND);
                if (rig_.linkLogic.IsConnected())
                    ok = ok && Tick(ID_TIMER_POLL);
            }
            ok = ok && !rig_.linkLogic.IsConnected();
            LoseAnswers();
            break;
        case Ev::Connect:
            ok = rig_.linkLogic.Connect(rig_.Port(), 1);
            touched_.fill(false);
            break;
        case Ev::ReadBackEnds:
            for (int n = 0; n < 100 && rig_.linkLogic.IsConnected() && rig_.linkLogic.IsReadingBack(); ++n)
                ok = ok && (held_ > 0 ? Answer() : Tick(ID_TIMER_SEND));
            break;
        case Ev::SendTick: ok = Tick(ID_TIMER_SEND); break;
        case Ev::PollTick: ok = Tick(ID_TIMER_POLL); break;
        case Ev::Answer: ok = Answer(); break;
        case Ev::Flush:
            for (int n = 0; n < 200 && rig_.linkLogic.IsConnected() && !Idle(); ++n)
                ok = ok && (held_ > 0 ? Answer() : Tick(ID_TIMER_SEND));
            break;
        case Ev::Press: {
            const int before = program.GetOutput(step.output).GetOn();
            rig_.panel.ToggleMute(step.output);
            if (linked) {
                want_[static_cast<std::size_t>(step.output)] = before != 0 ? 0 : 1;
                touched_[static_cast<std::size_t>(step.output)] = true;
                either_[static_cast<std::size_t>(step.output)].reset();
                if (rig_.linkLogic.IsOverheated())
                    turnedOnHot_[static_cast<std::size_t>(step.output)] = true;
            }
            break;
        }
        case Ev::LoseRequest: ok = LoseRequest(); break;
        case Ev::OtherLink: ok = LinkToTheOther(); break;
        case Ev::Recall: {
            CProgramStore store(program);
            ok = store.Recall(file_, linked ? &rig_.link : nullptr) == ProgramRecallResult::Recalled;
            rig_.panel.Refresh(linked && !rig_.linkLogic.IsReadingBack());
            if (linked) {
                // The recall mutes the outputs on the device first.
                Track(0);
                want_ = kFileOn;
                touched_.fill(true);
                either_.fill(std::nullopt);
            }
            break;
        }
        }
        Track();
        return ok;
    }

    // The heat passes (if it has not) and the link settles; then checks the
    // end. Failures are added to the running test with `what`.
    void SettleAndCheck(const std::string& what)
    {
        SCOPED_TRACE(what);
        // What is on its way arrives.
        if (rig_.linkLogic.IsConnected())
            rig_.line->ReleaseHeld(held_);
        held_ = 0;
        rig_.line->SetFaults(simproc::FaultPlan{});
        // A request lost on the line waits for the queue step to write it
        // again, not for an answer.
        const std::size_t frames = rig_.line->Stats().goodFrames;
        for (int n = 0; n < 200 && rig_.linkLogic.IsConnected() && rig_.link.QueueHead() == lost_ &&
                        rig_.link.IsHeadWritten();
             ++n) {
            const bool rewrite = lost_->GetToSend();
            rig_.linkLogic.OnTimer(ID_TIMER_SEND);
            if (rewrite) {
                ASSERT_TRUE(rig_.line->WaitForFrames(frames + 1, std::chrono::milliseconds(kLineWaitMs)));
                break;
            }
        }
        rig_.replyWaitMs = kReplyWaitMs;
        if (!rig_.linkLogic.IsConnected()) {
            ASSERT_TRUE(rig_.linkLogic.Connect(rig_.Port(), 1));
            touched_.fill(false);
        }
        const auto settled = [&] { return !rig_.linkLogic.IsReadingBack() && rig_.AllSent(); };
        if (hot_) {
            ASSERT_TRUE(rig_.Run(settled));
            ASSERT_TRUE(rig_.Settle(1));
            ASSERT_TRUE(rig_.Run(settled));
            Track();
            ASSERT_TRUE(rig_.linkLogic.IsOverheated());
            const OnStates device = DeviceOn();
            for (int i = 0; i < kViewOutputs; ++i) {
                const auto k = static_cast<std::size_t>(i);
                if (!turnedOnHot_[k]) {
                    EXPECT_EQ(device[k], 0) << "output " << i << " plays while hot";
                }
            }
            rig_.Device([](BrevikDevice& d) {
                d.temperature = kCool;
                return 0;
            });
            hot_ = false;
        }
        ASSERT_TRUE(rig_.Run([&] { return !rig_.linkLogic.IsOverheated() && settled(); }));
        ASSERT_TRUE(rig_.Settle(1));
        ASSERT_TRUE(rig_.Run(settled));
        Track();

        // Where the device's byte leaves two values open, the one it holds
        // is the end to reach.
        const OnStates device = DeviceOn();
        OnStates end = want_;
        for (std::size_t i = 0; i < end.size(); ++i)
            if (either_[i] && device[i] == *either_[i])
                end[i] = *either_[i];
        EXPECT_EQ(device, end) << "the device";
        OnStates shown{};
        for (int i = 0; i < kViewOutputs; ++i)
            shown[static_cast<std::size_t>(i)] = rig_.program.GetOutput(i).GetOn();
        EXPECT_EQ(shown, end) << "the window";
        rig_.ExpectProgramEqualsDevice();
    }

private:
    OnStates DeviceOn()
    {
        return rig_.Device([](BrevikDevice& d) {
            OnStates on{};
            for (std::size_t i = 0; i < on.size(); ++i)
                on[i] = d.outputs[i].on;
            return on;
        });
    }

    // Nothing waits: no frame queued, nothing of the outputs pending.
    bool Idle() const { return rig_.AllSent() && held_ == 0; }

    // The output whose level block `frame` is, or -1.
    int LevelBlockOutput(const platform::CSendData& frame) const
    {
        const platform::Bytes& f = frame.GetBytes();
        if (f.size() <= kBrevikHeaderSize || f[1] != DIR_WRITE || f[4] != BLOCK_OUTPUT || f[6] != kLevelCode)
            return -1;
        for (int i = 0; i < kViewOutputs; ++i)
            if (rig_.program.GetOutput(i).GetChannelNumber() == f[5])
                return i;
        return -1;
    }

    // Learns the frames queued since the last look: a level block stands for
    // what the user wants for its output now (or `standsFor`).
    void Track(std::optional<int> standsFor = std::nullopt)
    {
        std::map<const platform::CSendData*, Block> now;
        for (int k = 0; k < rig_.link.QueueSize(); ++k) {
            const platform::CSendData* frame = rig_.link.QueuedAt(k);
            const auto known = blocks_.find(frame);
            if (known != blocks_.end()) {
                now.insert(*known);
                continue;
            }
            Block b;
            b.output = onOther_ ? -1 : LevelBlockOutput(*frame);
            if (b.output >= 0)
                b.standsFor = standsFor.value_or(want_[static_cast<std::size_t>(b.output)]);
            now[frame] = b;
        }
        blocks_ = std::move(now);
        // The other processor's link is not the walk's own.
        if (onOther_) {
            readBacksSeen_ = rig_.view.readBacks;
            return;
        }
        // A read-back that ended gives every output the user left alone in
        // this link the device's own value.
        if (rig_.view.readBacks != readBacksSeen_) {
            readBacksSeen_ = rig_.view.readBacks;
            const OnStates device = DeviceOn();
            for (std::size_t i = 0; i < want_.size(); ++i) {
                // A block lost on the line after the last one the device
                // took, whose on byte is the one the device holds: the read
                // cannot tell it from the one the device took, and either
                // value is the device's own.
                if (!touched_[i]) {
                    want_[i] = devOwn_[i];
                    if (lostSince_[i] && lostSince_[i]->on == device[i] && lostSince_[i]->standsFor != devOwn_[i])
                        either_[i] = lostSince_[i]->standsFor;
                }
                lostSince_[i].reset();
            }
        }
        // The program has seen the heat begin: nothing is turned on yet.
        // Unlinked, what it knows of the heat may be another processor's
        // (the last one linked); the walk's own heat is what the program
        // knows of it once linked to it again.
        if (!rig_.linkLogic.IsConnected())
            return;
        const bool overheated = rig_.linkLogic.IsOverheated();
        if (overheated && !overheatedSeen_)
            turnedOnHot_.fill(false);
        overheatedSeen_ = overheated;
    }

    // One tick of a timer; a head written by it reaches the device, whose
    // answer is held.
    bool Tick(platform::UINT id)
    {
        const platform::CSendData* before = rig_.link.QueueHead();
        const bool toWrite = before && before->GetToSend();
        rig_.linkLogic.OnTimer(id);
        Track();
        const platform::CSendData* head = rig_.link.QueueHead();
        if (!head || head->GetToSend() || !rig_.link.IsHeadWritten() || (head == before && !toWrite))
            return true;
        ++writes_;
        if (!rig_.line->WaitForFrames(framesBase_ + writes_, std::chrono::milliseconds(kLineWaitMs)))
            return false;
        ++held_;
        if (!rig_.line->WaitForHeld(held_, std::chrono::milliseconds(kLineWaitMs)))
            return false;
        const Block& b = blocks_[head];
        if (b.output >= 0) {
            devOwn_[static_cast<std::size_t>(b.output)] = b.standsFor;
            lostSince_[static_cast<std::size_t>(b.output)].reset();
        }
        return true;
    }

    bool Answer()
    {
        const std::size_t handled = rig_.link.RepliesHandled();
        if (rig_.line->ReleaseHeld(1) != 1)
            return false;
        --held_;
        const bool ok = PumpUntil([&] { return rig_.link.RepliesHandled() > handled; }, kLineWaitMs);
        Track();
        return ok;
    }

    static simproc::FaultPlan HoldPlan(int loseRequests = 0)
    {
        simproc::FaultPlan plan;
        plan.holdReplies = true;
        plan.ignoreRequest = loseRequests;
        return plan;
    }

    // One send tick whose written frame is lost on the line: the device
    // never sees it and never answers it.
    bool LoseRequest()
    {
        const platform::CSendData* before = rig_.link.QueueHead();
        const bool toWrite = before && before->GetToSend();
        const std::size_t lost = rig_.line->Stats().ignoredRequests;
        rig_.line->SetFaults(HoldPlan(1));
        rig_.linkLogic.OnTimer(ID_TIMER_SEND);
        Track();
        const platform::CSendData* head = rig_.link.QueueHead();
        bool ok = true;
        if (head && !head->GetToSend() && rig_.link.IsHeadWritten() && (head != before || toWrite)) {
            ok = PumpUntil([&] { return rig_.line->Stats().ignoredRequests > lost; }, kLineWaitMs);
            lost_ = head;
            const Block& b = blocks_[head];
            if (b.output >= 0)
                lostSince_[static_cast<std::size_t>(b.output)] = Lost{head->GetBytes()[kBrevikHeaderSize], b.standsFor};
        }
        rig_.line->SetFaults(HoldPlan());
        return ok;
    }

    // Unlinked: the other processor on the line is linked, read back and
    // settled, and left again. Nothing of the walk's own processor changes.
    bool LinkToTheOther()
    {
        onOther_ = true;
        bool ok = rig_.linkLogic.Connect(rig_.Port(), kOtherId);
        for (int n = 0; n < 200 && ok && rig_.linkLogic.IsConnected() && (rig_.linkLogic.IsReadingBack() || !Idle()); ++n)
            ok = held_ > 0 ? Answer() : Tick(ID_TIMER_SEND);
        ok = ok && rig_.linkLogic.IsConnected() && !rig_.linkLogic.IsReadingBack() && Idle();
        // Nothing of the walk's processor reaches the other one.
        const OnStates otherOn = rig_.line->WithDevice<BrevikDevice>(1, [](BrevikDevice& d) {
            OnStates on{};
            for (std::size_t i = 0; i < on.size(); ++i)
                on[i] = d.outputs[i].on;
            return on;
        });
        EXPECT_EQ(otherOn, (OnStates{1, 1, 1, 1})) << "the other processor";
        rig_.linkLogic.Disconnect();
        LoseAnswers();
        onOther_ = false;
        return ok;
    }

    // The answers on their way are lost with the line.
    void LoseAnswers()
    {
        rig_.line->DropHeld();
        held_ = 0;
    }

    // The device's answer to an earlier temperature poll arrives.
    bool InjectTemperature()
    {
        const std::size_t before = rig_.temperatureReplies();
        rig_.line->SendFrame(rig_.Device([](BrevikDevice& d) { return d.TemperatureReply(); }));
        return PumpUntil([&] { return rig_.temperatureReplies() > before; }, kLineWaitMs);
    }

    struct Block {
        int output = -1;
        int standsFor = 0;
    };

    Rig rig_;
    QString file_;
    bool hot_ = false;
    // Writes since the answers were first held, and answers held now.
    std::size_t framesBase_ = 0;
    std::size_t writes_ = 0;
    std::size_t held_ = 0;
    std::map<const platform::CSendData*, Block> blocks_;
    // What the user wants of each output, and the value the device took
    // last for it, as the output's own.
    OnStates want_{};
    OnStates devOwn_{};
    // Pressed or recalled while linked since the link started.
    std::array<bool, kViewOutputs> touched_{};
    // Pressed while linked since the program saw the heat begin.
    std::array<bool, kViewOutputs> turnedOnHot_{};
    bool overheatedSeen_ = false;
    int readBacksSeen_ = 0;
    // Linked to the other processor.
    bool onOther_ = false;
    // The frame last lost on the line.
    const platform::CSendData* lost_ = nullptr;
    // Of each output, the level block lost on the line since the device
    // last took one (its on byte and the value it stands for), and a second
    // value the output may end with, where a read could not tell which
    // block the device holds.
    struct Lost {
        int on = 0;
        int standsFor = 0;
    };
    std::array<std::optional<Lost>, kViewOutputs> lostSince_{};
    std::array<std::optional<int>, kViewOutputs> either_{};
};

// The program file every walk recalls.
QString MakeProgramFile(const QTemporaryDir& dir)
{
    CAudio_Data file;
    for (int i = 0; i < kViewOutputs; ++i) {
        file.GetOutput(i).SetOn(static_cast<std::uint8_t>(kFileOn[static_cast<std::size_t>(i)]));
        file.GetOutput(i).SetGain(250 + 10 * i);
        file.GetOutput(i).SetDelay(40 + i);
    }
    const QString path = dir.filePath(QStringLiteral("walk.dia"));
    return SaveProgramFile(file, path) ? path : QString();
}

// Test parts failed so far in the running test.
int FailedParts()
{
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

// Walks one ordering from a linked, read-back start: step k is `next(walk,
// k)` until it gives none. Returns the ordering walked, with a mark when its
// end was wrong.
struct Walked {
    std::string what;
    bool wrong = false;
};
Walked WalkOnce(const QString& file, const std::function<std::optional<Step>(const Walk&, std::size_t)>& next)
{
    const int partsBefore = FailedParts();
    std::vector<Step> steps;
    Walk walk(file);
    if (!walk.Start()) {
        ADD_FAILURE() << "the rig did not start";
        return {"", true};
    }
    for (std::optional<Step> step = next(walk, 0); step; step = next(walk, steps.size())) {
        steps.push_back(*step);
        if (walk.Applies(step->ev) && !walk.Do(*step)) {
            ADD_FAILURE() << "the rig failed at the last step of: " << Describe(steps);
            return {Describe(steps), true};
        }
    }
    walk.SettleAndCheck(Describe(steps));
    return {Describe(steps), FailedParts() != partsBefore};
}

TEST(HeatHoldWalk, EveryOrderingEndsWithWhatTheUserAskedOrTheDeviceHeld)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = MakeProgramFile(dir);
    ASSERT_FALSE(file.isEmpty());

    // Orderings that ended wrong before, named first.
    const std::vector<std::vector<Step>> named = {
        // The frame that brings output 0 back is built behind an unanswered
        // poll, and the link ends before it is written.
        {{Ev::HeatBegins}, {Ev::Flush}, {Ev::HeatPasses}, {Ev::PollTick}, {Ev::SendTick}, {Ev::Disconnect}},
        {{Ev::HeatBegins}, {Ev::Flush}, {Ev::HeatPasses}, {Ev::PollTick}, {Ev::SendTick}, {Ev::LinkLost}},
        // A program file recalled while unlinked during the heat, the heat
        // passing before or after the reconnect.
        {{Ev::HeatBegins}, {Ev::Flush}, {Ev::Disconnect}, {Ev::Recall}, {Ev::HeatPasses}, {Ev::Connect}},
        {{Ev::HeatBegins}, {Ev::Flush}, {Ev::Disconnect}, {Ev::Recall}, {Ev::Connect}, {Ev::ReadBackEnds},
         {Ev::HeatPasses}},
        // The heat's mute reaches the device, its answer is lost with the
        // line.
        {{Ev::HeatBegins}, {Ev::SendTick}, {Ev::LinkLost}, {Ev::HeatPasses}, {Ev::Connect}},
        // A MUTE press while unlinked during the heat is given up at the
        // reconnect, and the output stays quiet while hot.
        {{Ev::HeatBegins}, {Ev::Flush}, {Ev::Disconnect}, {Ev::Press, 0}, {Ev::Press, 1}, {Ev::Connect},
         {Ev::ReadBackEnds}, {Ev::Flush}},
        // The block written last is what the device holds when its answer
        // was lost, not the one answered before it.
        {{Ev::HeatBegins}, {Ev::SendTick}, {Ev::Flush}, {Ev::Recall}, {Ev::LinkLost}, {Ev::HeatPasses},
         {Ev::Recall}, {Ev::Press, 2}},
        // The same, short: output 0 turned on and off again while hot, the
        // block that turns it off is written and its answer lost with the
        // line: the device holds it, though its byte is the heat's mute.
        {{Ev::HeatBegins}, {Ev::Flush}, {Ev::Press, 0}, {Ev::Press, 0}, {Ev::SendTick}, {Ev::Disconnect}},
        // The mutes are answered, the heat passes and the block that brings
        // the outputs back is lost on the line: it never was on the device.
        {{Ev::HeatBegins}, {Ev::Flush}, {Ev::HeatPasses}, {Ev::LoseRequest}, {Ev::Disconnect}, {Ev::Connect}},
        // Another processor linked between two links to this one, during
        // the heat and after it: this one's heat and what it was told stay
        // its own.
        {{Ev::HeatBegins}, {Ev::Flush}, {Ev::Disconnect}, {Ev::OtherLink}, {Ev::HeatPasses}, {Ev::Connect}},
        {{Ev::HeatBegins}, {Ev::Flush}, {Ev::Disconnect}, {Ev::OtherLink}, {Ev::Connect}, {Ev::ReadBackEnds},
         {Ev::Flush}},
    };
    // Then a fixed sample of random orderings of eight events, each drawn
    // from those that can change something at that point, by the weights
    // below: the heat, the line losing a request and the link ending come
    // often, for what the hold must get right is the device's byte read
    // back after a block it may or may not have taken. Every second
    // ordering starts with the heat's mutes on the device (heat begins,
    // flush), and every other pair ends with Disconnect, so that the end
    // is read back from the device with what was on its way lost.
    constexpr int kSampled = 160;
    constexpr std::size_t kLength = 8;
    constexpr std::array<int, kEventKinds> kWeight = {
        5,  // heat begins
        4,  // heat passes
        4,  // Disconnect
        2,  // link lost
        3,  // Connect
        1,  // read-back ends
        3,  // send tick
        1,  // poll tick
        1,  // answer
        3,  // flush
        3,  // press
        2,  // recall
        5,  // request lost
        1,  // link to another processor
    };
    std::mt19937 random(41);
    const auto draw = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

    std::vector<Walked> walks;
    for (const auto& steps : named)
        walks.push_back(WalkOnce(file, [&](const Walk&, std::size_t k) -> std::optional<Step> {
            return k < steps.size() ? std::optional<Step>(steps[k]) : std::nullopt;
        }));
    for (int w = 0; w < kSampled; ++w) {
        const bool startsHot = w % 2 == 1;
        const bool endsUnlinked = (w / 2) % 2 == 1;
        walks.push_back(WalkOnce(file, [&](const Walk& walk, std::size_t k) -> std::optional<Step> {
            if (k == kLength)
                return std::nullopt;
            if (startsHot && k < 2)
                return Step{k == 0 ? Ev::HeatBegins : Ev::Flush};
            if (endsUnlinked && k == kLength - 1)
                return Step{Ev::Disconnect};
            std::vector<Ev> open;
            for (int e = 0; e < kEventKinds; ++e)
                if (walk.Moves(static_cast<Ev>(e)))
                    open.insert(open.end(), static_cast<std::size_t>(kWeight[static_cast<std::size_t>(e)]),
                                static_cast<Ev>(e));
            const Ev ev = open[static_cast<std::size_t>(draw(static_cast<int>(open.size())))];
            return Step{ev, draw(kViewOutputs)};
        }));
    }

    int wrong = 0;
    for (const Walked& w : walks)
        wrong += w.wrong ? 1 : 0;
    std::cout << "[ heat walk ] " << walks.size() << " orderings walked, " << wrong << " ended wrong\n";
    for (const Walked& w : walks)
        if (w.wrong)
            std::cout << "[ heat walk ] wrong: " << w.what << '\n';
}

}  // namespace
}  // namespace brevik
