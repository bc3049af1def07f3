// Pipe materials: each family's Young's modulus, Poisson's ratio and surge allowance, and the
// per-family line defaults built from them with the C and k in force.
#pragma once

#include "core/coefficients.h"
#include "core/family.h"
#include "core/line.h"

#include <array>
#include <optional>

struct HydraulicPrefs;

struct PipeMaterial {
    double youngsModulus = 0;             // E, GPa, short-term (a wave sees no creep)
    double poissonRatio = 0;              // ν
    std::optional<double> surgeAllowance; // PMA/PFA: none where no standard gives one
};

// E and ν: E. B. Wylie and V. L. Streeter, "Fluid Transients in Systems", Prentice Hall 1993,
// table 2.1 (Young's modulus and Poisson's ratio of pipe materials), the upper end of a range so
// that the wave speed, and with it the surge, is not underestimated. The allowance is the largest
// pressure including surge over the allowable operating pressure, from the named standard.
inline constexpr std::array<PipeMaterial, FamilyCount> PipeMaterials{{
    // PVC-O: the table's rigid PVC (2.4–2.75 GPa, 0.46); it has no oriented PVC. No allowance
    // by default: the surge check then needs one from the preferences or the segment.
    {2.75, 0.46, std::nullopt},
    // Ductile iron: the table's ductile iron. EN 545:2010, its pipes' PFA, PMA and PEA:
    // PMA = 1.2 × PFA.
    {172, 0.30, 1.2},
    // Steel: the table's mild steel (200–207 GPa). No allowance by default, as PVC-O.
    {207, 0.30, std::nullopt},
    // PE 100: the table's polyethylene (0.7–0.8 GPa, 0.46). AWWA C906 and its manual M55 "PE
    // Pipe — Design and Installation": recurring surge up to half the pressure class above it.
    {0.8, 0.46, 1.5},
    // PVC-U: the table's rigid PVC. No allowance, as PVC-O.
    {2.75, 0.46, std::nullopt},
    // GRP: E is the hoop modulus, which follows the winding; 25 GPa is typical of filament-wound
    // pressure pipe (AWWA M45 "Fiberglass Pipe Design", 3rd ed. 2014, 2.6); ν as steel's. Its 4.7
    // (pressure surge): the pressure class is at least (working + surge pressure) / 1.4.
    {25, 0.30, 1.4},
    // Asbestos cement: the table's asbestos cement (24 GPa); it gives no ν, so its concrete's
    // upper value (0.10–0.15) stands in for this cement-bound pipe. No allowance.
    {24, 0.15, std::nullopt},
}};

// A stiffer pipe or a larger factor is a typing error, not a material (steel is about 207 GPa;
// the largest allowance any of the standards above gives is 2 × the rating, PE's occasional surge).
inline constexpr double MaxYoungsModulus = 1000; // GPa
inline constexpr double MaxSurgeAllowance = 3;

// E positive and at most MaxYoungsModulus; an allowance from 1 (no surge above the rating) to
// MaxSurgeAllowance.
bool validYoungsModulus(double gigapascal) noexcept;
bool validSurgeAllowance(double factor) noexcept;

// What a segment of each family takes where it gives no value of its own: C from the
// coefficients in force, k, E and the allowance from the preferences, ν from the table above.
LineDefaults lineDefaults(const Coefficients &coefficients, const HydraulicPrefs &prefs);
