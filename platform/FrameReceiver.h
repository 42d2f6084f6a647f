#pragma once
// Cuts the bytes of a serial line into command frames, for either program's
// frame layout: hunts for a start (0xA5 right after a 0xFF), collects bytes
// up to the length the header announces and hands each complete frame to
// the frame handler. Only the length is held to the buffer here; the end
// byte and the XOR are the handler's to test (CheckFrame).
//
// A header that announces more than the buffer holds was no start: the hunt
// goes on from the byte after its 0xA5, so a real start among its bytes is
// still found.
//
// The handler runs inside Feed. It gets a copy of the frame and finds the
// receiver hunting already, so it may feed bytes of its own (they are taken
// at once) or call Reset. A Reset made while bytes are fed ends that feed
// and every feed around it: the rest of their bytes belong to the line as it
// was before.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "platform/FrameCheck.h"

namespace platform {

class FrameReceiver {
public:
    // The longest frame taken, header, payload, XOR and end byte included.
    static constexpr std::size_t kCapacity = 150;

    using FrameHandler = std::function<void(std::span<const std::uint8_t> frame)>;

    // The layout's header must be shorter than the buffer, and its frames
    // longer than the header.
    FrameReceiver(FrameLayout layout, FrameHandler onFrame);

    // Hunts and collects through the bytes; every frame they complete goes
    // to the handler before the next byte is looked at.
    void Feed(std::span<const std::uint8_t> bytes);

    // Drops a frame being collected and starts a new session: a Feed under
    // way stops after the byte it is at.
    void Reset();

    // True while a frame is being collected (its start was found).
    bool IsSynced() const { return synced_; }

private:
    void FeedByte(std::uint8_t b);
    // Back to hunting, within the same session.
    void Hunt();

    FrameLayout layout_;
    FrameHandler onFrame_;
    std::array<std::uint8_t, kCapacity> buffer_{};
    std::size_t collected_ = 0;
    std::size_t expected_ = 0;
    bool synced_ = false;
    bool sawFF_ = false;
    unsigned session_ = 0;
};

}  // namespace platform
