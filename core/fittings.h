// The common fittings a segment's ΣK is summed from, each with its loss coefficient K on the
// segment's velocity head and where K comes from.
#pragma once

#include "core/linedocument.h"
#include "texts/linecharttexts.h"

#include <QStringList>
#include <array>
#include <string_view>
#include <vector>

enum class FittingSource { Epanet, Crane, Munson };

// The citation shown beside each K, by FittingSource.
inline constexpr std::array<int, 3> FittingSourceSlots = {LineChartText::SourceEpanet, LineChartText::SourceCrane,
                                                          LineChartText::SourceMunson};

struct FittingType {
    std::string_view id; // kept in list files: never rename one
    double k = 0;
    FittingSource source = FittingSource::Epanet;
    int nameSlot = 0;
};

// EPANET 2.2 User Manual, EPA/600/R-20/133 (2020), chapter 3 "The network model", Table 3.3
// "Minor loss coefficients for selected fittings".
// Crane Technical Paper No. 410 (1988 and later editions), Appendix A, "Representative resistance coefficients K for
// valves and fittings": K as a multiple of the friction factor f_T at full turbulence.
// Munson, Young, Okiishi and Huebsch, Fundamentals of Fluid Mechanics (6th ed., 2009), Table 8.2
// "Loss coefficients for pipe components", flanged fittings.
inline constexpr std::array<FittingType, 14> FittingTable = {{
    {"entrance_sharp", 0.5, FittingSource::Epanet, LineChartText::FittingEntranceSharp},         // square entrance
    {"entrance_bellmouth", 0.04, FittingSource::Crane, LineChartText::FittingEntranceBellMouth}, // rounded, r/d >= 0.15
    {"exit", 1.0, FittingSource::Epanet, LineChartText::FittingExit},
    {"elbow_90", 0.9, FittingSource::Epanet, LineChartText::FittingElbow90}, // short-radius elbow
    {"elbow_90_long", 0.6, FittingSource::Epanet, LineChartText::FittingElbow90Long},
    {"elbow_45", 0.4, FittingSource::Epanet, LineChartText::FittingElbow45},
    {"elbow_45_long", 0.2, FittingSource::Munson, LineChartText::FittingElbow45Long}, // long radius 45°, flanged
    {"tee_run", 0.6, FittingSource::Epanet, LineChartText::FittingTeeRun},
    {"tee_branch", 1.8, FittingSource::Epanet, LineChartText::FittingTeeBranch},
    {"gate_valve", 0.2, FittingSource::Epanet, LineChartText::FittingGateValve},
    // 35 f_T for DN 250 to 350, f_T = 0.013 at 12 in: 0.455.
    {"butterfly_valve", 0.46, FittingSource::Crane, LineChartText::FittingButterflyValve},
    {"swing_check_valve", 2.5, FittingSource::Epanet, LineChartText::FittingSwingCheckValve},
    // Gradual contraction, θ <= 45°: K2 = 0.8 sin(θ/2) (1 − β²) / β⁴ = 0.182 for θ = 30°, β = 0.8.
    {"reducer", 0.18, FittingSource::Crane, LineChartText::FittingReducer},
    // Gradual enlargement, θ <= 45°: K1 = 2.6 sin(θ/2) (1 − β²)² = 0.0872 for θ = 30°, β = 0.8.
    {"enlarger", 0.087, FittingSource::Crane, LineChartText::FittingEnlarger},
}};

// The table's row for id; none for an id the table does not hold.
const FittingType *findFitting(QStringView id);

struct FittingsSum {
    double sumK = 0;
    QStringList unknownIds; // in the order given, each once
};
// ΣK of the fittings the table knows, each K times its count (a count below one adds nothing);
// the others are named, not counted.
FittingsSum sumFittings(const std::vector<LineFitting> &fittings);
