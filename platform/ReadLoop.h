#pragma once
// A link's receive step: one read from the port, handed to the receiver,
// and never re-entered. The receiver's handlers may ask for a read in turn
// (a "characters received" message handled in a nested loop); such a nested
// request does not read, it only asks the running step to read once more
// when it is done, so that no bytes are left waiting and none are taken out
// of order.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

class ReadLoop {
public:
    // The most bytes one read takes.
    static constexpr std::size_t kReadSize = 150;

    // Reads up to kReadSize bytes from `port` and hands what came to
    // take(bytes) (nothing when no byte came); again as long as a nested Run
    // asked for it and the port is still open. A Run made while one is under
    // way only asks for that. `port` needs Read(buffer, size, &got), as
    // CComPort has, and IsOpen().
    template <typename Port, typename Take>
    void Run(Port& port, Take&& take)
    {
        if (running_) {
            again_ = true;
            return;
        }
        running_ = true;
        do {
            again_ = false;
            std::size_t got = 0;
            port.Read(buffer_.data(), buffer_.size(), &got);
            if (got > 0)
                take(std::span<const std::uint8_t>(buffer_.data(), std::min(got, buffer_.size())));
        } while (again_ && port.IsOpen());
        running_ = false;
    }

private:
    std::array<std::uint8_t, kReadSize> buffer_{};
    bool running_ = false;
    bool again_ = false;
};

}  // namespace platform
