#pragma once
// The program's end of a simulated line, opened with plain system calls, so
// that the simulator is checked without any of our port code in between.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "support/FrameSeal.h"

namespace simtest {

using Bytes = std::vector<std::uint8_t>;

class RawLine {
public:
    explicit RawLine(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {}
    ~RawLine()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Ok() const { return fd_ >= 0; }

    void Write(const Bytes& bytes)
    {
        std::size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + at, bytes.size() - at);
            if (n > 0)
                at += static_cast<std::size_t>(n);
            else
                ::usleep(1000);
        }
    }

    // Writes a request frame with the program's preamble.
    void Send(const Bytes& frame)
    {
        Bytes all{0xFF, 0xFF, 0xFF};
        all.insert(all.end(), frame.begin(), frame.end());
        Write(all);
    }

    // Reads until `count` bytes came or `timeoutMs` passed. Each read's size
    // is kept in `reads` when given.
    Bytes Read(std::size_t count, int timeoutMs = 2000, std::vector<std::size_t>* reads = nullptr)
    {
        Bytes out;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (out.size() < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                break;
            if (p.revents & (POLLHUP | POLLERR)) {
                hungUp_ = true;
                break;
            }
            std::uint8_t buf[512];
            const ssize_t n = ::read(fd_, buf, std::min(sizeof buf, count - out.size()));
            if (n < 0) {
                hungUp_ = errno == EIO;
                if (hungUp_)
                    break;
                continue;
            }
            out.insert(out.end(), buf, buf + n);
            if (reads)
                reads->push_back(static_cast<std::size_t>(n));
        }
        return out;
    }

    // True when nothing is waiting to be read.
    bool Quiet()
    {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) == 0;
    }

    bool HungUp() const { return hungUp_; }

private:
    int fd_;
    bool hungUp_ = false;
};

// A Corvane frame from its start byte to the last payload byte, completed
// with its XOR and end byte, for writing expected replies.
inline Bytes Frame(Bytes head)
{
    return testsupport::SealHead(platform::kCorvaneFrameLayout, std::move(head));
}

using testsupport::Cat;

inline Bytes Rep(std::size_t n, std::uint8_t v)
{
    return Bytes(n, v);
}

}  // namespace simtest
