// The Darcy–Weisbach engine: friction factor, head loss, water properties, preferences.
#include "core/darcyweisbach.h"
#include "core/frictionfactor.h"
#include "core/hydraulicprefs.h"
#include "core/water.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

bool near(double actual, double expected, double relative)
{
    return std::abs(actual - expected) <= relative * std::abs(expected);
}

QByteArray mismatch(double actual, double expected)
{
    return QByteArray::number(actual, 'g', 17) + " instead of " + QByteArray::number(expected, 'g', 17);
}

// Log-spaced values from first to last, both included.
std::vector<double> logSpace(double first, double last, int count)
{
    std::vector<double> values;
    values.reserve(count);
    for (int i = 0; i < count; ++i)
        values.push_back(first * std::pow(last / first, double(i) / (count - 1)));
    return values;
}

// Relative roughness from smooth to the roughest the Moody chart shows.
std::vector<double> roughnessGrid()
{
    std::vector<double> values = logSpace(1e-7, 0.05, 40);
    values.insert(values.begin(), 0.0);
    return values;
}

} // namespace

Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(FlowFault)

class TestHydraulics : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void publishedFrictionFactors();
    void regimes_data();
    void regimes();
    void continuousAcrossLimits_data();
    void continuousAcrossLimits();
    void colebrookConvergesOverGrid();
    void colebrookMonotonic();
    void frictionOutsideDomain_data();
    void frictionOutsideDomain();

    void workedExamples_data();
    void workedExamples();
    void absurdInputs_data();
    void absurdInputs();
    void extremeInputsNeverGiveNaN();

    void waterTable_data();
    void waterTable();
    void temperatureOutsideRange_data();
    void temperatureOutsideRange();

    void prefsRoundTrip();
    void prefsFallBackPerEntry_data();
    void prefsFallBackPerEntry();
    void surgeAllowanceNone_data();
    void surgeAllowanceNone();
    void programStoreStaysInTestLocation();
    void sizingPrefsRoundTrip_data();
    void sizingPrefsRoundTrip();
    void sizingPrefsUnusable_data();
    void sizingPrefsUnusable();

private:
    QTemporaryDir configDir;
};

void TestHydraulics::initTestCase()
{
    // Never the user's real configuration.
    QVERIFY(configDir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir.path());
}

// Colebrook–White at Re = 1e5, k/D = 1e-4, solved with 40 digits (mpmath findroot), and
// Swamee–Jain at the same point evaluated with 40 digits.
void TestHydraulics::publishedFrictionFactors()
{
    const double colebrook = colebrookWhite(1e5, 1e-4);
    QVERIFY2(near(colebrook, 0.018513866077471643, 1e-14), mismatch(colebrook, 0.018513866077471643));
    const double sj = swameeJain(1e5, 1e-4);
    QVERIFY2(near(sj, 0.018452445307566379, 1e-14), mismatch(sj, 0.018452445307566379));
    // The regime-aware factor is Colebrook–White itself in turbulent flow.
    QCOMPARE(frictionFactor(1e5, 1e-4), colebrook);
}

void TestHydraulics::regimes_data()
{
    QTest::addColumn<double>("reynolds");
    QTest::addColumn<int>("regime");

    QTest::newRow("creeping") << 1.0 << int(FlowRegime::Laminar);
    QTest::newRow("laminar") << 1000.0 << int(FlowRegime::Laminar);
    QTest::newRow("just below 2000") << 1999.999 << int(FlowRegime::Laminar);
    QTest::newRow("2000") << 2000.0 << int(FlowRegime::Transitional);
    QTest::newRow("3000") << 3000.0 << int(FlowRegime::Transitional);
    QTest::newRow("4000") << 4000.0 << int(FlowRegime::Transitional);
    QTest::newRow("just above 4000") << 4000.001 << int(FlowRegime::Turbulent);
    QTest::newRow("turbulent") << 1e6 << int(FlowRegime::Turbulent);
}

