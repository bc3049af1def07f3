// Water hammer along a line by the method of characteristics: a valve at the downstream end
// closes, the flow through it falling linearly to zero; the upstream reservoir keeps its level or
// the pump keeps running on its curve; off-takes stay as they were.
#pragma once

#include "core/line.h"
#include "core/pumpcurve.h"

#include <vector>

// One segment as the solver sees it; the friction law is the steady profile's, quasi-steady.
struct SurgeSegment {
    double length = 0;               // m
    double innerDiameter = 0;        // mm
    double waveSpeed = 0;            // m/s, Korteweg's, before the grid adjusts it
    double flow = 0;                 // L/s, steady
    double minorLossCoefficient = 0; // ΣK, spread along the segment as the steady profile spreads it
    SizingFormula formula = SizingFormula::HazenWilliams;
    double coefficient = 0; // C, for Hazen–Williams
    double roughness = 0;   // k, mm, for Darcy–Weisbach
    double viscosity = 0;   // ν, m²/s, for Darcy–Weisbach
};

struct SurgeSetup {
    std::vector<SurgeSegment> segments;
    std::vector<double> chainages; // m, one per node (segments + 1)
    std::vector<double> heads;     // m, the steady heads at the nodes
    std::vector<double> offtakes;  // L/s, one per node
    UpstreamKind upstream = UpstreamKind::Reservoir;
    double upstreamLevel = 0;        // m: the reservoir's level or the sump's
    const PumpCurve *pump = nullptr; // for a pump
    double closureTime = 0;          // s; 0 closes within the first time step
    double gravity = StandardGravity;
    int gridRefinement = 1; // the reaches of the default grid times this
};

// The computational grid: one time step, a whole number of reaches per segment.
struct SurgeGrid {
    double timeStep = 0;            // s
    std::vector<int> reaches;       // per segment
    double waveSpeedAdjustment = 0; // the largest relative change of a wave speed
    double duration = 0;            // s simulated
    long long steps = 0;
    long long pointSteps() const; // the work: computational points times steps
};
SurgeGrid surgeGrid(const SurgeSetup &setup);

// A transient beyond this many point-steps would take minutes; its closure is so slow against the
// line's round trip that the surge is a small fraction of Joukowsky's anyway.
inline constexpr long long MaxSurgePointSteps = 200'000'000;

// Every field of SurgeResult, for a setup whose segments all have a wave speed.
SurgeResult simulateSurge(const SurgeSetup &setup);
