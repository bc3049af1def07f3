// A line's steady profile, wave speeds, water hammer and checks.
#include "core/brent.h"
#include "core/darcyweisbach.h"
#include "core/hazenwilliams.h"
#include "core/line.h"
#include "core/pumpcurve.h"
#include "core/surge.h"
#include "core/wavespeed.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

namespace {

// EN 805:2000, Water supply — Requirements for systems and components outside buildings, its
// pressure test of pipelines (the system test pressure STP): without a calculated surge, MDP = the largest steady
// pressure plus an allowance of at least 2 bar, and STP the lower of 1.5 MDP and MDP + 5 bar; with a calculated surge,
// STP = MDPc + 1 bar.
constexpr double AssumedSurge = 2;     // bar
constexpr double TestFactor = 1.5;     // × MDP
constexpr double TestMargin = 5;       // bar above MDP
constexpr double CalculatedMargin = 1; // bar above MDPc

constexpr double BarPerPascal = 1e-5;
// Off-takes that match the flow to rounding leave nothing, not a negative flow.
constexpr double FlowRounding = 1e-9;
// A tank's flow is bracketed by doubling from here, L/s, upwards.
constexpr double FirstUpperFlow = 1;
constexpr int MaxDoublings = 200;
// The smallest power of the flow turbulent friction grows with (smooth pipes, Blasius: 1.75).
constexpr double TurbulentLossExponent = 1.75;

bool isFinite(double x)
{
    return std::isfinite(x);
}

bool positive(double x)
{
    return std::isfinite(x) && x > 0;
}

LineOutcome fault(LineFaultKind kind, int index = -1)
{
    return {std::nullopt, {kind, index}};
}

// What the steady computation needs of a segment, checked once.
struct Pipe {
    double length = 0;   // m
    double diameter = 0; // mm
    double area = 0;     // m²
    std::optional<double> coefficient, roughness;
    double minorK = 0;
    double hwAtUnitFlow = 0; // m, Hazen–Williams friction at 1 L/s, which scales as Qⁿ
};

class Steady {
public:
    Steady(std::vector<Pipe> pipes, SizingFormula formula, std::optional<double> viscosity)
        : pipes_(std::move(pipes)), formula_(formula), viscosity_(viscosity)
    {
    }

    const std::vector<Pipe> &pipes() const { return pipes_; }

    std::optional<double> hwLoss(const Pipe &p, double flow) const
    {
        if (!p.coefficient)
            return std::nullopt;
        if (flow == 0)
            return 0.0;
        const double h = hazenWilliams(p.diameter / 1000, flow / 1000, *p.coefficient).gradient * p.length;
        return isFinite(h) ? std::optional<double>(h) : std::nullopt;
    }

    std::optional<double> dwLoss(const Pipe &p, double flow) const
    {
        if (!p.roughness || !viscosity_)
            return std::nullopt;
        if (flow == 0)
            return 0.0;
        const std::optional<DarcyWeisbach> r = darcyWeisbach({p.diameter, flow, *p.roughness, *viscosity_, p.length});
        return r ? r->headLoss : std::nullopt;
    }

    double velocity(const Pipe &p, double flow) const { return flow / 1000 / p.area; }

    double minor(const Pipe &p, double flow) const
    {
        const double v = velocity(p, flow);
        return p.minorK * v * v / (2 * StandardGravity);
    }

