#pragma once
// Stepping a link's queue against the simulated processor without racing
// the line. A wait count on a written head means "ticks without an answer",
// so a tick may count on the head only once the device has had its say on
// it: the device has taken the frame and sent all it sends for it, and the
// link has read all of that, so that an answer among it has taken the head
// off. A head still on then has no answer coming, whatever kept it on (a
// reply the line's faults dropped or damaged, noise that swallowed it, a
// reply the link refused): the tick counts at once. How long the device and
// the link take is the machine's business; the bound is a failure limit,
// met only when bytes the line sent never reach the link.
//
// The watch sees what the link has read when it was made before the line
// sent anything: from then on every byte the line sends is one the link is
// to read. A watch made later (bytes may be on their way already) goes by
// the line's own account: a reply its faults dropped or damaged has no
// answer coming; any other is waited for until it takes the head off, or
// for kDeviceTurnMs when it does not (noise that swallowed it).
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
// counts as unanswered all the same, for a watch that does not see what the
// link has read.
inline constexpr int kDeviceTurnMs = 5000;
// The same for a watch that sees it: only bytes that never reach the link
// meet it.
inline constexpr int kLinkReadBoundMs = 30000;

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
    LineWatch(const platform::CLinkCore& link, simproc::Line* line) : link_(link), line_(line)
    {
        if (line_ && line_->Stats().bytesOut == 0)
            readBefore_ = link_.BytesRead();
    }

    // The head is about to be written: what the device has done until now.
    void Writing()
    {
        if (line_)
            turn_ = Now();
    }

    // True when the line has nothing left to send and the link has read
    // every byte it sent: nothing is on its way to the link. Always false
    // for a watch that does not see what the link has read.
    bool LinkHasReadAll() const
    {
        if (!line_ || !readBefore_)
            return false;
        // First the queue, then the count: bytes written in between are in
        // the count and not read yet.
        if (!line_->WaitUntilSent(std::chrono::milliseconds(0)))
            return false;
        return link_.BytesRead() - *readBefore_ == line_->Stats().bytesOut;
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
        if (readBefore_)
            return LinkHasReadAll();  // an answer among it has taken the head off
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
        if (link_.QueueHead()->GetToSend() && readBefore_) {
            // Written before and marked to be written again, but left for
            // another step (a poll timer's tick): the device has nothing new
            // to say on it; what it said already is read.
            PumpUntil([&] { return !link_.IsHeadWritten() || LinkHasReadAll(); }, kLinkReadBoundMs);
            return;
        }
        turn_ = before;
        PumpUntil([&] { return DeviceHadItsSay(); }, 2 * kLinkReadBoundMs);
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

    Turn Now() const
    {
        return {line_->Stats(), SpoilingFaults(line_->Faults()),
                QDeadlineTimer(readBefore_ ? kLinkReadBoundMs : kDeviceTurnMs)};
    }

    const platform::CLinkCore& link_;
    simproc::Line* line_;
    // What the link had read when the line had sent nothing yet; none when
    // the watch was made later.
    std::optional<std::size_t> readBefore_;
    // The device's state when the head in flight was written.
    std::optional<Turn> turn_;
};

}  // namespace testsupport
