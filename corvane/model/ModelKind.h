#pragma once
// The int codes of Corvane's four models (the model table's `kind` column;
// 1 is never used) and the two frame families. Code is handed the model's
// descriptor (ModelTable.h), never a code; a channel dialog reports its
// model's code, and ModelByKind finds the model of a code for tests and
// tools.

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
