// The links' shared core with a toy program: which head a reply takes off
// the queue, what SendHead puts on the line, and the box of a port that will
// not open or will not take its settings.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/LinkCore.h"
#include "platform/QueueStepper.h"
#include "platform/link/LinkKit.h"
#include "platform/link/ToyLink.h"
#include "platform/serial/PtyHelpers.h"
#include "platform/wm/RecordingTarget.h"
#include "support/DeniedLines.h"
#include "support/EventLoop.h"
#include "support/TestSupport.h"

using namespace platform;
using serialtest::BarePty;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes Frame(int kind, int channel, const Bytes& payload = {})
{
    return toylink::Frame(kCorvaneFrameLayout, kind, channel, payload);
}

using toylink::ToyLink;
using toylink::Wire;

}  // namespace

// Only the frame SendHead wrote, and only for its own answer: a reply before
// the write, an answer of another kind or channel, and the answer of a
// request already gone leave the head; each is handled all the same.
TEST(LinkCore, AReplyTakesOffOnlyTheWrittenHeadItAnswers)
{
    ToyLink link;
    link.Queue(0x10, 1);
    link.Queue(0x10, 2);
    link.Feed(Wire(Frame(0x11, 1)));
    EXPECT_EQ(link.QueueSize(), 2) << "nothing written yet";

    EXPECT_FALSE(link.SendHead()) << "no port: not every byte went out";
    EXPECT_TRUE(link.IsHeadWritten());
    link.Feed(Wire(Frame(0x11, 2)));  // the next request's answer
    link.Feed(Wire(Frame(0x12, 1)));  // another kind
    EXPECT_EQ(link.QueueSize(), 2);
    link.Feed(Wire(Frame(0x11, 1)));
    EXPECT_EQ(link.QueueSize(), 1);
    EXPECT_FALSE(link.IsHeadWritten());

    // The same answer again, once the next request is out: it was late, it
    // answers nothing now.
    link.SendHead();
    link.Feed(Wire(Frame(0x11, 1)));
    EXPECT_EQ(link.QueueSize(), 1);
    link.Feed(Wire(Frame(0x11, 2)));
    EXPECT_EQ(link.QueueSize(), 0);
    EXPECT_EQ(link.replies.size(), 6u);
}

// A head written again is still the written one; a head the queue step
// drops, or a cleared queue, takes the record with it, so a frame queued
// afterwards is not taken for written.
TEST(LinkCore, TheWrittenHeadIsKnownByItself)
{
    ToyLink link;
    link.Queue(0x20, 0);
    link.SendHead();
    link.SendHead();
    EXPECT_TRUE(link.IsHeadWritten());
    link.Feed(Wire(Frame(0x21, 0)));
    EXPECT_EQ(link.QueueSize(), 0);

    for (bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "cleared" : "dropped");
        link.Queue(0x20, 0);
        link.SendHead();
        clear ? link.ClearQueue() : link.DequeueHead();
        link.Queue(0x20, 0);
        EXPECT_FALSE(link.IsHeadWritten());
        link.Feed(Wire(Frame(0x21, 0)));
        EXPECT_EQ(link.QueueSize(), 1);
        link.ClearQueue();
    }
}

