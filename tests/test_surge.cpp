// The water-hammer solver against the closed forms of a single pipe and a junction, its grid, and
// its steady start.
#include "core/line.h"
#include "core/pumpcurve.h"
#include "core/surge.h"

#include <QTest>
#include <cmath>
#include <numbers>

namespace {

constexpr double G = 9.80665;
// A Hazen–Williams C so large that friction vanishes against any head here (S ∝ C^−1.85).
constexpr double Frictionless = 1e9;

double area(double diameterMm)
{
    return std::numbers::pi / 4 * (diameterMm / 1000) * (diameterMm / 1000);
}

// Flow in L/s giving this velocity in this bore.
double flowFor(double velocity, double diameterMm)
{
    return velocity * area(diameterMm) * 1000;
}

SurgeSegment frictionlessSegment(double length, double diameter, double waveSpeed, double flow)
{
    SurgeSegment s;
    s.length = length;
    s.innerDiameter = diameter;
    s.waveSpeed = waveSpeed;
    s.flow = flow;
    s.coefficient = Frictionless;
    return s;
}

// A reservoir at level head feeding frictionless pipes in series to the valve.
SurgeSetup frictionlessLine(const std::vector<SurgeSegment> &segments, double head, double closure)
{
    SurgeSetup s;
    s.segments = segments;
    s.chainages.push_back(0);
    for (const SurgeSegment &seg : segments)
        s.chainages.push_back(s.chainages.back() + seg.length);
    s.heads.assign(s.chainages.size(), head);
    s.offtakes.assign(s.chainages.size(), 0);
    s.upstreamLevel = head;
    s.closureTime = closure;
    return s;
}

// A three-segment line with an off-take, for profileLine's transient.
Line frictionLine(double lastOfftake)
{
    Line line;
    const double chainages[] = {0, 1200, 2000, 3500};
    const double elevations[] = {20, 5, 12, 0};
    for (int i = 0; i < 4; ++i)
        line.nodes.push_back({QString(), chainages[i], elevations[i], std::nullopt, 0});
    line.nodes[1].offtake = 15;
    line.nodes[2].offtake = lastOfftake;
    const double bores[] = {400, 350, 300};
    for (double d : bores) {
        LineSegment s;
        s.innerDiameter = d;
        s.coefficient = 130;
        s.roughness = 0.1;
        s.wallThickness = d / 40;
        s.youngsModulus = 170;
        s.poissonRatio = 0.28;
        s.minorLossCoefficient = 2.5;
        line.segments.push_back(s);
    }
    return line;
}

LineConditions frictionConditions(bool pump, SizingFormula formula, double closure, int refinement)
{
    LineConditions c;
    c.formula = formula;
    c.closureTime = closure;
    c.gridRefinement = refinement;
    if (pump) {
        c.upstream.kind = UpstreamKind::Pump;
        c.upstream.level = 15;
        c.upstream.pump = {{0, 95}, {120, 80}, {220, 50}};
    } else {
        c.upstream.level = 85;
    }
    c.downstream.flow = 130;
    return c;
}

// The reaches of segment i as the result's points show them.
int reachesOf(const SurgeResult &r, std::size_t i)
{
    return int(r.nodePoints[i + 1] - r.nodePoints[i]);
}

} // namespace

Q_DECLARE_METATYPE(SizingFormula)

class TestSurge : public QObject {
    Q_OBJECT

private slots:
    void joukowskyAndPeriod_data();
    void joukowskyAndPeriod();
    void slowClosureApproachesMichaud_data();
    void slowClosureApproachesMichaud();
    void steadyStateStaysStill_data();
    void steadyStateStaysStill();
    void gridRefinementChangesLittle_data();
    void gridRefinementChangesLittle();
    void waveSpeedAdjustmentStated_data();
    void waveSpeedAdjustmentStated();
    void junctionTransmitsFirstWave_data();
    void junctionTransmitsFirstWave();
    void pumpEnd_data();
    void pumpEnd();
    void heavyFrictionStaysBounded();
};

void TestSurge::joukowskyAndPeriod_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("waveSpeed");
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("velocity");
    QTest::addRow("steel 1 km") << 1000.0 << 1100.0 << 500.0 << 1.0;
    QTest::addRow("PE 2.5 km") << 2500.0 << 280.0 << 250.0 << 1.6;
    QTest::addRow("short and fast") << 120.0 << 1350.0 << 150.0 << 2.5;
}