// Laminar: 64/Re whatever the roughness; turbulent: Colebrook–White; between: neither.
void TestHydraulics::regimes()
{
    QFETCH(double, reynolds);
    QFETCH(int, regime);
    QCOMPARE(int(flowRegime(reynolds)), regime);
    for (const double r : {0.0, 1e-3, 0.05}) {
        const double f = frictionFactor(reynolds, r);
        switch (FlowRegime(regime)) {
        case FlowRegime::Laminar:
            QCOMPARE(f, 64 / reynolds);
            QCOMPARE(laminarFrictionFactor(reynolds), 64 / reynolds);
            break;
        case FlowRegime::Turbulent:
            QCOMPARE(f, colebrookWhite(reynolds, r));
            break;
        case FlowRegime::Transitional:
            QVERIFY(std::isfinite(f) && f > 0);
            if (reynolds > LaminarLimit && reynolds < TurbulentLimit) {
                QVERIFY(f != 64 / reynolds);
                QVERIFY(f != colebrookWhite(reynolds, r));
            }
            break;
        }
    }
}

void TestHydraulics::continuousAcrossLimits_data()
{
    QTest::addColumn<double>("limit");
    QTest::addColumn<double>("relativeRoughness");
    for (const double limit : {LaminarLimit, TurbulentLimit})
        for (const double r : {0.0, 1e-5, 1e-3, 0.01, 0.05})
            QTest::addRow("Re %g, k/D %g", limit, r) << limit << r;
}

// The cubic joins its neighbours in value and in slope; a jump (a cubic ending on
// Swamee–Jain, say) or a kink (a wrong slope) shows here.
void TestHydraulics::continuousAcrossLimits()
{
    QFETCH(double, limit);
    QFETCH(double, relativeRoughness);
    const auto f = [&](double re) { return frictionFactor(re, relativeRoughness); };

    const double h = 1e-9 * limit;
    const double below = f(limit - h);
    const double above = f(limit + h);
    QVERIFY2(near(above, below, 1e-8), mismatch(above, below));

    // One-sided slopes, Richardson-extrapolated so the curvature of either side drops out.
    const double step = 1e-6 * limit;
    const double fl = f(limit);
    const double slopeBelow = 2 * (fl - f(limit - step)) / step - (fl - f(limit - 2 * step)) / (2 * step);
    const double slopeAbove = 2 * (f(limit + step) - fl) / step - (f(limit + 2 * step) - fl) / (2 * step);
    QVERIFY2(near(slopeAbove, slopeBelow, 1e-6), mismatch(slopeAbove, slopeBelow));
}

// Residual of the Colebrook–White equation in 1/√f over the whole turbulent Moody chart.
void TestHydraulics::colebrookConvergesOverGrid()
{
    for (const double re : logSpace(TurbulentLimit, 1e8, 200))
        for (const double r : roughnessGrid()) {
            const double f = colebrookWhite(re, r);
            QVERIFY2(std::isfinite(f) && f > 0, QByteArray::number(re) + " " + QByteArray::number(r));
            const double x = 1 / std::sqrt(f);
            const double residual = x + 2 * std::log10(r / 3.7 + 2.51 * x / re);
            QVERIFY2(std::abs(residual) < 1e-12 * x, "Re " + QByteArray::number(re, 'g', 17) + " k/D " +
                                                         QByteArray::number(r, 'g', 17) + " residual " +
                                                         QByteArray::number(residual));
        }
}

// f falls as Re rises and rises with the roughness.
void TestHydraulics::colebrookMonotonic()
{
    const std::vector<double> reynolds = logSpace(TurbulentLimit, 1e8, 120);
    const std::vector<double> roughness = roughnessGrid();
    for (const double r : roughness)
        for (size_t i = 1; i < reynolds.size(); ++i)
            QVERIFY(colebrookWhite(reynolds[i], r) <= colebrookWhite(reynolds[i - 1], r));
    for (const double re : reynolds)
        for (size_t j = 1; j < roughness.size(); ++j)
            QVERIFY(colebrookWhite(re, roughness[j]) > colebrookWhite(re, roughness[j - 1]));
}

void TestHydraulics::frictionOutsideDomain_data()
{
    QTest::addColumn<double>("reynolds");
    QTest::addColumn<double>("relativeRoughness");

    QTest::newRow("Re 0") << 0.0 << 1e-4;
    QTest::newRow("Re negative") << -1e5 << 1e-4;
    QTest::newRow("Re NaN") << NaN << 1e-4;
    QTest::newRow("Re infinite") << Inf << 1e-4;
    QTest::newRow("k/D negative") << 1e5 << -1e-9;
    QTest::newRow("k/D NaN") << 1e5 << NaN;
    QTest::newRow("k/D infinite") << 1e5 << Inf;
    QTest::newRow("k/D 3.7, no positive root") << 1e5 << 3.7;
}