    // The head at the last node for a given entering flow and first head; NaN where a loss fails.
    // Hazen–Williams by its power law, one power a segment rather than the formula's five.
    double endHead(double firstHead, const std::vector<double> &flows) const
    {
        double h = firstHead;
        for (std::size_t i = 0; i < pipes_.size(); ++i) {
            const Pipe &p = pipes_[i];
            if (formula_ == SizingFormula::HazenWilliams) {
                h -= p.hwAtUnitFlow * std::pow(flows[i], HazenWilliamsGradientExponent);
            } else {
                const std::optional<double> f = dwLoss(p, flows[i]);
                if (!f)
                    return std::numeric_limits<double>::quiet_NaN();
                h -= *f;
            }
            h -= minor(p, flows[i]);
        }
        return h;
    }

private:
    std::vector<Pipe> pipes_;
    SizingFormula formula_;
    std::optional<double> viscosity_;
};

// Segment flows for an entering flow: less the off-takes upstream of each segment.
void segmentFlows(const Line &line, double entering, std::vector<double> &flows)
{
    double left = entering;
    for (std::size_t i = 0; i < flows.size(); ++i) {
        left -= line.nodes[i].offtake;
        flows[i] = left;
    }
}

std::optional<LineFault> checkConditions(const LineConditions &c)
{
    const bool bad =
        !isFinite(c.upstream.level) || !waterDensity(c.temperature) || (c.viscosity && !positive(*c.viscosity)) ||
        (c.bulkModulus && !positive(*c.bulkModulus)) ||
        (c.closureTime && !(isFinite(*c.closureTime) && *c.closureTime >= 0)) || !isFinite(c.minVelocity) ||
        !isFinite(c.maxVelocity) || c.gridRefinement < 1 || c.gridRefinement > 16 ||
        (c.downstream.kind == DownstreamKind::Outlet && !(isFinite(c.downstream.flow) && c.downstream.flow >= 0)) ||
        (c.downstream.kind == DownstreamKind::Tank && !isFinite(c.downstream.level));
    if (bad)
        return LineFault{LineFaultKind::BadConditions, -1};
    return std::nullopt;
}

std::optional<LineFault> checkNodes(const Line &line)
{
    const std::vector<LineNode> &nodes = line.nodes;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int at = int(i);
        if (!isFinite(nodes[i].chainage) || (i > 0 && !(nodes[i].chainage > nodes[i - 1].chainage)))
            return LineFault{LineFaultKind::ChainageNotIncreasing, at};
        if (!isFinite(nodes[i].elevation) || (nodes[i].ground && !isFinite(*nodes[i].ground)))
            return LineFault{LineFaultKind::BadConditions, at};
        if (!(nodes[i].offtake >= 0) || !isFinite(nodes[i].offtake))
            return LineFault{LineFaultKind::NegativeOfftake, at};
        if ((i == 0 || i + 1 == nodes.size()) && nodes[i].offtake != 0)
            return LineFault{LineFaultKind::OfftakeAtEnd, at};
    }
    return std::nullopt;
}

// The segments' values the steady computation takes, or the first segment that gives none.
std::variant<std::vector<Pipe>, LineFault> checkSegments(const Line &line, SizingFormula formula)
{
    std::vector<Pipe> pipes;
    pipes.reserve(line.segments.size());
    for (std::size_t i = 0; i < line.segments.size(); ++i) {
        const LineSegment &s = line.segments[i];
        const int at = int(i);
        if (!positive(s.innerDiameter))
            return LineFault{LineFaultKind::NoDiameter, at};
        Pipe p;
        p.length = line.nodes[i + 1].chainage - line.nodes[i].chainage;
        p.diameter = s.innerDiameter;
        p.area = std::numbers::pi / 4 * (s.innerDiameter / 1000) * (s.innerDiameter / 1000);
        if (s.coefficient && positive(*s.coefficient)) {
            p.coefficient = s.coefficient;
            p.hwAtUnitFlow = hazenWilliams(p.diameter / 1000, 1e-3, *p.coefficient).gradient * p.length;
        }
        // k as tall as the bore is no wall the friction formulas describe.
        if (s.roughness && *s.roughness >= 0 && *s.roughness < s.innerDiameter)
            p.roughness = s.roughness;
        if (formula == SizingFormula::HazenWilliams && !p.coefficient)
            return LineFault{LineFaultKind::NoCoefficient, at};
        if (formula == SizingFormula::DarcyWeisbach && !p.roughness)
            return LineFault{LineFaultKind::NoRoughness, at};
        const bool badOptional = [&] {
            for (const std::optional<double> &v :
                 {s.wallThickness, s.youngsModulus, s.poissonRatio, s.rating, s.surgeAllowance})
                if (v && !isFinite(*v))
                    return true;
            return false;
        }();
        if (!(s.minorLossCoefficient >= 0) || !isFinite(s.minorLossCoefficient) || badOptional ||
            (s.rating && *s.rating <= 0) || (s.surgeAllowance && *s.surgeAllowance <= 0))
            return LineFault{LineFaultKind::BadConditions, at};
        p.minorK = s.minorLossCoefficient;
        pipes.push_back(p);
    }
    return pipes;
}

