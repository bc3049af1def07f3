// The sweep and the sizing limits.
#include "core/sizing.h"

#include "core/hazenwilliams.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

std::optional<PipeResult> pipeResult(double innerDiameter, double flow, std::optional<double> length,
                                     const HydraulicParameters &parameters) noexcept
{
    if (!(parameters.coefficient > 0) || !std::isfinite(parameters.coefficient))
        return std::nullopt;
    const std::optional<DarcyWeisbach> dw =
        darcyWeisbach({innerDiameter, flow, parameters.roughness, parameters.viscosity, length});
    if (!dw)
        return std::nullopt;
    PipeResult result;
    result.velocity = dw->velocity;
    result.dw = *dw;
    result.hwGradient = hazenWilliams(innerDiameter / 1000, flow / 1000, parameters.coefficient).gradient;
    if (length)
        result.hwHeadLoss = result.hwGradient * *length;
    if (!std::isfinite(result.hwGradient) || (result.hwHeadLoss && !std::isfinite(*result.hwHeadLoss)))
        return std::nullopt;
    return result;
}

CatalogueSweep::CatalogueSweep(std::span<const SweepPipe> pipes) : distinctOf_(pipes.size())
{
    const auto key = [&](std::size_t i) { return std::tuple(pipes[i].family, pipes[i].innerDiameter); };
    std::vector<std::size_t> order(pipes.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    for (std::size_t n = 0; n < order.size(); ++n) {
        if (n == 0 || key(order[n]) != key(order[n - 1]))
            distinct_.push_back(pipes[order[n]]);
        distinctOf_[order[n]] = std::uint32_t(distinct_.size() - 1);
    }
}

void CatalogueSweep::run(double flow, std::optional<double> length, const FamilyParameters &parameters,
                         std::vector<std::optional<PipeResult>> &results) const
{
    std::vector<std::optional<PipeResult>> distinct(distinct_.size());
    for (std::size_t d = 0; d < distinct_.size(); ++d) {
        const SweepPipe &pipe = distinct_[d];
        if (pipe.family >= 0 && pipe.family < FamilyCount)
            distinct[d] = pipeResult(pipe.innerDiameter, flow, length, parameters[std::size_t(pipe.family)]);
    }
    results.resize(distinctOf_.size());
    for (std::size_t i = 0; i < distinctOf_.size(); ++i)
        results[i] = distinct[distinctOf_[i]];
}

std::vector<std::optional<PipeResult>> CatalogueSweep::run(double flow, std::optional<double> length,
                                                           const FamilyParameters &parameters) const
{
    std::vector<std::optional<PipeResult>> results;
    run(flow, length, parameters, results);
    return results;
}

bool meetsCriteria(const PipeResult &result, std::optional<double> pressure, const SizingCriteria &criteria) noexcept
{
    if (!(result.velocity >= criteria.minVelocity && result.velocity <= criteria.maxVelocity))
        return false;
    if (criteria.maxGradient) {
        const double gradient =
            criteria.formula == SizingFormula::HazenWilliams ? result.hwGradient : result.dw.gradient;
        if (!(gradient * 1000 <= *criteria.maxGradient))
            return false;
    }
    if (criteria.minPressure && !(pressure && *pressure >= *criteria.minPressure))
        return false;
    return true;
}

std::vector<std::size_t> byInnerDiameter(std::span<const SweepPipe> pipes)
{
    std::vector<std::size_t> order(pipes.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return pipes[a].innerDiameter < pipes[b].innerDiameter; });
    return order;
}

NoPass whyNonePasses(std::span<const std::optional<PipeResult>> results,
                     std::span<const std::optional<double>> pressures, const SizingCriteria &criteria)
{
    std::vector<std::size_t> computed;
    for (std::size_t i = 0; i < results.size() && i < pressures.size(); ++i) {
        if (!results[i])
            continue;
        if (meetsCriteria(*results[i], pressures[i], criteria))
            return {};
        computed.push_back(i);
    }
    if (computed.empty())
        return {NoPassReason::NoResult, {}, {}};

    std::optional<double> slowest, fastest; // the fastest below the band, the slowest above it
    std::vector<std::size_t> inBand;
    for (const std::size_t i : computed) {
        const double v = results[i]->velocity;
        if (v < criteria.minVelocity)
            slowest = std::max(slowest.value_or(v), v);
        else if (v > criteria.maxVelocity)
            fastest = std::min(fastest.value_or(v), v);
        else
            inBand.push_back(i);
    }
    if (inBand.empty()) {
        if (!fastest)
            return {NoPassReason::BelowMinVelocity, slowest, {}};
        if (!slowest)
            return {NoPassReason::AboveMaxVelocity, fastest, {}};
        return {NoPassReason::OutsideVelocities, slowest, fastest};
    }

    std::vector<std::size_t> rest;
    std::optional<double> lowestGradient;
    for (const std::size_t i : inBand) {
        const PipeResult &r = *results[i];
        const double gradient =
            (criteria.formula == SizingFormula::HazenWilliams ? r.hwGradient : r.dw.gradient) * 1000;
        if (criteria.maxGradient && !(gradient <= *criteria.maxGradient))
            lowestGradient = std::min(lowestGradient.value_or(gradient), gradient);
        else
            rest.push_back(i);
    }
    if (rest.empty())
        return {NoPassReason::AboveMaxGradient, lowestGradient, {}};

    std::optional<double> highest;
    for (const std::size_t i : rest)
        if (pressures[i])
            highest = std::max(highest.value_or(*pressures[i]), *pressures[i]);
    return {NoPassReason::BelowMinPressure, highest, {}};
}

std::vector<bool> onePerBore(std::span<const BorePipe> pipes)
{
    // The better of two pipes of one bore: passing, then rated, then the lower rating; else the first.
    const auto better = [&](std::size_t a, std::size_t b) {
        const BorePipe &x = pipes[a], &y = pipes[b];
        if (x.passes != y.passes)
            return x.passes;
        if (x.pressure.has_value() != y.pressure.has_value())
            return x.pressure.has_value();
        return x.pressure && *x.pressure < *y.pressure;
    };
    std::vector<std::size_t> order(pipes.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    const auto bore = [&](std::size_t i) { return std::tuple(pipes[i].family, pipes[i].innerDiameter); };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return bore(a) < bore(b); });
    std::vector<bool> kept(pipes.size(), false);
    for (std::size_t n = 0; n < order.size();) {
        std::size_t best = order[n], m = n + 1;
        for (; m < order.size() && bore(order[m]) == bore(order[n]); ++m)
            if (better(order[m], best))
                best = order[m];
        kept[best] = true;
        n = m;
    }
    return kept;
}
