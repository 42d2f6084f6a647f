#pragma once
// Stepping a link's queue against the simulated processor without racing
// the line. A wait count on a written head means "ticks without an answer",
// so a tick may count on the head only once the device has had its say on
// it: the device has taken the frame and sent all it sends for it, and an
// answer it sent has been read and has taken the head off (or the line's
// faults spoiled it on the way, so none is coming). How long that takes is
// the machine's business; the bound is generous and is met only by an
// answer lost in a way the faults do not tell (noise that swallows it).
//
// A test that ticks by hand runs each tick through Tick, which waits after a
// tick that wrote the head. A stand-in that ticks from a timer calls Writing
// just before it writes the head and lets a tick count on it only once
// DeviceHadItsSay holds.
#include <QDeadlineTimer>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>

#include "platform/LinkCore.h"
#include "support/EventLoop.h"
#include "tools/simproc/Line.h"

namespace testsupport {

// How long an answer the device sent may take to be read before the head
// counts as unanswered all the same.
inline constexpr int kDeviceTurnMs = 5000;

// Replies the line's faults are still to spoil: none of them takes its head
// off. (A reply one byte short is whole and is read; it is waited for.)
inline int SpoilingFaults(const simproc::FaultPlan& plan)
{
    return plan.dropReplies + plan.badChecksumReplies + plan.badEndReplies;
}

// Frames the line has done with: taken by the device, or lost on the way.
inline std::size_t FramesDoneWith(const simproc::LineStats& s)
{
    return s.goodFrames + s.badFrames + s.ignoredRequests;
}

class LineWatch {
public:
    // A null line (one that would not start) is never waited for.
    LineWatch(const platform::CLinkCore& link, simproc::Line* line) : link_(link), line_(line) {}

    // The head is about to be written: what the device has done until now.
    void Writing()
    {
        if (line_)
            turn_ = Now();
    }

    // True when nothing written is waiting for the device: no head is in
    // flight, or the device has had its say on the one written last.
    bool DeviceHadItsSay()
    {
        if (!turn_ || !link_.IsHeadWritten() || !link_.IsPortOpen() || line_->IsHungUp())
            return true;
        const simproc::FaultPlan faults = line_->Faults();
        if (faults.silent || turn_->deadline.hasExpired())
            return true;
        const simproc::LineStats now = line_->Stats();
        if (Taken(now) == Taken(turn_->at))
            return false;  // the frame is still on its way to the device
        if (!line_->WaitUntilSent(std::chrono::milliseconds(0)))
            return false;  // the device is still sending (a late answer too)
        // Nothing sent, or spoiled on the way: no answer is coming. Else the
        // answer is on its way to the link and takes the head off when read.
        return now.repliesSent == turn_->at.repliesSent || SpoilingFaults(faults) < turn_->spoiling;
    }

    // Runs `step` (a search's tick, a timer's handler); when it wrote the
    // head, runs events until the device has had its say on it.
    void Tick(const std::function<void()>& step)
    {
        const platform::CSendData* head = link_.QueueHead();
        const bool mayWrite = head == nullptr || head->GetToSend();
        const std::optional<Turn> before = line_ ? std::optional<Turn>(Now()) : std::nullopt;
        step();
        if (!mayWrite || !link_.IsHeadWritten() || !before)
            return;  // the head in flight, if any, was written before
        turn_ = before;
        PumpUntil([&] { return DeviceHadItsSay(); }, 2 * kDeviceTurnMs);
    }

    // Ticks while `running` holds, at most `maxTicks` times; true when it
    // stopped holding.
    bool TickWhile(const std::function<bool()>& running, const std::function<void()>& step, int maxTicks)
    {
        for (int i = 0; i < maxTicks && running(); ++i)
            Tick(step);
        return !running();
    }

private:
    static std::size_t Taken(const simproc::LineStats& s) { return FramesDoneWith(s); }

    struct Turn {
        simproc::LineStats at;
        int spoiling = 0;
        QDeadlineTimer deadline;
    };

    Turn Now() const { return {line_->Stats(), SpoilingFaults(line_->Faults()), QDeadlineTimer(kDeviceTurnMs)}; }

    const platform::CLinkCore& link_;
    simproc::Line* line_;
    // The device's state when the head in flight was written.
    std::optional<Turn> turn_;
};

}  // namespace testsupport
