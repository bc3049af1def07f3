// Pipe families: the index every per-family table, control row and loop follows.
#pragma once

#include <array>

enum Family : int { FamilyPo = 0, FamilyDi, FamilySt, FamilyPe, FamilyPu, FamilyFr, FamilyAc, FamilyNone };

inline constexpr int FamilyCount = 7;
inline constexpr std::array<const char *, FamilyCount> FamilyCodes{"Po", "Di", "St", "Pe", "Pu", "Fr", "Ac"};