LineFaultKind pumpFault(PumpCurveFault f)
{
    return f == PumpCurveFault::NoFit ? LineFaultKind::PumpCurveNoFit : LineFaultKind::PumpCurveNotFalling;
}

// The pressure in bar of a head above a point.
double bar(double pressureHead, const LineProfile &p)
{
    return p.density * p.gravity * pressureHead * BarPerPascal;
}

// The wave speed of a segment by Korteweg; none without wall, modulus or (when anchored) Poisson's ratio.
std::optional<double> waveSpeed(const LineSegment &s, const LineConditions &c, double bulkModulus, double density)
{
    if (!s.wallThickness || !s.youngsModulus)
        return std::nullopt;
    if (c.support != PipeSupport::ExpansionJoints && !s.poissonRatio)
        return std::nullopt;
    const double c1 = supportFactor(c.support, s.poissonRatio.value_or(0));
    return kortewegWaveSpeed(bulkModulus, density, *s.youngsModulus * 1e9, s.innerDiameter, *s.wallThickness, c1);
}

// The transient's extremes in each segment: largest pressure (bar) and lowest pressure head (m),
// the pipe axis taken straight between the nodes.
void segmentExtremes(const Line &line, const SurgeResult &surge, const LineProfile &p, std::size_t i,
                     double &maxPressure, double &minPressureHead)
{
    const LineNode &a = line.nodes[i];
    const LineNode &b = line.nodes[i + 1];
    maxPressure = -std::numeric_limits<double>::infinity();
    minPressureHead = std::numeric_limits<double>::infinity();
    for (std::size_t k = surge.nodePoints[i]; k <= surge.nodePoints[i + 1]; ++k) {
        const SurgePoint &pt = surge.points[k];
        const double share = std::clamp((pt.chainage - a.chainage) / (b.chainage - a.chainage), 0.0, 1.0);
        const double z = a.elevation + share * (b.elevation - a.elevation);
        maxPressure = std::max(maxPressure, bar(pt.maxHead - z, p));
        minPressureHead = std::min(minPressureHead, pt.minHead - z);
    }
}

bool finiteAll(std::initializer_list<std::optional<double>> values)
{
    return std::all_of(values.begin(), values.end(), [](const std::optional<double> &v) { return !v || isFinite(*v); });
}

// Absurd but valid input can still overflow a result (a head of 10³⁰⁶ m is no pressure in bar):
// the segment of the first value that is no number, −1 for the line as a whole.
std::optional<int> firstNotFinite(const LineProfile &p)
{
    for (std::size_t k = 0; k < p.nodes.size(); ++k) {
        const NodeResult &n = p.nodes[k];
        if (!finiteAll({n.hgl, n.pressureHead, n.pressure, n.staticHead, n.maxHead, n.minHead, n.maxPressure,
                        n.minPressureHead}))
            return int(k == 0 ? 0 : k - 1);
    }
    for (std::size_t i = 0; i < p.segments.size(); ++i) {
        const SegmentResult &s = p.segments[i];
        if (!finiteAll({s.flow, s.velocity, s.frictionLoss, s.minorLoss, s.headLoss, s.hwFrictionLoss, s.dwFrictionLoss,
                        s.waveSpeed, s.allowableSurge, s.maxSteadyPressure, s.maxPressure, s.testPressure}))
            return int(i);
    }
    if (!finiteAll({p.flow, p.upstreamHead, p.pumpHead, p.shutoffHead}))
        return -1;
    if (p.surge)
        for (const SurgePoint &pt : p.surge->points)
            if (!finiteAll({pt.maxHead, pt.minHead}))
                return -1;
    return std::nullopt;
}

// The first node's head at an entering flow; NaN off the pump's curve.
double firstHead(const std::optional<PumpCurve> &pump, double level, double flow)
{
    if (!pump)
        return level;
    const std::optional<double> h = pump->head(flow);
    return h ? level + *h : std::numeric_limits<double>::quiet_NaN();
}

