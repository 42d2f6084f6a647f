// Which reply takes which request off the queue: the table of answers, every
// request the program builds against what the simulated device sends back,
// a late answer that arrives twice, and a line that refuses its set-up.
#include <gtest/gtest.h>

#include "corvane/link/ReplyMatch.h"
#include "corvane/model/FrameFamily.h"
#include "platform/link/LinkKit.h"
#include "support/TestSupport.h"
#include "tests/corvane/link/LinkTestSupport.h"
#include "tools/simproc/CorvaneDevice.h"

using namespace linktest;
using testsupport::Hex;

namespace {

// Six zero bytes, used as the body of query, set and read requests.
const Bytes kSix(6, 0);

// Each case holds a request, a candidate reply and whether that reply answers the request. The
// cases pin these rules. A set ('R') is answered only by 'T', and a store ('X') only by 'X'. A
// query ('Q') needs an 'S' with the same program and channel, and program 0's reply does not
// answer program 5. A read program ('w') needs a 'w', except channel 0x55, whose name arrives as
// an 'S'. Replies from another id never answer.
TEST(ReplyMatch, RequestsAndTheRepliesThatAnswerThem)
{
    const Bytes compactIn(50, 0);
    // Twelve bytes standing in for a program name reply on channel 0x55.
    const Bytes name(12, 'n');
    // In the levels case, a 'W' request with program 1 and channel 1 is answered by a 'W' with
    // program 0 and channel 0, so for a poll those two bytes are not compared. The four-byte reply
    // is shorter than a header and answers nothing.
    const linkkit::AnswerCase cases[] = {
        {"set: acknowledged", Frame('R', 0, 3, kSix), Frame('T', 0, 0, {0}), true},
        {"set: a store's answer", Frame('R', 0, 3, kSix), Frame('X', 0, 3, {0}), false},
        {"set: a channel reply", Frame('R', 0, 3, kSix), Frame('S', 0, 3, compactIn), false},
        {"interface write: acknowledged", Frame('v', 0, 0, Bytes(50, ' ')), Frame('T', 0, 0, {0}), true},
        {"store: its own answer", Frame('X', 4, 2, compactIn), Frame('X', 0, 0, {0}), true},
        {"store: an acknowledgement", Frame('X', 4, 2, compactIn), Frame('T', 0, 0, {0}), false},
        {"program name store", Frame('X', 4, 0x55, name), Frame('X', 4, 0x55, {0}), true},
        {"query: that channel of that program", Frame('Q', 0, 3, kSix), Frame('S', 0, 3, compactIn), true},
        {"query: another channel", Frame('Q', 0, 3, kSix), Frame('S', 0, 2, compactIn), false},
        {"query: another program", Frame('Q', 5, 3, kSix), Frame('S', 6, 3, compactIn), false},
        {"query: the live settings, not program 5", Frame('Q', 5, 3, kSix), Frame('S', 0, 3, compactIn), false},
        {"query: a read-program reply", Frame('Q', 5, 3, kSix), Frame('w', 5, 3, compactIn), false},
        {"query of a name", Frame('Q', 7, 0x55, kSix), Frame('S', 7, 0x55, name), true},
        {"query of a name: a channel reply", Frame('Q', 7, 0x55, kSix), Frame('S', 7, 0, compactIn), false},
        {"read program: that channel", Frame('w', 5, 9, kSix), Frame('w', 5, 9, compactIn), true},
        {"read program: another channel", Frame('w', 5, 9, kSix), Frame('w', 5, 8, compactIn), false},
        {"read program: another program", Frame('w', 5, 9, kSix), Frame('w', 4, 9, compactIn), false},
        {"read program: an 'S' reply", Frame('w', 5, 9, kSix), Frame('S', 5, 9, compactIn), false},
        {"read name: the 'S' name reply", Frame('w', 5, 0x55, kSix), Frame('S', 5, 0x55, name), true},
        {"read name: another program's name", Frame('w', 5, 0x55, kSix), Frame('S', 6, 0x55, name), false},
        {"read name: a 'w' reply", Frame('w', 5, 0x55, kSix), Frame('w', 5, 0x55, name), false},
        {"read name of the running program", Frame('w', 0, 0x55, kSix), Frame('S', 0, 0x55, name), true},
        {"levels (Compact poll: the id in [3] to [5])", Frame('W', 1, 1, kSix), Frame('W', 0, 0, Bytes(12, 3)),
         true},
        {"levels: an acknowledgement", Frame('W', 0, 0, Bytes(8, 0)), Frame('T', 0, 0, {0}), false},
        {"ping", Frame('s', 0, 0, {7}, 7), Frame('s', 0, 0, {7}, 7), true},
        {"ping: a change-id reply", Frame('s', 0, 0, {7}, 7), Frame('t', 0, 0, {7}, 7), false},
        {"change id", Frame('t', 0, 0, {9}, 3), Frame('t', 0, 0, {9}, 3), true},
        {"read interface", Frame('u', 0, 0, kSix), Frame('u', 0, 0, Bytes(50, ' ')), true},
        {"read interface: an acknowledgement", Frame('u', 0, 0, kSix), Frame('T', 0, 0, {0}), false},
        {"read source", Frame(0x80, 0, 0, {0}), Frame(0x80, 0, 0, {1}), true},
        {"read source: the write's answer", Frame(0x80, 0, 0, {0}), Frame(0x81, 0, 0, {1}), false},
        {"write source", Frame(0x81, 0, 0, {1}), Frame(0x81, 0, 0, {1}), true},
        {"write source: an acknowledgement", Frame(0x81, 0, 0, {1}), Frame('T', 0, 0, {0}), false},
        {"a reply is no request", Frame('T', 0, 0, {0}), Frame('T', 0, 0, {0}), false},
        {"a reply too short for a header", Frame('W', 0, 0, kSix), Bytes{0xA5, 'W', 1, 0}, false},
        {"query: the same channel from another id", Frame('Q', 0, 3, kSix, 2), Frame('S', 0, 3, compactIn, 1),
         false},
        {"read name: another id's name", Frame('w', 5, 0x55, kSix, 2), Frame('S', 5, 0x55, name, 1), false},
        {"store: another id's answer", Frame('X', 4, 2, compactIn, 2), Frame('X', 4, 2, {0}, 1), false},
        {"levels: another id's", Frame('W', 2, 2, kSix, 2), Frame('W', 0, 0, Bytes(12, 3), 1), false},
        {"read interface: another id's", Frame('u', 0, 0, kSix, 2), Frame('u', 0, 0, Bytes(50, ' '), 1), false},
        {"ping: another id's", Frame('s', 0, 0, {7}, 7), Frame('s', 0, 0, {8}, 8), false},
    };
    // Runs every case through corvane::AnswersRequest.
    linkkit::ExpectAnswers(&corvane::AnswersRequest, cases);
}

// Every request the program builds, of both families, is answered by what
// the simulated device sends back for it.
TEST(ReplyMatch, EveryRequestIsAnsweredByTheDevicesReply)
{
    // Id 1 makes the built requests carry the same id as the simulated device created below with
    // {1}. The ids are reset again at the end so later tests start clean.
    corvane::ResetDeviceIds();
    corvane::SetCurrentDeviceId(1);
    for (simproc::Model model : {simproc::Model::Tarvo, simproc::Model::Wenro}) {
        const bool wide = model == simproc::Model::Wenro;
        SCOPED_TRACE(wide ? "Wide" : "Compact");
        corvane::CAudioData data;
        std::vector<std::unique_ptr<platform::CSendData>> requests;
        // ASSERT_TRUE inside the lambda returns only from the lambda. A null frame is therefore
        // left out of the list, while the failure is still recorded.
        const auto add = [&](std::unique_ptr<platform::CSendData> f) {
            ASSERT_TRUE(f);
            requests.push_back(std::move(f));
        };
        const corvane::CFrameFamily& b = wide ? corvane::WideFamily() : corvane::CompactFamily();
        add(b.BuildInputBandFrame(data, 1, 2));
        add(b.BuildInputGeneralFrame(data, 0));
        add(b.BuildOutputBandFrame(data, 2, 5));
        add(b.BuildOutputGeneralFrame(data, 7));
        add(b.BuildCrossoverFrame(data, 1));
        add(b.BuildLimiterFrame(data, 0));
        add(b.BuildInputBlockFrame(data, 2, 0));
        add(b.BuildOutputBlockFrame(data, 3, 12));
        add(b.BuildMeterPoll(data));
        add(b.BuildQueryChannel(data, 5, 0));
        add(b.BuildQueryChannel(data, 0x55, 0));
        add(b.BuildQueryChannel(data, 9, 17));
        add(b.BuildReadProgramRequest(data, 4, 3));
        add(b.BuildReadProgramName(8));
        add(b.BuildInterfaceFrame(1, "Hall", "Stage"));
        // Gate and input-source requests exist only for the wide family, so they are built only
        // there.
        if (wide) {
            add(b.BuildGateFrame(data, 3));
            add(b.BuildReadInputSource(data));
            add(b.BuildWriteInputSource(data));
        }
        add(b.BuildProgramNameFrame(data, 6));
        add(b.BuildSearchPing(1));
        add(b.BuildChangeId(1, 2));
        add(b.BuildReadInterface(1));
        for (const auto& request : requests) {
            const Bytes& bytes = request->GetBytes();
            SCOPED_TRACE(Hex(bytes));
            // A new device for each request keeps one reply from depending on an earlier one. Each
            // request must produce exactly one reply, and that reply must answer it.
            simproc::CorvaneDevice device(model, {1});
            const std::vector<Bytes> replies = device.OnFrame(bytes);
            ASSERT_EQ(replies.size(), 1u);
            EXPECT_TRUE(corvane::AnswersRequest(bytes, replies[0])) << Hex(replies[0]);
        }
    }
    corvane::ResetDeviceIds();
}

// The answer to the frame in flight comes twice (it was late, and the frame
// was written again): the second finds the next request written, leaves it
// for its own answer and is dropped.
TEST(ReplyMatch, ALateReplyArrivingTwiceRemovesOneHeadOnly)
{
    // The default descriptor is Tarvo, so replies here use the compact layout.
    LinkFixture f;
    corvane::CConnect& link = f.link;
    // Queued as the panel queues them, for its step to write.
    const auto queue = [&](std::unique_ptr<platform::CSendData> frame) { link.Enqueue(std::move(frame)); };
    const corvane::CFrameFamily& family = corvane::CompactFamily();
    // The queue holds a query for input 3, a set, and a query for channel 4. The 'S' on channel 3
    // answers only the first of these, and the 'T' answers only the set.
    queue(family.BuildQueryChannel(f.model, 3, 0));
    queue(family.BuildInputGeneralFrame(f.model, 1));
    queue(family.BuildQueryChannel(f.model, 4, 0));
    WireChannel ch;
    ch.name = "Late";
    const Bytes answer = Wire('S', 0, 3, CompactPayload(ch, true));
    const Bytes ack = Wire('T', 0, 0, {0});

    // Sending the head twice stands in for a late query written again. The first answer removes it
    // and leaves two requests.
    link.SendHead();
    link.SendHead();
    f.Feed(answer);
    ASSERT_EQ(link.QueueSize(), 2);
    link.SendHead();
    // The duplicate answer now meets the set at the head. It does not match, so the set stays
    // queued.
    f.Feed(answer);
    EXPECT_EQ(link.QueueSize(), 2) << "the set is still waiting for its acknowledgement";
    f.Feed(ack);
    ASSERT_EQ(link.QueueSize(), 1);
    // The next head is the channel 4 query, which a second acknowledgement must not remove.
    link.SendHead();
    f.Feed(ack);
    EXPECT_EQ(link.QueueSize(), 1) << "an acknowledgement does not answer a query";
    ch.name = "Again";
    // A third 'S' for channel 3 matches no head and is dropped, so input 3 keeps the name from the
    // first answer.
    f.Feed(Wire('S', 0, 3, CompactPayload(ch, true)));
    EXPECT_EQ(f.model.GetInput(3)->name, "Late") << "the late reply answers nothing and is dropped";
    EXPECT_EQ(link.QueueSize(), 1);
    // A 62-byte output reply for channel 4 answers the last query and empties the queue.
    f.Feed(Wire('S', 0, 4, CompactPayload(WireChannel{}, false)));
    EXPECT_EQ(link.QueueSize(), 0);
    // Posted boxes are delivered before the check, so a deferred box would show up here.
    DrainEvents();
    EXPECT_TRUE(f.boxes.empty());
}

TEST(ReplyMatch, ARefusedSetUpClosesThePortAndShowsTheBox)
{
    // The shared check, run for CConnect with the Tarvo descriptor.
    linkkit::ExpectRefusedSetUpClosesThePortAndShowsTheBox<corvane::CConnect>(corvane::Describe(corvane::ModelId::Tarvo));
}

}  // namespace
