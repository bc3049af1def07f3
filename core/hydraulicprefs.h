// The Darcy–Weisbach preferences: roughness per family and water temperature, kept with QSettings.
#pragma once

#include "core/roughness.h"
#include "core/water.h"

#include <QString>
#include <array>

class QSettings;

struct HydraulicPrefs {
    std::array<double, FamilyCount> roughness = DefaultRoughness; // k, mm
    double temperature = DefaultWaterTemperature;                 // °C
};

// "hydraulics/roughness/<family code>" (family 0 to FamilyCount − 1) and "hydraulics/temperature".
QString roughnessKey(int family);
inline constexpr char TemperatureKey[] = "hydraulics/temperature";

// k from 0 to MaxRoughness; a temperature the water correlations cover.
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
