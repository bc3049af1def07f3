// A whole pipeline without windows: nodes along a route, the segments between them, the two
// ends, and what the steady profile, the water hammer and the checks give for it. The command
// line's profile command and the line window share it.
#pragma once

#include "core/family.h"
#include "core/sizing.h"
#include "core/water.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

struct LineNode {
    QString name;
    double chainage = 0;          // m along the pipe, strictly increasing
    double elevation = 0;         // m, the pipe axis
    std::optional<double> ground; // m
    double offtake = 0;           // L/s leaving the line here; 0 at the first and last node
};

// A segment's values in force: the catalogue pipe's or the family's, each overridden where the
// segment gives its own.
struct LineSegment {
    QString pipeId; // the catalogue ID; empty for a pipe given by its bore
    Family family = FamilyNone;
    double innerDiameter = 0;             // mm
    std::optional<double> coefficient;    // Hazen–Williams C
    std::optional<double> roughness;      // k, mm
    std::optional<double> wallThickness;  // mm
    std::optional<double> youngsModulus;  // E, GPa
    std::optional<double> poissonRatio;   // ν
    std::optional<double> rating;         // bar
    std::optional<double> surgeAllowance; // the factor on the rating a surge may reach
    double minorLossCoefficient = 0;      // ΣK of the segment's fittings
};

// What a segment of a family takes where it gives no value of its own.
struct FamilyLineDefaults {
    double coefficient = 0;               // C, the coefficient file's
    double roughness = 0;                 // k, mm, the preferences'
    double youngsModulus = 0;             // E, GPa
    double poissonRatio = 0;              // ν
    std::optional<double> surgeAllowance; // none: the family has no surge check by default
};
using LineDefaults = std::array<FamilyLineDefaults, FamilyCount>;

struct Line {
    std::vector<LineNode> nodes;       // upstream to downstream
    std::vector<LineSegment> segments; // segments[i] runs from nodes[i] to nodes[i + 1]
};

struct PumpPoint {
    double flow = 0; // L/s
    double head = 0; // m
};

enum class UpstreamKind { Reservoir, Pump };
struct Upstream {
    UpstreamKind kind = UpstreamKind::Reservoir;
    double level = 0;            // m: the reservoir's water level, or the pump's sump level
    std::vector<PumpPoint> pump; // the pump's curve as given
};

enum class DownstreamKind { Outlet, Tank };
struct Downstream {
    DownstreamKind kind = DownstreamKind::Outlet;
    double flow = 0;  // L/s entering the line, for an outlet
    double level = 0; // m, the tank's water level
};

// What holds the pipe against its axial stress, for the wave speed's support factor c₁.
enum class PipeSupport { ExpansionJoints, AnchoredOneEnd, Anchored };

inline constexpr double DefaultLineMinVelocity = DefaultMinVelocity; // m/s
inline constexpr double DefaultLineMaxVelocity = DefaultMaxVelocity; // m/s

struct LineConditions {
    Upstream upstream;
    Downstream downstream;
    SizingFormula formula = SizingFormula::HazenWilliams;
    std::optional<double> closureTime; // s; none: no water hammer; 0: instant
    PipeSupport support = PipeSupport::ExpansionJoints;
    double temperature = DefaultWaterTemperature; // °C: density, bulk modulus, vapour pressure
    std::optional<double> viscosity;              // ν, m²/s; none: the temperature's
    std::optional<double> bulkModulus;            // K, GPa; none: the temperature's
    double minVelocity = DefaultLineMinVelocity;  // m/s
    double maxVelocity = DefaultLineMaxVelocity;  // m/s
    int gridRefinement = 1;                       // the transient's reaches times this
};

// The checks a segment can fail, as bits of SegmentResult::checks; LineCheckNames gives their
// fixed names in this order.
enum LineCheck : unsigned {
    CheckClass = 1u << 0,            // steady pressure above the rating
    CheckSurgeClass = 1u << 1,       // transient pressure above rating × surge allowance
    CheckSubAtmospheric = 1u << 2,   // steady pressure head below zero
    CheckColumnSeparation = 1u << 3, // transient minimum at or below the vapour pressure
    CheckVelocity = 1u << 4,         // velocity outside the band
};
inline constexpr int LineCheckCount = 5;
inline constexpr const char *LineCheckNames[LineCheckCount] = {"class", "surge_class", "sub_atmospheric",
                                                               "column_separation", "velocity"};