// A head written twice and then taken off by its first answer owes the line
// its second answer. With each program's send cycle: the next head, which
// that late answer would answer too, is held back until the answer has come,
// then written and taken off by its own answer only; without the late
// answer it goes out once the wait is up. Clearing the queue or closing the
// port forgets what is owed.
TEST(LinkCore, ALateAnswerToAHeadWrittenTwiceTakesOffNothingElse)
{
    struct Case {
        const char* what;
        FrameLayout layout;
        LinkPolicy policy;
    };
    const Case cases[] = {
        {"Corvane panel", kCorvaneFrameLayout, kCorvanePanelPolicy},
        {"Brevik view", kBrevikFrameLayout, kBrevikViewPolicy},
    };
    for (const Case& c : cases) {
        for (bool lateAnswerComes : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (lateAnswerComes ? ", the late answer comes" : ", no late answer"));
            ToyLink link(c.layout);
            LinkPolicy policy = c.policy;
            policy.lostWhenPortCloses = false;  // no port here
            CQueueStepper stepper(link, policy);
            const Bytes answer = toylink::Wire(toylink::Frame(c.layout, 0x11, 0));
            link.Queue(0x10, 0);
            link.Queue(0x10, 0);
            // Written, then unanswered up to the first rewrite, written again.
            ASSERT_EQ(stepper.QueueStep(), LinkStep::Wrote);
            while (stepper.QueueStep() != LinkStep::Rewrite) {
            }
            ASSERT_EQ(stepper.QueueStep(), LinkStep::Wrote);
            const int answeredAt = link.QueueHead()->GetWaitCount();
            link.Feed(answer);
            ASSERT_EQ(link.QueueSize(), 1);
            EXPECT_EQ(link.OwedAnswers()->Count(), 1);

            int held = 0;
            if (lateAnswerComes) {
                EXPECT_EQ(stepper.QueueStep(), LinkStep::Holding);
                link.Feed(answer);  // the late one
                EXPECT_EQ(link.QueueSize(), 1) << "taken for the next head's answer";
                EXPECT_EQ(link.OwedAnswers()->Count(), 0);
            } else {
                while (stepper.QueueStep() == LinkStep::Holding)
                    ++held;
                EXPECT_EQ(held, answeredAt + c.policy.lateAnswerSlack - 1);
            }
            if (lateAnswerComes) {
                EXPECT_EQ(stepper.QueueStep(), LinkStep::Wrote);
            }
            EXPECT_TRUE(link.IsHeadWritten());
            link.Feed(answer);
            EXPECT_EQ(link.QueueSize(), 0);
            EXPECT_EQ(link.OwedAnswers()->Count(), 0) << "written once, it owes nothing";
        }
    }

    // Clearing the queue or closing the port forgets what is owed.
    for (bool close : {false, true}) {
        ToyLink link;
        link.Queue(0x10, 0);
        link.SendHead();
        link.SendHead();
        link.Feed(Wire(Frame(0x11, 0)));
        EXPECT_EQ(link.OwedAnswers()->Count(), 1);
        close ? (void)link.ClosePort() : link.ClearQueue();
        EXPECT_EQ(link.OwedAnswers()->Count(), 0);
    }
}

// The program's preamble goes out first, then the frame whole.
TEST(LinkCore, SendHeadWritesThePreambleThenTheFrame)
{
    BarePty pty;
    ASSERT_TRUE(pty.Ok());
    RecordingTarget window;
    ToyLink link;
    ASSERT_TRUE(link.OpenPort(pty.Path(), &window));
    EXPECT_EQ(link.GetWindow(), &window);
    link.Queue(0x30, 4);
    EXPECT_TRUE(link.SendHead());
    EXPECT_EQ(testsupport::Hex(pty.Read(11)), testsupport::Hex(Bytes{0xFF, 0x5A, 0xA5, 0x30, 1, 0, 4, 0, 0, 0x35, 0xAA}));
    EXPECT_TRUE(link.ClosePort());
    EXPECT_EQ(link.GetWindow(), nullptr);
    EXPECT_TRUE(link.boxes.empty());
}

// A link starts from what comes on the line after it opened: what the line
// held before (a late answer to another link) is dropped unread, and the
// program's reply handling forgets the link before at each open and close.
TEST(LinkCore, ALinkReadsOnlyWhatComesAfterItOpened)
{
    BarePty pty;
    ASSERT_TRUE(pty.Ok());
    RecordingTarget window;
    ToyLink link;
    window.onMessage = [&](UINT msg, WPARAM, LPARAM) -> LRESULT {
        if (msg == WM_DEFAULT_COM_MSG)
            link.OnReceive();
        return 0;
    };
    ASSERT_TRUE(link.OpenPort(pty.Path(), &window));
    ASSERT_TRUE(link.ClosePort());
    EXPECT_EQ(link.linksForgotten, 2);
    pty.Write(Wire(Frame(0x11, 1)));  // while no link has the line open
    ASSERT_TRUE(link.OpenPort(pty.Path(), &window));
    EXPECT_EQ(link.linksForgotten, 3);
    pty.Write(Wire(Frame(0x11, 2)));
    pty.Write(Wire(Frame(0x11, 3)));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return link.replies.size() >= 2; }, 30000));
    ASSERT_EQ(link.replies.size(), 2u);
    EXPECT_EQ(testsupport::Hex(link.replies[0]), testsupport::Hex(Frame(0x11, 2)));
}

// Without an open port a link has no window: a reopen that fails forgets
// the window of the port before it, and closing forgets the window whether
// or not a port was open.
TEST(LinkCore, AFailedOpenAndEveryCloseForgetTheWindow)
{
    BarePty pty;
    ASSERT_TRUE(pty.Ok());
    RecordingTarget window;
    ToyLink link;
    ASSERT_TRUE(link.OpenPort(pty.Path(), &window));
    EXPECT_FALSE(link.OpenPort("/dev/no-such-serial-line", &window));
    EXPECT_EQ(link.GetWindow(), nullptr);
    link.SetWindow(&window);
    EXPECT_FALSE(link.ClosePort()) << "no port was open";
    EXPECT_EQ(link.GetWindow(), nullptr);
}

