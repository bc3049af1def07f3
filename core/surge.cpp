// Water hammer by the method of characteristics on a fixed grid: E. B. Wylie and V. L. Streeter,
// "Fluid Transients in Systems", Prentice Hall 1993, chapter 3; M. H. Chaudhry, "Applied
// Hydraulic Transients", 3rd ed., Springer 2014, chapter 3.
#include "core/surge.h"

#include "core/brent.h"
#include "core/frictionfactor.h"
#include "core/hazenwilliams.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The default grid splits the line's one-way travel time into at least this many reaches, which
// keeps the quasi-steady friction's discretisation error in the envelopes well under 1 % when
// the grid is refined (tests/test_surge.cpp, grid refinement), and at most this many, which bounds
// the work for a line of many short segments.
constexpr double MinReaches = 100;
constexpr double MaxReaches = 4000;
// Wave speeds are seldom known closer than a few per cent (Wylie and Streeter 1993, chapter 3,
// on adjusting the wave speed to the grid), so the coarsest grid within this adjustment will do.
constexpr double AdjustmentTolerance = 0.005;
// After the valve has closed the line is a passive, damped system: its largest excursions come
// within the first period 4L/a (two round trips) after the closure ends, and line packing in a
// long line with high friction raises the valve's head for about one more round trip (Wylie and
// Streeter 1993, chapter 3). Five round trips cover both with room to spare.
constexpr double RoundTripsAfterClosure = 5;
// Heads this close, relatively, are one extreme reached again.
constexpr double SameHead = 1e-12;

// Darcy–Weisbach's friction factor tabled over ln Re, a node on the steady Reynolds number so the
// steady state is stationary to rounding; 64/Re below the table, where the flow is laminar.
constexpr double TableStep = 0.02;         // in ln Re
constexpr double LaminarTableStart = 1000; // Re, half the laminar limit
constexpr double TableReach = 100;         // the table runs to this times the larger of Re₀ and 10⁴

double laminar(double reynolds)
{
    return 64 / reynolds; // Hagen–Poiseuille
}

double relativeChange(double travel, int reaches, double step)
{
    return std::abs(travel / (reaches * step) - 1);
}

int reachesFor(double travel, double step)
{
    return std::max(1, int(std::lround(travel / step)));
}

// A segment on the grid: the characteristics' impedance B = a/(gA) and its friction per reach.
struct Reach {
    int first = 0, count = 0; // computational points first .. first + count
    double impedance = 0;     // B, s/m²
    SizingFormula formula = SizingFormula::HazenWilliams;
    double hwFactor = 0;        // F = hwFactor |Q|^(n−1) Q, Hazen–Williams
    double minorFactor = 0;     // F += minorFactor Q|Q|, ΣK spread over the reaches
    double dwFactor = 0;        // F += dwFactor f Q|Q|, Darcy–Weisbach
    double reynoldsPerFlow = 0; // Re = reynoldsPerFlow |Q|
    double tableStart = 0;      // ln Re of the table's first entry
    std::vector<double> table;  // f
};

double frictionFromTable(const Reach &r, double reynolds)
{
    if (reynolds < LaminarTableStart)
        return laminar(reynolds);
    const double x = (std::log(reynolds) - r.tableStart) / TableStep;
    const double last = double(r.table.size() - 1);
    if (!(x < last))
        return r.table.back();
    const double at = std::max(x, 0.0);
    const std::size_t i = std::size_t(at);
    const double share = at - double(i);
    return r.table[i] + share * (r.table[i + 1] - r.table[i]);
}

// The head lost over one reach at flow q, m³/s, its sign that of q.
double reachLoss(const Reach &r, double q)
{
    if (q == 0)
        return 0;
    const double qq = q * std::abs(q);
    if (r.formula == SizingFormula::HazenWilliams)
        return r.hwFactor * std::pow(std::abs(q), HazenWilliamsGradientExponent - 1) * q + r.minorFactor * qq;
    return (r.dwFactor * frictionFromTable(r, r.reynoldsPerFlow * std::abs(q)) + r.minorFactor) * qq;
}