// The flow entering the line, given or found between the two levels, and the segments' flows.
std::variant<double, LineFault> enteringFlow(const Line &line, const LineConditions &conditions, const Steady &steady,
                                             const std::optional<PumpCurve> &pump, std::vector<double> &flows)
{
    const std::size_t segments = flows.size();
    const double level = conditions.upstream.level;
    double offtakes = 0;
    for (const LineNode &n : line.nodes)
        offtakes += n.offtake;
    if (conditions.downstream.kind == DownstreamKind::Outlet) {
        const double entering = conditions.downstream.flow;
        segmentFlows(line, entering, flows);
        for (std::size_t i = 0; i < segments; ++i) {
            if (flows[i] < -FlowRounding * std::max(entering, 1.0))
                return LineFault{LineFaultKind::OfftakesExceedFlow, int(i)};
            flows[i] = std::max(flows[i], 0.0);
        }
        if (pump && !pump->head(entering))
            return LineFault{LineFaultKind::OffPumpCurve, -1};
        return entering;
    }
    const double tank = conditions.downstream.level;
    const double standing = pump ? level + pump->shutoffHead() : level;
    if (!(tank < standing))
        return LineFault{LineFaultKind::TankNotBelowReservoir, -1};
    // The last segment carries nothing at the lower bracket: rounding must not leave it below.
    const auto fill = [&](double flow) {
        segmentFlows(line, flow, flows);
        for (double &q : flows)
            q = std::max(q, 0.0);
    };
    // Heads fall as the flow rises, so the last node's head above the tank has one zero.
    const auto surplus = [&](double flow) {
        fill(flow);
        return steady.endHead(firstHead(pump, level, flow), flows) - tank;
    };
    if (pump && offtakes > pump->maxFlow())
        return LineFault{LineFaultKind::OffPumpCurve, -1};
    const double low = offtakes;
    const double atLow = surplus(low);
    if (std::isnan(atLow))
        return LineFault{LineFaultKind::NoResult, -1};
    if (atLow < 0)
        return LineFault{LineFaultKind::CapacityBelowOfftakes, -1};
    double high = 0, atHigh = 0;
    if (pump) {
        high = pump->maxFlow();
        atHigh = surplus(high);
        if (atHigh > 0)
            return LineFault{LineFaultKind::OffPumpCurve, -1};
    } else {
        high = std::max(2 * low, FirstUpperFlow);
        atHigh = surplus(high);
        // Turbulent losses grow at least as Q^1.75, so scaling by that law overshoots the flow
        // that spends the whole fall: usually a bracket at the first try.
        const double fall = level - tank;
        if (atHigh > 0 && fall - atHigh > 0) {
            const double guess = high * std::pow(fall / (fall - atHigh), 1 / TurbulentLossExponent) * 1.05;
            if (guess > high) {
                high = guess;
                atHigh = surplus(high);
            }
        }
        for (int doublings = 0; atHigh > 0 && doublings < MaxDoublings; ++doublings)
            atHigh = surplus(high *= 2);
        if (!(atHigh <= 0))
            return LineFault{LineFaultKind::NoResult, -1};
    }
    const double entering = atLow == 0 ? low : brentRoot(surplus, low, high, atLow, atHigh, 0);
    if (!isFinite(entering))
        return LineFault{LineFaultKind::NoResult, -1};
    fill(entering);
    return entering;
}

// The water hammer of the valve's closure, and each node's envelope; a fault when it cannot be had.
std::optional<LineFault> addSurge(const Line &line, const LineConditions &conditions, const std::vector<Pipe> &pipes,
                                  std::optional<double> viscosity, const std::optional<PumpCurve> &pump,
                                  LineProfile &profile)
{
    SurgeSetup setup;
    setup.segments.reserve(pipes.size());
    for (std::size_t i = 0; i < pipes.size(); ++i) {
        const SegmentResult &r = profile.segments[i];
        if (!r.waveSpeed)
            return LineFault{LineFaultKind::NoWaveSpeed, int(i)};
        const Pipe &p = pipes[i];
        setup.segments.push_back({p.length, p.diameter, *r.waveSpeed, r.flow, p.minorK, conditions.formula,
                                  p.coefficient.value_or(0), p.roughness.value_or(0), viscosity.value_or(0)});
    }
    for (std::size_t k = 0; k < line.nodes.size(); ++k) {
        setup.chainages.push_back(line.nodes[k].chainage);
        setup.heads.push_back(profile.nodes[k].hgl);
        setup.offtakes.push_back(line.nodes[k].offtake);
    }
    setup.upstream = conditions.upstream.kind;
    setup.upstreamLevel = conditions.upstream.level;
    setup.pump = pump ? &*pump : nullptr;
    setup.closureTime = *conditions.closureTime;
    setup.gravity = profile.gravity;
    setup.gridRefinement = conditions.gridRefinement;
    if (surgeGrid(setup).pointSteps() > MaxSurgePointSteps)
        return LineFault{LineFaultKind::ClosureTooSlow, -1};
    profile.surge = simulateSurge(setup);
    if (!isFinite(profile.surge->maxHead) || !isFinite(profile.surge->minHead))
        return LineFault{LineFaultKind::NoResult, -1};
    for (std::size_t k = 0; k < line.nodes.size(); ++k) {
        const SurgePoint &pt = profile.surge->points[profile.surge->nodePoints[k]];
        NodeResult &n = profile.nodes[k];
        n.maxHead = pt.maxHead;
        n.minHead = pt.minHead;
        n.maxTime = pt.maxTime;
        n.minTime = pt.minTime;
        n.maxPressure = bar(pt.maxHead - line.nodes[k].elevation, profile);
        n.minPressureHead = pt.minHead - line.nodes[k].elevation;
    }
    return std::nullopt;
}

