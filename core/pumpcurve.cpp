// Pump curves; the rules and their source are in pumpcurve.h.
#include "core/pumpcurve.h"

#include <cmath>

namespace {

// EPANET 2.2's single-point curve: shut-off head 1.33334 H₁ and zero head at twice the flow.
constexpr double ShutoffFactor = 1.33334;
// EPANET 2.2 refuses a three-point power curve steeper than this exponent.
constexpr double MaxExponent = 20;

bool threePointPower(std::span<const PumpPoint> p)
{
    return p.size() == 3 && p[0].flow == 0;
}

} // namespace

PumpCurveFault PumpCurve::check(std::span<const PumpPoint> points)
{
    if (points.empty())
        return PumpCurveFault::NoPoints;
    for (const PumpPoint &p : points)
        if (!std::isfinite(p.flow) || !std::isfinite(p.head) || p.flow < 0 || p.head < 0)
            return PumpCurveFault::NotFalling;
    if (points.size() == 1)
        return points[0].flow > 0 && points[0].head > 0 ? PumpCurveFault::None : PumpCurveFault::NotFalling;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (!(points[i].flow > points[i - 1].flow) || !(points[i].head < points[i - 1].head))
            return PumpCurveFault::NotFalling;
    if (threePointPower(points)) {
        const double c = std::log((points[0].head - points[2].head) / (points[0].head - points[1].head)) /
                         std::log(points[2].flow / points[1].flow);
        if (!(c > 0 && c <= MaxExponent))
            return PumpCurveFault::NoFit;
    }
    return PumpCurveFault::None;
}

PumpCurve::PumpCurve(std::span<const PumpPoint> points)
{
    if (points.size() == 1) {
        power_ = true;
        a_ = ShutoffFactor * points[0].head;
        c_ = 2;
        b_ = a_ / std::pow(2 * points[0].flow, c_);
    } else if (threePointPower(points)) {
        power_ = true;
        a_ = points[0].head;
        c_ = std::log((a_ - points[2].head) / (a_ - points[1].head)) / std::log(points[2].flow / points[1].flow);
        b_ = (a_ - points[1].head) / std::pow(points[1].flow, c_);
    } else {
        if (points[0].flow > 0) {
            // The first straight line carried back to zero flow gives the shut-off head.
            const double slope = (points[1].head - points[0].head) / (points[1].flow - points[0].flow);
            points_.push_back({0, points[0].head - slope * points[0].flow});
        }
        points_.insert(points_.end(), points.begin(), points.end());
    }
}

std::optional<double> PumpCurve::head(double flow) const
{
    if (!(flow >= 0) || flow > maxFlow())
        return std::nullopt;
    return extendedHead(flow);
}

double PumpCurve::extendedHead(double flow) const
{
    if (power_)
        return a_ - b_ * std::pow(std::abs(flow), c_) * (flow < 0 ? -1 : 1);
    std::size_t i = 1;
    while (i + 1 < points_.size() && flow > points_[i].flow)
        ++i;
    const PumpPoint &p = points_[i - 1];
    const PumpPoint &q = points_[i];
    return p.head + (q.head - p.head) * (flow - p.flow) / (q.flow - p.flow);
}

double PumpCurve::maxFlow() const
{
    if (power_)
        return std::pow(a_ / b_, 1 / c_);
    return points_.back().flow;
}
