#pragma once
// Cuts a byte stream into frames the way the processors do: a frame starts
// at a 0xA5 that follows one or more 0xFF bytes (further 0xA5 bytes right
// after that start are taken as part of the preamble), its total length
// comes from a length byte in the header, and it is good when it ends with
// 0xAA and the XOR of bytes 1 .. L-3 equals byte L-2. Unlike the programs'
// receivers, bytes after a frame are hunted on, as a device reading a
// stream would.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace simproc {

using Bytes = std::vector<std::uint8_t>;

// Where a frame family keeps its payload length and how many bytes a frame
// has besides the payload.
struct FrameShape {
    std::size_t lengthIndex;  // header byte holding the payload length N
    std::size_t overhead;     // frame length = N + overhead
};

struct HuntedFrame {
    Bytes bytes;
    bool valid;  // end byte and checksum good
};

class FrameHunter {
public:
    explicit FrameHunter(FrameShape shape) : shape_(shape) {}

    // Takes more bytes; returns the frames they completed, in order.
    std::vector<HuntedFrame> Feed(const std::uint8_t* data, std::size_t size);
    void Reset();

private:
    FrameShape shape_;
    bool sawFF_ = false;
    bool synced_ = false;
    Bytes frame_;
};

// XOR of bytes [1] .. [size-3] of a frame (the checksum position is size-2).
std::uint8_t FrameChecksum(const Bytes& frame);
// True when the frame ends with 0xAA and carries the right checksum.
bool FrameIsGood(const Bytes& frame);
// A whole frame: the header (from its 0xA5 on), the payload, the checksum
// and 0xAA.
Bytes BuildFrame(std::initializer_list<std::uint8_t> header, const Bytes& payload);

}  // namespace simproc
