// Wave speeds, the water properties the water-hammer checks use, and the pipe materials behind
// them, against published values.
#include "core/hydraulicprefs.h"
#include "core/materials.h"
#include "core/wavespeed.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

QByteArray mismatch(double actual, double expected)
{
    return QByteArray::number(actual, 'g', 17) + " instead of " + QByteArray::number(expected, 'g', 17);
}

} // namespace

Q_DECLARE_METATYPE(PipeSupport)
Q_DECLARE_METATYPE(Family)

class TestWaveSpeed : public QObject {
    Q_OBJECT

private slots:
    void kortewegWorkedExample();
    void kortewegLimits();
    void kortewegRefusesInputs_data();
    void kortewegRefusesInputs();
    void supportFactors_data();
    void supportFactors();

    void soundSpeedTable_data();
    void soundSpeedTable();
    void bulkModulus_data();
    void bulkModulus();
    void vapourPressure_data();
    void vapourPressure();
    void vapourGaugeHead();
    void outsideTemperatureRange_data();
    void outsideTemperatureRange();

    void materialWaveSpeeds_data();
    void materialWaveSpeeds();
    void lineDefaultsFromCoefficientsAndPrefs();
};

// Steel, 813 mm bore, 5.8 mm wall, K = 2.07e8 and E = 2.1e10 kgf/m², √(K/ρ) taken as 1425 m/s,
// expansion joints: 923.4 m/s. The formula needs K and E only in one unit, so the kgf/m² of the
// example stand as they are, and ρ in the same units is K / 1425².
void TestWaveSpeed::kortewegWorkedExample()
{
    const double k = 2.07e8;
    const std::optional<double> a = kortewegWaveSpeed(k, k / (1425.0 * 1425.0), 2.1e10, 813, 5.8, 1);
    QVERIFY(a);
    QVERIFY2(std::abs(*a - 923.4) < 0.05, mismatch(*a, 923.4));
}

// A rigid wall leaves the speed of sound in the water; a thinner or softer wall slows the wave.
void TestWaveSpeed::kortewegLimits()
{
    const double k = 2.19e9, rho = 998.2;
    const double sound = std::sqrt(k / rho);
    const std::optional<double> rigid = kortewegWaveSpeed(k, rho, 1e30, 500, 10, 1);
    QVERIFY(rigid);
    QVERIFY2(std::abs(*rigid - sound) < 1e-9 * sound, mismatch(*rigid, sound));

    const double steel = *kortewegWaveSpeed(k, rho, 207e9, 500, 10, 1);
    QVERIFY(steel < sound);
    QVERIFY(*kortewegWaveSpeed(k, rho, 207e9, 500, 5, 1) < steel);
    QVERIFY(*kortewegWaveSpeed(k, rho, 172e9, 500, 10, 1) < steel);
    QVERIFY(*kortewegWaveSpeed(k, rho, 207e9, 500, 10, 0.91) > steel); // anchored: stiffer
    // Only the ratios count: GPa and mm give what Pa and m give.
    QCOMPARE(*kortewegWaveSpeed(k, rho, 207e9, 0.5, 0.01, 1), steel);
}

void TestWaveSpeed::kortewegRefusesInputs_data()
{
    QTest::addColumn<double>("bulkModulus");
    QTest::addColumn<double>("density");
    QTest::addColumn<double>("youngsModulus");
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("wall");
    QTest::addColumn<double>("support");
    const double k = 2.19e9, rho = 998.2, e = 207e9, d = 500, w = 10, c = 1;
    QTest::newRow("no bulk modulus") << 0.0 << rho << e << d << w << c;
    QTest::newRow("negative density") << k << -rho << e << d << w << c;
    QTest::newRow("no Young's modulus") << k << rho << 0.0 << d << w << c;
    QTest::newRow("no bore") << k << rho << e << 0.0 << w << c;
    QTest::newRow("no wall") << k << rho << e << d << 0.0 << c;
    QTest::newRow("negative wall") << k << rho << e << d << -1.0 << c;
    QTest::newRow("support factor zero") << k << rho << e << d << w << 0.0;
    QTest::newRow("NaN modulus") << k << rho << NaN << d << w << c;
    QTest::newRow("infinite bore") << k << rho << e << Inf << w << c;
    QTest::newRow("infinite bulk modulus") << Inf << rho << e << d << w << c;
}

void TestWaveSpeed::kortewegRefusesInputs()
{
    QFETCH(double, bulkModulus);
    QFETCH(double, density);
    QFETCH(double, youngsModulus);
    QFETCH(double, diameter);
    QFETCH(double, wall);
    QFETCH(double, support);
    QCOMPARE(kortewegWaveSpeed(bulkModulus, density, youngsModulus, diameter, wall, support), std::optional<double>());
}