Reach makeReach(const SurgeSegment &s, int first, int count, double step, double gravity)
{
    Reach r;
    r.first = first;
    r.count = count;
    const double d = s.innerDiameter / 1000;
    const double area = std::numbers::pi / 4 * d * d;
    const double length = s.length / count;
    r.impedance = length / step / (gravity * area);
    r.formula = s.formula;
    r.minorFactor = s.minorLossCoefficient / count / (2 * gravity * area * area);
    const double q0 = std::abs(s.flow) / 1000;
    if (s.formula == SizingFormula::HazenWilliams) {
        // The same law as the steady profile, scaled at the steady flow (any flow for none).
        const double reference = q0 > 0 ? q0 : 1e-3;
        const double gradient = hazenWilliams(d, reference, s.coefficient).gradient;
        r.hwFactor = gradient * length / std::pow(reference, HazenWilliamsGradientExponent);
        return r;
    }
    r.dwFactor = length / (d * 2 * gravity * area * area);
    r.reynoldsPerFlow = d / (area * s.viscosity);
    const double relative = s.roughness / s.innerDiameter;
    const double steadyLn = std::log(std::max(r.reynoldsPerFlow * q0, LaminarTableStart));
    const double below = std::ceil((steadyLn - std::log(LaminarTableStart)) / TableStep);
    r.tableStart = steadyLn - below * TableStep;
    const double top = std::log(TableReach * std::max(r.reynoldsPerFlow * q0, 1e4));
    const std::size_t entries = std::size_t(std::ceil((top - r.tableStart) / TableStep)) + 2;
    r.table.resize(entries);
    for (std::size_t i = 0; i < entries; ++i)
        r.table[i] = frictionFactor(std::exp(r.tableStart + double(i) * TableStep), relative);
    // The steady point itself, exactly as the steady profile computes it.
    if (q0 > 0 && r.reynoldsPerFlow * q0 >= LaminarTableStart)
        r.table[std::size_t(below)] = frictionFactor(r.reynoldsPerFlow * q0, relative);
    return r;
}

// The pump's flow with the C− characteristic H = cm + b Q at the first point; 0 behind the
// closed non-return valve.
double pumpFlow(const SurgeSetup &s, double cm, double b, double previous)
{
    const auto surplus = [&](double q) { return s.upstreamLevel + s.pump->extendedHead(q * 1000) - cm - b * q; };
    const double atZero = surplus(0);
    if (atZero <= 0)
        return 0;
    double high = std::max(2 * previous, 1e-6);
    double atHigh = surplus(high);
    for (int i = 0; atHigh > 0 && i < 200; ++i)
        atHigh = surplus(high *= 2);
    return brentRoot(surplus, 0.0, high, atZero, atHigh, 0);
}

} // namespace

long long SurgeGrid::pointSteps() const
{
    long long points = 1;
    for (int n : reaches)
        points += n;
    return points * steps;
}

SurgeGrid surgeGrid(const SurgeSetup &setup)
{
    std::vector<double> travel;
    double total = 0, roundTrip = 0;
    for (const SurgeSegment &s : setup.segments) {
        travel.push_back(s.length / s.waveSpeed);
        total += travel.back();
    }
    roundTrip = 2 * total;

    // Candidate steps divide some segment's travel time exactly, between the coarsest and the
    // finest grid allowed; the coarsest within the tolerance wins, else the least adjusted.
    const double coarsest = total / MinReaches;
    const double finest = total / MaxReaches;
    std::vector<double> candidates{coarsest};
    for (double t : travel)
        for (double n = std::max(1.0, std::ceil(t / coarsest)); t / n >= finest; ++n)
            candidates.push_back(t / n);
    std::sort(candidates.begin(), candidates.end(), std::greater<>());
    double best = coarsest, bestAdjustment = std::numeric_limits<double>::infinity();
    for (double step : candidates) {
        double adjustment = 0;
        for (double t : travel) {
            adjustment = std::max(adjustment, relativeChange(t, reachesFor(t, step), step));
            if (adjustment >= bestAdjustment)
                break;
        }
        if (adjustment < bestAdjustment) {
            best = step;
            bestAdjustment = adjustment;
            if (adjustment <= AdjustmentTolerance)
                break;
        }
    }

    SurgeGrid grid;
    const int refinement = std::max(1, setup.gridRefinement);
    grid.timeStep = best / refinement;
    for (double t : travel)
        grid.reaches.push_back(reachesFor(t, best) * refinement);
    grid.waveSpeedAdjustment = bestAdjustment;
    grid.duration = setup.closureTime + RoundTripsAfterClosure * roundTrip;
    grid.steps = (long long)std::ceil(grid.duration / grid.timeStep - 1e-9);
    return grid;
}

