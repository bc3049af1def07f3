// Properties of fresh water at atmospheric pressure, 0 to 40 °C.
#pragma once

#include <optional>

inline constexpr double MinWaterTemperature = 0;      // °C
inline constexpr double MaxWaterTemperature = 40;     // °C
inline constexpr double DefaultWaterTemperature = 10; // °C, mains water in the ground

// Dynamic viscosity μ, Pa·s: Kestin, Sokolov and Wakeham, "Viscosity of liquid water in the
// range −8 °C to 150 °C", J. Phys. Chem. Ref. Data 7 (1978) 941, their 0–40 °C equation
// (±0.05 %): log10(μ/μ20) = (20 − t)/(t + 96) · (1.2364 − 1.37e-3 (20 − t) + 5.7e-6 (20 − t)²)
// with μ20 = 1002.0 µPa·s. None outside MinWaterTemperature..MaxWaterTemperature.
std::optional<double> waterDynamicViscosity(double celsius) noexcept;

// Density ρ, kg/m³, of air-free water: Tanaka, Girard, Davis, Peuto and Bignell,
// "Recommended table for the density of water between 0 °C and 40 °C based on recent
// experimental reports", Metrologia 38 (2001) 301. None outside the range above.
std::optional<double> waterDensity(double celsius) noexcept;

// Kinematic viscosity ν = μ/ρ, m²/s. None outside the range above.
std::optional<double> waterKinematicViscosity(double celsius) noexcept;