// The checks each segment fails, its largest pressure and its EN 805 test pressure.
void applyChecks(const Line &line, const LineConditions &conditions, LineProfile &profile)
{
    for (std::size_t i = 0; i < profile.segments.size(); ++i) {
        SegmentResult &r = profile.segments[i];
        const NodeResult &a = profile.nodes[i];
        const NodeResult &b = profile.nodes[i + 1];
        if (r.rating && r.maxSteadyPressure > *r.rating)
            r.checks |= CheckClass;
        if (a.pressureHead < 0 || b.pressureHead < 0)
            r.checks |= CheckSubAtmospheric;
        if (r.velocity < conditions.minVelocity || r.velocity > conditions.maxVelocity)
            r.checks |= CheckVelocity;
        if (profile.surge) {
            double maxPressure = 0, minPressureHead = 0;
            segmentExtremes(line, *profile.surge, profile, i, maxPressure, minPressureHead);
            r.maxPressure = maxPressure;
            if (r.allowableSurge && maxPressure > *r.allowableSurge)
                r.checks |= CheckSurgeClass;
            if (minPressureHead <= profile.vapourHead)
                r.checks |= CheckColumnSeparation;
            r.testPressure = std::max(maxPressure, r.maxSteadyPressure) + CalculatedMargin;
        } else {
            r.maxPressure = r.maxSteadyPressure;
            const double design = r.maxSteadyPressure + AssumedSurge;
            r.testPressure = std::min(TestFactor * design, design + TestMargin);
        }
    }
}

} // namespace

