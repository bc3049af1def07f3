// How many slots each text table holds; free of Qt so the build-time generator checks the same figure.
#pragma once

inline constexpr int TextSlotCount = 811;