struct NodeResult {
    double hgl = 0;                   // m
    double pressureHead = 0;          // m, hgl − elevation
    double pressure = 0;              // bar
    std::optional<double> staticHead; // m: the level water stands at with no flow
    // With a transient only.
    std::optional<double> maxHead, minHead; // m
    std::optional<double> maxTime, minTime; // s
    std::optional<double> maxPressure;      // bar
    std::optional<double> minPressureHead;  // m
};

struct SegmentResult {
    double flow = 0;                      // L/s
    double velocity = 0;                  // m/s
    double frictionLoss = 0;              // m, by the line's formula
    double minorLoss = 0;                 // m, ΣK V²/2g
    double headLoss = 0;                  // m, the two together
    std::optional<double> hwFrictionLoss; // m, Hazen–Williams (none without a C)
    std::optional<double> dwFrictionLoss; // m, Darcy–Weisbach (none without a k)
    std::optional<double> waveSpeed;      // m/s, Korteweg's before any adjustment
    std::optional<double> rating;         // bar
    std::optional<double> allowableSurge; // bar, rating × surge allowance
    double maxSteadyPressure = 0;         // bar: static, shut-off and flowing
    double maxPressure = 0;               // bar: transient when computed, else maxSteadyPressure
    double testPressure = 0;              // bar, EN 805 system test pressure
    unsigned checks = 0;                  // LineCheck bits that fail
};

struct SurgePoint {
    double chainage = 0;             // m
    double maxHead = 0, minHead = 0; // m
    double maxTime = 0, minTime = 0; // s
};

struct SurgeResult {
    double closureTime = 0;              // s
    double roundTrip = 0;                // s, 2 Σ Lᵢ/aᵢ with Korteweg's speeds
    double joukowsky = 0;                // m, a v/g of the last segment
    std::optional<double> michaud;       // m, 2 L v/(g t) when the closure is slower than the round trip
    double timeStep = 0;                 // s
    double waveSpeedAdjustment = 0;      // the largest relative change of a wave speed
    double duration = 0;                 // s simulated
    double maxHead = 0, minHead = 0;     // m, over the whole line
    std::vector<SurgePoint> points;      // every computational point, upstream to downstream
    std::vector<std::size_t> nodePoints; // the point each node lies on
    std::vector<double> valveHeads;      // m, at the valve at t = 0, Δt, 2Δt, … to the duration
};

struct LineProfile {
    SizingFormula formula = SizingFormula::HazenWilliams;
    double flow = 0; // L/s entering the line
    UpstreamKind upstreamKind = UpstreamKind::Reservoir;
    double upstreamHead = 0;           // m: the level, or the sump level plus the pump's head
    std::optional<double> sumpLevel;   // m, a pump's
    std::optional<double> pumpHead;    // m, the pump's head at the operating flow
    std::optional<double> shutoffHead; // m, the pump's head at zero flow
    DownstreamKind downstreamKind = DownstreamKind::Outlet;
    std::optional<double> downstreamHead; // m, a tank's level
    double density = 0;                   // ρ, kg/m³, for pressures in bar
    double gravity = 0;                   // g, m/s²
    double vapourHead = 0;                // m, the vapour pressure as a gauge head
    double bulkModulus = 0;               // K, GPa, in force
    std::vector<NodeResult> nodes;
    std::vector<SegmentResult> segments;
    std::optional<SurgeResult> surge;
};

// Why a line gives no profile. index is the node or segment it is about, −1 for none.
enum class LineFaultKind {
    TooFewNodes,
    ChainageNotIncreasing, // node
    OfftakeAtEnd,          // node
    NegativeOfftake,       // node
    NoDiameter,            // segment
    NoCoefficient,         // segment, Hazen–Williams without C
    NoRoughness,           // segment, Darcy–Weisbach without k (or k not below the bore)
    OfftakesExceedFlow,    // node where the flow left runs out
    TankNotBelowReservoir, // no flow downhill
    CapacityBelowOfftakes, // the line cannot carry its off-takes to the tank
    PumpCurveNotFalling,
    PumpCurveNoFit, // three points no power curve passes through
    OffPumpCurve,   // the operating point lies beyond the curve
    NoWaveSpeed,    // segment, with a closure time
    NoResult,       // segment, a result that is not finite
    BadConditions,  // a level, flow, temperature or closure time that is no number
    ClosureTooSlow, // a closure so slow against the round trip that the transient is not computed
};
struct LineFault {
    LineFaultKind kind = LineFaultKind::NoResult;
    int index = -1;
};

// Checks the line and its ends, then computes the steady profile, the wave speeds, the water
// hammer when a closure time is given, and the checks.
struct LineOutcome {
    std::optional<LineProfile> profile;
    LineFault fault; // when there is no profile
};
LineOutcome profileLine(const Line &line, const LineConditions &conditions);
