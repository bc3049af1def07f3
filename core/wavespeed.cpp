// Wave speed and water properties; sources in wavespeed.h.
#include "core/wavespeed.h"

#include "core/darcyweisbach.h"
#include "core/water.h"

#include <array>
#include <cmath>

namespace {

bool supported(double celsius)
{
    return celsius >= MinWaterTemperature && celsius <= MaxWaterTemperature; // false for NaN
}

bool positive(double x)
{
    return std::isfinite(x) && x > 0;
}

// Marczak (1997): c = Σ kᵢ tⁱ, m/s, t in °C.
constexpr std::array<double, 6> SoundSpeedCoefficients{1.402385e3,  5.038813,     -5.799136e-2,
                                                       3.287156e-4, -1.398845e-6, 2.787860e-9};

// IAPWS-IF97, region 4, table 34.
constexpr std::array<double, 10> N{0.11670521452767e4,  -0.72421316703206e6, -0.17073846940092e2, 0.12020824702470e5,
                                   -0.32325550322333e7, 0.14915108613530e2,  -0.48232657361591e4, 0.40511340542057e6,
                                   -0.23855557567849,   0.65017534844798e3};

} // namespace

std::optional<double> kortewegWaveSpeed(double bulkModulus, double density, double youngsModulus, double innerDiameter,
                                        double wallThickness, double supportFactor) noexcept
{
    if (!positive(bulkModulus) || !positive(density) || !positive(youngsModulus) || !positive(innerDiameter) ||
        !positive(wallThickness) || !positive(supportFactor))
        return std::nullopt;
    const double a = std::sqrt(bulkModulus / density) /
                     std::sqrt(1 + supportFactor * (bulkModulus / youngsModulus) * (innerDiameter / wallThickness));
    return std::isfinite(a) && a > 0 ? std::optional<double>(a) : std::nullopt;
}

double supportFactor(PipeSupport support, double poissonRatio) noexcept
{
    switch (support) {
    case PipeSupport::ExpansionJoints:
        return 1;
    case PipeSupport::AnchoredOneEnd:
        return 1 - poissonRatio / 2;
    case PipeSupport::Anchored:
        return 1 - poissonRatio * poissonRatio;
    }
    return 1;
}

std::optional<double> waterSoundSpeed(double celsius) noexcept
{
    if (!supported(celsius))
        return std::nullopt;
    double c = 0;
    for (auto k = SoundSpeedCoefficients.rbegin(); k != SoundSpeedCoefficients.rend(); ++k)
        c = c * celsius + *k;
    return c;
}

std::optional<double> waterBulkModulus(double celsius) noexcept
{
    const std::optional<double> c = waterSoundSpeed(celsius);
    const std::optional<double> rho = waterDensity(celsius);
    if (!c || !rho)
        return std::nullopt;
    return *rho * *c * *c;
}

std::optional<double> waterVapourPressure(double celsius) noexcept
{
    if (!supported(celsius))
        return std::nullopt;
    const double t = celsius + 273.15;
    const double theta = t + N[8] / (t - N[9]);
    const double a = theta * theta + N[0] * theta + N[1];
    const double b = N[2] * theta * theta + N[3] * theta + N[4];
    const double c = N[5] * theta * theta + N[6] * theta + N[7];
    const double ratio = 2 * c / (-b + std::sqrt(b * b - 4 * a * c));
    return ratio * ratio * ratio * ratio * 1e6; // MPa to Pa
}

std::optional<double> waterVapourGaugeHead(double celsius) noexcept
{
    const std::optional<double> pv = waterVapourPressure(celsius);
    const std::optional<double> rho = waterDensity(celsius);
    if (!pv || !rho)
        return std::nullopt;
    return (*pv - StandardAtmosphere) / (*rho * StandardGravity);
}