// A frictionless pipe closed at once: the valve's head jumps by exactly a v/g, and its deviation
// keeps its sign for 2L/a, then turns, repeating every 4L/a.
void TestSurge::joukowskyAndPeriod()
{
    QFETCH(double, length);
    QFETCH(double, waveSpeed);
    QFETCH(double, diameter);
    QFETCH(double, velocity);
    const double head = 60;
    const SurgeResult r = simulateSurge(
        frictionlessLine({frictionlessSegment(length, diameter, waveSpeed, flowFor(velocity, diameter))}, head, 0));
    const double rise = waveSpeed * velocity / G;
    QVERIFY2(std::abs(r.joukowsky - rise) < 1e-9 * rise, qPrintable(QString::number(r.joukowsky)));
    const SurgePoint &valve = r.points.back();
    QVERIFY2(std::abs(valve.maxHead - (head + rise)) < 1e-6, qPrintable(QString::number(valve.maxHead - head)));
    QVERIFY2(std::abs(valve.minHead - (head - rise)) < 1e-6, qPrintable(QString::number(valve.minHead - head)));
    QCOMPARE(r.points.front().maxHead, head); // the reservoir holds its level
    QVERIFY(!r.michaud);

    const double half = 2 * length / waveSpeed; // half a period
    QVERIFY(r.duration >= 5 * half);
    int checked = 0;
    for (std::size_t k = 1; k < r.valveHeads.size(); ++k) {
        const double t = double(k) * r.timeStep;
        const double phase = t / half;
        if (std::abs(phase - std::round(phase)) * half < 1.5 * r.timeStep)
            continue; // the step the wave arrives on
        const double expected = int(std::floor(phase)) % 2 == 0 ? rise : -rise;
        QVERIFY2(std::abs(r.valveHeads[k] - head - expected) < 1e-6,
                 qPrintable(QStringLiteral("t = %1 s: %2 m").arg(t).arg(r.valveHeads[k] - head)));
        ++checked;
    }
    QVERIFY(checked > 100);
}

void TestSurge::slowClosureApproachesMichaud_data()
{
    QTest::addColumn<double>("roundTrips");
    QTest::addRow("5 round trips") << 5.0;
    QTest::addRow("20 round trips") << 20.0;
    QTest::addRow("60 round trips") << 60.0;
}

// A linear closure slower than the round trip raises the valve's head by Michaud's 2 L v/(g t).
void TestSurge::slowClosureApproachesMichaud()
{
    QFETCH(double, roundTrips);
    const double length = 1800, a = 1000, d = 300, v = 1.2, head = 40;
    const double closure = roundTrips * 2 * length / a;
    const SurgeResult r =
        simulateSurge(frictionlessLine({frictionlessSegment(length, d, a, flowFor(v, d))}, head, closure));
    const double michaud = 2 * length * v / (G * closure);
    QVERIFY(r.michaud);
    QVERIFY2(std::abs(*r.michaud - michaud) < 1e-9 * michaud, qPrintable(QString::number(*r.michaud)));
    const double rise = r.points.back().maxHead - head;
    QVERIFY2(std::abs(rise - michaud) < 0.02 * michaud,
             qPrintable(QStringLiteral("%1 m against %2 m").arg(rise).arg(michaud)));
    // The envelope is complete: the closure and several round trips after it.
    QVERIFY(r.duration >= closure + 5 * 2 * length / a);
}

void TestSurge::steadyStateStaysStill_data()
{
    QTest::addColumn<bool>("pump");
    QTest::addColumn<SizingFormula>("formula");
    QTest::addColumn<double>("lastOfftake"); // L/s; below zero: no flow and no off-takes at all
    QTest::addRow("reservoir, Hazen–Williams") << false << SizingFormula::HazenWilliams << 115.0;
    QTest::addRow("reservoir, Darcy–Weisbach") << false << SizingFormula::DarcyWeisbach << 115.0;
    QTest::addRow("pump, Hazen–Williams") << true << SizingFormula::HazenWilliams << 115.0;
    QTest::addRow("pump, Darcy–Weisbach") << true << SizingFormula::DarcyWeisbach << 115.0;
    QTest::addRow("nothing flows") << false << SizingFormula::DarcyWeisbach << -1.0;
}

