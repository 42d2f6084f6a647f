#pragma once
// A bare pseudo-terminal master for the port tests, and event-loop pumping.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/EventLoop.h"

namespace serialtest {

using testsupport::PumpFor;
using testsupport::PumpUntil;

using Bytes = std::vector<std::uint8_t>;

class BarePty {
public:
    BarePty()
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            return;
        char name[128] = {};
        if (::ptsname_r(master_, name, sizeof name) != 0)
            return;
        path_ = name;
        // Raw line, and a slave held open so the master does not see a
        // hang-up before the port under test opens it.
        hold_ = ::open(name, O_RDWR | O_NOCTTY);
        termios tio{};
        ::tcgetattr(hold_, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(hold_, TCSANOW, &tio);
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~BarePty() { HangUp(); }

    const std::string& Path() const { return path_; }
    bool Ok() const { return master_ >= 0 && hold_ >= 0; }

    void Write(const Bytes& bytes)
    {
        std::size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t n = ::write(master_, bytes.data() + at, bytes.size() - at);
            if (n > 0)
                at += static_cast<std::size_t>(n);
            else
                ::usleep(1000);
        }
    }

    // Reads whatever the port wrote until `count` bytes came or time ran out.
    Bytes Read(std::size_t count, int timeoutMs = 2000)
    {
        Bytes out;
        QDeadlineTimer deadline(timeoutMs);
        while (out.size() < count && !deadline.hasExpired()) {
            pollfd fd{master_, POLLIN, 0};
            if (::poll(&fd, 1, 10) > 0 && (fd.revents & POLLIN)) {
                std::uint8_t buf[512];
                const ssize_t n = ::read(master_, buf, sizeof buf);
                if (n > 0)
                    out.insert(out.end(), buf, buf + n);
            }
        }
        return out;
    }

    void HangUp()
    {
        if (hold_ >= 0)
            ::close(hold_);
        if (master_ >= 0)
            ::close(master_);
        hold_ = master_ = -1;
    }

private:
    int master_ = -1;
    int hold_ = -1;
    std::string path_;
};

}  // namespace serialtest
