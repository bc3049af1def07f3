// Darcy–Weisbach head loss of a full circular pipe; the Hazen–Williams counterpart is in main/calculation.h.
#pragma once

#include "core/frictionfactor.h"

#include <optional>

inline constexpr double StandardGravity = 9.80665; // g, m/s² (CGPM 1901)

struct PipeFlow {
    double innerDiameter = 0;     // D, mm; positive
    double flow = 0;              // Q, L/s; positive
    double roughness = 0;         // k, mm; 0 (smooth) up to, not including, D
    double viscosity = 0;         // ν, m²/s; positive
    std::optional<double> length; // L, m; 0 or more; none: no head loss
};

// The first input that gives no result, in the order of the members above; Range when
// every input is acceptable but a result does not fit a double (no NaN or infinity is returned).
enum class FlowFault { None, Diameter, Flow, Roughness, Viscosity, Length, Range };

struct DarcyWeisbach {
    double velocity;                // V = Q/A, m/s
    double reynolds;                // Re = V D/ν
    double frictionFactor;          // f, see frictionFactor()
    double gradient;                // S = f V²/(2 g D), m/m
    std::optional<double> headLoss; // h = S L, m, when a length is given
    FlowRegime regime;
};

FlowFault darcyWeisbachFault(const PipeFlow &in) noexcept;

// None exactly when darcyWeisbachFault(in) is not FlowFault::None.
std::optional<DarcyWeisbach> darcyWeisbach(const PipeFlow &in) noexcept;
