// Reading and writing the hydraulic and sizing preferences.
#include "core/hydraulicprefs.h"

#include <QSettings>
#include <QStringList>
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

// An optional limit: an empty text stands for none.
QVariant optionalValue(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant(QString());
}

// A surge allowance as stored: "none" or an empty text is none; a number in range is kept;
// anything else (missing, a typo, out of range) is the family's default.
std::optional<double> storedSurgeAllowance(const QVariant &value, std::optional<double> fallback)
{
    if (!value.isValid())
        return fallback;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty() || text.compare(QLatin1String(NoSurgeAllowance), Qt::CaseInsensitive) == 0)
            return std::nullopt;
    }
    const std::optional<double> factor = finiteNumber(value);
    return factor && validSurgeAllowance(*factor) ? factor : fallback;
}

QString familyKey(const char *group, int family)
{
    return QLatin1String(group) + QLatin1String(FamilyCodes.at(std::size_t(family)));
}

} // namespace

QString roughnessKey(int family)
{
    return familyKey("hydraulics/roughness/", family);
}

QString youngsModulusKey(int family)
{
    return familyKey("line/youngsModulus/", family);
}

QString surgeAllowanceKey(int family)
{
    return familyKey("line/surgeAllowance/", family);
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
        const std::optional<double> e = finiteNumber(settings.value(youngsModulusKey(family)));
        if (e && validYoungsModulus(*e))
            prefs.youngsModulus[family] = *e;
        prefs.surgeAllowance[family] =
            storedSurgeAllowance(settings.value(surgeAllowanceKey(family)), DefaultSurgeAllowance[family]);
    }
    const std::optional<double> t = finiteNumber(settings.value(QLatin1String(TemperatureKey)));
    if (t && validTemperature(*t))
        prefs.temperature = *t;
    return prefs;
}

void writeHydraulicPrefs(QSettings &settings, const HydraulicPrefs &prefs)
{
    for (int family = 0; family < FamilyCount; ++family) {
        settings.setValue(roughnessKey(family), prefs.roughness[family]);
        settings.setValue(youngsModulusKey(family), prefs.youngsModulus[family]);
        const std::optional<double> allowance = prefs.surgeAllowance[family];
        settings.setValue(surgeAllowanceKey(family),
                          allowance ? QVariant(*allowance) : QVariant(QLatin1String(NoSurgeAllowance)));
    }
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

bool validVelocityBand(double minVelocity, double maxVelocity) noexcept
{
    return minVelocity >= 0 && minVelocity <= maxVelocity && maxVelocity <= MaxSizingVelocity; // false for NaN
}

bool validMaxGradient(double perKilometre) noexcept
{
    return perKilometre > 0 && perKilometre <= MaxSizingGradient;
}

bool validMinPressure(double bar) noexcept
{
    return bar > 0 && bar <= MaxSizingPressure;
}

SizingPrefs readSizingPrefs(const QSettings &settings)
{
    SizingPrefs prefs;
    const std::optional<double> low = finiteNumber(settings.value(QLatin1String(MinVelocityKey)));
    const std::optional<double> high = finiteNumber(settings.value(QLatin1String(MaxVelocityKey)));
    if (low && high && validVelocityBand(*low, *high)) {
        prefs.minVelocity = *low;
        prefs.maxVelocity = *high;
    }
    const std::optional<double> gradient = finiteNumber(settings.value(QLatin1String(MaxGradientKey)));
    if (gradient && validMaxGradient(*gradient))
        prefs.maxGradient = gradient;
    const std::optional<double> pressure = finiteNumber(settings.value(QLatin1String(MinPressureKey)));
    if (pressure && validMinPressure(*pressure))
        prefs.minPressure = pressure;

    const QVariant families = settings.value(QLatin1String(FamiliesKey));
    if (families.isValid()) {
        std::array<bool, FamilyCount> shown{};
        // An INI file gives a comma-separated list back as a list, a single code as text.
        const QStringList codes =
            families.typeId() == QMetaType::QStringList ? families.toStringList() : families.toString().split(u',');
        for (const QString &code : codes)
            for (int f = 0; f < FamilyCount; ++f)
                if (code.trimmed().compare(QLatin1String(FamilyCodes[std::size_t(f)]), Qt::CaseInsensitive) == 0)
                    shown[std::size_t(f)] = true;
        prefs.families = shown;
    }

    const QVariant passing = settings.value(QLatin1String(PassingOnlyKey));
    const QString passingText = passing.toString().trimmed().toLower();
    if (passingText == QLatin1String("false") || passingText == QLatin1String("0"))
        prefs.passingOnly = false;
    const QString perBoreText = settings.value(QLatin1String(PerBoreKey)).toString().trimmed().toLower();
    prefs.perBore = perBoreText == QLatin1String("true") || perBoreText == QLatin1String("1");
    return prefs;
}

void writeSizingPrefs(QSettings &settings, const SizingPrefs &prefs)
{
    settings.setValue(QLatin1String(MinVelocityKey), prefs.minVelocity);
    settings.setValue(QLatin1String(MaxVelocityKey), prefs.maxVelocity);
    settings.setValue(QLatin1String(MaxGradientKey), optionalValue(prefs.maxGradient));
    settings.setValue(QLatin1String(MinPressureKey), optionalValue(prefs.minPressure));
    if (prefs.families) {
        QStringList codes;
        for (int f = 0; f < FamilyCount; ++f)
            if ((*prefs.families)[std::size_t(f)])
                codes << QString::fromLatin1(FamilyCodes[std::size_t(f)]).toLower();
        // Text, not a list: an empty list would read back as no value at all.
        settings.setValue(QLatin1String(FamiliesKey), codes.join(u','));
    } else {
        settings.remove(QLatin1String(FamiliesKey));
    }
    settings.setValue(QLatin1String(PassingOnlyKey), prefs.passingOnly);
    settings.setValue(QLatin1String(PerBoreKey), prefs.perBore);
}

SizingPrefs loadSizingPrefs()
{
    const QSettings settings{QLatin1String(StoreName), QLatin1String(StoreName)};
    return readSizingPrefs(settings);
}

bool saveSizingPrefs(const SizingPrefs &prefs)
{
    QSettings settings{QLatin1String(StoreName), QLatin1String(StoreName)};
    writeSizingPrefs(settings, prefs);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
