// Pipe sizing without windows: both formulas for every catalogue pipe at one flow, and the
// limits a pipe must meet. The command line's size command and a sizing window share it.
#pragma once

#include "core/darcyweisbach.h"
#include "core/family.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// What the flow meets besides the bore.
struct HydraulicParameters {
    double coefficient = 0; // Hazen–Williams C
    double roughness = 0;   // k, mm
    double viscosity = 0;   // ν, m²/s
};
using FamilyParameters = std::array<HydraulicParameters, FamilyCount>;

struct PipeResult {
    double velocity = 0;              // V = Q/A, m/s
    double hwGradient = 0;            // Hazen–Williams S, m/m
    std::optional<double> hwHeadLoss; // m, when a length is given
    DarcyWeisbach dw{};
};

// Both formulas for inner diameter mm, flow L/s and length m; none when darcyWeisbachFault()
// names an input, C is not positive and finite, or either formula gives no finite result.
std::optional<PipeResult> pipeResult(double innerDiameter, double flow, std::optional<double> length,
                                     const HydraulicParameters &parameters) noexcept;

// The numbers of a catalogue pipe the sweep needs.
struct SweepPipe {
    double innerDiameter = 0; // mm
    int family = FamilyNone;
};

class CatalogueSweep {
public:
    explicit CatalogueSweep(std::span<const SweepPipe> pipes);

    std::size_t size() const { return distinctOf_.size(); }

    // Each pipe's results, in the order the pipes were given; pipes of one family that share
    // an inner diameter share one computation. A pipe outside the families gets none.
    void run(double flow, std::optional<double> length, const FamilyParameters &parameters,
             std::vector<std::optional<PipeResult>> &results) const;
    std::vector<std::optional<PipeResult>> run(double flow, std::optional<double> length,
                                               const FamilyParameters &parameters) const;

private:
    std::vector<SweepPipe> distinct_;
    std::vector<std::uint32_t> distinctOf_;
};

enum class SizingFormula { HazenWilliams, DarcyWeisbach };

inline constexpr double DefaultMinVelocity = 0.5; // m/s
inline constexpr double DefaultMaxVelocity = 2.0; // m/s

// Every bound is inclusive.
struct SizingCriteria {
    double minVelocity = DefaultMinVelocity; // m/s
    double maxVelocity = DefaultMaxVelocity; // m/s
    std::optional<double> maxGradient;       // m/km, by the formula below
    std::optional<double> minPressure;       // bar
    SizingFormula formula = SizingFormula::HazenWilliams;
};

// pressure: the pipe's rating, none where the catalogue gives none (which fails a minimum).
bool meetsCriteria(const PipeResult &result, std::optional<double> pressure, const SizingCriteria &criteria) noexcept;

// Indexes of the pipes by inner diameter, ties in the order given.
std::vector<std::size_t> byInnerDiameter(std::span<const SweepPipe> pipes);
