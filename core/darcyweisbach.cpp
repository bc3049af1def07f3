// Darcy–Weisbach in SI units from the catalogue's units (mm, L/s).
#include "core/darcyweisbach.h"

#include <cmath>
#include <numbers>

namespace {

bool positive(double x)
{
    return x > 0 && std::isfinite(x);
}

bool nonNegative(double x)
{
    return x >= 0 && std::isfinite(x);
}

FlowFault inputFault(const PipeFlow &in)
{
    if (!positive(in.innerDiameter))
        return FlowFault::Diameter;
    if (!positive(in.flow))
        return FlowFault::Flow;
    // A roughness as tall as the bore is no pipe wall the friction formulas describe.
    if (!nonNegative(in.roughness) || in.roughness >= in.innerDiameter)
        return FlowFault::Roughness;
    if (!positive(in.viscosity))
        return FlowFault::Viscosity;
    if (in.length && !nonNegative(*in.length))
        return FlowFault::Length;
    return FlowFault::None;
}

// Valid input, not yet checked for overflow.
DarcyWeisbach compute(const PipeFlow &in)
{
    const double d = in.innerDiameter / 1000;
    const double q = in.flow / 1000;
    const double velocity = q / (std::numbers::pi / 4 * d * d);
    const double reynolds = velocity * d / in.viscosity;
    const double f = frictionFactor(reynolds, in.roughness / in.innerDiameter);
    const double gradient = f * velocity * velocity / (2 * StandardGravity * d);
    std::optional<double> headLoss;
    if (in.length)
        headLoss = gradient * *in.length;
    return {velocity, reynolds, f, gradient, headLoss, flowRegime(reynolds)};
}

bool finite(const DarcyWeisbach &r)
{
    return std::isfinite(r.velocity) && std::isfinite(r.reynolds) && std::isfinite(r.frictionFactor) &&
           std::isfinite(r.gradient) && (!r.headLoss || std::isfinite(*r.headLoss));
}

} // namespace

FlowFault darcyWeisbachFault(const PipeFlow &in) noexcept
{
    const FlowFault fault = inputFault(in);
    if (fault != FlowFault::None)
        return fault;
    return finite(compute(in)) ? FlowFault::None : FlowFault::Range;
}

std::optional<DarcyWeisbach> darcyWeisbach(const PipeFlow &in) noexcept
{
    if (inputFault(in) != FlowFault::None)
        return std::nullopt;
    const DarcyWeisbach r = compute(in);
    if (!finite(r))
        return std::nullopt;
    return r;
}
