#pragma once
// A slow device on the simulated line, in the link's own time: every answer
// comes a set number of ticks after the tick that wrote its request, however
// busy the machine. The line holds the answers (FaultPlan::holdReplies);
// after each tick the device takes what the tick wrote, and the answers due
// by then are let go one at a time, each read by the link before the next
// goes. At a Corvane panel's 100 ms ticks, answers 5 ticks late are a device
// that needs about 450 ms to acknowledge a frame that takes 80 ms on the
// line: they come after the queue step has written the request again.
//
// It notes what the tests check: each head the link takes off for an answer
// that is not its own, and each head written again after its answer was let
// go (a frame written twice that no missing answer asked for).
//
// AnswersOneStepApart lets the two held answers to a frame written twice
// come with one queue step between them, as a late second answer does.
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>

#include "platform/LinkCore.h"
#include "support/EventLoop.h"
#include "support/LineWatch.h"
#include "tools/simproc/Line.h"

namespace testsupport {

class SlowAnswers {
public:
    using Bytes = simproc::Bytes;

    // From now on the line holds its answers; `ticks` is how late each comes.
    SlowAnswers(const platform::CLinkCore& link, simproc::Line& line, int ticks)
        : link_(link), line_(line), ticks_(ticks), seen_(line.ReceivedFrames().size())
    {
        simproc::FaultPlan plan = line.Faults();
        plan.holdReplies = true;
        line.SetFaults(plan);
        held_ = line.HeldReplies();
    }

    // Runs `step` (a timer's handler); lets go the answers due after it.
    void Tick(const std::function<void()>& step)
    {
        const platform::CSendData* head = link_.QueueHead();
        const bool mayWrite = head == nullptr || head->GetToSend();
        const std::size_t before = FramesDoneWith(line_.Stats());
        step();
        ++tick_;
        if (mayWrite && link_.IsHeadWritten()) {
            if (link_.QueueHead() != written_) {
                written_ = link_.QueueHead();
                writtenBytes_ = written_->GetBytes();
                writtenAnswered_ = false;
            } else if (writtenAnswered_) {
                ++needlessWrites;
            }
            PumpUntil([&] { return FramesDoneWith(line_.Stats()) > before; }, 2 * kLinkReadBoundMs);
        }
        NoteArrivals();
        while (!pending_.empty() && pending_.front().due <= tick_)
            ReleaseOne();
    }

    // Ticks while `running` holds, at most `maxTicks` times; true when it
    // stopped holding.
    bool TickWhile(const std::function<bool()>& running, const std::function<void()>& step, int maxTicks)
    {
        for (int i = 0; i < maxTicks && running(); ++i)
            Tick(step);
        return !running();
    }

    // Lets every answer still held go, each read by the link, and holds no
    // more.
    void ReleaseAll()
    {
        NoteArrivals();
        while (!pending_.empty())
            ReleaseOne();
        simproc::FaultPlan plan = line_.Faults();
        plan.holdReplies = false;
        line_.SetFaults(plan);
        line_.ReleaseHeld(line_.HeldReplies());
    }

    int Ticks() const { return tick_; }

    // Heads taken off by an answer to another request.
    int wrongRemovals = 0;
    // Heads written again after an answer to them had been let go.
    int needlessWrites = 0;

private:
    struct Pending {
        Bytes request;
        int due = 0;
    };

    // Pairs each request the device took since the last look with the
    // answer it held for it, if any.
    void NoteArrivals()
    {
        const std::vector<Bytes> received = line_.ReceivedFrames();
        std::size_t held = line_.HeldReplies() + released_;
        for (; seen_ < received.size(); ++seen_) {
            const Bytes& request = received[seen_];
            if (held > held_) {
                ++held_;
                pending_.push_back({request, tick_ + ticks_});
            }
        }
    }

    void ReleaseOne()
    {
        const Pending p = pending_.front();
        pending_.pop_front();
        const platform::CSendData* head = link_.QueueHead();
        const Bytes headBefore = head ? head->GetBytes() : Bytes{};
        const int sizeBefore = link_.QueueSize();
        const std::size_t handled = link_.RepliesHandled();
        released_ += line_.ReleaseHeld(1);
        PumpUntil([&] { return link_.RepliesHandled() > handled; }, 2 * kLinkReadBoundMs);
        if (p.request == writtenBytes_)
            writtenAnswered_ = true;
        if (link_.QueueSize() < sizeBefore && headBefore != p.request)
            ++wrongRemovals;
    }

    const platform::CLinkCore& link_;
    simproc::Line& line_;
    int ticks_;
    int tick_ = 0;
    std::size_t seen_;          // received requests looked at
    std::size_t held_ = 0;      // answers held, paired with their requests
    std::size_t released_ = 0;  // answers let go
    std::deque<Pending> pending_;
    // The head written last, and whether an answer to it has been let go.
    const platform::CSendData* written_ = nullptr;
    Bytes writtenBytes_;
    bool writtenAnswered_ = false;
};

// The two answers to a frame written twice, held by the line until then
// (FaultPlan::holdReplies), one queue step apart: the line stops holding,
// the first answer goes and the link handles it, `tick` runs once (the step
// that may write the next frame), then the second goes and is handled.
// False when the line did not hold two answers or the link did not handle
// one of them within the bound.
inline bool AnswersOneStepApart(const platform::CLinkCore& link, simproc::Line& line,
                                const std::function<void()>& tick)
{
    if (!line.WaitForHeld(2, std::chrono::milliseconds(kLinkReadBoundMs)))
        return false;
    simproc::FaultPlan plan = line.Faults();
    plan.holdReplies = false;
    line.SetFaults(plan);
    const auto letOneGo = [&] {
        const std::size_t handled = link.RepliesHandled();
        return line.ReleaseHeld(1) == 1 &&
               PumpUntil([&] { return link.RepliesHandled() > handled; }, kLinkReadBoundMs);
    };
    if (!letOneGo())
        return false;
    tick();
    return letOneGo();
}

}  // namespace testsupport
