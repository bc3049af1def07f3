// Hazen–Williams in SI units.
#include "core/hazenwilliams.h"

#include "core/numbertext.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double SiCoefficient = 0.849; // k of V = k C R^0.63 S^0.54, SI units
constexpr double Threshold = 1e-10;     // D or Q at or below it: no pipe, no flow

} // namespace

HeadLoss hazenWilliams(double diameter, double flow, double c)
{
    // Q = K S^0.54 with K = D^2.63 π k C / 4^1.63 (from V = k C (D/4)^0.63 S^0.54 and Q = V π D²/4).
    const double k = std::pow(diameter, 2.63) * (std::numbers::pi * SiCoefficient * c) / std::pow(4.0, 1.63);
    const double gradient = std::pow(flow / k, HazenWilliamsGradientExponent);
    const double velocity = std::pow(0.25 * diameter, 0.63) * (SiCoefficient * c) * std::pow(gradient, 0.54);
    return {gradient, velocity};
}

ResultTexts resultTexts(const CalculationInput &in)
{
    const double d = in.innerDiameter / 1000;
    const double q = in.flow / 1000;
    if (in.flowInvalid || d < Threshold || q < Threshold || in.liningInvalid)
        return {};
    const HeadLoss r = hazenWilliams(d, q, static_cast<double>(in.coefficient));
    // Fixed form even for huge values: the pipe list sums these texts back into numbers.
    return {formatFixed(r.gradient, 6), formatFixed(r.velocity, 2),
            in.lengthInvalid ? QString() : formatFixed(in.length * r.gradient, 2)};
}
