#include "tools/simproc/FrameHunter.h"

namespace simproc {

std::uint8_t FrameChecksum(const Bytes& frame)
{
    std::uint8_t x = 0;
    for (std::size_t i = 1; i + 2 < frame.size(); ++i)
        x ^= frame[i];
    return x;
}

bool FrameIsGood(const Bytes& frame)
{
    return frame.size() >= 3 && frame.back() == 0xAA && frame[frame.size() - 2] == FrameChecksum(frame);
}

Bytes BuildFrame(std::initializer_list<std::uint8_t> header, const Bytes& payload)
{
    // Room for the whole frame first: growing a vector from an initializer
    // list and then inserting trips a false bounds warning in GCC 12.
    Bytes f;
    f.reserve(header.size() + payload.size() + 2);
    for (const std::uint8_t b : header)
        f.push_back(b);
    f.insert(f.end(), payload.begin(), payload.end());
    f.push_back(0);
    f.push_back(0xAA);
    f[f.size() - 2] = FrameChecksum(f);
    return f;
}

void FrameHunter::Reset()
{
    sawFF_ = false;
    synced_ = false;
    frame_.clear();
}

std::vector<HuntedFrame> FrameHunter::Feed(const std::uint8_t* data, std::size_t size)
{
    std::vector<HuntedFrame> out;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (!synced_) {
            if (sawFF_ && b == 0xA5) {
                synced_ = true;
                frame_.assign(1, 0xA5);
            } else {
                sawFF_ = b == 0xFF;
            }
            continue;
        }
        if (frame_.size() == 1 && b == 0xA5)
            continue;  // more of a 0xA5 preamble; the frame starts at the last one
        frame_.push_back(b);
        if (frame_.size() > shape_.lengthIndex) {
            const std::size_t expected = frame_[shape_.lengthIndex] + shape_.overhead;
            if (frame_.size() >= expected) {
                const bool good = FrameIsGood(frame_);
                out.push_back({std::move(frame_), good});
                Reset();
            }
        }
    }
    return out;
}

}  // namespace simproc