// A line that opens but refuses the links' settings is closed again and
// shown as "Unable to open COM-port", as a line that does not open at all;
// the same line taken as it is opens.
TEST(LinkCore, ARefusedSetUpClosesThePortAndShowsTheBox)
{
    linkkit::ExpectRefusedSetUpClosesThePortAndShowsTheBox<ToyLink>();

    BarePty pty;
    ASSERT_TRUE(pty.Ok());
    RecordingTarget window;
    ToyLink link;
    EXPECT_FALSE(link.OpenPort("/dev/no-such-serial-line", &window));
    ASSERT_EQ(link.boxes.size(), 1u);
    EXPECT_EQ(link.boxes[0].text, QStringLiteral("Unable to open COM-port"));
    EXPECT_EQ(link.boxes[0].flags, kLinkBoxIconError);
    EXPECT_TRUE(link.OpenPort(pty.Path(), &window));
    EXPECT_TRUE(link.IsPortOpen());
    EXPECT_EQ(link.boxes.size(), 1u);
}

// A box the link raises while a reply is handled waits until the receive
// step has returned.
TEST(LinkCore, ABoxRaisedInsideTheReceiveStepIsShownAfterIt)
{
    RecordingTarget window;
    ToyLink link;
    link.inReply = [&] { link.OpenPort("/dev/no-such-serial-line", &window); };
    link.Feed(Wire(Frame(0x41, 0)));
    EXPECT_TRUE(link.boxes.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(link.boxes.size(), 1u);
    EXPECT_EQ(link.boxes[0].text, QStringLiteral("Unable to open COM-port"));
}

// A line this user may not open shows the box of any port that will not
// open and, beside it, a note naming the port and its group and saying what
// to do; a line another program holds shows the box alone. Inside the
// receive step both wait until it has returned.
TEST(LinkCore, ALineThisUserMayNotOpenIsNamedBesideTheBox)
{
    BarePty denied;
    BarePty busy;
    ASSERT_TRUE(denied.Ok() && busy.Ok());
    CComPort holder;
    ASSERT_EQ(holder.Open(busy.Path(), nullptr), kComOk);
    testsupport::DeniedLines check({denied.Path()});
    const QString note = PortDenialNote({{denied.Path(), "dialout"}});
    RecordingTarget window;

    ToyLink link;
    EXPECT_FALSE(link.OpenPort(denied.Path(), &window));
    ASSERT_EQ(link.boxes.size(), 2u);
    EXPECT_EQ(link.boxes[0].text, QStringLiteral("Unable to open COM-port"));
    EXPECT_EQ(link.boxes[0].flags, kLinkBoxIconError);
    EXPECT_EQ(link.boxes[1].text, note);
    EXPECT_EQ(link.boxes[1].flags, kLinkBoxIconWarning);
    EXPECT_EQ(link.GetWindow(), nullptr);

    link.boxes.clear();
    EXPECT_FALSE(link.OpenPort(busy.Path(), &window));
    ASSERT_EQ(link.boxes.size(), 1u);
    EXPECT_EQ(link.boxes[0].text, QStringLiteral("Unable to open COM-port"));

    link.boxes.clear();
    link.inReply = [&] { link.OpenPort(denied.Path(), &window); };
    link.Feed(Wire(Frame(0x41, 0)));
    EXPECT_TRUE(link.boxes.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(link.boxes.size(), 2u);
    EXPECT_EQ(link.boxes[1].text, note);
}

// A link without a hook of its own shows its boxes through the one default
// hook of the process, of whichever program, set before or after the link
// was made; without either, a box goes to the log only.
TEST(LinkCore, LinksWithoutAHookShareTheDefaultHook)
{
    ToyLink before(kCorvaneFrameLayout);
    before.SetMessageHook(nullptr);
    std::vector<QString> shown;
    CLinkCore::SetDefaultMessageHook([&](const QString& text, unsigned) { shown.push_back(text); });
    ToyLink after(kBrevikFrameLayout);
    after.SetMessageHook(nullptr);
    ToyLink own;
    before.ShowBox(QStringLiteral("a"), kLinkBoxOk);
    after.ShowBox(QStringLiteral("b"), kLinkBoxOk);
    own.ShowBox(QStringLiteral("c"), kLinkBoxOk);
    CLinkCore::SetDefaultMessageHook(nullptr);
    before.ShowBox(QStringLiteral("d"), kLinkBoxOk);
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    ASSERT_EQ(own.boxes.size(), 1u);
    EXPECT_EQ(own.boxes[0].text, QStringLiteral("c"));
}
