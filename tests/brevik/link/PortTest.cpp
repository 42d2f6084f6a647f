// The engine on a bare pseudo-terminal: the bytes SendHead puts on the line,
// and a receive step called again from inside one of its own messages.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "LinkSupport.h"
#include "support/TestSupport.h"

using namespace brevtest;
using testsupport::Hex;

namespace {

// The device's end of a line: a pseudo-terminal master, raw.
class Master {
public:
    Master()
    {
        fd_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        char name[128] = {};
        if (fd_ < 0 || ::grantpt(fd_) != 0 || ::unlockpt(fd_) != 0 || ::ptsname_r(fd_, name, sizeof name) != 0)
            return;
        path_ = name;
        hold_ = ::open(name, O_RDWR | O_NOCTTY);
        termios tio{};
        ::tcgetattr(hold_, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(hold_, TCSANOW, &tio);
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    }
    ~Master()
    {
        if (hold_ >= 0)
            ::close(hold_);
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Ok() const { return fd_ >= 0 && hold_ >= 0; }
    const std::string& Path() const { return path_; }

    void Write(const Bytes& b) { ASSERT_EQ(::write(fd_, b.data(), b.size()), static_cast<ssize_t>(b.size())); }

    Bytes Read(std::size_t count)
    {
        Bytes out;
        QDeadlineTimer deadline(2000);
        while (out.size() < count && !deadline.hasExpired()) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0 && (p.revents & POLLIN)) {
                std::uint8_t buf[256];
                const ssize_t n = ::read(fd_, buf, sizeof buf);
                if (n > 0)
                    out.insert(out.end(), buf, buf + n);
            }
        }
        return out;
    }

private:
    int fd_ = -1;
    int hold_ = -1;
    std::string path_;
};

}  // namespace

TEST(BrevikPort, SendHeadWritesThePreambleAndTheFrame)
{
    Master master;
    ASSERT_TRUE(master.Ok());
    EngineFixture f;
    ASSERT_TRUE(f.engine.OpenPort(master.Path(), &f.owner));
    EXPECT_TRUE(f.engine.IsPortOpen());
    EXPECT_FALSE(f.engine.SendHead()) << "nothing queued";

    brevik::CAudio_Data program;
    program.SetDeviceId(1);
    f.engine.Enqueue(program.BuildTemperaturePoll());
    f.engine.Enqueue(program.BuildLevelPoll());
    EXPECT_TRUE(f.engine.SendHead());
    EXPECT_EQ(Hex(master.Read(14)), "FF A5 A5 A5 A2 01 00 03 05 00 00 00 A5 AA");
    EXPECT_TRUE(f.engine.QueueHead()->GetToSend()) << "the head's flags are the caller's";
    EXPECT_EQ(f.engine.QueueSize(), 2);

    EXPECT_TRUE(f.engine.ClosePort());
    EXPECT_FALSE(f.engine.IsPortOpen());
    EXPECT_EQ(f.engine.GetOwner(), nullptr);
    EXPECT_FALSE(f.engine.ClosePort());
    EXPECT_EQ(f.engine.QueueSize(), 2) << "closing leaves the queue alone";
    EXPECT_TRUE(f.boxes.empty());
}

TEST(BrevikPort, AReceiveStepCalledFromItsOwnMessageIsNotReentered)
{
    Master master;
    ASSERT_TRUE(master.Ok());
    EngineFixture f;
    int depth = 0;
    int deepest = 0;
    f.owner.onMessage = [&](platform::UINT msg, platform::WPARAM w, platform::LPARAM) -> platform::LRESULT {
        if (msg == platform::WM_DEFAULT_COM_MSG && (platform::LoWord(w) & platform::EV_RXCHAR)) {
            f.engine.OnReceive();
        } else if (msg == brevik::WM_LEVELS_UPDATED) {
            ++depth;
            deepest = std::max(deepest, depth);
            f.engine.OnReceive();  // a handler that pumps the line itself
            --depth;
        }
        return 0;
    };
    ASSERT_TRUE(f.engine.OpenPort(master.Path(), &f.owner));
    // 40 level replies of 24 bytes: more than one read of 150 bytes.
    Bytes burst;
    for (int i = 0; i < 40; ++i)
        burst = Cat({burst, Levels(Bytes(12, static_cast<std::uint8_t>(i % 6)))});
    master.Write(burst);
    ASSERT_TRUE(PumpUntil([&] { return f.Count(brevik::WM_LEVELS_UPDATED) == 40; }, 3000))
        << f.Count(brevik::WM_LEVELS_UPDATED);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(f.engine.GetMeter(11), 39 % 6);
}
