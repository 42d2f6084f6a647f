// The line and its fault stage, observed from the program's end.
#include <gtest/gtest.h>

#include <thread>

#include "platform/serial/ComPort.h"
#include "platform/wm/RecordingTarget.h"
#include "support/TestSupport.h"
#include "tests/tools/simproc/RawLine.h"
#include "tools/simproc/CorvaneDevice.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

using namespace simproc;
using namespace simtest;
using testsupport::Hex;

namespace {

// Frame adds the XOR and end byte, so kPing is 10 bytes and kPingReply, with three 0xFF before it,
// is the 13 read below.
const Bytes kPing = Frame({0xA5, 0x73, 0x01, 0x00, 0x00, 0x00, 0x01, 0x01});
const Bytes kPingReply = Cat({{0xFF, 0xFF, 0xFF}, kPing});  // the answer carries the same bytes

// Each test gets a fresh line with one Selka device and the program's end opened on it, so no
// fault outlives its test.
class LineFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        line = Line::Start(std::make_unique<CorvaneDevice>(Model::Selka), &error);
        ASSERT_TRUE(line) << error;
        raw = std::make_unique<RawLine>(line->LinePath());
        ASSERT_TRUE(raw->Ok());
    }

    // Sends a ping and waits until the device has taken it.
    void Ping()
    {
        // Counting from before + 1 means any later Read starts its timeout only once the device
        // holds this request.
        const std::size_t before = line->Stats().goodFrames;
        raw->Send(kPing);
        ASSERT_TRUE(line->WaitForFrames(before + 1, std::chrono::seconds(2)));
    }

    // Each call starts from a default FaultPlan, so only what change sets applies and the previous
    // plan is replaced.
    void Faults(const std::function<void(FaultPlan&)>& change)
    {
        FaultPlan f;
        change(f);
        line->SetFaults(f);
    }

    std::unique_ptr<Line> line;
    std::unique_ptr<RawLine> raw;
};

}  // namespace

TEST_F(LineFaults, DroppedReplyThenNormal)
{
    Faults([](FaultPlan& f) { f.dropReplies = 1; });
    Ping();
    // One byte within 100 ms would show here; an empty string means the reply was dropped.
    EXPECT_EQ(Hex(raw->Read(1, 100)), "");
    Ping();
    EXPECT_EQ(Hex(raw->Read(kPingReply.size())), Hex(kPingReply));
    EXPECT_EQ(line->Stats().repliesDropped, 1u);
}

TEST_F(LineFaults, DamagedChecksumAndEndByte)
{
    Faults([](FaultPlan& f) {
        f.badChecksumReplies = 1;
        f.badEndReplies = 1;
    });
    Ping();
    Bytes got = raw->Read(kPingReply.size());
    ASSERT_EQ(got.size(), kPingReply.size());
    // Byte size-2 is the XOR and the last the end byte; both are spoiled while the first 11 still
    // match.
    EXPECT_NE(got[got.size() - 2], kPingReply[kPingReply.size() - 2]);
    EXPECT_NE(got.back(), 0xAA);
    EXPECT_TRUE(std::equal(got.begin(), got.end() - 2, kPingReply.begin()));

    // Only the end byte now: the XOR matches, yet FrameIsGood on the 10 bytes after the preamble
    // fails.
    Faults([](FaultPlan& f) { f.badEndReplies = 1; });
    Ping();
    got = raw->Read(kPingReply.size());
    ASSERT_EQ(got.size(), kPingReply.size());
    EXPECT_EQ(got[got.size() - 2], kPingReply[kPingReply.size() - 2]);
    EXPECT_NE(got.back(), 0xAA);
    EXPECT_FALSE(FrameIsGood(Bytes(got.begin() + 3, got.end())));
}

TEST_F(LineFaults, SplitReplyArrivesInPieces)
{
    Faults([](FaultPlan& f) {
        f.splitChunk = 2;
        f.splitGapMs = 40;
    });
    Ping();
    std::vector<std::size_t> reads;
    EXPECT_EQ(Hex(raw->Read(kPingReply.size(), 3000, &reads)), Hex(kPingReply));
    // Pieces arrive apart; a reader slowed by a loaded machine may take two
    // at once, so only the split itself is checked, not each read's size.
    EXPECT_GE(reads.size(), 3u);
    // No read may hold all 13 bytes, or the reply was not split.
    for (std::size_t n : reads)
        EXPECT_LT(n, kPingReply.size());
}

