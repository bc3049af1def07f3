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

// Why a sizing passes no pipe: the first limit that every pipe still in the running fails.
enum class NoPassReason {
    SomePass,          // not asked: a pipe passes
    NoResult,          // no pipe has results (an unusable k or temperature)
    BelowMinVelocity,  // value: the highest velocity, m/s (the smallest bore's)
    AboveMaxVelocity,  // value: the lowest velocity, m/s (the largest bore's)
    OutsideVelocities, // value: the highest velocity below the band, other: the lowest above it
    AboveMaxGradient,  // value: the lowest gradient in the band, m/km by the criteria's formula
    BelowMinPressure,  // value: the highest rating among the rest, none when none is rated
};
struct NoPass {
    NoPassReason reason = NoPassReason::SomePass;
    std::optional<double> value, other;
};

// results[i] and pressures[i] belong to one pipe; the pipes of the families shown.
NoPass whyNonePasses(std::span<const std::optional<PipeResult>> results,
                     std::span<const std::optional<double>> pressures, const SizingCriteria &criteria);

// A pipe as the choice of one per bore sees it.
struct BorePipe {
    int family = FamilyNone;
    double innerDiameter = 0;       // mm
    std::optional<double> pressure; // bar, the rating
    bool passes = false;
};

// Which pipes stay when each family's bore is shown once: of the pipes of one family and inner
// diameter, the passing one with the lowest rating (the first in the order given among equals,
// an unrated one only when no rated one passes); where none passes, the same choice among all.
std::vector<bool> onePerBore(std::span<const BorePipe> pipes);