void TestHydraulics::frictionOutsideDomain()
{
    QFETCH(double, reynolds);
    QFETCH(double, relativeRoughness);
    QVERIFY(std::isnan(colebrookWhite(reynolds, relativeRoughness)));
    QVERIFY(std::isnan(swameeJain(reynolds, relativeRoughness)));
    QVERIFY(std::isnan(frictionFactor(reynolds, relativeRoughness)));
}

void TestHydraulics::workedExamples_data()
{
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("flow");
    QTest::addColumn<double>("roughness");
    QTest::addColumn<std::optional<double>>("length");
    QTest::addColumn<double>("velocity");
    QTest::addColumn<double>("reynolds");
    QTest::addColumn<double>("frictionFactor");
    QTest::addColumn<double>("gradient");
    QTest::addColumn<std::optional<double>>("headLoss");

    // ν = 1.306e-6 m²/s (10 °C in the table of waterTable). Computed with 40 digits (mpmath):
    // V = Q/(π D²/4), Re = V D/ν, Colebrook–White by findroot, S = f V²/(2 g D), h = S L.
    const double v = 1.2732395447351627;
    const double re = 97491.542475893008;
    const double f = 0.022228336417985740;
    const double s = 0.018372849903038430;
    QTest::newRow("D 100, Q 10, k 0.1, L 1000") << 100.0 << 10.0 << 0.1 << std::optional<double>(1000) << v << re << f
                                                << s << std::optional<double>(18.372849903038430);
    QTest::newRow("no length") << 100.0 << 10.0 << 0.1 << std::optional<double>() << v << re << f << s
                               << std::optional<double>();
    QTest::newRow("length 0") << 100.0 << 10.0 << 0.1 << std::optional<double>(0) << v << re << f << s
                              << std::optional<double>(0);
    // Laminar, checked against Hagen–Poiseuille S = 32 ν V/(g D²) rather than f = 64/Re;
    // k = 0 is a smooth pipe, not a missing value.
    QTest::newRow("laminar, smooth") << 100.0 << 0.01 << 0.0 << std::optional<double>(1000) << 0.0012732395447351627
                                     << 97.491542475893008 << 64 / 97.491542475893008 << 5.4260350938977040e-7
                                     << std::optional<double>(5.4260350938977040e-4);
}

void TestHydraulics::workedExamples()
{
    PipeFlow in;
    QFETCH(double, diameter);
    QFETCH(double, flow);
    QFETCH(double, roughness);
    QFETCH(std::optional<double>, length);
    in.innerDiameter = diameter;
    in.flow = flow;
    in.roughness = roughness;
    in.viscosity = 1.306e-6;
    in.length = length;

    QCOMPARE(int(darcyWeisbachFault(in)), int(FlowFault::None));
    const std::optional<DarcyWeisbach> r = darcyWeisbach(in);
    QVERIFY(r);
    const auto check = [](double actual, double expected) {
        return near(actual, expected, 1e-12) ? QByteArray() : mismatch(actual, expected);
    };
    QFETCH(double, velocity);
    QFETCH(double, reynolds);
    QFETCH(double, frictionFactor);
    QFETCH(double, gradient);
    QFETCH(std::optional<double>, headLoss);
    QVERIFY2(check(r->velocity, velocity).isEmpty(), check(r->velocity, velocity));
    QVERIFY2(check(r->reynolds, reynolds).isEmpty(), check(r->reynolds, reynolds));
    QVERIFY2(check(r->frictionFactor, frictionFactor).isEmpty(), check(r->frictionFactor, frictionFactor));
    QVERIFY2(check(r->gradient, gradient).isEmpty(), check(r->gradient, gradient));
    QCOMPARE(r->headLoss.has_value(), headLoss.has_value());
    if (headLoss)
        QVERIFY2(check(*r->headLoss, *headLoss).isEmpty(), check(*r->headLoss, *headLoss));
    QCOMPARE(int(r->regime), int(flowRegime(reynolds)));
}