TEST_F(LineFaults, NoiseAroundReplies)
{
    // The noise reuses 0xFF and 0xA5, the preamble and start values, and is passed on byte for
    // byte around each reply.
    const Bytes before{0x00, 0xA5, 0x13, 0xFF, 0x00};
    const Bytes after{0xFF, 0x37, 0xA5};
    Faults([&](FaultPlan& f) {
        f.noiseBefore = before;
        f.noiseAfter = after;
    });
    Ping();
    Ping();
    // One reply is 5 + 13 + 3 = 21 bytes, so two pings read back 42.
    const Bytes one = Cat({before, kPingReply, after});
    EXPECT_EQ(Hex(raw->Read(2 * one.size())), Hex(Cat({one, one})));
}

TEST_F(LineFaults, LateReplyKeepsItsOrder)
{
    // The 300 ms delay outlasts the 100 ms read below.
    Faults([](FaultPlan& f) { f.replyDelayMs = 300; });
    Ping();
    EXPECT_EQ(Hex(raw->Read(1, 100)), "");  // not yet
    Faults([](FaultPlan&) {});
    Ping();  // answered at once, but goes out behind the late one
    const Bytes levels = Frame(Cat({{0xA5, 0x57, 0x01, 0x01, 0x01, 0x01, 0x06}, Rep(6, 0)}));
    raw->Send(levels);
    ASSERT_TRUE(line->WaitForFrames(3, std::chrono::seconds(2)));
    // 2 * 13 + 3 + 9 + 12 = 50: two ping replies and a 24-byte reply to the levels frame.
    const Bytes got = raw->Read(2 * kPingReply.size() + 3 + 9 + 12, 3000);
    EXPECT_EQ(Hex(Bytes(got.begin(), got.begin() + 2 * 13)), Hex(Cat({kPingReply, kPingReply})));
    ASSERT_EQ(got.size(), 2 * kPingReply.size() + 24u);
    // Offset 26 starts the third reply: 26 to 28 are its preamble, 29 its start byte, so 30 holds
    // the request's 0x57.
    EXPECT_EQ(got[2 * 13 + 4], 0x57);
}

TEST_F(LineFaults, UnsolicitedFrameAndRawBytes)
{
    // SendFrame puts three 0xFF before the frame, while SendRaw sends its bytes bare.
    const Bytes frame = CorvaneDevice::MakeFrame('W', 1, 0, 0, 0, Rep(12, 7));
    line->SendFrame(frame);
    line->SendRaw({0x01, 0x02});
    EXPECT_EQ(Hex(raw->Read(3 + frame.size() + 2)), Hex(Cat({{0xFF, 0xFF, 0xFF}, frame, {0x01, 0x02}})));
}