SurgeResult simulateSurge(const SurgeSetup &setup)
{
    const SurgeGrid grid = surgeGrid(setup);
    const std::size_t segments = setup.segments.size();
    const double g = setup.gravity;
    const double dt = grid.timeStep;

    std::vector<Reach> reaches;
    reaches.reserve(segments);
    int first = 0;
    for (std::size_t i = 0; i < segments; ++i) {
        reaches.push_back(makeReach(setup.segments[i], first, grid.reaches[i], dt, g));
        first += grid.reaches[i] + 1;
    }
    const std::size_t points = std::size_t(first);

    // The steady state: heads straight between the nodes, each segment's flow along it.
    std::vector<double> h(points), q(points), hNext(points), qNext(points), loss(points);
    for (std::size_t i = 0; i < segments; ++i) {
        const Reach &r = reaches[i];
        for (int j = 0; j <= r.count; ++j) {
            const double share = double(j) / r.count;
            h[r.first + j] = setup.heads[i] + share * (setup.heads[i + 1] - setup.heads[i]);
            q[r.first + j] = setup.segments[i].flow / 1000;
        }
    }
    std::vector<double> maxHead = h, minHead = h, maxTime(points, 0.0), minTime(points, 0.0);

    std::vector<double> valveHeads;
    valveHeads.reserve(std::size_t(grid.steps) + 1);
    valveHeads.push_back(h.back());
    const double valveFlow = setup.segments.back().flow / 1000;
    const Reach &firstReach = reaches.front();
    const Reach &lastReach = reaches.back();
    for (long long step = 1; step <= grid.steps; ++step) {
        const double t = double(step) * dt;
        for (const Reach &r : reaches)
            for (int j = r.first; j <= r.first + r.count; ++j)
                loss[j] = reachLoss(r, q[j]);
        for (const Reach &r : reaches) {
            const double b = r.impedance;
            for (int j = r.first + 1; j < r.first + r.count; ++j) {
                const double cp = h[j - 1] + b * q[j - 1] - loss[j - 1];
                const double cm = h[j + 1] - b * q[j + 1] + loss[j + 1];
                hNext[j] = 0.5 * (cp + cm);
                qNext[j] = (cp - cm) / (2 * b);
            }
        }
        {
            const int j = firstReach.first;
            const double b = firstReach.impedance;
            const double cm = h[j + 1] - b * q[j + 1] + loss[j + 1];
            if (setup.upstream == UpstreamKind::Pump && setup.pump) {
                qNext[j] = pumpFlow(setup, cm, b, q[j]);
                hNext[j] = cm + b * qNext[j];
            } else {
                hNext[j] = setup.upstreamLevel;
                qNext[j] = (hNext[j] - cm) / b;
            }
        }
        // Junctions: one head, the flow in less the off-take is the flow out.
        for (std::size_t i = 0; i + 1 < segments; ++i) {
            const Reach &a = reaches[i];
            const Reach &c = reaches[i + 1];
            const int ja = a.first + a.count;
            const int jc = c.first;
            const double cp = h[ja - 1] + a.impedance * q[ja - 1] - loss[ja - 1];
            const double cm = h[jc + 1] - c.impedance * q[jc + 1] + loss[jc + 1];
            const double offtake = setup.offtakes[i + 1] / 1000;
            const double head = (cp / a.impedance + cm / c.impedance - offtake) / (1 / a.impedance + 1 / c.impedance);
            hNext[ja] = hNext[jc] = head;
            qNext[ja] = (cp - head) / a.impedance;
            qNext[jc] = (head - cm) / c.impedance;
        }
        {
            const int j = lastReach.first + lastReach.count;
            const double b = lastReach.impedance;
            const double cp = h[j - 1] + b * q[j - 1] - loss[j - 1];
            const double opening = setup.closureTime > 0 ? std::max(0.0, 1 - t / setup.closureTime) : 0.0;
            qNext[j] = valveFlow * opening;
            hNext[j] = cp - b * qNext[j];
        }
        h.swap(hNext);
        q.swap(qNext);
        valveHeads.push_back(h.back());
        // An extreme met again to rounding keeps its first time.
        for (std::size_t j = 0; j < points; ++j) {
            const double margin = SameHead * std::abs(h[j]);
            if (h[j] > maxHead[j] + margin) {
                maxHead[j] = h[j];
                maxTime[j] = t;
            }
            if (h[j] < minHead[j] - margin) {
                minHead[j] = h[j];
                minTime[j] = t;
            }
        }
    }

    SurgeResult result;
    result.closureTime = setup.closureTime;
    result.timeStep = dt;
    result.waveSpeedAdjustment = grid.waveSpeedAdjustment;
    result.duration = double(grid.steps) * dt;
    double length = 0;
    for (const SurgeSegment &s : setup.segments) {
        result.roundTrip += 2 * s.length / s.waveSpeed;
        length += s.length;
    }
    const SurgeSegment &last = setup.segments.back();
    const double lastArea = std::numbers::pi / 4 * (last.innerDiameter / 1000) * (last.innerDiameter / 1000);
    const double velocity = last.flow / 1000 / lastArea;
    result.joukowsky = last.waveSpeed * velocity / g; // Joukowsky (1898): Δh = a Δv / g
    if (setup.closureTime > result.roundTrip)
        result.michaud = 2 * length * velocity / (g * setup.closureTime); // Michaud (1878)
    result.maxHead = -std::numeric_limits<double>::infinity();
    result.minHead = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < segments; ++i) {
        const Reach &r = reaches[i];
        result.nodePoints.push_back(result.points.size());
        const int end = i + 1 == segments ? r.count : r.count - 1;
        for (int j = 0; j <= end; ++j) {
            const std::size_t k = std::size_t(r.first + j);
            const double chainage =
                j == r.count ? setup.chainages[i + 1] : setup.chainages[i] + setup.segments[i].length * j / r.count;
            result.points.push_back({chainage, maxHead[k], minHead[k], maxTime[k], minTime[k]});
            result.maxHead = std::max(result.maxHead, maxHead[k]);
            result.minHead = std::min(result.minHead, minHead[k]);
        }
    }
    result.nodePoints.push_back(result.points.size() - 1);
    result.valveHeads = std::move(valveHeads);
    return result;
}