void TestHydraulics::absurdInputs_data()
{
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("flow");
    QTest::addColumn<double>("roughness");
    QTest::addColumn<double>("viscosity");
    QTest::addColumn<std::optional<double>>("length");
    QTest::addColumn<FlowFault>("fault");

    // One input at a time spoiled in a sound pipe: D 100 mm, Q 10 L/s, k 0.1 mm, ν 1e-6 m²/s, L 1000 m.
    const std::optional<double> l(1000);
    const std::pair<const char *, double> spoilt[] = {
        {"zero", 0.0}, {"negative", -1.0}, {"NaN", NaN}, {"infinite", Inf}, {"minus infinite", -Inf}};
    for (const auto &[name, x] : spoilt) {
        QTest::addRow("diameter %s", name) << x << 10.0 << 0.1 << 1e-6 << l << FlowFault::Diameter;
        QTest::addRow("flow %s", name) << 100.0 << x << 0.1 << 1e-6 << l << FlowFault::Flow;
        QTest::addRow("viscosity %s", name) << 100.0 << 10.0 << 0.1 << x << l << FlowFault::Viscosity;
        if (x != 0) { // a smooth pipe and a zero length are real cases
            QTest::addRow("roughness %s", name) << 100.0 << 10.0 << x << 1e-6 << l << FlowFault::Roughness;
            QTest::addRow("length %s", name)
                << 100.0 << 10.0 << 0.1 << 1e-6 << std::optional<double>(x) << FlowFault::Length;
        }
    }
    QTest::newRow("roughness equal to the bore") << 100.0 << 10.0 << 100.0 << 1e-6 << l << FlowFault::Roughness;
    QTest::newRow("roughness above the bore") << 100.0 << 10.0 << 150.0 << 1e-6 << l << FlowFault::Roughness;
    QTest::newRow("first fault reported")
        << -1.0 << NaN << -1.0 << 0.0 << std::optional<double>(-1) << FlowFault::Diameter;
}

void TestHydraulics::absurdInputs()
{
    PipeFlow in;
    QFETCH(double, diameter);
    QFETCH(double, flow);
    QFETCH(double, roughness);
    QFETCH(double, viscosity);
    QFETCH(std::optional<double>, length);
    QFETCH(FlowFault, fault);
    in = {diameter, flow, roughness, viscosity, length};
    QCOMPARE(int(darcyWeisbachFault(in)), int(fault));
    QVERIFY(!darcyWeisbach(in));
}

// Valid but extreme numbers: a result with every member finite, or none with the Range fault.
void TestHydraulics::extremeInputsNeverGiveNaN()
{
    const double sizes[] = {std::numeric_limits<double>::denorm_min(), 1e-300, 1e-6, 1, 1e6, 1e300,
                            std::numeric_limits<double>::max()};
    const double viscosities[] = {1e-300, 1e-6, 1e300};
    const std::optional<double> lengths[] = {std::nullopt, 0.0, 1e300};
    int results = 0;
    for (const double d : sizes)
        for (const double q : sizes)
            for (const double nu : viscosities)
                for (const double kShare : {0.0, 1e-3, 0.5})
                    for (const auto &l : lengths) {
                        const PipeFlow in{d, q, kShare * d, nu, l};
                        const std::optional<DarcyWeisbach> r = darcyWeisbach(in);
                        const FlowFault fault = darcyWeisbachFault(in);
                        const QByteArray row = QByteArray::number(d) + " " + QByteArray::number(q) + " " +
                                               QByteArray::number(nu) + " " + QByteArray::number(kShare);
                        if (!r) {
                            QVERIFY2(fault == FlowFault::Range, row);
                            continue;
                        }
                        ++results;
                        QVERIFY2(fault == FlowFault::None, row);
                        QVERIFY2(std::isfinite(r->velocity) && std::isfinite(r->reynolds) &&
                                     std::isfinite(r->frictionFactor) && std::isfinite(r->gradient) &&
                                     (!r->headLoss || std::isfinite(*r->headLoss)),
                                 row);
                        QVERIFY2(r->velocity >= 0 && r->frictionFactor > 0 && r->gradient >= 0, row);
                    }
    // The grid must reach the ordinary cases too, not only overflow.
    QVERIFY(results > 100);
}

void TestHydraulics::waterTable_data()
{
    QTest::addColumn<double>("celsius");
    QTest::addColumn<double>("density");
    QTest::addColumn<double>("kinematicViscosity");

    // Vennard and Street, Elementary Fluid Mechanics, 5th ed., Wiley 1975, physical properties
    // of water (SI units), as printed in Crittenden et al., MWH's Water Treatment: Principles
    // and Design, 3rd ed., Wiley 2012, table C-1: ρ in kg/m³, ν in 1e-6 m²/s.
    QTest::newRow("0 °C") << 0.0 << 999.8 << 1.785;
    QTest::newRow("5 °C") << 5.0 << 1000.0 << 1.519;
    QTest::newRow("10 °C") << 10.0 << 999.7 << 1.306;
    QTest::newRow("15 °C") << 15.0 << 999.1 << 1.139;
    QTest::newRow("20 °C") << 20.0 << 998.2 << 1.003;
    QTest::newRow("25 °C") << 25.0 << 997.0 << 0.893;
    QTest::newRow("30 °C") << 30.0 << 995.7 << 0.800;
    QTest::newRow("40 °C") << 40.0 << 992.2 << 0.658;
}

