// The speed of a pressure wave in a water-filled pipe, and the properties of water it and the
// water-hammer checks need.
#pragma once

#include "core/line.h"

#include <optional>

// Korteweg's formula for a thin-walled elastic pipe (E. B. Wylie and V. L. Streeter, "Fluid
// Transients in Systems", Prentice Hall 1993, chapter 2, the wavespeed of thin-walled elastic
// conduits):
//   a = √(K/ρ) / √(1 + c₁ (K/E) (D/e))
// K the bulk modulus and E Young's modulus in one unit, ρ in kg/m³ (K in Pa for m/s), D the
// inner diameter and e the wall in one unit. None unless every input is positive and finite.
std::optional<double> kortewegWaveSpeed(double bulkModulus, double density, double youngsModulus, double innerDiameter,
                                        double wallThickness, double supportFactor) noexcept;

// c₁ for thin-walled pipes (Wylie and Streeter 1993, chapter 2, the same place): 1 with expansion
// joints throughout, 1 − ν/2 anchored at the upstream end only, 1 − ν² anchored throughout.
double supportFactor(PipeSupport support, double poissonRatio) noexcept;

// The adiabatic bulk modulus K = ρ c², Pa, with the speed of sound c in pure water of
// W. Marczak, "Water as a standard in the measurements of speed of sound in liquids",
// J. Acoust. Soc. Am. 102 (1997) 2776, eq. 2 (0–95 °C), and ρ from waterDensity(). None outside
// MinWaterTemperature..MaxWaterTemperature.
std::optional<double> waterSoundSpeed(double celsius) noexcept;
std::optional<double> waterBulkModulus(double celsius) noexcept;

// The saturation (vapour) pressure of water, Pa: IAPWS-IF97, W. Wagner et al., "The IAPWS
// Industrial Formulation 1997 for the Thermodynamic Properties of Water and Steam", J. Eng. Gas
// Turbines Power 122 (2000) 150, eq. 30. None outside MinWaterTemperature..MaxWaterTemperature.
std::optional<double> waterVapourPressure(double celsius) noexcept;

// The standard atmosphere, Pa (ISO 2533:1975), against which gauge pressures are read.
inline constexpr double StandardAtmosphere = 101325;

// The vapour pressure as a gauge head, m: (p_v − p_atm) / (ρ g) with the standard atmosphere,
// waterDensity() and StandardGravity; the level a transient minimum may not reach without the
// column parting. None outside MinWaterTemperature..MaxWaterTemperature.
std::optional<double> waterVapourGaugeHead(double celsius) noexcept;
