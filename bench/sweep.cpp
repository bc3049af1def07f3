// The sizing sweep of the whole catalogue for one flow, both formulas: numbers only, the
// catalogue's texts built once beforehand as a sizing window or the command line would.
#include "catalogue/entries.h"
#include "core/coefficients.h"
#include "core/roughness.h"
#include "core/sizing.h"
#include "core/water.h"

#include <benchmark/benchmark.h>

namespace {

struct Catalogue {
    std::vector<SweepPipe> pipes;
    std::vector<std::optional<double>> ratings;
    std::vector<std::size_t> order;
    FamilyParameters parameters;
};

const Catalogue &catalogue()
{
    static const Catalogue c = [] {
        Catalogue c;
        for (const CatalogueEntry &e : catalogueEntries()) {
            c.pipes.push_back({e.innerDiameter, e.family});
            c.ratings.push_back(e.pressure);
        }
        c.order = byInnerDiameter(c.pipes);
        const double nu = *waterKinematicViscosity(DefaultWaterTemperature);
        for (std::size_t f = 0; f < FamilyCount; ++f)
            c.parameters[f] = {double(DefaultRoughnessCoefficients[f]), DefaultRoughness[f], nu};
        return c;
    }();
    return c;
}

// Two flows in turn, so no run can reuse the last one's numbers.
constexpr double Flows[2] = {12.5, 31.25};

void requireResults(benchmark::State &state, const std::vector<std::optional<PipeResult>> &results)
{
    for (const std::optional<PipeResult> &r : results)
        if (!r) {
            state.SkipWithError("a catalogue pipe got no result");
            return;
        }
}

void counters(benchmark::State &state, const CatalogueSweep &sweep)
{
    state.counters["pipes"] = double(sweep.size());
    state.counters["pipes/s"] = benchmark::Counter(double(sweep.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// Both formulas for every pipe, pipes of one family and bore sharing one computation.
void BM_CatalogueSweep(benchmark::State &state)
{
    const Catalogue &c = catalogue();
    const CatalogueSweep sweep(c.pipes);
    std::vector<std::optional<PipeResult>> results;
    int i = 0;
    for (auto _ : state) {
        sweep.run(Flows[i ^= 1], 1000, c.parameters, results);
        benchmark::DoNotOptimize(results.data());
    }
    requireResults(state, results);
    counters(state, sweep);
}
BENCHMARK(BM_CatalogueSweep)->Unit(benchmark::kMicrosecond);

// What size does per flow: the sweep, then the limits on every pipe in the order of the bores.
void BM_CatalogueSweepAndLimits(benchmark::State &state)
{
    const Catalogue &c = catalogue();
    const CatalogueSweep sweep(c.pipes);
    SizingCriteria criteria;
    criteria.maxGradient = 5;
    criteria.minPressure = 10;
    std::vector<std::optional<PipeResult>> results;
    std::vector<std::size_t> kept;
    int i = 0;
    for (auto _ : state) {
        sweep.run(Flows[i ^= 1], 1000, c.parameters, results);
        kept.clear();
        for (const std::size_t p : c.order)
            if (results[p] && meetsCriteria(*results[p], c.ratings[p], criteria))
                kept.push_back(p);
        benchmark::DoNotOptimize(kept.data());
    }
    requireResults(state, results);
    counters(state, sweep);
}
BENCHMARK(BM_CatalogueSweepAndLimits)->Unit(benchmark::kMicrosecond);

// For comparison: every pipe computed on its own, nothing shared.
void BM_CatalogueEachPipeAlone(benchmark::State &state)
{
    const Catalogue &c = catalogue();
    std::vector<std::optional<PipeResult>> results(c.pipes.size());
    int i = 0;
    for (auto _ : state) {
        const double flow = Flows[i ^= 1];
        for (std::size_t p = 0; p < c.pipes.size(); ++p)
            results[p] = pipeResult(c.pipes[p].innerDiameter, flow, 1000, c.parameters[std::size_t(c.pipes[p].family)]);
        benchmark::DoNotOptimize(results.data());
    }
    requireResults(state, results);
    state.counters["pipes"] = double(c.pipes.size());
}
BENCHMARK(BM_CatalogueEachPipeAlone)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