// Wylie and Streeter (1993), chapter 2, thin-walled conduits.
void TestWaveSpeed::supportFactors_data()
{
    QTest::addColumn<PipeSupport>("support");
    QTest::addColumn<double>("poissonRatio");
    QTest::addColumn<double>("expected");
    QTest::newRow("expansion joints, steel") << PipeSupport::ExpansionJoints << 0.30 << 1.0;
    QTest::newRow("expansion joints, PVC") << PipeSupport::ExpansionJoints << 0.46 << 1.0;
    QTest::newRow("anchored at one end, steel") << PipeSupport::AnchoredOneEnd << 0.30 << 0.85;
    QTest::newRow("anchored at one end, PVC") << PipeSupport::AnchoredOneEnd << 0.46 << 0.77;
    QTest::newRow("anchored throughout, steel") << PipeSupport::Anchored << 0.30 << 0.91;
    QTest::newRow("anchored throughout, PVC") << PipeSupport::Anchored << 0.46 << 0.7884;
}

void TestWaveSpeed::supportFactors()
{
    QFETCH(PipeSupport, support);
    QFETCH(double, poissonRatio);
    QFETCH(double, expected);
    const double c1 = supportFactor(support, poissonRatio);
    QVERIFY2(std::abs(c1 - expected) < 1e-12, mismatch(c1, expected));
}

// V. A. Del Grosso and C. W. Mader, "Speed of sound in pure water", J. Acoust. Soc. Am. 52 (1972)
// 1442, to 0.1 m/s: an independent measurement the fit of Marczak (1997) must meet.
void TestWaveSpeed::soundSpeedTable_data()
{
    QTest::addColumn<double>("celsius");
    QTest::addColumn<double>("speed");
    QTest::newRow("0 °C") << 0.0 << 1402.39;
    QTest::newRow("10 °C") << 10.0 << 1447.27;
    QTest::newRow("20 °C") << 20.0 << 1482.34;
    QTest::newRow("30 °C") << 30.0 << 1509.13;
    QTest::newRow("40 °C") << 40.0 << 1528.89;
}

void TestWaveSpeed::soundSpeedTable()
{
    QFETCH(double, celsius);
    QFETCH(double, speed);
    const std::optional<double> c = waterSoundSpeed(celsius);
    QVERIFY(c);
    QVERIFY2(std::abs(*c - speed) <= 0.1, mismatch(*c, speed));
}

// The adiabatic bulk modulus K = ρc² (the wave is too fast to exchange heat): about 2.09 GPa at
// 10 °C and 2.19 GPa at 20 °C, some 0.6 % above the isothermal modulus of the compressibility
// tables; its rise with temperature to 40 °C is what makes warm water's surge larger.
void TestWaveSpeed::bulkModulus_data()
{
    QTest::addColumn<double>("celsius");
    QTest::addColumn<double>("gigapascal");
    QTest::newRow("0 °C") << 0.0 << 1.966;
    QTest::newRow("10 °C") << 10.0 << 2.094;
    QTest::newRow("20 °C") << 20.0 << 2.194;
    QTest::newRow("40 °C") << 40.0 << 2.319;
}

void TestWaveSpeed::bulkModulus()
{
    QFETCH(double, celsius);
    QFETCH(double, gigapascal);
    const std::optional<double> k = waterBulkModulus(celsius);
    QVERIFY(k);
    QVERIFY2(std::abs(*k / 1e9 - gigapascal) <= 0.002 * gigapascal, mismatch(*k / 1e9, gigapascal));
    const double c = *waterSoundSpeed(celsius);
    QVERIFY2(std::abs(*k - *waterDensity(celsius) * c * c) <= 1e-9 * *k, "K is ρc²");
}

// IAPWS-IF97's own check value for its saturation equation (T = 300 K: 3.53658941e-3 MPa, table
// 35) to its nine digits, and the saturation table of IAPWS-95 (W. Wagner and A. Pruss, J. Phys.
// Chem. Ref. Data 31 (2002) 387), which IF97 follows to better than 0.03 % here.
void TestWaveSpeed::vapourPressure_data()
{
    QTest::addColumn<double>("celsius");
    QTest::addColumn<double>("pascal");
    QTest::addColumn<double>("relative");
    QTest::newRow("IF97 check, 300 K") << 300 - 273.15 << 3536.58941 << 1e-8;
    QTest::newRow("10 °C") << 10.0 << 1228.2 << 3e-4;
    QTest::newRow("20 °C") << 20.0 << 2339.3 << 3e-4;
    QTest::newRow("40 °C") << 40.0 << 7384.9 << 3e-4;
}

void TestWaveSpeed::vapourPressure()
{
    QFETCH(double, celsius);
    QFETCH(double, pascal);
    QFETCH(double, relative);
    const std::optional<double> p = waterVapourPressure(celsius);
    QVERIFY(p);
    QVERIFY2(std::abs(*p - pascal) <= relative * pascal, mismatch(*p, pascal));
}

