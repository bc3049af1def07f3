// Hazen–Williams roughness coefficient C per family: in force, factory values and dialog bounds.
#pragma once

#include "core/family.h"

#include <array>
#include <cstdint>

using Coefficients = std::array<std::int32_t, FamilyCount>;

inline constexpr Coefficients DefaultRoughnessCoefficients{150, 140, 130, 150, 150, 150, 140};
inline constexpr Coefficients MinimumRoughnessCoefficients{120, 110, 85, 120, 120, 130, 110};
inline constexpr Coefficients MaximumRoughnessCoefficients{160, 150, 150, 160, 160, 160, 150};

// The values in force; a copy of the factory values until the coefficient file is read.
extern Coefficients RoughnessCoefficients;
