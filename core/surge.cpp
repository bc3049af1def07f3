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
// A reach's friction per unit flow as a share of its impedance, kept for stability (surgeGrid);
// past this many reaches a line too rough for its grid is left as it is.
constexpr double StableShare = 0.25;
constexpr double MaxStableReaches = 4 * MaxReaches;
// Wave speeds are seldom known closer than a few per cent (Wylie and Streeter 1993, chapter 3,
// on adjusting the wave speed to the grid), so the coarsest grid within this adjustment will do.
constexpr double AdjustmentTolerance = 0.005;
// After the valve has closed the line is a passive, damped system: its largest excursions come
// within the first period 4L/a (two round trips) after the closure ends, and line packing in a
// long line with high friction raises the valve's head for about one more round trip. Five round
// trips cover both with room to spare.
constexpr double RoundTripsAfterClosure = 5;
// Heads this close, relatively, are one extreme reached again.
constexpr double SameHead = 1e-12;

// A reach's loss is tabled over the flow, linear in between: exact formulas cost a power or a
// Colebrook–White solution per point and step. The table runs to this many times the line's
// largest steady flow, with an entry on each segment's own steady flow so the steady state stays
// stationary to rounding; flows beyond it take the formula itself.
constexpr int TableEntries = 512;
constexpr double TableReach = 4;

double relativeChange(double travel, int reaches, double step)
{
    return std::abs(travel / (reaches * step) - 1);
}

int reachesFor(double travel, double step)
{
    return std::max(1, int(std::lround(travel / step)));
}

// A segment on the grid: the characteristics' impedance B = a/(gA) and its loss per reach.
struct Reach {
    int first = 0, count = 0; // computational points first .. first + count
    double impedance = 0;     // B, s/m²
    SizingFormula formula = SizingFormula::HazenWilliams;
    double hwFactor = 0;        // friction = hwFactor |Q|^n, Hazen–Williams
    double dwFactor = 0;        // friction = dwFactor f Q², Darcy–Weisbach
    double minorFactor = 0;     // + minorFactor Q², ΣK spread over the reaches
    double reynoldsPerFlow = 0; // Re = reynoldsPerFlow |Q|
    double relativeRoughness = 0;
    double flowPerEntry = 0, entriesPerFlow = 0; // m³/s
    double tableEnd = 0;                         // in entries; 0 without a table
    std::vector<double> table;                   // the loss at |Q| = i × flowPerEntry
};

// The head lost over one reach at a flow of |q| m³/s by the formula itself.
double formulaLoss(const Reach &r, double q)
{
    if (q == 0)
        return 0;
    const double qq = q * q;
    if (r.formula == SizingFormula::HazenWilliams)
        return r.hwFactor * std::pow(q, HazenWilliamsGradientExponent) + r.minorFactor * qq;
    return (r.dwFactor * frictionFactor(r.reynoldsPerFlow * q, r.relativeRoughness) + r.minorFactor) * qq;
}

// The head lost over one reach at flow q, m³/s, its sign that of q.
double reachLoss(const Reach &r, double q)
{
    const double magnitude = std::abs(q);
    const double x = magnitude * r.entriesPerFlow;
    double loss;
    if (x < r.tableEnd) {
        const int i = int(x);
        loss = r.table[i] + (x - i) * (r.table[i + 1] - r.table[i]);
    } else {
        loss = formulaLoss(r, magnitude);
    }
    return q < 0 ? -loss : loss;
}

Reach makeReach(const SurgeSegment &s, int first, int count, double step, double gravity, double largestFlow)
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
        // The steady profile's own law, scaled at the steady flow (any flow for none).
        const double reference = q0 > 0 ? q0 : 1e-3;
        const double gradient = hazenWilliams(d, reference, s.coefficient).gradient;
        r.hwFactor = gradient * length / std::pow(reference, HazenWilliamsGradientExponent);
    } else {
        r.dwFactor = length / (d * 2 * gravity * area * area);
        r.reynoldsPerFlow = d / (area * s.viscosity);
        r.relativeRoughness = s.roughness / s.innerDiameter;
    }
    const double reach = TableReach * largestFlow;
    if (!(reach > 0))
        return r; // nothing flows: every loss from the formula, all of them zero
    const double steadyEntry = std::round(q0 / reach * TableEntries);
    r.flowPerEntry = steadyEntry >= 1 ? q0 / steadyEntry : reach / TableEntries;
    r.entriesPerFlow = 1 / r.flowPerEntry;
    r.tableEnd = TableEntries;
    r.table.resize(TableEntries + 1);
    for (int i = 0; i <= TableEntries; ++i)
        r.table[i] = formulaLoss(r, i * r.flowPerEntry);
    if (steadyEntry >= 1 && steadyEntry <= TableEntries)
        r.table[std::size_t(steadyEntry)] = formulaLoss(r, q0);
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
    double coarsest = total / MinReaches;
    // The friction taken at the known point stays stable while a reach's loss per unit flow,
    // about 2F/Q, is at most half the impedance a/(gA): Δt ≤ L V / (4 g h) with h the
    // segment's steady loss.
    for (std::size_t i = 0; i < setup.segments.size(); ++i) {
        const SurgeSegment &s = setup.segments[i];
        const double loss = setup.heads[i] - setup.heads[i + 1];
        const double d = s.innerDiameter / 1000;
        const double velocity = std::abs(s.flow) / 1000 / (std::numbers::pi / 4 * d * d);
        if (loss > 0 && velocity > 0)
            coarsest = std::min(coarsest, StableShare * s.length * velocity / (setup.gravity * loss));
    }
    coarsest = std::max(coarsest, total / MaxStableReaches);
    const double finest = std::min(total / MaxReaches, coarsest);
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
    // Counted no further than the work allowed, so a closure of ages cannot overflow the count.
    const double steps = std::ceil(grid.duration / grid.timeStep - 1e-9);
    grid.steps = steps <= double(MaxSurgePointSteps) ? (long long)steps : MaxSurgePointSteps + 1;
    return grid;
}

SurgeResult simulateSurge(const SurgeSetup &setup)
{
    const SurgeGrid grid = surgeGrid(setup);
    const std::size_t segments = setup.segments.size();
    const double g = setup.gravity;
    const double dt = grid.timeStep;

    double largestFlow = 0;
    for (const SurgeSegment &s : setup.segments)
        largestFlow = std::max(largestFlow, std::abs(s.flow) / 1000);
    std::vector<Reach> reaches;
    reaches.reserve(segments);
    int first = 0;
    for (std::size_t i = 0; i < segments; ++i) {
        reaches.push_back(makeReach(setup.segments[i], first, grid.reaches[i], dt, g, largestFlow));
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