LineOutcome profileLine(const Line &line, const LineConditions &conditions)
{
    if (line.nodes.size() < 2)
        return fault(LineFaultKind::TooFewNodes);
    if (line.segments.size() + 1 != line.nodes.size())
        return fault(LineFaultKind::BadConditions);
    if (const std::optional<LineFault> f = checkNodes(line))
        return {std::nullopt, *f};
    const auto checked = checkSegments(line, conditions.formula);
    if (const LineFault *f = std::get_if<LineFault>(&checked))
        return {std::nullopt, *f};
    if (const std::optional<LineFault> f = checkConditions(conditions))
        return {std::nullopt, *f};

    const bool pumped = conditions.upstream.kind == UpstreamKind::Pump;
    std::optional<PumpCurve> pump;
    if (pumped) {
        const PumpCurveFault f = PumpCurve::check(conditions.upstream.pump);
        if (f != PumpCurveFault::None)
            return fault(pumpFault(f));
        pump.emplace(conditions.upstream.pump);
    }

    LineProfile profile;
    profile.formula = conditions.formula;
    profile.density = *waterDensity(conditions.temperature);
    profile.gravity = StandardGravity;
    const std::optional<double> viscosity =
        conditions.viscosity ? conditions.viscosity : waterKinematicViscosity(conditions.temperature);
    const Steady steady(std::get<std::vector<Pipe>>(checked), conditions.formula, viscosity);
    const std::vector<Pipe> &pipes = steady.pipes();
    const std::size_t segments = pipes.size();

    const double level = conditions.upstream.level;
    std::vector<double> flows(segments);
    const auto entering = enteringFlow(line, conditions, steady, pump, flows);
    if (const LineFault *f = std::get_if<LineFault>(&entering))
        return {std::nullopt, *f};
    if (conditions.downstream.kind == DownstreamKind::Tank)
        profile.downstreamHead = conditions.downstream.level;
    profile.flow = std::get<double>(entering);
    profile.downstreamKind = conditions.downstream.kind;
    profile.upstreamKind = conditions.upstream.kind;
    profile.upstreamHead = firstHead(pump, level, profile.flow);
    if (!isFinite(profile.upstreamHead))
        return fault(LineFaultKind::OffPumpCurve);
    if (pump) {
        profile.sumpLevel = level;
        profile.pumpHead = profile.upstreamHead - level;
        profile.shutoffHead = pump->shutoffHead();
    }

    // Heads, segment by segment.
    profile.nodes.resize(line.nodes.size());
    profile.segments.resize(segments);
    profile.nodes[0].hgl = profile.upstreamHead;
    for (std::size_t i = 0; i < segments; ++i) {
        const Pipe &p = pipes[i];
        SegmentResult &s = profile.segments[i];
        s.flow = flows[i];
        s.velocity = steady.velocity(p, flows[i]);
        s.hwFrictionLoss = steady.hwLoss(p, flows[i]);
        s.dwFrictionLoss = steady.dwLoss(p, flows[i]);
        const std::optional<double> friction =
            conditions.formula == SizingFormula::HazenWilliams ? s.hwFrictionLoss : s.dwFrictionLoss;
        if (!friction)
            return fault(LineFaultKind::NoResult, int(i));
        s.frictionLoss = *friction;
        s.minorLoss = steady.minor(p, flows[i]);
        s.headLoss = s.frictionLoss + s.minorLoss;
        profile.nodes[i + 1].hgl = profile.nodes[i].hgl - s.headLoss;
        if (!isFinite(profile.nodes[i + 1].hgl))
            return fault(LineFaultKind::NoResult, int(i));
    }

    // The level water stands at with no flow: the reservoir's, or behind the pump's non-return
    // valve the tank's; a pump delivering to an outlet leaves none.
    std::optional<double> staticLevel;
    if (!pump)
        staticLevel = level;
    else if (conditions.downstream.kind == DownstreamKind::Tank)
        staticLevel = conditions.downstream.level;
    const std::optional<double> shutoffLevel = pump ? std::optional<double>(level + pump->shutoffHead()) : std::nullopt;
    for (std::size_t k = 0; k < line.nodes.size(); ++k) {
        NodeResult &n = profile.nodes[k];
        n.pressureHead = n.hgl - line.nodes[k].elevation;
        n.pressure = bar(n.pressureHead, profile);
        n.staticHead = staticLevel;
    }

    // Wave speeds, with the bulk modulus in force.
    const double bulkModulus =
        conditions.bulkModulus ? *conditions.bulkModulus * 1e9 : waterBulkModulus(conditions.temperature).value_or(0);
    profile.bulkModulus = bulkModulus / 1e9;
    profile.vapourHead = waterVapourGaugeHead(conditions.temperature).value_or(0);
    for (std::size_t i = 0; i < segments; ++i) {
        const LineSegment &s = line.segments[i];
        SegmentResult &r = profile.segments[i];
        r.waveSpeed = waveSpeed(s, conditions, bulkModulus, profile.density);
        r.rating = s.rating;
        if (s.rating && s.surgeAllowance)
            r.allowableSurge = *s.rating * *s.surgeAllowance;
        double highest = -std::numeric_limits<double>::infinity();
        for (std::size_t k : {i, i + 1}) {
            const double z = line.nodes[k].elevation;
            highest = std::max(highest, profile.nodes[k].pressure);
            if (staticLevel)
                highest = std::max(highest, bar(*staticLevel - z, profile));
            if (shutoffLevel)
                highest = std::max(highest, bar(*shutoffLevel - z, profile));
        }
        r.maxSteadyPressure = highest;
    }

    if (conditions.closureTime)
        if (const std::optional<LineFault> f = addSurge(line, conditions, pipes, viscosity, pump, profile))
            return {std::nullopt, *f};
    applyChecks(line, conditions, profile);
    if (const std::optional<int> at = firstNotFinite(profile))
        return fault(LineFaultKind::NoResult, *at);
    return {std::move(profile), {}};
}
