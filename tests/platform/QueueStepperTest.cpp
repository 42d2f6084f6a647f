// The shared send step over a queue of the test's own: per policy, a script
// of steps and what happens between them (replies, failed writes, a line
// that goes away), and the hooks the cycles hand it.
#include "platform/QueueStepper.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>

#include "support/TestSupport.h"

using platform::CQueueStepper;
using platform::CSendData;
using platform::LinkPolicy;
using platform::LinkStep;
using testsupport::B;

namespace {

// Requests are answered by replies of their own command byte, as a device
// acknowledges without naming the request.
bool SameCommand(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply)
{
    return request.size() >= 2 && reply.size() >= 2 && request[1] == reply[1];
}

// A link's queue without a port: writes succeed unless told otherwise, and
// each written frame's command byte is noted. Replies take the written head
// off or are taken as late answers, as the links' core does.
class FakeQueue : public platform::ILinkQueue {
public:
    CSendData* QueueHead() const override { return frames.QueueHead(); }
    bool SendHead() override
    {
        const CSendData* head = QueueHead();
        if (!head)
            return false;
        if (failNextWrite) {
            failNextWrite = false;
            return false;
        }
        headWrites = head == writtenHead ? headWrites + 1 : 1;
        writtenHead = head;
        written += static_cast<char>(head->GetData()[1]);
        return true;
    }
    void DequeueHead() override
    {
        if (QueueHead() == writtenHead)
            writtenHead = nullptr;
        frames.DequeueHead();
    }
    int QueueSize() const override { return frames.QueueSize(); }
    bool IsPortOpen() const override { return portOpen; }
    platform::COwedAnswers* OwedAnswers() override { return &owed; }

    // A reply of command byte `command` arrives.
    void Reply(char command)
    {
        const platform::Bytes reply = B({0xA5, static_cast<std::uint8_t>(command), 0xAA});
        const CSendData* head = QueueHead();
        if (head && head == writtenHead && SameCommand(head->GetBytes(), reply)) {
            owed.Owe(*head, reply, headWrites);
            lastAnswered = command;
            DequeueHead();
        } else {
            owed.TakeLateAnswer(reply);
        }
    }
    // The head's own answer.
    void AnswerHead() { Reply(QueueHead() ? static_cast<char>(QueueHead()->GetData()[1]) : '?'); }

    // Queues a frame with command byte `command` (queueing marks it for writing).
    void Add(char command)
    {
        frames.Enqueue(std::make_unique<CSendData>(B({0xA5, static_cast<std::uint8_t>(command), 0xAA})));
    }