void TestHydraulics::waterTable()
{
    QFETCH(double, celsius);
    QFETCH(double, density);
    QFETCH(double, kinematicViscosity);
    const std::optional<double> rho = waterDensity(celsius);
    const std::optional<double> nu = waterKinematicViscosity(celsius);
    QVERIFY(rho && nu);
    // The table gives ρ to 0.1 kg/m³ (its 30 °C entry rounds 995.65 up).
    QVERIFY2(std::abs(*rho - density) <= 0.1, mismatch(*rho, density));
    QVERIFY2(near(*nu, kinematicViscosity * 1e-6, 0.01), mismatch(*nu, kinematicViscosity * 1e-6));
    QVERIFY2(near(*nu, *waterDynamicViscosity(celsius) / *rho, 1e-15), "ν is μ/ρ");
}

void TestHydraulics::temperatureOutsideRange_data()
{
    QTest::addColumn<double>("celsius");
    QTest::newRow("below 0") << -0.001;
    QTest::newRow("above 40") << 40.001;
    QTest::newRow("boiling") << 100.0;
    QTest::newRow("NaN") << NaN;
    QTest::newRow("infinite") << Inf;
    QTest::newRow("minus infinite") << -Inf;
}

void TestHydraulics::temperatureOutsideRange()
{
    QFETCH(double, celsius);
    QVERIFY(!waterDynamicViscosity(celsius));
    QVERIFY(!waterDensity(celsius));
    QVERIFY(!waterKinematicViscosity(celsius));
    QVERIFY(!validTemperature(celsius));
}

// Values that are not the defaults come back exactly; an empty store gives the defaults.
void TestHydraulics::prefsRoundTrip()
{
    const QString file = configDir.filePath(QStringLiteral("roundtrip.conf"));
    const HydraulicPrefs empty = readHydraulicPrefs(QSettings(file, QSettings::IniFormat));
    QCOMPARE(empty.roughness, DefaultRoughness);
    QCOMPARE(empty.temperature, DefaultWaterTemperature);
    QCOMPARE(empty.youngsModulus, DefaultYoungsModulus);
    QCOMPARE(empty.surgeAllowance, DefaultSurgeAllowance);

    HydraulicPrefs prefs;
    for (int family = 0; family < FamilyCount; ++family) {
        prefs.roughness[family] = 0.1 / 3 * (family + 1); // not short in decimal
        prefs.youngsModulus[family] = 10.0 / 3 * (family + 1);
        prefs.surgeAllowance[family] = 1 + 0.1 / 3 * (family + 1);
    }
    prefs.roughness[FamilyPe] = 0;
    prefs.roughness[FamilyAc] = MaxRoughness;
    prefs.temperature = MaxWaterTemperature;
    prefs.youngsModulus[FamilySt] = MaxYoungsModulus;
    prefs.surgeAllowance[FamilyDi] = std::nullopt; // a default allowance switched off
    prefs.surgeAllowance[FamilyPo] = 1;
    prefs.surgeAllowance[FamilyAc] = MaxSurgeAllowance;
    {
        QSettings settings(file, QSettings::IniFormat);
        writeHydraulicPrefs(settings, prefs);
    }
    const HydraulicPrefs back = readHydraulicPrefs(QSettings(file, QSettings::IniFormat));
    QCOMPARE(back.roughness, prefs.roughness);
    QCOMPARE(back.temperature, prefs.temperature);
    QCOMPARE(back.youngsModulus, prefs.youngsModulus);
    QCOMPARE(back.surgeAllowance, prefs.surgeAllowance);
}