// With the last segment carrying nothing, the closing valve moves nothing: friction, minor losses,
// off-takes and the pump's operating point must hold the steady heads still.
void TestSurge::steadyStateStaysStill()
{
    QFETCH(bool, pump);
    QFETCH(SizingFormula, formula);
    QFETCH(double, lastOfftake);
    Line line = frictionLine(std::max(lastOfftake, 0.0)); // 15 + 115 L/s leave before the last segment
    LineConditions conditions = frictionConditions(pump, formula, 0, 1);
    if (lastOfftake < 0) {
        line.nodes[1].offtake = 0;
        conditions.downstream.flow = 0;
    }
    const LineOutcome out = profileLine(line, conditions);
    QVERIFY(out.profile && out.profile->surge);
    QCOMPARE(out.profile->segments.back().flow, 0.0);
    if (lastOfftake >= 0)
        QVERIFY(out.profile->segments.front().headLoss > 1); // friction that matters
    for (const SurgePoint &p : out.profile->surge->points)
        QVERIFY2(p.maxHead - p.minHead < 1e-6,
                 qPrintable(QStringLiteral("%1 m at %2 m").arg(p.maxHead - p.minHead).arg(p.chainage)));
}

void TestSurge::gridRefinementChangesLittle_data()
{
    QTest::addColumn<bool>("pump");
    QTest::addColumn<SizingFormula>("formula");
    QTest::addColumn<double>("closure");
    QTest::addRow("reservoir, Hazen–Williams, instant") << false << SizingFormula::HazenWilliams << 0.0;
    QTest::addRow("reservoir, Darcy–Weisbach, 4 s") << false << SizingFormula::DarcyWeisbach << 4.0;
    QTest::addRow("pump, Hazen–Williams, 2 s") << true << SizingFormula::HazenWilliams << 2.0;
    QTest::addRow("pump, Darcy–Weisbach, instant") << true << SizingFormula::DarcyWeisbach << 0.0;
}

// The default grid is fine enough: halving the step moves no node's envelope by 1 % of the
// line's largest surge.
void TestSurge::gridRefinementChangesLittle()
{
    QFETCH(bool, pump);
    QFETCH(SizingFormula, formula);
    QFETCH(double, closure);
    const Line line = frictionLine(20);
    const LineOutcome coarse = profileLine(line, frictionConditions(pump, formula, closure, 1));
    const LineOutcome fine = profileLine(line, frictionConditions(pump, formula, closure, 2));
    QVERIFY(coarse.profile && fine.profile);
    const SurgeResult &a = *coarse.profile->surge;
    const SurgeResult &b = *fine.profile->surge;
    QCOMPARE(b.points.size() - 1, 2 * (a.points.size() - 1));
    QCOMPARE(b.timeStep, a.timeStep / 2);
    double surge = 0;
    for (const NodeResult &n : coarse.profile->nodes)
        surge = std::max({surge, *n.maxHead - n.hgl, n.hgl - *n.minHead});
    QVERIFY(surge > 10);
    for (std::size_t k = 0; k < line.nodes.size(); ++k) {
        const NodeResult &x = coarse.profile->nodes[k];
        const NodeResult &y = fine.profile->nodes[k];
        QVERIFY2(std::abs(*x.maxHead - *y.maxHead) < 0.01 * surge,
                 qPrintable(QStringLiteral("node %1: max %2 m against %3 m").arg(k).arg(*x.maxHead).arg(*y.maxHead)));
        QVERIFY2(std::abs(*x.minHead - *y.minHead) < 0.01 * surge,
                 qPrintable(QStringLiteral("node %1: min %2 m against %3 m").arg(k).arg(*x.minHead).arg(*y.minHead)));
    }
}

void TestSurge::waveSpeedAdjustmentStated_data()
{
    QTest::addColumn<QList<double>>("lengths");
    QTest::addColumn<QList<double>>("speeds");
    QTest::addRow("one pipe, none needed") << QList<double>{1234.5} << QList<double>{1111.1};
    QTest::addRow("long and short") << QList<double>{1000, 37} << QList<double>{1100, 950};
    QTest::addRow("5 km and 3 m") << QList<double>{5000, 3} << QList<double>{1100, 400};
    QTest::addRow("primes") << QList<double>{997, 613, 1409, 211} << QList<double>{1013, 347, 1231, 883};
}

