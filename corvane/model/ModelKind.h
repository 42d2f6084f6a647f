#pragma once
// Model codes of Corvane's front panels and the two frame families. A panel
// writes its code into its link, its curve display and every dialog it
// opens; the model table (ModelTable.h) says which family each code speaks.
// 1 is never used.

namespace corvane {

inline constexpr int MODEL_WENRO = 0;
inline constexpr int MODEL_SELKA = 2;
inline constexpr int MODEL_TARVO = 3;
inline constexpr int MODEL_ULMO = 4;

// Compact: frequencies as grid indexes, gain 0..240, 15-byte set frames.
// Wide: frequencies in hertz, gain 0..560, 17-byte set frames, noise-gate
// and input-source commands.
enum class ProtocolVariant { Compact, Wide };

}  // namespace corvane
