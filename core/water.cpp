// Viscosity and density correlations of water; sources in water.h.
#include "core/water.h"

#include <cmath>

namespace {

bool supported(double celsius)
{
    return celsius >= MinWaterTemperature && celsius <= MaxWaterTemperature; // false for NaN
}

// Kestin et al. (1978)
constexpr double Viscosity20 = 1002.0e-6; // Pa·s at 20 °C
constexpr double K1 = 1.2364;
constexpr double K2 = -1.37e-3;
constexpr double K3 = 5.7e-6;

// Tanaka et al. (2001): ρ = a5 (1 − (t + a1)² (t + a2) / (a3 (t + a4)))
constexpr double A1 = -3.983035;  // °C
constexpr double A2 = 301.797;    // °C
constexpr double A3 = 522528.9;   // °C²
constexpr double A4 = 69.34881;   // °C
constexpr double A5 = 999.974950; // kg/m³

} // namespace

std::optional<double> waterDynamicViscosity(double celsius) noexcept
{
    if (!supported(celsius))
        return std::nullopt;
    const double d = 20 - celsius;
    return Viscosity20 * std::pow(10.0, d / (celsius + 96) * (K1 + K2 * d + K3 * d * d));
}

std::optional<double> waterDensity(double celsius) noexcept
{
    if (!supported(celsius))
        return std::nullopt;
    const double t1 = celsius + A1;
    return A5 * (1 - t1 * t1 * (celsius + A2) / (A3 * (celsius + A4)));
}

std::optional<double> waterKinematicViscosity(double celsius) noexcept
{
    const std::optional<double> mu = waterDynamicViscosity(celsius);
    const std::optional<double> rho = waterDensity(celsius);
    if (!mu || !rho)
        return std::nullopt;
    return *mu / *rho;
}
