#pragma once
// One stored program of a processor (the device keeps 30, numbered 1..30):
// the settings of its 4 inputs and 8 outputs in the device's own units, and
// a program name. Every field starts at the document's default for a stored
// program, so a record never holds an undefined value; these defaults differ
// from a new channel record's (mute and polarity 1, delay 0, filter type 2,
// limiter threshold 80, attack 0).

#include <array>
#include <cstdint>

#include "corvane/model/ChannelLayout.h"
#include "platform/Archive.h"

namespace corvane {

struct ProgramBand {
    std::uint16_t gain = 200;       // gain step, 200 = 0 dB
    std::uint16_t frequency = 136;  // grid index (Compact) or hertz (Wide)
    std::uint16_t bandwidth = 0;    // bandwidth step; a channel record keeps the low 8 bits
    std::uint8_t slope = 0;         // shelf slope 0 or 1
    std::uint8_t type = 0;          // 0 parametric, 1 low shelf, 2 high shelf

    bool operator==(const ProgramBand&) const = default;
};

struct InputProgramPart {
    std::array<ProgramBand, 6> bands{};
    std::uint8_t mute = 1;              // 0 or 1
    std::uint8_t polarity = 1;          // 0 or 1
    std::uint16_t delay = 0;            // delay step code
    std::uint16_t gain = 120;           // channel gain step
    std::uint8_t firstFlag = 0;         // the input record's switch byte
    std::uint8_t secondFlag = 0;        // the input record's spare byte
    std::uint16_t gateThreshold = 0;    // the input record's gate threshold (not in ".dat" files)
    platform::ByteString name = "00";   // channel name

    bool operator==(const InputProgramPart&) const = default;
};

struct OutputProgramPart {
    std::array<ProgramBand, 6> bands{};
    std::uint8_t mute = 1;                 // 0 or 1
    std::uint8_t polarity = 1;             // 0 or 1
    std::uint16_t delay = 0;               // delay step code
    std::uint16_t gain = 120;              // channel gain step
    std::uint8_t sourceMask = 1;           // bit 0 In1 .. bit 3 In4
    std::uint8_t spareByte = 0;            // carried only
    std::uint16_t highPassFrequency = 0;   // grid index or hertz
    std::uint8_t highPassType = 2;         // 0 Linkwitz-Riley, 1 Bessel, 2 Butterworth
    std::uint8_t highPassSlope = 0;        // 0..3 = 12, 18, 24, 48 dB per octave
    std::uint16_t lowPassFrequency = 240;  // grid index or hertz
    std::uint8_t lowPassType = 2;          // as highPassType
    std::uint8_t lowPassSlope = 0;         // as highPassSlope
    std::uint16_t limiterThreshold = 80;   // limiter threshold step
    std::uint8_t limiterAttack = 0;        // 0..106
    std::uint8_t limiterRelease = 0;       // 0..5
    platform::ByteString name = "00";      // channel name

    bool operator==(const OutputProgramPart&) const = default;
};

struct ProgramRecord {
    std::array<InputProgramPart, kInputCount> inputs{};    // inputs 0..3
    std::array<OutputProgramPart, kOutputCount> outputs{}; // outputs 0..7
    platform::ByteString programName;                      // empty by default

    // Part i, or nullptr when i is out of range.
    InputProgramPart* GetInput(int i) { return i >= 0 && i < kInputCount ? &inputs[static_cast<std::size_t>(i)] : nullptr; }
    const InputProgramPart* GetInput(int i) const { return i >= 0 && i < kInputCount ? &inputs[static_cast<std::size_t>(i)] : nullptr; }
    OutputProgramPart* GetOutput(int i) { return i >= 0 && i < kOutputCount ? &outputs[static_cast<std::size_t>(i)] : nullptr; }
    const OutputProgramPart* GetOutput(int i) const { return i >= 0 && i < kOutputCount ? &outputs[static_cast<std::size_t>(i)] : nullptr; }

    bool operator==(const ProgramRecord&) const = default;
};

}  // namespace corvane
