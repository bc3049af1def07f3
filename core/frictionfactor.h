// Darcy friction factor of a full circular pipe: laminar, transitional and Colebrook–White.
#pragma once

// Reynolds numbers bounding the transition between laminar and turbulent flow.
inline constexpr double LaminarLimit = 2000;
inline constexpr double TurbulentLimit = 4000;

enum class FlowRegime { Laminar, Transitional, Turbulent };

// Laminar below LaminarLimit, turbulent above TurbulentLimit.
FlowRegime flowRegime(double reynolds) noexcept;

// The functions below take the Reynolds number Re and the relative roughness k/D and
// return NaN, like <cmath>, for Re not positive and finite or k/D outside [0, 3.7),
// where the Colebrook–White equation has no positive solution.

// 64/Re (Hagen–Poiseuille); k/D plays no part.
double laminarFrictionFactor(double reynolds) noexcept;

// 1/√f = −2 log10(k/(3.7 D) + 2.51/(Re √f)) solved to full double precision.
double colebrookWhite(double reynolds, double relativeRoughness) noexcept;

// Swamee and Jain (1976): f = 0.25 / log10(k/(3.7 D) + 5.74/Re^0.9)², the explicit
// approximation of Colebrook–White, for comparison; NaN also where the logarithm's
// argument reaches 1 (Re below about 7).
double swameeJain(double reynolds, double relativeRoughness) noexcept;

// The factor the head loss uses: laminar below LaminarLimit, Colebrook–White above
// TurbulentLimit, and between them the cubic of Dunlop (1991) that EPANET 2 uses
// (Rossman, EPANET 2 Users Manual, EPA/600/R-00/057, 2000, appendix D), here joining
// 64/Re at 2000 to Colebrook–White (not Swamee–Jain) at 4000 in value and slope,
// so f is continuous across both limits.
double frictionFactor(double reynolds, double relativeRoughness) noexcept;
