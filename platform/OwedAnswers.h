#pragma once
// Answers the line still owes for heads that are gone. A head written more
// than once (the queue step writes an unanswered head again) and then taken
// off by its first answer may still get one answer for each further write:
// the device answers every request it gets, late ones too. Such a late
// answer must not be taken for the answer of the head written after it, or
// that head leaves the queue before the device has answered it, and a head
// the line lost on its way is never written again.
//
// The link notes what is owed when it takes an answered head off and takes
// each late answer as what it is; the queue step (CQueueStepper) counts its
// steps on what is owed, does not write a head that a late answer would be
// taken for until that answer has come, and gives the wait up after a while,
// so that a late answer the line lost never stops the queue.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Archive.h"
#include "platform/SendData.h"

namespace platform {

// True when `reply` is the answer `request` gets; both are whole frames,
// 0xA5 first. A program's matcher looks at the kinds and, where the reply
// carries them, at the addresses (program, channel, block) of both.
using ReplyMatcher = bool (*)(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply);

class COwedAnswers {
public:
    explicit COwedAnswers(ReplyMatcher answers) : answers_(answers) {}

    // `request`, written `writes` times, was taken off by `answer`: the
    // further writes may each still bring an answer. Its wait count (ticks
    // counted on it until then) bounds how long they are waited for.
    void Owe(const CSendData& request, std::span<const std::uint8_t> answer, int writes);
    // A reply that answers an owed request is one of its late answers: it
    // is taken off what is owed (true) and answers nothing else.
    bool TakeLateAnswer(std::span<const std::uint8_t> reply);
    // True when a late answer still owed would be taken for the answer of
    // `frame`: the owed answer as it came the first time answers `frame`.
    bool WouldAnswer(const CSendData& frame) const;

    // The queue step's: counts one step on everything owed and forgets
    // what has waited as many steps as its request had waited for its first
    // answer and `slack` more (the further writes came at most that much
    // after the first, so their answers do too, give or take the slack).
    void CountStep(int slack);

    // Answers owed in all.
    int Count() const;
    // Forgets everything owed (the queue was cleared, the line closed).
    void Clear() { owed_.clear(); }

private:
    struct Owed {
        Bytes request;
        Bytes answer;
        int answers = 0;     // still to come
        int answeredAt = 0;  // the request's wait count when it was answered
        int waitCount = 0;   // steps counted since
    };

    ReplyMatcher answers_;
    std::vector<Owed> owed_;
};

}  // namespace platform
