// Pump curves read from their points: a single point, three from zero flow, straight lines, and
// the curves refused.
#include "core/pumpcurve.h"

#include <QTest>
#include <cmath>
#include <vector>

namespace {

using Points = std::vector<PumpPoint>;

// (flow L/s, expected head m; NaN: off the curve)
struct Reading {
    double flow, head;
};
using Readings = std::vector<Reading>;

constexpr double Off = std::numeric_limits<double>::quiet_NaN();

} // namespace

Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(Readings)
Q_DECLARE_METATYPE(PumpCurveFault)

class TestPumpCurve : public QObject {
    Q_OBJECT

private slots:
    void heads_data();
    void heads();
    void refused_data();
    void refused();
};

void TestPumpCurve::heads_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<bool>("power");
    QTest::addColumn<double>("shutoff");
    QTest::addColumn<double>("maxFlow");
    QTest::addColumn<Readings>("readings");
    // One point: H = A − B Q² with A = 1.33334 H₁ and zero head at 2 Q₁.
    QTest::addRow("one point") << Points{{50, 40}} << true << 53.3336 << 100.0
                               << Readings{{0, 53.3336}, {50, 40.0002}, {100, 0}, {100.5, Off}};
    // Three from zero flow: exactly through them; c = ln(30/8)/ln 2 and the head at 60 L/s,
    // 60 − 8 (60/40)^c, computed apart in Python.
    QTest::addRow("three points from zero")
        << Points{{0, 60}, {40, 52}, {80, 30}} << true << 60.0 << 80 * std::pow(60.0 / 30, 1 / 1.9068905956085187)
        << Readings{{0, 60}, {40, 52}, {80, 30}, {60, 42.666879635425268}, {-1, Off}};
    // Straight lines, the first carried back to zero flow: 50 + 20 × 8/40 = 54.
    QTest::addRow("multipoint") << Points{{20, 50}, {60, 42}, {100, 20}} << false << 54.0 << 100.0
                                << Readings{{0, 54}, {10, 52}, {40, 46}, {80, 31}, {100, 20}, {100.01, Off}};
    QTest::addRow("two points from zero: a straight line")
        << Points{{0, 30}, {50, 10}} << false << 30.0 << 50.0 << Readings{{25, 20}, {50, 10}, {51, Off}};
    QTest::addRow("four points") << Points{{0, 80}, {30, 78}, {60, 70}, {90, 50}} << false << 80.0 << 90.0
                                 << Readings{{15, 79}, {45, 74}, {75, 60}, {95, Off}};
}

void TestPumpCurve::heads()
{
    QFETCH(Points, points);
    QFETCH(bool, power);
    QFETCH(double, shutoff);
    QFETCH(double, maxFlow);
    QFETCH(Readings, readings);
    QCOMPARE(PumpCurve::check(points), PumpCurveFault::None);
    const PumpCurve curve(points);
    QCOMPARE(curve.isPowerCurve(), power);
    QVERIFY2(std::abs(curve.shutoffHead() - shutoff) < 1e-9 * shutoff,
             qPrintable(QString::number(curve.shutoffHead())));
    QVERIFY2(std::abs(curve.maxFlow() - maxFlow) < 1e-9 * maxFlow,
             qPrintable(QString::number(curve.maxFlow(), 'g', 17)));
    for (const Reading &r : readings) {
        const std::optional<double> head = curve.head(r.flow);
        if (std::isnan(r.head)) {
            QVERIFY2(!head, qPrintable(QStringLiteral("%1 m at %2 L/s").arg(head.value_or(0)).arg(r.flow)));
            continue;
        }
        QVERIFY2(head && std::abs(*head - r.head) < 1e-9 * std::max(1.0, r.head),
                 qPrintable(QStringLiteral("%1 m at %2 L/s").arg(head.value_or(Off), 0, 'g', 17).arg(r.flow)));
        QCOMPARE(curve.extendedHead(r.flow), *head);
    }
    // Beyond the curve the transient's head goes on falling.
    const double far = 1.5 * curve.maxFlow();
    QVERIFY(curve.extendedHead(far) < curve.extendedHead(curve.maxFlow()));
}

void TestPumpCurve::refused_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<PumpCurveFault>("fault");
    QTest::addRow("none") << Points{} << PumpCurveFault::NoPoints;
    QTest::addRow("rising head") << Points{{10, 30}, {20, 35}} << PumpCurveFault::NotFalling;
    QTest::addRow("flat head") << Points{{10, 30}, {20, 30}, {40, 10}} << PumpCurveFault::NotFalling;
    QTest::addRow("equal flows") << Points{{10, 30}, {10, 20}} << PumpCurveFault::NotFalling;
    QTest::addRow("falling flows") << Points{{20, 30}, {10, 20}} << PumpCurveFault::NotFalling;
    QTest::addRow("negative flow") << Points{{-5, 30}, {10, 20}} << PumpCurveFault::NotFalling;
    QTest::addRow("negative head") << Points{{0, 30}, {10, 20}, {20, -1}} << PumpCurveFault::NotFalling;
    QTest::addRow("one point at zero flow") << Points{{0, 30}} << PumpCurveFault::NotFalling;
    QTest::addRow("one point at zero head") << Points{{10, 0}} << PumpCurveFault::NotFalling;
    QTest::addRow("not a number") << Points{{10, std::nan("")}} << PumpCurveFault::NotFalling;
    QTest::addRow("infinite flow") << Points{{0, 30}, {HUGE_VAL, 20}} << PumpCurveFault::NotFalling;
    // c = ln(50/10⁻⁶)/ln 2 ≈ 25.6, steeper than the exponent 20 allowed.
    QTest::addRow("three points, c above 20") << Points{{0, 100}, {10, 99.999999}, {20, 50}} << PumpCurveFault::NoFit;
}

void TestPumpCurve::refused()
{
    QFETCH(Points, points);
    QFETCH(PumpCurveFault, fault);
    QCOMPARE(PumpCurve::check(points), fault);
}

QTEST_GUILESS_MAIN(TestPumpCurve)
#include "test_pumpcurve.moc"