void TestHydraulics::prefsFallBackPerEntry_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");

    const QString k = roughnessKey(FamilyPe);
    const QString t = QLatin1String(TemperatureKey);
    const QString e = youngsModulusKey(FamilyPe);
    const QString allowance = surgeAllowanceKey(FamilyDi);
    const std::pair<const char *, QVariant> unusable[] = {
        {"text", QStringLiteral("abc")},
        {"comma decimal, a list in the file", QStringList{QStringLiteral("1"), QStringLiteral("25")}},
        {"NaN", QStringLiteral("nan")},
        {"infinite", QStringLiteral("inf")},
        {"beyond double", QStringLiteral("1e400")},
        {"negative", QStringLiteral("-0.01")},
    };
    for (const auto &[name, value] : unusable) {
        QTest::addRow("roughness %s", name) << k << value;
        QTest::addRow("temperature %s", name) << t << value;
        QTest::addRow("modulus %s", name) << e << value;
        QTest::addRow("surge allowance %s", name) << allowance << value;
    }
    // Empty is "no check" for an allowance (surgeAllowanceNone), but no number for the others.
    QTest::newRow("roughness empty") << k << QVariant(QString());
    QTest::newRow("temperature empty") << t << QVariant(QString());
    QTest::newRow("modulus empty") << e << QVariant(QString());
    QTest::newRow("roughness above the largest") << k << QVariant(QStringLiteral("60.001"));
    QTest::newRow("temperature above 40") << t << QVariant(QStringLiteral("40.5"));
    QTest::newRow("modulus zero") << e << QVariant(QStringLiteral("0"));
    QTest::newRow("modulus above the largest") << e << QVariant(QStringLiteral("1000.5"));
    QTest::newRow("surge allowance below the rating") << allowance << QVariant(QStringLiteral("0.99"));
    QTest::newRow("surge allowance above the largest") << allowance << QVariant(QStringLiteral("3.01"));
    QTest::newRow("surge allowance misspelt none") << allowance << QVariant(QStringLiteral("nnone"));
}

// One bad entry falls back to its default; every other entry keeps its stored value.
void TestHydraulics::prefsFallBackPerEntry()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);

    const QString file =
        configDir.filePath(QString::fromLatin1(QByteArray(QTest::currentDataTag()).toHex()) + QStringLiteral(".conf"));
    HydraulicPrefs prefs;
    for (int family = 0; family < FamilyCount; ++family) {
        prefs.roughness[family] = 0.5 + family;
        prefs.youngsModulus[family] = 1.5 + family;
        prefs.surgeAllowance[family] = 1.05 + 0.1 * family;
    }
    prefs.temperature = 25;
    {
        QSettings settings(file, QSettings::IniFormat);
        writeHydraulicPrefs(settings, prefs);
        settings.setValue(key, stored);
    }
    const HydraulicPrefs back = readHydraulicPrefs(QSettings(file, QSettings::IniFormat));
    for (int family = 0; family < FamilyCount; ++family) {
        QCOMPARE(back.roughness[family],
                 roughnessKey(family) == key ? DefaultRoughness[family] : prefs.roughness[family]);
        QCOMPARE(back.youngsModulus[family],
                 youngsModulusKey(family) == key ? DefaultYoungsModulus[family] : prefs.youngsModulus[family]);
        QCOMPARE(back.surgeAllowance[family],
                 surgeAllowanceKey(family) == key ? DefaultSurgeAllowance[family] : prefs.surgeAllowance[family]);
    }
    QCOMPARE(back.temperature, key == QLatin1String(TemperatureKey) ? DefaultWaterTemperature : prefs.temperature);
}

// A user switches a family's surge check off by hand: "none" in any case, or nothing.
void TestHydraulics::surgeAllowanceNone_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("none") << QStringLiteral("none");
    QTest::newRow("capitals, spaces") << QStringLiteral(" None ");
    QTest::newRow("empty") << QString();
}

void TestHydraulics::surgeAllowanceNone()
{
    QFETCH(QString, stored);
    const QString file = configDir.filePath(QString::fromLatin1(QByteArray(QTest::currentDataTag()).toHex()) +
                                            QStringLiteral("-none.conf"));
    QVERIFY(DefaultSurgeAllowance[FamilyDi]); // the test needs a family with an allowance by default
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(surgeAllowanceKey(FamilyDi), stored);
    }
    const HydraulicPrefs back = readHydraulicPrefs(QSettings(file, QSettings::IniFormat));
    QCOMPARE(back.surgeAllowance[FamilyDi], std::optional<double>());
    QCOMPARE(back.surgeAllowance[FamilyPe], DefaultSurgeAllowance[FamilyPe]);
}

