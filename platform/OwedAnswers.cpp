/*
 * Keeps one entry per answered head that was written more than once, each counting the answers
 * still due and the steps waited, all matched through the program's ReplyMatcher.
 */
#include "platform/OwedAnswers.h"

#include <algorithm>

namespace platform {

void COwedAnswers::Owe(const CSendData& request, std::span<const std::uint8_t> answer, int writes)
{
    // A head written once owes nothing, and without a matcher no late answer could be recognised.
    if (writes <= 1 || !answers_)
        return;
    // Three writes owe two answers; answeredAt keeps the head's wait count at removal.
    owed_.push_back({request.GetBytes(), Bytes(answer.begin(), answer.end()), writes - 1, request.GetWaitCount(), 0});
}

bool COwedAnswers::TakeLateAnswer(std::span<const std::uint8_t> reply)
{
    // The oldest first: the device answers in the order it was written to.
    for (auto it = owed_.begin(); it != owed_.end(); ++it) {
        if (!answers_(it->request, reply))
            continue;
        // The function returns right after erase, so the iterator erase invalidates is never used
        // again.
        if (--it->answers == 0)
            owed_.erase(it);
        return true;
    }
    return false;
}

bool COwedAnswers::WouldAnswer(const CSendData& frame) const
{
    return std::any_of(owed_.begin(), owed_.end(),
                       [&](const Owed& o) { return answers_(frame.GetBytes(), o.answer); });
}

void COwedAnswers::CountStep(int slack)
{
    for (Owed& o : owed_)
        ++o.waitCount;
    // With answeredAt 5 and slack 4, an entry goes on its 9th counted step.
    std::erase_if(owed_, [&](const Owed& o) { return o.waitCount >= o.answeredAt + slack; });
}

int COwedAnswers::Count() const
{
    int n = 0;
    for (const Owed& o : owed_)
        n += o.answers;
    return n;
}

}  // namespace platform
