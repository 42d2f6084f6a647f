#pragma once
// Model codes of Corvane's front panels. A panel writes its code into its
// link, its curve display and every dialog it opens; the code chooses the
// frame family (Wenro and Ulmo: Wide; Selka and Tarvo: Compact). 1 is never
// used.

namespace corvane {

inline constexpr int MODEL_WENRO = 0;
inline constexpr int MODEL_SELKA = 2;
inline constexpr int MODEL_TARVO = 3;
inline constexpr int MODEL_ULMO = 4;

}  // namespace corvane
