#pragma once
// The step that keeps a link's send queue moving, shared by every timer that
// drives one: the device search, a Corvane front panel's send cycle and the
// Brevik view's timers. Each timer tick calls Step, PollStep or both; the step
// writes the head frame, counts ticks on it while it waits for a reply,
// writes it again or drops it at set counts, holds the next head back while
// a late answer owed for a head written twice could be taken for its answer,
// and tells its caller when the link is lost. What differs between the
// programs is a LinkPolicy value, what they queue between frames comes from
// the hooks they give.
//
// The stepper knows the link only as an ILinkQueue, so tests step it by hand
// over a queue of their own. Replies remove the head behind the stepper's
// back; the stepper only ever looks at the head as it finds it.
#include <array>
#include <cstdint>
#include <functional>

#include "platform/LinkQueue.h"
#include "platform/SendData.h"

namespace platform {

// How a link's send cycle treats its head frame. Counts are wait counts: the
// ticks counted on a written head that has not been answered. 0 switches a
// rule off.
struct LinkPolicy {
    // Writes a head may fail (not every byte taken) before it counts as
    // unanswered for good: it is then dropped where dropAt is set, else the
    // link is lost where lostAt is set. A failed write is tried again at the
    // next step. 0: the write's result is not looked at; the head counts as
    // written whatever it returned.
    int writeTries = 0;
    // Wait counts at which an unanswered head is marked to be written again
    // (the next step writes it). The wait count is not reset by a rewrite.
    std::array<int, 2> rewriteAt{};
    // Frames whose byte [neverRewrittenIndex] is neverRewrittenByte are
    // written once only. Index < 0: every frame may be rewritten.
    int neverRewrittenIndex = -1;
    std::uint8_t neverRewrittenByte = 0;
    // Wait count at which an unanswered head is dropped and the next frame
    // becomes the head.
    int dropAt = 0;
    // Wait count at which the link is given up.
    int lostAt = 0;
    // A step that finds the port closed (the line went away) with frames
    // waiting reports the link lost.
    bool lostWhenPortCloses = true;
    // Step asks the next-changed hook while fewer frames than this wait.
    int nextChangedBelow = 0;
    // A head written more than once and answered may still get an answer
    // for each further write (COwedAnswers). A head that such a late answer
    // would be taken for is not written until it has come, or until the
    // queue steps counted since the first answer reach the answered head's
    // wait count plus this many.
    int lateAnswerSlack = 0;
};

// Corvane's device search: ping written, one tick of waiting, dropped at the
// second counted tick; a ping that three writes could not put on the line
// is dropped too.
inline constexpr LinkPolicy kDeviceSearchPolicy{
    .writeTries = 3,
    .dropAt = 2,
};

// A Corvane front panel's 100 ms cycle (each tick calls PollStep, then
// Step): a poll when the queue is empty, the next changed setting group
// while fewer than two frames wait; an
// unanswered head is written again at counts 4 and 8 (the change-id request
// 't' is not: the device may already go by its new id) and the link is lost
// at the 11th counted tick. A late answer to a head written twice is waited
// for up to 4 ticks longer than the first answer took.
inline constexpr LinkPolicy kCorvanePanelPolicy{
    .rewriteAt = {4, 8},
    .neverRewrittenIndex = 1,
    .neverRewrittenByte = 0x74,
    .lostAt = 11,
    .nextChangedBelow = 2,
    .lateAnswerSlack = 4,
};

// The Brevik view's 200 ms send timer (its 300 ms poll timer calls
// PollStep): the next pending change while fewer than two frames wait; an
// unanswered head is written again at counts 8 and 15 and the link is given
// up above 20. A late answer to a head written twice is waited for up to 4
// ticks longer than the first answer took.
inline constexpr LinkPolicy kBrevikViewPolicy{
    .rewriteAt = {8, 15},
    .lostAt = 21,
    .nextChangedBelow = 2,
    .lateAnswerSlack = 4,
};

// What one step did.
enum class LinkStep {
    Idle,         // no queue step ran (nothing queued, or nothing to do)
    Wrote,        // the head was written (and counts as written)
    WriteFailed,  // the head could not be written; tried again next step
    Waiting,      // one more tick counted on the unanswered head
    Rewrite,      // the unanswered head is marked; the next step writes it again
    Holding,      // the head is not written yet: a late answer owed for the one
                  // before would be taken for its answer
    Dropped,      // the head was given up on and removed
    Lost,         // the link is given up; the caller closes it and says so
};

class CQueueStepper {
public:
    // Asked to queue a frame; queueing nothing is fine.
    using Hook = std::function<void()>;
    // Told about a head that was just written.
    using WrittenHook = std::function<void(const CSendData& frame)>;

    CQueueStepper(ILinkQueue& queue, const LinkPolicy& policy) : queue_(queue), policy_(policy) {}

    // Queues a poll: asked by PollStep when the queue is empty.
    void SetPollHook(Hook hook) { poll_ = std::move(hook); }
    // Queues the next changed frame, if any: asked by Step while fewer than
    // policy.nextChangedBelow frames wait.
    void SetNextChangedHook(Hook hook) { nextChanged_ = std::move(hook); }
    void SetWrittenHook(WrittenHook hook) { written_ = std::move(hook); }

    // One tick of the link logic's send timer: the next-changed hook when few
    // frames wait, then, with frames waiting, QueueStep. The result is that
    // of the queue step, Idle when none ran.
    LinkStep Step();
    // One tick of a poll timer: only on an empty queue, the poll hook is
    // asked and then, if it queued a frame, QueueStep writes it.
    LinkStep PollStep();
    // Writes the head or counts a tick on it.
    LinkStep QueueStep();

    // Forgets the failed writes counted so far (a new search or link).
    void Reset();

    const LinkPolicy& Policy() const { return policy_; }

private:
    // A head that could not be written or answered, by the policy.
    LinkStep GiveUp();
    bool MayRewrite(const CSendData& frame) const;

    ILinkQueue& queue_;
    LinkPolicy policy_;
    Hook poll_;
    Hook nextChanged_;
    WrittenHook written_;
    // The head whose writes failed, and how often. Only compared, never
    // followed: a new head starts its own count.
    const CSendData* failedHead_ = nullptr;
    int failedWrites_ = 0;
};

}  // namespace platform
