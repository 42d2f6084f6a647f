#include "platform/FrameReceiver.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace platform {

FrameReceiver::FrameReceiver(FrameLayout layout, FrameHandler onFrame)
    : layout_(layout), onFrame_(std::move(onFrame))
{
    assert(layout_.lengthIndex + 1 < kCapacity && layout_.overhead > layout_.lengthIndex + 1);
}

void FrameReceiver::Feed(std::span<const std::uint8_t> bytes)
{
    const unsigned session = session_;
    for (const std::uint8_t b : bytes) {
        FeedByte(b);
        if (session != session_)
            return;  // the handler reset the receiver: the rest is stale
    }
}

void FrameReceiver::Reset()
{
    Hunt();
    ++session_;
}

void FrameReceiver::Hunt()
{
    synced_ = false;
    sawFF_ = false;
    collected_ = 0;
    expected_ = 0;
}

void FrameReceiver::FeedByte(std::uint8_t b)
{
    if (!synced_) {
        // Hunting: a frame starts at 0xA5 right after one or more 0xFF.
        if (sawFF_ && b == kFrameStart) {
            synced_ = true;
            sawFF_ = false;
            buffer_[0] = b;
            collected_ = 1;
            expected_ = 0;
        } else {
            sawFF_ = b == 0xFF;
        }
        return;
    }

    const std::size_t headerSize = layout_.lengthIndex + 1;
    buffer_[collected_++] = b;
    if (collected_ == headerSize) {
        expected_ = AnnouncedFrameLength(std::span<const std::uint8_t>(buffer_.data(), collected_), layout_);
        if (expected_ > buffer_.size()) {
            // No frame is that long: what looked like a start was not one.
            // The hunt goes on from the byte after that 0xA5. The header
            // bytes after it cannot complete another header, so this does
            // not nest and hands nothing on.
            std::array<std::uint8_t, kCapacity> rest{};
            const std::size_t restSize = headerSize - 1;
            std::copy_n(buffer_.begin() + 1, restSize, rest.begin());
            Hunt();
            for (std::size_t i = 0; i < restSize; ++i)
                FeedByte(rest[i]);
            return;
        }
    }
    if (collected_ >= headerSize && collected_ == expected_) {
        // The frame is taken out and the receiver back to hunting before the
        // handler runs, so that the handler may feed or reset it.
        std::array<std::uint8_t, kCapacity> frame{};
        const std::size_t length = collected_;
        std::copy_n(buffer_.begin(), length, frame.begin());
        Hunt();
        onFrame_(std::span<const std::uint8_t>(frame.data(), length));
    }
}

}  // namespace platform
