// Pipe materials and the line defaults built from them.
#include "core/materials.h"

#include "core/hydraulicprefs.h"

bool validYoungsModulus(double gigapascal) noexcept
{
    return gigapascal > 0 && gigapascal <= MaxYoungsModulus; // false for NaN
}

bool validSurgeAllowance(double factor) noexcept
{
    return factor >= 1 && factor <= MaxSurgeAllowance;
}

LineDefaults lineDefaults(const Coefficients &coefficients, const HydraulicPrefs &prefs)
{
    LineDefaults defaults;
    for (std::size_t f = 0; f < defaults.size(); ++f) {
        defaults[f].coefficient = coefficients[f];
        defaults[f].roughness = prefs.roughness[f];
        defaults[f].youngsModulus = prefs.youngsModulus[f];
        defaults[f].poissonRatio = PipeMaterials[f].poissonRatio;
        defaults[f].surgeAllowance = prefs.surgeAllowance[f];
    }
    return defaults;
}
