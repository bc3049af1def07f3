// Absolute roughness k of each pipe family, mm, for Colebrook–White.
#pragma once

#include "core/family.h"

#include <array>

// HR Wallingford and D. I. H. Barr, "Tables for the hydraulic design of pipes, sewers and
// channels", 7th ed., Thomas Telford 1998: the table of recommended k values, "Normal" column
// (new and clean pipe); the row each family takes is named beside it.
inline constexpr std::array<double, FamilyCount> DefaultRoughness{
    0.003, // PVC-O: smooth materials (non-metallic pipes of polythene, PVC-U, glass ...)
    0.03,  // ductile iron, cement-mortar lined: metal, spun bitumen or concrete lined
    0.03,  // steel: uncoated steel
    0.003, // PE 100: smooth materials
    0.003, // PVC-U: smooth materials
    0.06,  // GRP: glass reinforced plastic
    0.03,  // asbestos cement: asbestos-cement
};

// The largest k the same table gives (water mains under severe attack, "Poor"); a larger
// value is a typing error rather than a pipe.
inline constexpr double MaxRoughness = 60;