// The program's own store under the keys it documents, here in the temporary location.
void TestHydraulics::programStoreStaysInTestLocation()
{
    const QSettings store{QStringLiteral("pipeloss"), QStringLiteral("pipeloss")};
    QVERIFY2(store.fileName().startsWith(configDir.path() + QLatin1Char('/')), qPrintable(store.fileName()));

    HydraulicPrefs prefs;
    prefs.roughness[FamilySt] = 0.045;
    prefs.temperature = 4;
    prefs.youngsModulus[FamilyPe] = 1.1;
    prefs.surgeAllowance[FamilyDi] = std::nullopt;
    QVERIFY(saveHydraulicPrefs(prefs));
    QSettings check{QStringLiteral("pipeloss"), QStringLiteral("pipeloss")};
    QCOMPARE(check.value(QStringLiteral("hydraulics/roughness/St")).toDouble(), 0.045);
    QCOMPARE(check.value(QStringLiteral("hydraulics/temperature")).toDouble(), 4.0);
    QCOMPARE(check.value(QStringLiteral("line/youngsModulus/Pe")).toDouble(), 1.1);
    QCOMPARE(check.value(QStringLiteral("line/surgeAllowance/Di")).toString(), QStringLiteral("none"));

    const HydraulicPrefs back = loadHydraulicPrefs();
    QCOMPARE(back.roughness, prefs.roughness);
    QCOMPARE(back.temperature, 4.0);
    QCOMPARE(back.youngsModulus, prefs.youngsModulus);
    QCOMPARE(back.surgeAllowance, prefs.surgeAllowance);
}

// Values that are not the defaults come back exactly, "no limit" and "no family" among them.
void TestHydraulics::sizingPrefsRoundTrip_data()
{
    QTest::addColumn<double>("minVelocity");
    QTest::addColumn<double>("maxVelocity");
    QTest::addColumn<std::optional<double>>("maxGradient");
    QTest::addColumn<std::optional<double>>("minPressure");
    QTest::addColumn<QString>("families"); // one letter per family, "1" shown
    QTest::addColumn<bool>("passingOnly");
    QTest::newRow("limits, two families") << 0.1 / 3 << 2.5 << std::optional<double>(7.25)
                                          << std::optional<double>(12.5) << QStringLiteral("0100100") << false;
    QTest::newRow("no limits, every family") << 0.0 << MaxSizingVelocity << std::optional<double>()
                                             << std::optional<double>() << QStringLiteral("1111111") << true;
    QTest::newRow("a band of one speed, no family") << 1.0 << 1.0 << std::optional<double>(MaxSizingGradient)
                                                    << std::optional<double>(0.5) << QStringLiteral("0000000") << true;
}

void TestHydraulics::sizingPrefsRoundTrip()
{
    QFETCH(double, minVelocity);
    QFETCH(double, maxVelocity);
    QFETCH(std::optional<double>, maxGradient);
    QFETCH(std::optional<double>, minPressure);
    QFETCH(QString, families);
    QFETCH(bool, passingOnly);

    const QString file =
        configDir.filePath(QString::fromLatin1(QByteArray(QTest::currentDataTag()).toHex()) + QStringLiteral(".conf"));
    const SizingPrefs empty = readSizingPrefs(QSettings(file, QSettings::IniFormat));
    QCOMPARE(empty.minVelocity, DefaultMinVelocity);
    QCOMPARE(empty.maxVelocity, DefaultMaxVelocity);
    QVERIFY(!empty.maxGradient && !empty.minPressure && !empty.families);
    QVERIFY(empty.passingOnly);

    SizingPrefs prefs;
    prefs.minVelocity = minVelocity;
    prefs.maxVelocity = maxVelocity;
    prefs.maxGradient = maxGradient;
    prefs.minPressure = minPressure;
    std::array<bool, FamilyCount> shown{};
    for (int f = 0; f < FamilyCount; ++f)
        shown[std::size_t(f)] = families[f] == u'1';
    prefs.families = shown;
    prefs.passingOnly = passingOnly;
    {
        QSettings settings(file, QSettings::IniFormat);
        writeSizingPrefs(settings, prefs);
    }
    const SizingPrefs back = readSizingPrefs(QSettings(file, QSettings::IniFormat));
    QCOMPARE(back.minVelocity, minVelocity);
    QCOMPARE(back.maxVelocity, maxVelocity);
    QCOMPARE(back.maxGradient, maxGradient);
    QCOMPARE(back.minPressure, minPressure);
    QVERIFY(back.families);
    QCOMPARE(*back.families, shown);
    QCOMPARE(back.passingOnly, passingOnly);
}