TEST_F(LineFaults, SilenceReadsButNeverAnswers)
{
    Faults([](FaultPlan& f) { f.silent = true; });
    raw->Send(kPing);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The count is polled for up to 2 s; all 13 bytes, preamble plus the 10-byte ping, must end up
    // ignored.
    while (line->Stats().ignoredBytes < kPing.size() + 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(line->Stats().ignoredBytes, kPing.size() + 3);
    EXPECT_EQ(line->Stats().goodFrames, 0u);
    EXPECT_EQ(Hex(raw->Read(1, 100)), "");
}

TEST_F(LineFaults, BadRequestsAreCountedAndTheNextOneIsAnswered)
{
    Bytes bad = kPing;
    // Flipping the XOR byte's low bit makes this copy fail its check.
    bad[bad.size() - 2] ^= 1;
    // Write adds no preamble; the ping after all this must still be found and answered.
    raw->Write(Cat({{0x13, 0xFF, 0x00, 0xA5}, {0xFF}, bad}));  // noise, a disarmed start, a bad frame
    Ping();
    EXPECT_EQ(Hex(raw->Read(kPingReply.size())), Hex(kPingReply));
    EXPECT_EQ(line->Stats().badFrames, 1u);
    // With runs the lambda on the device, so the device's own record of bad frames agrees.
    EXPECT_EQ(line->With<CorvaneDevice>([](CorvaneDevice& d) { return d.badFrames.size(); }), 1u);
}

// The Nth request (of one command, when told) is lost on the line: the
// device never sees it and nothing answers it; the others are answered.
TEST_F(LineFaults, ALostRequestIsNeitherSeenNorAnswered)
{
    const Bytes levels = Frame({0xA5, 0x57, 0x01, 0x01, 0x01, 0x01, 0x06, 0, 0, 0, 0, 0, 0});
    Faults([](FaultPlan& f) {
        // Only requests with 0x73, kPing's second byte, are counted; the levels frame has 0x57
        // there, so the second ping is the one lost.
        f.ignoreRequest = 2;
        f.ignoreCommand = 0x73;
    });
    Ping();
    EXPECT_EQ(Hex(raw->Read(kPingReply.size())), Hex(kPingReply));
    raw->Send(levels);  // another command: not counted
    ASSERT_TRUE(line->WaitForFrames(2, std::chrono::seconds(2)));
    // Its 24-byte reply is read off here so it does not mix with what follows.
    EXPECT_EQ(raw->Read(9 + 12 + 3).size(), 24u);
    raw->Send(kPing);  // the second ping
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // A lost request raises ignoredRequests, not goodFrames, so that is what is polled.
    while (line->Stats().ignoredRequests < 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(Hex(raw->Read(1, 100)), "");
    // The first ping and the levels frame; the lost ping is kept in IgnoredFrames, without its
    // preamble.
    EXPECT_EQ(line->Stats().goodFrames, 2u);
    ASSERT_EQ(line->IgnoredFrames().size(), 1u);
    EXPECT_EQ(Hex(line->IgnoredFrames()[0]), Hex(kPing));
    Ping();
    EXPECT_EQ(Hex(raw->Read(kPingReply.size())), Hex(kPingReply));
    EXPECT_EQ(line->Faults().ignoreRequest, 0);
}

TEST_F(LineFaults, HangUpIsSeenByTheReader)
{
    // RawLine marks a hang-up on POLLHUP, POLLERR or a read failing with EIO, and stops reading
    // with nothing.
    line->HangUp();
    EXPECT_TRUE(line->IsHungUp());
    EXPECT_EQ(raw->Read(1, 1000).size(), 0u);
    EXPECT_TRUE(raw->HungUp());
}

TEST(FrameHunter, FindsFramesTheWayTheDevicesDo)
{
    const Bytes ping = Frame({0xA5, 0x73, 0x07, 0x00, 0x00, 0x00, 0x01, 0x07});
    struct Case {
        const char* what;
        Bytes stream;
        std::size_t good;
        std::size_t bad;
    };
    Bytes badPing = ping;
    badPing.back() = 0xAB;
    // Per the table, 0x00 after 0xFF hides the ping that follows, while 0x00 then 0xFF before it
    // lets it be found.
    const Case cases[] = {
        {"three 0xFF", Cat({{0xFF, 0xFF, 0xFF}, ping}), 1, 0},
        {"a 0xA5 preamble before the frame", Cat({{0xFF, 0xA5, 0xA5}, ping}), 1, 0},
        {"a disarmed start", Cat({{0xFF, 0x00}, ping}), 0, 0},
        {"two frames in one read", Cat({{0xFF}, ping, {0xFF}, ping}), 2, 0},
        {"a bad frame, then a good one", Cat({{0xFF}, badPing, {0x00, 0xFF}, ping}), 1, 1},
    };
    for (const Case& c : cases) {
        FrameHunter hunter({6, 9});
        std::size_t good = 0;
        std::size_t bad = 0;
        for (const HuntedFrame& f : hunter.Feed(c.stream.data(), c.stream.size()))
            (f.valid ? good : bad) += 1;
        EXPECT_EQ(good, c.good) << c.what;
        EXPECT_EQ(bad, c.bad) << c.what;
    }

    // Byte by byte, across reads; the length byte may sit elsewhere.
    FrameHunter brevik({8, 11});
    // The frame is the last 11 of these 14 bytes, from the third 0xA5 to 0xAA.
    const Bytes temp{0xFF, 0xA5, 0xA5, 0xA5, 0xA2, 0x01, 0x00, 0x03, 0x05, 0x00, 0x00, 0x00, 0xA5, 0xAA};
    std::vector<HuntedFrame> found;
    // One byte per Feed: the hunter must keep a partial frame across calls.
    for (std::uint8_t b : temp)
        for (HuntedFrame& f : brevik.Feed(&b, 1))
            found.push_back(std::move(f));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].valid);
    EXPECT_EQ(found[0].bytes.size(), 11u);
}