    platform::CSendDataQueue frames;
    platform::COwedAnswers owed{&SameCommand};
    const CSendData* writtenHead = nullptr;
    int headWrites = 0;
    char lastAnswered = '?';
    bool portOpen = true;
    bool failNextWrite = false;
    std::string written;
};

char Letter(LinkStep step)
{
    switch (step) {
    case LinkStep::Idle: return '-';
    case LinkStep::Wrote: return 'W';
    case LinkStep::WriteFailed: return 'F';
    case LinkStep::Waiting: return '.';
    case LinkStep::Rewrite: return 'R';
    case LinkStep::Holding: return 'H';
    case LinkStep::Dropped: return 'D';
    case LinkStep::Lost: return 'L';
    }
    return '?';
}

// A script: capitals and '.', '-' are the expected results of successive
// queue steps (see Letter); lower case letters act before the next step:
// 'r' the head's answer arrives, 'l' a late answer to the head answered last
// arrives, 'f' the next write fails, 'x' the port closes. Spaces are for the
// eye.
struct ScriptCase {
    const char* what;
    LinkPolicy policy;
    const char* frames;  // command bytes queued at the start
    const char* script;
};

constexpr LinkPolicy kTriesThenLost{.writeTries = 2, .lostAt = 5};

const ScriptCase kScripts[] = {
    // Device search: write, one tick of waiting, dropped at the second.
    {"search: an unanswered ping", platform::kDeviceSearchPolicy, "s", "W.D -"},
    {"search: an answered ping, then one that is not", platform::kDeviceSearchPolicy, "ss", "W r W.D -"},
    {"search: a write that fails is tried again", platform::kDeviceSearchPolicy, "s", "fF W.D"},
    {"search: three failed writes drop the ping", platform::kDeviceSearchPolicy, "ss", "fF fF fD W"},
    {"search: the line goes away", platform::kDeviceSearchPolicy, "ss", "W x L"},
    // Corvane panel: rewritten at counts 4 and 8, lost at the 11th count.
    {"panel: an unanswered frame", platform::kCorvanePanelPolicy, "W", "W...R W...R W..L"},
    {"panel: a change-id request is written once", platform::kCorvanePanelPolicy, "t", "W.......... L"},
    {"panel: the next frame counts from 0", platform::kCorvanePanelPolicy, "WQ", "W...R W r W...R"},
    {"panel: a failed write is not looked at", platform::kCorvanePanelPolicy, "W", "fW...R"},
    {"panel: the line goes away", platform::kCorvanePanelPolicy, "W", "W.. x L"},
    // Brevik view: rewritten at 8 and 15, given up above 20.
    {"view: an unanswered frame", platform::kBrevikViewPolicy, "\xA1", "W.......R W......R W.....L"},
    {"view: an answer after a rewrite", platform::kBrevikViewPolicy, "\xA1\xA2", "W.......R W. r W."},
    // A head written twice and answered owes one more answer: a head that
    // answer would be taken for waits until it has come, and no longer
    // than the first answer took and the slack (4) more.
    {"panel: the late answer is waited for", platform::kCorvanePanelPolicy, "XX", "W...R W r HHHH l W r -"},
    {"panel: a late answer that never comes", platform::kCorvanePanelPolicy, "XX", "W...R W r HHHHHHH W"},
    {"panel: written at count 8, answered at 9", platform::kCorvanePanelPolicy, "XX", "W...R W...R W. r HHHHHHHHHHHH W"},
    {"panel: a head the late answer does not answer", platform::kCorvanePanelPolicy, "XQX", "W...R W r W l . r W"},
    {"panel: a frame written once owes nothing", platform::kCorvanePanelPolicy, "XX", "W.. r W"},
    {"view: the late answer is waited for", platform::kBrevikViewPolicy, "\xA1\xA1", "W.......R W r HHHHHHHHHHH W"},
    // Writes that keep failing count as unanswered: here the link is lost.
    {"tries then lost", kTriesThenLost, "W", "fF fL"},
};

TEST(QueueStepper, ScriptsPerPolicy)
{
    for (const ScriptCase& c : kScripts) {
        SCOPED_TRACE(c.what);
        FakeQueue queue;
        for (const char* f = c.frames; *f; ++f)
            queue.Add(*f);
        CQueueStepper stepper(queue, c.policy);
        std::string expected;
        std::string got;
        for (const char* s = c.script; *s; ++s) {
            switch (*s) {
            case ' ': break;
            case 'r': queue.AnswerHead(); break;
            case 'l': queue.Reply(queue.lastAnswered); break;
            case 'f': queue.failNextWrite = true; break;
            case 'x': queue.portOpen = false; break;
            default:
                expected += *s;
                got += Letter(stepper.QueueStep());
                break;
            }
        }
        EXPECT_EQ(got, expected);
    }
}

// The wait count keeps running across rewrites and is what the policies'
// counts are compared with.
TEST(QueueStepper, WaitCountRunsAcrossRewrites)
{
    FakeQueue queue;
    queue.Add('W');
    CQueueStepper stepper(queue, platform::kCorvanePanelPolicy);
    while (stepper.QueueStep() != LinkStep::Lost) {
    }
    EXPECT_EQ(queue.frames.QueueHead()->GetWaitCount(), 11);
    EXPECT_EQ(queue.written, "WWW");  // the first write and two rewrites
    EXPECT_EQ(queue.QueueSize(), 1);  // the caller clears the queue
}

// Which hooks a tick asks, and what it does then. The poll hook queues 'P',
// the next-changed hook 'C' while changes are pending.
TEST(QueueStepper, HooksAreAskedUnderTheirConditions)
{
    // Tick: the panel's, PollStep (a Lost ends the tick) and then Step.
    enum class Call { Step, PollStep, Tick };
    struct Case {
        const char* what;
        LinkPolicy policy;
        Call call;
        const char* queued;
        int changes;
        bool portOpen;
        int polls, nextAsked;
        LinkStep result;
        const char* written;
        const char* left;  // command bytes still queued
    };
    const LinkPolicy panel = platform::kCorvanePanelPolicy;
    const LinkPolicy view = platform::kBrevikViewPolicy;
    const Case cases[] = {
        // The panel's tick polls an empty queue, writes the poll and, with
        // fewer than two frames waiting, counts it once in the same tick.
        {"panel, idle", panel, Call::Tick, "", 0, true, 1, 1, LinkStep::Waiting, "P", "P"},
        {"panel, idle with a change", panel, Call::Tick, "", 1, true, 1, 1, LinkStep::Waiting, "P", "PC"},
        {"panel, one frame waits", panel, Call::Tick, "W", 1, true, 0, 1, LinkStep::Wrote, "W", "WC"},
        {"panel, two frames wait", panel, Call::Tick, "WQ", 1, true, 0, 0, LinkStep::Wrote, "W", "WQ"},
        {"panel, line gone: the tick ends at the poll", panel, Call::Tick, "", 1, false, 1, 0, LinkStep::Lost, "",
         "P"},
        // The view's send timer never polls; its poll timer acts only on an
        // empty queue and asks for no changes.
        {"view send, idle", view, Call::Step, "", 0, true, 0, 1, LinkStep::Idle, "", ""},
        {"view send, a change", view, Call::Step, "", 1, true, 0, 1, LinkStep::Wrote, "C", "C"},
        {"view send, two frames wait", view, Call::Step, "WQ", 1, true, 0, 0, LinkStep::Wrote, "W", "WQ"},
        {"view poll, idle", view, Call::PollStep, "", 1, true, 1, 0, LinkStep::Wrote, "P", "P"},
        {"view poll, a frame waits", view, Call::PollStep, "W", 1, true, 0, 0, LinkStep::Idle, "", "W"},
        // The search has no hooks.
        {"search", platform::kDeviceSearchPolicy, Call::Step, "", 1, true, 0, 0, LinkStep::Idle, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeQueue queue;
        queue.portOpen = c.portOpen;
        for (const char* f = c.queued; *f; ++f)
            queue.Add(*f);
        CQueueStepper stepper(queue, c.policy);
        int polls = 0;
        int nextAsked = 0;
        int changes = c.changes;
        std::string told;
        stepper.SetPollHook([&] {
            ++polls;
            queue.Add('P');
        });
        stepper.SetNextChangedHook([&] {
            ++nextAsked;
            if (changes > 0) {
                --changes;
                queue.Add('C');
            }
        });
        stepper.SetWrittenHook([&](const CSendData& frame) { told += static_cast<char>(frame.GetData()[1]); });

        const auto tick = [&] {
            const LinkStep polled = stepper.PollStep();
            return polled == LinkStep::Lost ? polled : stepper.Step();
        };
        const LinkStep result = c.call == Call::Step       ? stepper.Step()
                                : c.call == Call::PollStep ? stepper.PollStep()
                                                           : tick();
        EXPECT_EQ(Letter(result), Letter(c.result));
        EXPECT_EQ(polls, c.polls);
        EXPECT_EQ(nextAsked, c.nextAsked);
        EXPECT_EQ(queue.written, c.written);
        EXPECT_EQ(told, c.written);
        std::string left;
        for (int i = 0; i < queue.QueueSize(); ++i)
            left += static_cast<char>(queue.frames.At(i)->GetData()[1]);
        EXPECT_EQ(left, c.left);
    }
}

}  // namespace