void TestHydraulics::sizingPrefsUnusable_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("expect"); // what is read back, in words

    const QString low = QLatin1String(MinVelocityKey), high = QLatin1String(MaxVelocityKey);
    const QString gradient = QLatin1String(MaxGradientKey), pressure = QLatin1String(MinPressureKey);
    const QString families = QLatin1String(FamiliesKey), passing = QLatin1String(PassingOnlyKey);
    QTest::newRow("lowest velocity above the highest") << low << QVariant(QStringLiteral("3")) << "default band";
    QTest::newRow("negative lowest velocity") << low << QVariant(QStringLiteral("-0.1")) << "default band";
    QTest::newRow("highest velocity absurd") << high << QVariant(QStringLiteral("100.5")) << "default band";
    QTest::newRow("velocity text") << high << QVariant(QStringLiteral("fast")) << "default band";
    QTest::newRow("velocity NaN") << low << QVariant(QStringLiteral("nan")) << "default band";
    QTest::newRow("gradient zero") << gradient << QVariant(QStringLiteral("0")) << "no gradient limit";
    QTest::newRow("gradient negative") << gradient << QVariant(QStringLiteral("-4")) << "no gradient limit";
    QTest::newRow("gradient infinite") << gradient << QVariant(QStringLiteral("inf")) << "no gradient limit";
    QTest::newRow("pressure text") << pressure << QVariant(QStringLiteral("PN10")) << "no pressure limit";
    QTest::newRow("pressure absurd") << pressure << QVariant(QStringLiteral("1e5")) << "no pressure limit";
    QTest::newRow("families with unknown codes") << families << QVariant(QStringLiteral("xx,PE, st ,")) << "st pe";
    QTest::newRow("families as a list in the file")
        << families << QVariant(QStringList{QStringLiteral("ac"), QStringLiteral("po")}) << "po ac";
    QTest::newRow("families empty") << families << QVariant(QString()) << "none";
    QTest::newRow("passing only, text") << passing << QVariant(QStringLiteral("maybe")) << "passing only";
    QTest::newRow("passing only, zero") << passing << QVariant(QStringLiteral("0")) << "every pipe";
}

// A stored value that is not usable gives its default, and nothing else changes.
void TestHydraulics::sizingPrefsUnusable()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QString, expect);

    const QString file =
        configDir.filePath(QString::fromLatin1(QByteArray(QTest::currentDataTag()).toHex()) + QStringLiteral(".conf"));
    SizingPrefs prefs;
    prefs.minVelocity = 0.7;
    prefs.maxVelocity = 1.5;
    prefs.maxGradient = 4;
    prefs.minPressure = 10;
    prefs.families = std::array<bool, FamilyCount>{true, true, false, false, false, false, false};
    prefs.passingOnly = true;
    {
        QSettings settings(file, QSettings::IniFormat);
        writeSizingPrefs(settings, prefs);
        settings.setValue(key, stored);
    }
    const SizingPrefs back = readSizingPrefs(QSettings(file, QSettings::IniFormat));
    const bool band = expect == QLatin1String("default band");
    QCOMPARE(back.minVelocity, band ? DefaultMinVelocity : 0.7);
    QCOMPARE(back.maxVelocity, band ? DefaultMaxVelocity : 1.5);
    QCOMPARE(back.maxGradient, expect == QLatin1String("no gradient limit") ? std::nullopt : std::optional<double>(4));
    QCOMPARE(back.minPressure, expect == QLatin1String("no pressure limit") ? std::nullopt : std::optional<double>(10));
    QCOMPARE(back.passingOnly, expect != QLatin1String("every pipe"));
    QVERIFY(back.families);
    if (key == QLatin1String(FamiliesKey)) {
        QStringList shown;
        for (int f = 0; f < FamilyCount; ++f)
            if ((*back.families)[std::size_t(f)])
                shown << QString::fromLatin1(FamilyCodes[std::size_t(f)]).toLower();
        QCOMPARE(shown.isEmpty() ? QStringLiteral("none") : shown.join(u' '), expect);
    } else {
        QCOMPARE(*back.families, *prefs.families);
    }
}

QTEST_GUILESS_MAIN(TestHydraulics)
#include "test_hydraulics.moc"
