/*
 * Tests CComPort against a pseudo-terminal from BarePty: the port opens the slave side, the test
 * writes and reads the master side, and the port's notifications reach a RecordingTarget owner as
 * posted messages that PumpUntil and PumpFor deliver. Each notification carries event bits in the
 * low word of wParam, EV_RXCHAR for arriving bytes and EV_ERR for a failure, and an error code in
 * the high word. ComEvents counts them. The cases cover failed, repeated and busy opens, opening
 * through a symbolic link, writing, bounded reads, hang-up, closing with a notification still
 * queued, and a write that times out.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <numeric>

#include "platform/serial/ComPort.h"
#include "platform/wm/RecordingTarget.h"
#include "tests/platform/serial/PtyHelpers.h"

using namespace platform;
using namespace serialtest;

namespace {

// Every test on this fixture starts with the port already open on a fresh line. A failed assertion
// in SetUp stops the test before its body runs.
class ComPortOnPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.Ok());
        // LastErrorText is streamed so that a failed open shows its reason.
        ASSERT_EQ(port.Open(pty.Path(), &owner), kComOk) << port.LastErrorText();
        ASSERT_TRUE(port.IsOpen());
    }

    // Counts the default-numbered messages whose low word shares any bit with `bits`. A message
    // carrying both EV_RXCHAR and EV_ERR counts once for a mask of both.
    std::size_t ComEvents(unsigned bits) const
    {
        std::size_t n = 0;
        for (const auto& m : owner.Received(WM_DEFAULT_COM_MSG))
            n += (LoWord(m.wParam) & bits) ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order: the port first, then its owner, then the line. The
    // port therefore closes before the target it posts to and the master it talks to go away.
    BarePty pty;
    RecordingTarget owner;
    CComPort port;
};

}  // namespace

// No fixture here. After each failed open the port stays closed, so Close and Write report
// kComNotOpen and ReadBytes reads nothing.
TEST(ComPort, OpeningAMissingDeviceFails)
{
    CComPort port;
    RecordingTarget owner;
    EXPECT_EQ(port.Open("/dev/no-such-serial-line", &owner), kComNotFound);
    EXPECT_FALSE(port.IsOpen());
    // A bare name with no device behind it fails too, but the code it fails with is not pinned
    // down, so only "not ok" is checked.
    EXPECT_NE(port.Open("ttyNoSuchPort9", &owner), kComOk);
    EXPECT_NE(port.Open("/dev/null", &owner), kComOk);  // not a serial line
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.Close(), kComNotOpen);
    std::uint8_t b = 0;
    EXPECT_EQ(port.Write(&b, 1), kComNotOpen);
    EXPECT_EQ(port.ReadBytes(&b, 1), 0u);
}

TEST_F(ComPortOnPty, WrittenBytesReachTheOtherSide)
{
    // The line is raw (BarePty sets it so), so the leading 0xFF bytes must reach the master
    // unchanged, like any other byte.
    const Bytes frame{0xFF, 0xFF, 0xFF, 0xA5, 0x57, 0x01, 0x01, 0x01, 0x01, 0x06, 0, 0, 0, 0, 0, 0, 0x51, 0xAA};
    std::size_t written = 0;
    EXPECT_EQ(port.Write(frame.data(), frame.size(), &written), kComOk);
    EXPECT_EQ(written, frame.size());
    EXPECT_EQ(pty.Read(frame.size()), frame);
}

TEST_F(ComPortOnPty, ArrivingBytesAreAnnouncedAndReadAtMost150AtATime)
{
    Bytes sent(400);
    // iota on uint8_t wraps, so the 400 bytes run 0 to 255 and then 0 to 143. Any dropped or
    // reordered chunk changes the comparison.
    std::iota(sent.begin(), sent.end(), 0);
    Bytes got;
    std::vector<std::size_t> sizes;
    // The handler drains the line on each EV_RXCHAR into a 400-byte buffer. The port still caps
    // each read at kMaxRead, so 400 bytes take at least three reads, for example 150, 150 and 100.
    owner.onMessage = [&](UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        EXPECT_EQ(msg, WM_DEFAULT_COM_MSG);
        EXPECT_EQ(l, 0);
        if (LoWord(w) & EV_RXCHAR) {
            std::uint8_t buf[400];
            const std::size_t n = port.ReadBytes(buf, sizeof buf);
            sizes.push_back(n);
            got.insert(got.end(), buf, buf + n);
        }
        return 0;
    };
    pty.Write(sent);
    ASSERT_TRUE(PumpUntil([&] { return got.size() >= sent.size(); })) << got.size();
    EXPECT_EQ(got, sent);
    for (std::size_t n : sizes)
        EXPECT_LE(n, CComPort::kMaxRead);
    // Reading in chunks must not count as an error.
    EXPECT_EQ(ComEvents(EV_ERR), 0u);
}

TEST_F(ComPortOnPty, OwnMessageNumberAndLParamAreUsed)
{
    port.Close();
    // The message number and the lParam given to Open replace WM_DEFAULT_COM_MSG and the 0 checked
    // in the previous test.
    ASSERT_EQ(port.Open(pty.Path(), &owner, WM_USER + 5, 77), kComOk);
    pty.Write({0x01});
    ASSERT_TRUE(PumpUntil([&] { return !owner.messages.empty(); }));
    EXPECT_EQ(owner.messages[0].msg, WM_USER + 5);
    EXPECT_EQ(owner.messages[0].lParam, 77);
    // Exactly the one byte sent is waiting, although 8 were asked for.
    EXPECT_EQ(port.ReadBytes(std::vector<std::uint8_t>(8).data(), 8), 1u);
}

TEST_F(ComPortOnPty, HangingUpReportsAnErrorOnceAndClosesThePort)
{
    // Closes both the master and the held slave, so the port's side sees the line vanish.
    pty.HangUp();
    ASSERT_TRUE(PumpUntil([&] { return ComEvents(EV_ERR) > 0; }));
    const auto errors = owner.Received(WM_DEFAULT_COM_MSG);
    // The last default message carries CE_IOE in its high word, and the port has already closed
    // itself.
    EXPECT_EQ(HiWord(errors.back().wParam), CE_IOE) << port.LastErrorText();
    EXPECT_FALSE(port.IsOpen());
    // Nothing keeps firing once the line is gone.
    const std::size_t seen = owner.messages.size();
    PumpFor(100);
    EXPECT_EQ(owner.messages.size(), seen);
    std::uint8_t b = 0;
    EXPECT_NE(port.Write(&b, 1), kComOk);
    // The owner's own close still finds the port to close, once.
    EXPECT_EQ(port.Close(), kComOk);
    EXPECT_EQ(port.Close(), kComNotOpen);
}

TEST_F(ComPortOnPty, ClosingDropsNotificationsNotYetDelivered)
{
    int handled = 0;
    owner.onMessage = [&](UINT, WPARAM, LPARAM) -> LRESULT {
        ++handled;
        std::uint8_t buf[10];
        port.ReadBytes(buf, sizeof buf);  // leaves bytes behind: another event is posted
        port.Close();
        return 0;
    };
    pty.Write(Bytes(200, 0x55));
    ASSERT_TRUE(PumpUntil([&] { return handled > 0; }));
    // The extra 50 ms give a notification posted before Close the chance to be delivered. If Close
    // left it queued, `handled` would reach 2.
    PumpFor(50);
    EXPECT_EQ(handled, 1);
}

TEST_F(ComPortOnPty, OpenTwiceFailsAndDestroyingClosesThePort)
{
    // A second Open on the same object is refused and leaves the first open in place.
    EXPECT_EQ(port.Open(pty.Path(), &owner), kComAlreadyOpen);
    EXPECT_TRUE(port.IsOpen());
    {
        CComPort other;
        // Another object cannot take the line while `port` holds it.
        EXPECT_NE(other.Open(pty.Path(), nullptr), kComOk);  // in use
    }
    port.Close();
    {
        CComPort other;
        ASSERT_EQ(other.Open(pty.Path(), nullptr), kComOk);
        // A null owner hears nothing, but reading works.
        pty.Write({0x42});
        std::uint8_t b = 0;
        // ReadBytes is polled until the byte has crossed the line, since it may not have arrived
        // on the first call.
        ASSERT_TRUE(PumpUntil([&] { return other.ReadBytes(&b, 1) == 1; }));
        EXPECT_EQ(b, 0x42);
    }
    // This succeeds only if the inner `other` released the line when it was destroyed.
    EXPECT_EQ(port.Open(pty.Path(), &owner), kComOk);  // released by the destructor
}

TEST_F(ComPortOnPty, AWriteTheLineCannotTakeTimesOut)
{
    // Nobody reads the master: the line fills and the write gives up.
    const Bytes big(1 << 20, 0x11);
    std::size_t written = 0;
    // The write fails with kComIoError and reports the partial count through `written`. The port
    // stays open, because a timeout is not a hang-up.
    EXPECT_EQ(port.Write(big.data(), big.size(), &written), kComIoError);
    EXPECT_LT(written, big.size());
    EXPECT_TRUE(port.IsOpen());
}

// A symbolic link to a line (a simulated processor's fixed name, a
// /dev/serial/by-id name) opens that line, and the line is busy under both
// names while either has it: the lock is kept under the line's own name.
TEST(ComPort, ALineOpenedThroughASymbolicLinkIsBusyUnderEitherName)
{
    BarePty pty;
    ASSERT_TRUE(pty.Ok());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string link = dir.filePath(QStringLiteral("line")).toStdString();
    ASSERT_EQ(::symlink(pty.Path().c_str(), link.c_str()), 0);

    struct Names {
        std::string first;
        std::string second;
    };
    // Each round opens the line under one name and tries the other, so the shared lock is checked
    // in both directions. `port` and `other` are destroyed at the end of each round, so the next
    // round starts with the line free.
    for (const Names& names : {Names{link, pty.Path()}, Names{pty.Path(), link}}) {
        SCOPED_TRACE(names.first);
        CComPort port;
        ASSERT_EQ(port.Open(names.first, nullptr), kComOk) << port.LastErrorText();
        // PortName keeps the name given to Open, the link itself, not the line it points to.
        EXPECT_EQ(port.PortName(), names.first);
        const Bytes bytes{0xA5, 0x01, 0xAA};
        EXPECT_EQ(port.WriteBytes(bytes.data(), bytes.size()), bytes.size());
        EXPECT_EQ(pty.Read(bytes.size()), bytes);
        CComPort other;
        EXPECT_NE(other.Open(names.second, nullptr), kComOk) << "the line is in use";
        EXPECT_NE(other.Open(names.first, nullptr), kComOk);
    }
}