// Each segment gets a whole number of reaches on one step; the largest change of a wave speed that
// takes is what the result says, and small.
void TestSurge::waveSpeedAdjustmentStated()
{
    QFETCH(QList<double>, lengths);
    QFETCH(QList<double>, speeds);
    std::vector<SurgeSegment> segments;
    for (qsizetype i = 0; i < lengths.size(); ++i)
        segments.push_back(frictionlessSegment(lengths[i], 200, speeds[i], 10));
    const SurgeResult r = simulateSurge(frictionlessLine(segments, 50, 1));
    double largest = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const double adjusted = lengths[qsizetype(i)] / (reachesOf(r, i) * r.timeStep);
        largest = std::max(largest, std::abs(adjusted / speeds[qsizetype(i)] - 1));
    }
    QVERIFY2(std::abs(r.waveSpeedAdjustment - largest) < 1e-12,
             qPrintable(QStringLiteral("%1 stated, %2 taken").arg(r.waveSpeedAdjustment).arg(largest)));
    QVERIFY2(largest <= 0.005, qPrintable(QString::number(largest)));
    double roundTrip = 0;
    for (qsizetype i = 0; i < lengths.size(); ++i)
        roundTrip += 2 * lengths[i] / speeds[i];
    QVERIFY(std::abs(r.roundTrip - roundTrip) < 1e-12 * roundTrip);
}

void TestSurge::junctionTransmitsFirstWave_data()
{
    QTest::addColumn<double>("upstreamBore");
    QTest::addColumn<double>("upstreamSpeed");
    QTest::addColumn<double>("downstreamBore");
    QTest::addColumn<double>("downstreamSpeed");
    QTest::addRow("into a narrower pipe") << 300.0 << 1200.0 << 500.0 << 1000.0;
    QTest::addRow("into a wider pipe") << 600.0 << 1100.0 << 350.0 << 400.0;
    QTest::addRow("same bore, slower") << 400.0 << 500.0 << 400.0 << 1250.0;
}

// Closed at once, the valve sends a v/g up the downstream pipe; the junction passes on
// 2 (A₂/a₂) / (A₁/a₁ + A₂/a₂) of it (Wylie and Streeter 1993, a series junction) until
// a reflection comes back.
void TestSurge::junctionTransmitsFirstWave()
{
    QFETCH(double, upstreamBore);
    QFETCH(double, upstreamSpeed);
    QFETCH(double, downstreamBore);
    QFETCH(double, downstreamSpeed);
    const double q = flowFor(1.5, downstreamBore);
    const double l1 = 400, l2 = 3000, head = 80;
    const SurgeResult r = simulateSurge(frictionlessLine({frictionlessSegment(l1, upstreamBore, upstreamSpeed, q),
                                                          frictionlessSegment(l2, downstreamBore, downstreamSpeed, q)},
                                                         head, 0));
    // The speeds the grid runs at, within the adjustment it states.
    const double a1 = l1 / (reachesOf(r, 0) * r.timeStep), a2 = l2 / (reachesOf(r, 1) * r.timeStep);
    QVERIFY(std::abs(a2 / downstreamSpeed - 1) <= r.waveSpeedAdjustment + 1e-12);
    const double incident = a2 * 1.5 / G;
    const double y1 = area(upstreamBore) / a1, y2 = area(downstreamBore) / a2;
    const double transmitted = 2 * y2 / (y1 + y2) * incident;
    // The junction's head between the wave's arrival and the return of the reservoir's reflection.
    const double arrival = l2 / a2, back = arrival + 2 * l1 / a1;
    const double step = r.timeStep;
    QVERIFY(back - arrival > 4 * step);
    const SurgePoint &junction = r.points[r.nodePoints[1]];
    QCOMPARE(junction.chainage, l1);
    // The junction is not the valve: read it from the envelope, whose first crest is this wave.
    QVERIFY2(std::abs(junction.maxHead - head - transmitted) < 1e-6 * incident,
             qPrintable(QStringLiteral("%1 m against %2 m").arg(junction.maxHead - head).arg(transmitted)));
    QVERIFY2(junction.maxTime > arrival - 1.5 * step && junction.maxTime < arrival + 1.5 * step,
             qPrintable(QStringLiteral("at %1 s, arriving at %2 s").arg(junction.maxTime).arg(arrival)));
}

