#pragma once
// The 241 frequencies every response curve of both programs is evaluated on,
// and the table of quality factors for 0.05 .. 3.00 octaves.
#include <array>

namespace platform {

constexpr int kGridPoints = 241;
constexpr int kGridIndex1k = 136;
constexpr int kGridLast = 240;

// Hertz at grid index 0..240: 19.7 Hz .. 20000 Hz, about 1/24 octave apart,
// index 136 = 1000 Hz. Read directly by index.
extern const std::array<double, kGridPoints> FrequencyGrid;

constexpr int kQTableSize = 296;
// Q of a bandwidth of 0.05 + 0.01 k octaves, sqrt(2^n) / (2^n - 1), rounded
// to three decimals; strictly descending.
extern const std::array<double, kQTableSize> QTable;

}  // namespace platform
