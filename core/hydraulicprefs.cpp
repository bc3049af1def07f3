// Reading and writing the Darcy–Weisbach preferences.
#include "core/hydraulicprefs.h"

#include <QSettings>
#include <QVariant>
#include <cmath>
#include <optional>

namespace {

// Organisation and application of the program's store.
constexpr char StoreName[] = "pipeloss";

// A value as stored (text in a settings file, a double before the store syncs) as a finite number.
std::optional<double> finiteNumber(const QVariant &value)
{
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    const double x = value.toDouble(&ok);
    if (!ok || !std::isfinite(x))
        return std::nullopt;
    return x;
}

} // namespace

QString roughnessKey(int family)
{
    return QStringLiteral("hydraulics/roughness/") + QLatin1String(FamilyCodes.at(family));
}

bool validRoughness(double k) noexcept
{
    return k >= 0 && k <= MaxRoughness; // false for NaN
}

bool validTemperature(double celsius) noexcept
{
    return celsius >= MinWaterTemperature && celsius <= MaxWaterTemperature;
}

HydraulicPrefs readHydraulicPrefs(const QSettings &settings)
{
    HydraulicPrefs prefs;
    for (int family = 0; family < FamilyCount; ++family) {
        const std::optional<double> k = finiteNumber(settings.value(roughnessKey(family)));
        if (k && validRoughness(*k))
            prefs.roughness[family] = *k;
    }
    const std::optional<double> t = finiteNumber(settings.value(QLatin1String(TemperatureKey)));
    if (t && validTemperature(*t))
        prefs.temperature = *t;
    return prefs;
}

void writeHydraulicPrefs(QSettings &settings, const HydraulicPrefs &prefs)
{
    for (int family = 0; family < FamilyCount; ++family)
        settings.setValue(roughnessKey(family), prefs.roughness[family]);
    settings.setValue(QLatin1String(TemperatureKey), prefs.temperature);
}

HydraulicPrefs loadHydraulicPrefs()
{
    const QSettings settings{QLatin1String(StoreName), QLatin1String(StoreName)};
    return readHydraulicPrefs(settings);
}

bool saveHydraulicPrefs(const HydraulicPrefs &prefs)
{
    QSettings settings{QLatin1String(StoreName), QLatin1String(StoreName)};
    writeHydraulicPrefs(settings, prefs);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