void TestSurge::pumpEnd_data()
{
    QTest::addColumn<double>("shutoff");
    QTest::addColumn<double>("runout");
    QTest::addColumn<bool>("valveShuts");
    // H = shutoff − s Q, a straight line. B = a/(gA) = 1442.6 s/m² here.
    // s = 2000 s/m² > B: each wave's reflection at the pump is positive, (s − B)/(s + B) = 0.16, and
    // the heads climb to the shut-off level as the flow through the pump dies away.
    QTest::addRow("steep curve: up to shut-off") << 250.0 << 125.0 << false;
    // s = 200 s/m²: the first wave would drive the pump's flow below zero; the non-return valve
    // shuts, and the stopped column keeps H₀ + a v/g from end to end.
    QTest::addRow("flat curve: the non-return valve shuts") << 130.0 << 650.0 << true;
}

// The pump keeps running on its curve through the transient, and never runs backwards.
void TestSurge::pumpEnd()
{
    QFETCH(double, shutoff);
    QFETCH(double, runout);
    QFETCH(bool, valveShuts);
    const double length = 1500, a = 1000, d = 300, v = 1, sump = 10;
    const double q = flowFor(v, d);
    const std::vector<PumpPoint> points{{0, shutoff}, {runout, 0}};
    QCOMPARE(PumpCurve::check(points), PumpCurveFault::None);
    const PumpCurve curve(points);
    const double head = sump + shutoff * (1 - q / runout);
    SurgeSetup setup = frictionlessLine({frictionlessSegment(length, d, a, q)}, head, 0);
    setup.upstream = UpstreamKind::Pump;
    setup.upstreamLevel = sump;
    setup.pump = &curve;
    const SurgeResult r = simulateSurge(setup);
    const double rise = a * v / G;
    const SurgePoint &pump = r.points.front();
    for (const SurgePoint &p : r.points)
        QVERIFY2(p.minHead > head - 1e-6,
                 qPrintable(QStringLiteral("%1 m at %2 m").arg(p.minHead - head).arg(p.chainage)));
    if (valveShuts) {
        QVERIFY2(std::abs(pump.maxHead - (head + rise)) < 1e-6, qPrintable(QString::number(pump.maxHead - head)));
        QVERIFY2(std::abs(r.points.back().maxHead - (head + rise)) < 1e-6,
                 qPrintable(QString::number(r.points.back().maxHead - head)));
    } else {
        // Five arrivals leave 0.16⁵ of the way to go: about 15 mm.
        QVERIFY2(pump.maxHead < sump + shutoff + 1e-6 && pump.maxHead > sump + shutoff - 0.05,
                 qPrintable(QString::number(pump.maxHead - sump - shutoff)));
    }
}

// 100 km of 40 mm pipe losing 11 km of head: friction at the known point on a coarse grid would
// outgrow the characteristics and run away. Closing the valve can raise no head above the
// reservoir's level plus Joukowsky's rise, nor lower one below the valve's steady head less it.
void TestSurge::heavyFrictionStaysBounded()
{
    Line line;
    line.nodes = {{QString(), 0, 0, std::nullopt, 0}, {QString(), 100000, 0, std::nullopt, 0}};
    LineSegment s;
    s.innerDiameter = 40;
    s.coefficient = 140;
    s.wallThickness = 40 / 11.0;
    s.youngsModulus = 1; // PE: a slow wave
    line.segments = {s};
    LineConditions c;
    c.upstream.level = 6000;
    c.downstream.flow = 2.5;
    c.closureTime = 10;
    const LineOutcome out = profileLine(line, c);
    QVERIFY(out.profile && out.profile->surge);
    const LineProfile &p = *out.profile;
    QVERIFY(p.segments[0].headLoss > 10000);
    const double rise = p.surge->joukowsky;
    QVERIFY2(p.surge->maxHead <= 6000 + rise, qPrintable(QString::number(p.surge->maxHead)));
    QVERIFY2(p.surge->minHead >= p.nodes[1].hgl - rise, qPrintable(QString::number(p.surge->minHead)));
}

QTEST_GUILESS_MAIN(TestSurge)
#include "test_surge.moc"
