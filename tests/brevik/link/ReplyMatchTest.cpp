// Which reply takes which request off the queue: the table of answers, every
// request the program builds against what the simulated device sends back,
// a late answer that arrives twice, and a line that refuses its set-up.
#include <gtest/gtest.h>

#include "brevik/link/ReplyMatch.h"
#include "brevik/model/BrevikFrames.h"
#include "platform/link/LinkKit.h"
#include "support/TestSupport.h"
#include "tests/brevik/link/LinkSupport.h"
#include "tools/simproc/BrevikDevice.h"

using namespace brevtest;
using testsupport::Hex;

namespace {

// Each case pairs a request with a candidate reply and says whether that reply may take the
// request off the queue. Block, code and device id must agree with the request, and the reply's
// kind must fit what the request was.
TEST(BrevikReplyMatch, RequestsAndTheRepliesThatAnswerThem)
{
    // Seventy-two bytes is the only dump length that answers an input or output read, as the rows
    // with 71 and 73 bytes show.
    const Bytes dump(72, 0);
    // A device-id write (block 3, code 0x16) is answered by a status reply with header id 0, so
    // that row matches although other rows with a different id do not.
    const linkkit::AnswerCase cases[] = {
        {"write: acknowledged", WriteRequest(2, 1, 8), Frame(0x52, 2, 1, {}), true},
        {"write: a status reply", WriteRequest(3, 0x16, 0), Frame(0x51, 3, 0x16, {5}, 0, 0), true},
        {"write: acknowledged by another id", WriteRequest(2, 1, 8), Frame(0x52, 2, 1, {}, 0, 2), false},
        {"write: a data reply", WriteRequest(2, 1, 8), Frame(0x53, 2, 1, dump), false},
        {"read of an output: its dump", ReadRequest(2, 3), Frame(0x53, 2, 3, dump), true},
        {"read of an output: another output", ReadRequest(2, 3), Frame(0x53, 2, 2, dump), false},
        {"read of an output: the input of that number", ReadRequest(2, 0), Frame(0x53, 1, 0, dump), false},
        {"read of an input: its dump", ReadRequest(1, 0), Frame(0x53, 1, 0, dump), true},
        {"read of an input: that input of another id", ReadRequest(1, 0), Frame(0x53, 1, 0, dump, 0, 2), false},
        {"read: an acknowledgement", ReadRequest(1, 0), Frame(0x52, 1, 0, {}), false},
        {"read: a status reply", ReadRequest(1, 0), Frame(0x51, 1, 0, {}), false},
        {"read of an input: its dump a byte short", ReadRequest(1, 0), Frame(0x53, 1, 0, Bytes(71, 0)), false},
        {"read of an output: its dump a byte long", ReadRequest(2, 3), Frame(0x53, 2, 3, Bytes(73, 0)), false},
        {"source read", ReadRequest(3, 1), Frame(0x53, 3, 1, {2}), true},
        {"source read: a reply without the value", ReadRequest(3, 1), Frame(0x53, 3, 1, {}), false},
        {"level poll", ReadRequest(3, 3), Frame(0x53, 3, 3, Bytes(12, 1)), true},
        {"level poll: a temperature reply", ReadRequest(3, 3), Frame(0x53, 3, 5, {40, 0}), false},
        {"temperature poll", Frame(0xA2, 3, 5, {}), Frame(0x53, 3, 5, {40, 0}), true},
        {"temperature poll: another id's", Frame(0xA2, 3, 5, {}), Frame(0x53, 3, 5, {100, 0}, 0, 2), false},
        {"temperature poll: levels", Frame(0xA2, 3, 5, {}), Frame(0x53, 3, 3, Bytes(12, 1)), false},
        {"a reply is no request", Frame(0x52, 2, 0, {}), Frame(0x52, 2, 0, {}), false},
        {"a reply too short for a header", ReadRequest(3, 3), Bytes{0xA5, 0x53, 1, 0, 3, 3}, false},
    };
    linkkit::ExpectAnswers(&brevik::AnswersRequest, cases);
}

// Every request the program builds is answered by what the simulated device
// sends back for it.
TEST(BrevikReplyMatch, EveryRequestIsAnsweredByTheDevicesReply)
{
    // The program's id must be 1 like the simulated device's, or the device refuses every request.
    brevik::CAudio_Data program;
    program.SetDeviceId(1);
    std::vector<brevik::CAudio_Data::Frame> requests;
    requests.push_back(program.BuildSourceFrame());
    requests.push_back(program.BuildDeviceIdFrame(5));
    requests.push_back(program.BuildReadRequest(0, brevik::BLOCK_SYSTEM, brevik::SYS_SOURCE));
    requests.push_back(program.BuildReadRequest(0, brevik::BLOCK_INPUT, 0));
    requests.push_back(program.BuildReadRequest(0, brevik::BLOCK_OUTPUT, 3));
    requests.push_back(program.BuildLevelPoll());
    requests.push_back(program.BuildTemperaturePoll());
    requests.push_back(program.BuildInputNameFrame(0));
    requests.push_back(program.BuildOutputNameFrame(2));
    requests.push_back(program.BuildInputLevelFrame(0));
    requests.push_back(program.BuildOutputLevelFrame(3));
    requests.push_back(program.BuildInputEqBandFrame(0, 4));
    requests.push_back(program.BuildOutputEqBandFrame(1, 0));
    requests.push_back(program.BuildInputCrossoverFrame(0));
    requests.push_back(program.BuildOutputCrossoverFrame(2));
    requests.push_back(program.BuildInputGateFrame(0));
    requests.push_back(program.BuildOutputLimiterFrame(1));
    for (const auto& request : requests) {
        // A builder that gives no frame fails here instead of crashing on GetBytes.
        ASSERT_TRUE(request);
        const Bytes& bytes = request->GetBytes();
        SCOPED_TRACE(Hex(bytes));
        // A fresh device per request keeps one request from changing the next one's answer: after
        // BuildDeviceIdFrame(5) the same device would refuse the later requests addressed to 1.
        simproc::BrevikDevice device(1);
        const std::vector<Bytes> replies = device.OnFrame(bytes);
        // Every request here, writes included, must draw exactly one reply.
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_TRUE(brevik::AnswersRequest(bytes, replies[0])) << Hex(replies[0]);
    }
}

// The answer to the frame in flight comes twice (it was late, and the view
// wrote the frame again): the second finds the next request written and
// leaves it for its own answer, and its data is dropped.
TEST(BrevikReplyMatch, ALateReplyArrivingTwiceRemovesOneHeadOnly)
{
    EngineFixture f;
    f.engine.Enqueue(std::make_unique<platform::CSendData>(ReadRequest(2, 0)));
    f.engine.Enqueue(std::make_unique<platform::CSendData>(WriteRequest(2, 1, 8)));
    f.engine.Enqueue(std::make_unique<platform::CSendData>(ReadRequest(2, 1)));
    Dump d;
    d.gain = 321;
    // The answer to the read of output 0, with gain 321; the same bytes are fed twice, as the late
    // answer and its repeat.
    const Bytes answer = Wire(Frame(0x53, 2, 0, DumpPayload(d, false)));

    // The head is written twice before any answer, so two answers to that read are on their way.
    f.WriteHead();
    f.WriteHead();
    // The first copy answers the read at the head, leaving two requests.
    f.Feed(answer);
    ASSERT_EQ(f.engine.QueueSize(), 2);
    f.WriteHead();
    // The second copy meets the write at the head; a data reply does not answer a write.
    f.Feed(answer);
    EXPECT_EQ(f.engine.QueueSize(), 2) << "the write is still waiting for its acknowledgement";
    f.Feed(Ack());
    ASSERT_EQ(f.engine.QueueSize(), 1);
    f.WriteHead();
    f.Feed(Ack());
    EXPECT_EQ(f.engine.QueueSize(), 1) << "an acknowledgement does not answer a read";
    // A reply for output 0 with gain 333 does not match the read of output 1 in flight.
    d.gain = 333;
    f.Feed(Wire(Frame(0x53, 2, 0, DumpPayload(d, false))));
    EXPECT_EQ(f.engine.GetReceivedData()->GetOutput(0).GetGain(), 321) << "the late reply is dropped";
    EXPECT_EQ(f.engine.QueueSize(), 1);
    f.Feed(Wire(Frame(0x53, 2, 1, DumpPayload({}, false))));
    EXPECT_EQ(f.engine.QueueSize(), 0);
    // Posted messages are delivered first, so any box raised by the stray replies would be in
    // f.boxes.
    DrainEvents();
    EXPECT_TRUE(f.boxes.empty());
}

TEST(BrevikReplyMatch, ARefusedSetUpClosesThePortAndShowsTheBox)
{
    linkkit::ExpectRefusedSetUpClosesThePortAndShowsTheBox<brevik::CCommand>();
}

}  // namespace
