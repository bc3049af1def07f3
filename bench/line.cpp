// A whole line through the engine: the steady profile of a long line of many segments, and the
// water hammer of a transmission main whose valve closes in 5 s.
#include "core/line.h"
#include "core/coefficients.h"

#include <benchmark/benchmark.h>

namespace {

// A rolling route of ductile-iron pipe below a reservoir, with an off-take at every fifth node.
Line rollingLine(int segments, double length)
{
    Line line;
    const double step = length / segments;
    for (int i = 0; i <= segments; ++i) {
        LineNode node;
        node.chainage = i * step;
        node.elevation = 80 - 60.0 * i / segments + 6 * ((i * 7) % 5); // m
        node.offtake = i > 0 && i < segments && i % 5 == 0 ? 0.5 : 0;  // L/s
        line.nodes.push_back(node);
    }
    for (int i = 0; i < segments; ++i) {
        LineSegment segment;
        segment.family = FamilyDi;
        segment.innerDiameter = i % 2 ? 309.4 : 312.0; // mm, DN 300 of two classes
        segment.coefficient = DefaultRoughnessCoefficients[FamilyDi];
        segment.roughness = 0.03;
        segment.wallThickness = i % 2 ? 7.3 : 6.0;
        segment.youngsModulus = 172;
        segment.poissonRatio = 0.30;
        segment.rating = 40;
        segment.surgeAllowance = 1.2;
        segment.minorLossCoefficient = i % 10 == 0 ? 0.5 : 0.1;
        line.segments.push_back(segment);
    }
    return line;
}

// 60 L/s into the line (0.8 m/s in DN 300), or a tank at the end and the capacity to find.
LineConditions conditions(DownstreamKind downstream, std::optional<double> closureTime)
{
    LineConditions c;
    c.upstream.kind = UpstreamKind::Reservoir;
    c.upstream.level = 150;
    c.downstream.kind = downstream;
    c.downstream.flow = 60;
    c.downstream.level = 60;
    c.closureTime = closureTime;
    return c;
}

// A profile that failed would look fast; refuse it.
void requireProfile(benchmark::State &state, const LineOutcome &outcome, bool surge)
{
    if (!outcome.profile || (surge && !outcome.profile->surge))
        state.SkipWithError("the line gave no profile");
    else if (surge)
        state.counters["points"] = double(outcome.profile->surge->points.size());
}

// 200 segments over 20 km carrying a given flow: heads, pressures, wave speeds and checks.
void BM_SteadyProfile200Segments(benchmark::State &state)
{
    const Line line = rollingLine(200, 20000);
    const LineConditions c = conditions(DownstreamKind::Outlet, std::nullopt);
    LineOutcome outcome;
    for (auto _ : state) {
        outcome = profileLine(line, c);
        benchmark::DoNotOptimize(outcome);
    }
    requireProfile(state, outcome, false);
}
BENCHMARK(BM_SteadyProfile200Segments)->Unit(benchmark::kMicrosecond);

// The same line ending in a tank: the flow is the capacity, found to full precision.
void BM_SteadyCapacity200Segments(benchmark::State &state)
{
    const Line line = rollingLine(200, 20000);
    const LineConditions c = conditions(DownstreamKind::Tank, std::nullopt);
    LineOutcome outcome;
    for (auto _ : state) {
        outcome = profileLine(line, c);
        benchmark::DoNotOptimize(outcome);
    }
    requireProfile(state, outcome, false);
}
BENCHMARK(BM_SteadyCapacity200Segments)->Unit(benchmark::kMicrosecond);

// 20 km in 40 segments, the valve at the end closing in 5 s: steady profile, grid and envelopes.
void BM_Transient20km40Segments(benchmark::State &state)
{
    const Line line = rollingLine(40, 20000);
    const LineConditions c = conditions(DownstreamKind::Outlet, 5.0);
    LineOutcome outcome;
    for (auto _ : state) {
        outcome = profileLine(line, c);
        benchmark::DoNotOptimize(outcome);
    }
    requireProfile(state, outcome, true);
}
BENCHMARK(BM_Transient20km40Segments)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