// The port and the simulator in one process: the simulator never waits on
// the event loop, and the port's owner hears the answer.
TEST(LineWithComPort, PingThroughThePort)
{
    std::string error;
    auto line = Line::Start(std::make_unique<CorvaneDevice>(Model::Tarvo, std::vector<std::uint8_t>{7}), &error);
    ASSERT_TRUE(line) << error;
    platform::RecordingTarget owner;
    platform::CComPort port;
    Bytes got;
    // The port tells its owner of arriving bytes with EV_RXCHAR in the low word; each call reads
    // up to 150.
    owner.onMessage = [&](platform::UINT, platform::WPARAM w, platform::LPARAM) -> platform::LRESULT {
        if (platform::LoWord(w) & platform::EV_RXCHAR) {
            std::uint8_t buf[150];
            const std::size_t n = port.ReadBytes(buf, sizeof buf);
            got.insert(got.end(), buf, buf + n);
        }
        return 0;
    };
    ASSERT_EQ(port.Open(line->LinePath(), &owner), platform::kComOk);
    // The documented ping for id 7, with the program's preamble.
    const Bytes request{0xFF, 0xFF, 0xFF, 0xA5, 0x73, 0x07, 0x00, 0x00, 0x00, 0x01, 0x07, 0x72, 0xAA};
    ASSERT_EQ(port.WriteBytes(request.data(), request.size()), request.size());
    QDeadlineTimer deadline(3000);
    // The handler runs from the event loop, so it is pumped in 10 ms slices for up to 3 s.
    while (got.size() < 13 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(Hex(got), Hex(request));

    // The line hangs up under the open port: one error, the port closes.
    line->HangUp();
    deadline = QDeadlineTimer(3000);
    while (port.IsOpen() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(port.IsOpen());
}

// Two processors on one line: the faults of one (SetDeviceFaults) touch only
// the requests addressed to it and the replies it sends; the other answers
// as ever.
TEST(LineDeviceFaults, AProcessorsOwnFaultsLeaveTheOtherAlone)
{
    std::string error;
    auto line = Line::Start(std::make_unique<CorvaneDevice>(Model::Selka), &error);
    ASSERT_TRUE(line) << error;
    line->AddDevice(std::make_unique<CorvaneDevice>(Model::Selka, std::vector<std::uint8_t>{2}));
    RawLine raw(line->LinePath());
    ASSERT_TRUE(raw.Ok());
    // DeviceWithId gives a device's index: 0 for id 1, 1 for id 2, -1 for an unknown id.
    EXPECT_EQ(line->DeviceWithId(1), 0);
    EXPECT_EQ(line->DeviceWithId(2), 1);
    EXPECT_EQ(line->DeviceWithId(3), -1);

    const auto ping = [](std::uint8_t id) { return Frame({0xA5, 0x73, id, 0x00, 0x00, 0x00, 0x01, id}); };
    const auto reply = [&](std::uint8_t id) { return Hex(Cat({{0xFF, 0xFF, 0xFF}, ping(id)})); };
    // Waits on goodFrames plus ignoredRequests, since a lost request raises only the latter.
    const auto send = [&](std::uint8_t id) {
        const LineStats before = line->Stats();
        raw.Send(ping(id));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (line->Stats().goodFrames + line->Stats().ignoredRequests == before.goodFrames + before.ignoredRequests &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };

    // The next request to id 2 is lost to it; one to id 1 does not count.
    FaultPlan lose;
    lose.ignoreRequest = 1;
    // Index 1 is the id-2 device, so id 1's ping neither counts nor is lost.
    line->SetDeviceFaults(1, lose);
    send(1);
    EXPECT_EQ(Hex(raw.Read(13)), reply(1));
    send(2);
    EXPECT_EQ(Hex(raw.Read(1, 200)), "");
    EXPECT_EQ(line->Stats().ignoredRequests, 1u);
    send(2);
    EXPECT_EQ(Hex(raw.Read(13)), reply(2));

    // Its replies held and dropped; the other's go out.
    FaultPlan hold;
    // Held replies stay back until ReleaseHeld; the first of them is dropped.
    hold.holdReplies = true;
    hold.dropReplies = 1;
    line->SetDeviceFaults(1, hold);
    send(2);
    ASSERT_TRUE(line->WaitForHeld(1, std::chrono::seconds(5)));
    send(1);
    EXPECT_EQ(Hex(raw.Read(13)), reply(1));
    send(2);
    ASSERT_TRUE(line->WaitForHeld(2, std::chrono::seconds(5)));
    // Two held; on release the first is dropped, so one 13-byte reply comes and nothing after it.
    EXPECT_EQ(line->ReleaseHeld(2), 2u);
    EXPECT_EQ(Hex(raw.Read(13)), reply(2)) << "the first dropped, the second sent";
    EXPECT_EQ(Hex(raw.Read(1, 200)), "");
    // The device's drop count is spent and the line-wide plan never had one.
    EXPECT_EQ(line->DeviceFaults(1).dropReplies, 0);
    EXPECT_EQ(line->Faults().dropReplies, 0);
}