// At 10 °C water boils at about 10.2 m below the standard atmosphere: (1228.2 − 101325) Pa over
// ρ g = 999.70 × 9.80665 N/m³. Warmer water parts sooner.
void TestWaveSpeed::vapourGaugeHead()
{
    const std::optional<double> head = waterVapourGaugeHead(10);
    QVERIFY(head);
    QVERIFY2(std::abs(*head - -10.210) < 0.002, mismatch(*head, -10.210));
    QVERIFY(*waterVapourGaugeHead(40) > *head);
}

void TestWaveSpeed::outsideTemperatureRange_data()
{
    QTest::addColumn<double>("celsius");
    QTest::newRow("below 0") << -0.001;
    QTest::newRow("above 40") << 40.001;
    QTest::newRow("boiling") << 100.0;
    QTest::newRow("NaN") << NaN;
    QTest::newRow("infinite") << Inf;
    QTest::newRow("minus infinite") << -Inf;
}

void TestWaveSpeed::outsideTemperatureRange()
{
    QFETCH(double, celsius);
    QVERIFY(!waterSoundSpeed(celsius));
    QVERIFY(!waterBulkModulus(celsius));
    QVERIFY(!waterVapourPressure(celsius));
    QVERIFY(!waterVapourGaugeHead(celsius));
}

// Each family's default modulus in a pipe of its usual proportions gives a wave speed in the band
// engineers meet in that material (a slip of units in the table lands far outside it).
void TestWaveSpeed::materialWaveSpeeds_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<double>("diameterOverWall");
    QTest::addColumn<double>("lowest");
    QTest::addColumn<double>("highest");
    QTest::newRow("PVC-O, PN 16") << FamilyPo << 30.0 << 250.0 << 450.0;
    QTest::newRow("ductile iron") << FamilyDi << 40.0 << 1000.0 << 1300.0;
    QTest::newRow("steel") << FamilySt << 100.0 << 900.0 << 1200.0;
    QTest::newRow("PE 100, SDR 11") << FamilyPe << 9.0 << 200.0 << 400.0;
    QTest::newRow("PVC-U, SDR 21") << FamilyPu << 19.0 << 300.0 << 500.0;
    QTest::newRow("GRP") << FamilyFr << 60.0 << 400.0 << 800.0;
    QTest::newRow("asbestos cement") << FamilyAc << 12.0 << 800.0 << 1200.0;
}

void TestWaveSpeed::materialWaveSpeeds()
{
    QFETCH(Family, family);
    QFETCH(double, diameterOverWall);
    QFETCH(double, lowest);
    QFETCH(double, highest);
    const PipeMaterial &material = PipeMaterials[std::size_t(family)];
    QVERIFY(validYoungsModulus(material.youngsModulus));
    QVERIFY(material.poissonRatio > 0 && material.poissonRatio < 0.5);
    QVERIFY(!material.surgeAllowance || validSurgeAllowance(*material.surgeAllowance));
    const std::optional<double> a = kortewegWaveSpeed(*waterBulkModulus(10), *waterDensity(10),
                                                      material.youngsModulus * 1e9, diameterOverWall, 1, 1);
    QVERIFY(a);
    QVERIFY2(*a >= lowest && *a <= highest, QByteArray::number(*a));
}

// C is the coefficient file's, k, E and the allowance the user's, ν the table's; the named
// standards' allowances are the defaults.
void TestWaveSpeed::lineDefaultsFromCoefficientsAndPrefs()
{
    const LineDefaults factory = lineDefaults(DefaultRoughnessCoefficients, HydraulicPrefs());
    QCOMPARE(factory[FamilyDi].surgeAllowance, std::optional<double>(1.2)); // EN 545
    QCOMPARE(factory[FamilyPe].surgeAllowance, std::optional<double>(1.5));
    QCOMPARE(factory[FamilySt].surgeAllowance, std::optional<double>());

    Coefficients coefficients{121, 111, 86, 122, 123, 131, 112};
    HydraulicPrefs prefs;
    for (std::size_t f = 0; f < FamilyCount; ++f) {
        prefs.roughness[f] = 0.01 * double(f + 1);
        prefs.youngsModulus[f] = 3.5 * double(f + 1);
        prefs.surgeAllowance[f] = f % 2 ? std::optional<double>() : std::optional<double>(1.1 + 0.1 * double(f));
    }
    const LineDefaults defaults = lineDefaults(coefficients, prefs);
    for (std::size_t f = 0; f < FamilyCount; ++f) {
        QCOMPARE(defaults[f].coefficient, double(coefficients[f]));
        QCOMPARE(defaults[f].roughness, prefs.roughness[f]);
        QCOMPARE(defaults[f].youngsModulus, prefs.youngsModulus[f]);
        QCOMPARE(defaults[f].poissonRatio, PipeMaterials[f].poissonRatio);
        QCOMPARE(defaults[f].surgeAllowance, prefs.surgeAllowance[f]);
    }
}

QTEST_GUILESS_MAIN(TestWaveSpeed)
#include "test_wavespeed.moc"
