#pragma once
// The channels every Corvane device keeps, whatever its model shows: inputs
// on channels 0..3, outputs on channels 4..11, each channel with six
// equaliser bands. A model's panel shows its first inputs and outputs only
// (ModelDescriptor::inputCount, outputCount).

namespace corvane {

inline constexpr int kInputCount = 4;
inline constexpr int kOutputCount = 8;
inline constexpr int kChannelCount = kInputCount + kOutputCount;
inline constexpr int kFirstOutputChannel = kInputCount;  // the channel of output 0
inline constexpr int kBandCount = 6;

}  // namespace corvane
