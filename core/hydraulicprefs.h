// The Darcy–Weisbach preferences (roughness per family, water temperature), each family's pipe
// material for the line (Young's modulus, surge allowance) and the sizing window's limits, kept
// with QSettings.
#pragma once

#include "core/materials.h"
#include "core/roughness.h"
#include "core/sizing.h"
#include "core/water.h"

#include <QString>
#include <array>
#include <optional>

class QSettings;

inline constexpr std::array<double, FamilyCount> DefaultYoungsModulus = [] {
    std::array<double, FamilyCount> e{};
    for (std::size_t f = 0; f < e.size(); ++f)
        e[f] = PipeMaterials[f].youngsModulus;
    return e;
}();
inline constexpr std::array<std::optional<double>, FamilyCount> DefaultSurgeAllowance = [] {
    std::array<std::optional<double>, FamilyCount> allowance{};
    for (std::size_t f = 0; f < allowance.size(); ++f)
        allowance[f] = PipeMaterials[f].surgeAllowance;
    return allowance;
}();

struct HydraulicPrefs {
    std::array<double, FamilyCount> roughness = DefaultRoughness;         // k, mm
    double temperature = DefaultWaterTemperature;                         // °C
    std::array<double, FamilyCount> youngsModulus = DefaultYoungsModulus; // E, GPa
    // The factor on the rating a surge may reach; none: the family has no surge check.
    std::array<std::optional<double>, FamilyCount> surgeAllowance = DefaultSurgeAllowance;
};

// "hydraulics/roughness/<family code>" (family 0 to FamilyCount − 1) and "hydraulics/temperature";
// "line/youngsModulus/<family code>" and "line/surgeAllowance/<family code>", where "none" (or an
// empty value) is no surge check.
QString roughnessKey(int family);
inline constexpr char TemperatureKey[] = "hydraulics/temperature";
QString youngsModulusKey(int family);
QString surgeAllowanceKey(int family);
inline constexpr char NoSurgeAllowance[] = "none";

// k from 0 to MaxRoughness; a temperature the water correlations cover (E and the surge
// allowance: validYoungsModulus and validSurgeAllowance in core/materials.h).
bool validRoughness(double k) noexcept;
bool validTemperature(double celsius) noexcept;

// Each entry that is missing, not a number or not valid as above is its default; the
// others are kept.
HydraulicPrefs readHydraulicPrefs(const QSettings &settings);
void writeHydraulicPrefs(QSettings &settings, const HydraulicPrefs &prefs);

// The same on the program's own store, QSettings("pipeloss", "pipeloss"); saving is false
// when the store could not be written.
HydraulicPrefs loadHydraulicPrefs();
bool saveHydraulicPrefs(const HydraulicPrefs &prefs);

// What the sizing window judges the catalogue by, besides flow and length (which follow the
// main window and are not kept).
struct SizingPrefs {
    double minVelocity = DefaultMinVelocity; // m/s
    double maxVelocity = DefaultMaxVelocity; // m/s
    std::optional<double> maxGradient;       // m/km by Hazen–Williams; none: no limit
    std::optional<double> minPressure;       // bar; none: no limit
    // The families shown; none until the user has chosen (the window then shows the active one).
    std::optional<std::array<bool, FamilyCount>> families;
    bool passingOnly = true;
    bool perBore = false; // each family's bore once, as size --per-bore
};

// "sizing/..." keys beside the hydraulics ones.
inline constexpr char MinVelocityKey[] = "sizing/minVelocity";
inline constexpr char MaxVelocityKey[] = "sizing/maxVelocity";
inline constexpr char MaxGradientKey[] = "sizing/maxGradient";
inline constexpr char MinPressureKey[] = "sizing/minPressure";
inline constexpr char FamiliesKey[] = "sizing/families";
inline constexpr char PassingOnlyKey[] = "sizing/passingOnly";
inline constexpr char PerBoreKey[] = "sizing/perBore";

// A faster flow than this is a typing error in a water main.
inline constexpr double MaxSizingVelocity = 100; // m/s
inline constexpr double MaxSizingGradient = 1e6; // m/km
inline constexpr double MaxSizingPressure = 1e4; // bar

// 0 ≤ min ≤ max ≤ MaxSizingVelocity.
bool validVelocityBand(double minVelocity, double maxVelocity) noexcept;
// Positive and at most the bounds above.
bool validMaxGradient(double perKilometre) noexcept;
bool validMinPressure(double bar) noexcept;

// A band that is not valid as a whole is the default band; a limit that is not valid is no
// limit; unknown family codes are left out; anything else unreadable is its default.
SizingPrefs readSizingPrefs(const QSettings &settings);
void writeSizingPrefs(QSettings &settings, const SizingPrefs &prefs);
SizingPrefs loadSizingPrefs();
bool saveSizingPrefs(const SizingPrefs &prefs);
