// Hazen–Williams head loss of a full circular pipe, and the three result texts.
#pragma once

#include <QString>

struct HeadLoss {
    double gradient; // S, m/m
    double velocity; // V, m/s
};

// S rises as Q to this power (1/0.54, from V = k C R^0.63 S^0.54).
inline constexpr double HazenWilliamsGradientExponent = 1.8518518518518516;

// D inner diameter in m, Q flow in m³/s, C roughness coefficient; D and Q positive.
HeadLoss hazenWilliams(double diameter, double flow, double c);

struct CalculationInput {
    double innerDiameter = 0; // mm
    double flow = 0;          // L/s
    bool flowInvalid = true;
    double length = 0; // m
    bool lengthInvalid = true;
    bool liningInvalid = false; // steel lining switched on with an unacceptable thickness
    int coefficient = 0;
};

struct ResultTexts {
    QString headLoss;      // gradient, 6 decimals
    QString velocity;      // 2 decimals
    QString totalHeadLoss; // 2 decimals; empty without a valid length
};

// Empty texts wherever no result can be given.
ResultTexts resultTexts(const CalculationInput &in);
