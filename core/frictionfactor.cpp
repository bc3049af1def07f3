// Colebrook–White by safeguarded Newton steps, and the transition cubic.
#include "core/frictionfactor.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double MaxRelativeRoughness = 3.7; // k/(3.7 D) reaches 1: no positive 1/√f
constexpr double TwoOverLn10 = 2 / std::numbers::ln10;
constexpr double Span = TurbulentLimit - LaminarLimit;
// A step of at most a few units in the last place ends the iteration; from a good start
// it takes two to four steps, the cap only bounds pathological input.
constexpr double StepTolerance = 4 * std::numeric_limits<double>::epsilon();
constexpr int MaxSteps = 200;

bool validArguments(double re, double r)
{
    return re > 0 && re < Infinity && r >= 0 && r < MaxRelativeRoughness; // false for NaN
}

// 1/√f from Colebrook–White written as F(x) = x + 2 log10(a + b x) = 0, a = k/(3.7 D),
// b = 2.51/Re. On x > 0, F rises, is concave and starts below 0, so the root is unique:
// a Newton step from its left climbs towards it without passing it, and one from its right
// lands on its left (or at or below 0, where halving x keeps the root in reach).
double colebrookRoot(double re, double r)
{
    const double a = r / 3.7;
    const double b = 2.51 / re;
    // Swamee–Jain's 1/√f is within a few per cent where it is positive (Re above about 7);
    // below, Re/2.51 lies right of the root since F(Re/2.51) = Re/2.51 + 2 log10(a + 1) > 0.
    const double guess = -2 * std::log10(a + 5.74 / std::pow(re, 0.9));
    double x = guess > 0 ? guess : re / 2.51;
    bool leftOfRoot = false;
    for (int i = 0; i < MaxSteps; ++i) {
        const double u = a + b * x;
        const double fx = x + 2 * std::log10(u);
        // Climbing steps cannot pass the root; crossing it means F is down to its rounding
        // (which, for k/D near 3.7, exceeds a few ulp of x).
        if (fx > 0 && leftOfRoot)
            return x;
        leftOfRoot = fx <= 0;
        double next = x - fx / (1 + TwoOverLn10 * b / u);
        if (!(next > 0))
            next = x / 2;
        if (std::abs(next - x) <= StepTolerance * next)
            return next;
        x = next;
    }
    return NotANumber;
}

// Cubic Hermite in t = (Re − 2000)/2000 from 64/Re at t = 0 to Colebrook–White at t = 1,
// matching value and slope at both ends (slopes per unit t, so Span · df/dRe).
double transitionFactor(double re, double r)
{
    const double f0 = 64 / LaminarLimit;
    const double m0 = -Span * f0 / LaminarLimit; // d(64/Re)/dRe = −64/Re²

    const double x = colebrookRoot(TurbulentLimit, r);
    const double u = r / 3.7 + 2.51 * x / TurbulentLimit;
    // Implicit differentiation of F(x, Re) = 0: dx/dRe = −F_Re/F_x = c·2.51·x / (Re (Re u + c·2.51)),
    // c = 2/ln 10; and f = x⁻², so df/dRe = −2 x⁻³ dx/dRe.
    const double dxdRe = TwoOverLn10 * 2.51 * x / (TurbulentLimit * (TurbulentLimit * u + TwoOverLn10 * 2.51));
    const double f1 = 1 / (x * x);
    const double m1 = Span * (-2 * f1 / x) * dxdRe;

    const double t = (re - LaminarLimit) / Span;
    const double s = 1 - t;
    return (1 + 2 * t) * s * s * f0 + t * s * s * m0 + t * t * (3 - 2 * t) * f1 - t * t * s * m1;
}

} // namespace

FlowRegime flowRegime(double reynolds) noexcept
{
    if (reynolds < LaminarLimit)
        return FlowRegime::Laminar;
    return reynolds > TurbulentLimit ? FlowRegime::Turbulent : FlowRegime::Transitional;
}

double laminarFrictionFactor(double reynolds) noexcept
{
    return reynolds > 0 && reynolds < Infinity ? 64 / reynolds : NotANumber;
}

double colebrookWhite(double reynolds, double relativeRoughness) noexcept
{
    if (!validArguments(reynolds, relativeRoughness))
        return NotANumber;
    const double x = colebrookRoot(reynolds, relativeRoughness);
    return 1 / (x * x);
}

double swameeJain(double reynolds, double relativeRoughness) noexcept
{
    if (!validArguments(reynolds, relativeRoughness))
        return NotANumber;
    const double argument = relativeRoughness / 3.7 + 5.74 / std::pow(reynolds, 0.9);
    if (!(argument < 1))
        return NotANumber;
    const double l = std::log10(argument);
    return 0.25 / (l * l);
}

double frictionFactor(double reynolds, double relativeRoughness) noexcept
{
    if (!validArguments(reynolds, relativeRoughness))
        return NotANumber;
    switch (flowRegime(reynolds)) {
    case FlowRegime::Laminar:
        return 64 / reynolds;
    case FlowRegime::Turbulent:
        return colebrookWhite(reynolds, relativeRoughness);
    case FlowRegime::Transitional:
        break;
    }
    return transitionFactor(reynolds, relativeRoughness);
}
