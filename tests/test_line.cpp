// A line's steady profile, its flows between fixed levels, pressures, checks, test pressures and
// every fault, against values computed apart from the engine.
#include "core/line.h"

#include <QTest>
#include <cmath>

namespace {

constexpr double G = 9.80665;
// ν given outright, so the expected values need no viscosity table.
constexpr double Viscosity = 1.306e-6;

bool near(double actual, double expected, double relative)
{
    return std::abs(actual - expected) <= relative * std::abs(expected);
}

QByteArray mismatch(double actual, double expected)
{
    return QByteArray::number(actual, 'g', 17) + " instead of " + QByteArray::number(expected, 'g', 17);
}

LineNode node(double chainage, double elevation, double offtake = 0)
{
    return {QString(), chainage, elevation, std::nullopt, offtake};
}

LineSegment pipe(double bore, double c, double k, double minorK = 0)
{
    LineSegment s;
    s.innerDiameter = bore;
    s.coefficient = c;
    s.roughness = k;
    s.minorLossCoefficient = minorK;
    return s;
}

// 80 L/s in, 10 and 15 L/s off at the two inner nodes.
Line threeSegments()
{
    Line line;
    line.nodes = {node(0, 40), node(800, 35, 10), node(1500, 30, 15), node(2600, 20)};
    line.segments = {pipe(300, 140, 0.05, 1.5), pipe(250, 130, 0.1, 0.8), pipe(200, 120, 0.2, 3.0)};
    return line;
}

LineConditions reservoirOutlet(double level, double flow, SizingFormula formula = SizingFormula::HazenWilliams)
{
    LineConditions c;
    c.upstream.level = level;
    c.downstream.flow = flow;
    c.formula = formula;
    c.viscosity = Viscosity;
    return c;
}

// A segment with what a wave speed needs: steel, 200 GPa, ν 0.3.
LineSegment elasticPipe(double bore, double wall)
{
    LineSegment s = pipe(bore, 130, 0.1);
    s.wallThickness = wall;
    s.youngsModulus = 200;
    s.poissonRatio = 0.3;
    return s;
}

double bar(const LineProfile &p, double head)
{
    return p.density * p.gravity * head / 1e5;
}

} // namespace

Q_DECLARE_METATYPE(SizingFormula)
Q_DECLARE_METATYPE(LineFaultKind)
Q_DECLARE_METATYPE(Line)
Q_DECLARE_METATYPE(LineConditions)
Q_DECLARE_METATYPE(std::optional<double>)

class TestLine : public QObject {
    Q_OBJECT

private slots:
    void lossesAlongLine_data();
    void lossesAlongLine();
    void flowBetweenLevels_data();
    void flowBetweenLevels();
    void pressuresAndStaticHead_data();
    void pressuresAndStaticHead();
    void checks_data();
    void checks();
    void testPressure_data();
    void testPressure();
    void columnSeparationNotClipped();
    void faults_data();
    void faults();
};

void TestLine::lossesAlongLine_data()
{
    QTest::addColumn<SizingFormula>("formula");
    QTest::addRow("Hazen–Williams") << SizingFormula::HazenWilliams;
    QTest::addRow("Darcy–Weisbach") << SizingFormula::DarcyWeisbach;
}

// Friction and minor losses of three segments with two off-takes. Expected values from Python:
// Hazen–Williams S = (V / (0.849 C (D/4)^0.63))^(1/0.54); Darcy–Weisbach f by iterating
// Colebrook–White 200 times, S = f V²/(2 g D); minor K V²/(2 g); ν = 1.306e-6 m²/s.
void TestLine::lossesAlongLine()
{
    QFETCH(SizingFormula, formula);
    const double hw[] = {2.9676376028473, 5.65287893050241, 19.5421302362658};
    const double dw[] = {2.83584888018678, 5.15620484725368, 17.7985877253573};
    const double minor[] = {0.0979615797837804, 0.0829460288345226, 0.468809298564859};
    const double flows[] = {80, 70, 55};
    const LineOutcome out = profileLine(threeSegments(), reservoirOutlet(100, 80, formula));
    QVERIFY(out.profile);
    const LineProfile &p = *out.profile;
    QCOMPARE(p.flow, 80.0);
    double head = 100;
    QCOMPARE(p.nodes[0].hgl, head);
    for (int i = 0; i < 3; ++i) {
        const SegmentResult &s = p.segments[std::size_t(i)];
        QCOMPARE(s.flow, flows[i]);
        QVERIFY2(s.hwFrictionLoss && near(*s.hwFrictionLoss, hw[i], 1e-9), mismatch(*s.hwFrictionLoss, hw[i]));
        QVERIFY2(s.dwFrictionLoss && near(*s.dwFrictionLoss, dw[i], 1e-9), mismatch(*s.dwFrictionLoss, dw[i]));
        const double friction = formula == SizingFormula::HazenWilliams ? hw[i] : dw[i];
        QVERIFY2(near(s.frictionLoss, friction, 1e-9), mismatch(s.frictionLoss, friction));
        QVERIFY2(near(s.minorLoss, minor[i], 1e-12), mismatch(s.minorLoss, minor[i]));
        QVERIFY(near(s.headLoss, friction + minor[i], 1e-9));
        head -= friction + minor[i];
        QVERIFY2(near(p.nodes[std::size_t(i) + 1].hgl, head, 1e-12), mismatch(p.nodes[std::size_t(i) + 1].hgl, head));
    }
}

void TestLine::flowBetweenLevels_data()
{
    QTest::addColumn<Line>("line");
    QTest::addColumn<LineConditions>("conditions");
    QTest::addColumn<double>("flow");
    QTest::addColumn<double>("pumpHead");
    // Python, apart: Hazen–Williams closed form Q = 0.849 (π/4) D² C (D/4)^0.63 S^0.54 between
    // two reservoirs; the others by bisecting the head balance to the last bit.
    Line single;
    single.nodes = {node(0, 60), node(5000, 40)};
    single.segments = {pipe(400, 120, 0.1)};
    LineConditions gravity = reservoirOutlet(100, 0);
    gravity.downstream = {DownstreamKind::Tank, 0, 72};
    QTest::addRow("gravity, Hazen–Williams closed form") << single << gravity << 182.524150106447 << 0.0;

    Line rough;
    rough.nodes = {node(0, 30), node(2000, 20)};
    rough.segments = {pipe(250, 120, 0.1, 4)};
    LineConditions dw = reservoirOutlet(50, 0, SizingFormula::DarcyWeisbach);
    dw.downstream = {DownstreamKind::Tank, 0, 38};
    QTest::addRow("gravity, Darcy–Weisbach with ΣK 4") << rough << dw << 61.9766321285191 << 0.0;

    LineConditions offtakes = reservoirOutlet(100, 0);
    offtakes.downstream = {DownstreamKind::Tank, 0, 70};
    QTest::addRow("gravity past two off-takes, with ΣK") << threeSegments() << offtakes << 81.3098816304211 << 0.0;

    // H = 60 − 0.004 Q² from three points (c = 2 exactly), sump at 10, tank at 45.
    Line pumped;
    pumped.nodes = {node(0, 8), node(3000, 30)};
    pumped.segments = {pipe(300, 130, 0.1)};
    LineConditions pump = reservoirOutlet(10, 0);
    pump.upstream = {UpstreamKind::Pump, 10, {{0, 60}, {50, 50}, {100, 20}}};
    pump.downstream = {DownstreamKind::Tank, 0, 45};
    QTest::addRow("pump's operating point") << pumped << pump << 64.2262008711162 << 43.4999804866521;
}

void TestLine::flowBetweenLevels()
{
    QFETCH(Line, line);
    QFETCH(LineConditions, conditions);
    QFETCH(double, flow);
    QFETCH(double, pumpHead);
    const LineOutcome out = profileLine(line, conditions);
    QVERIFY(out.profile);
    const LineProfile &p = *out.profile;
    QVERIFY2(near(p.flow, flow, 1e-9), mismatch(p.flow, flow));
    // Found to full precision: the last head is the tank's.
    QVERIFY2(std::abs(p.nodes.back().hgl - conditions.downstream.level) < 1e-9,
             mismatch(p.nodes.back().hgl, conditions.downstream.level));
    QCOMPARE(p.downstreamHead, conditions.downstream.level);
    if (pumpHead > 0) {
        QVERIFY(p.pumpHead && near(*p.pumpHead, pumpHead, 1e-9));
        QCOMPARE(p.shutoffHead, 60.0);
        QCOMPARE(p.sumpLevel, 10.0);
        QVERIFY(near(p.upstreamHead, 10 + pumpHead, 1e-12));
    } else {
        QVERIFY(!p.pumpHead && !p.shutoffHead);
        QCOMPARE(p.upstreamHead, conditions.upstream.level);
    }
}

void TestLine::pressuresAndStaticHead_data()
{
    QTest::addColumn<bool>("pump");
    QTest::addColumn<bool>("tank");
    QTest::addColumn<std::optional<double>>("staticHead");
    QTest::addRow("reservoir, outlet: the reservoir's level") << false << false << std::optional<double>(100);
    QTest::addRow("reservoir, tank: the reservoir's level") << false << true << std::optional<double>(100);
    QTest::addRow("pump, tank: the tank's level") << true << true << std::optional<double>(70);
    QTest::addRow("pump, outlet: none") << true << false << std::optional<double>();
}

// Pressures from the heads with ρ and g stated; static and shut-off levels load the pipes too.
void TestLine::pressuresAndStaticHead()
{
    QFETCH(bool, pump);
    QFETCH(bool, tank);
    QFETCH(std::optional<double>, staticHead);
    Line line = threeSegments();
    LineConditions c = reservoirOutlet(100, 40);
    if (pump)
        c.upstream = {UpstreamKind::Pump, 25, {{0, 90}, {60, 75}, {120, 40}}}; // shut-off level 115
    if (tank)
        c.downstream = {DownstreamKind::Tank, 0, 70};
    const LineOutcome out = profileLine(line, c);
    QVERIFY(out.profile);
    const LineProfile &p = *out.profile;
    // Tanaka et al. (2001) at 10 °C: 999.7026 kg/m³.
    QVERIFY(std::abs(p.density - 999.7026) < 1e-3);
    QCOMPARE(p.gravity, G);
    for (std::size_t k = 0; k < line.nodes.size(); ++k) {
        const NodeResult &n = p.nodes[k];
        QCOMPARE(n.pressureHead, n.hgl - line.nodes[k].elevation);
        QVERIFY(near(n.pressure, 999.7026 * G * n.pressureHead / 1e5, 1e-6));
        QCOMPARE(n.staticHead, staticHead);
        QVERIFY(!n.maxHead && !n.minHead && !n.maxPressure); // no closure time
    }
    for (std::size_t i = 0; i < line.segments.size(); ++i) {
        // The largest of flowing, static and shut-off pressure at the two ends.
        double expected = 0;
        for (std::size_t k : {i, i + 1}) {
            const double z = line.nodes[k].elevation;
            expected = std::max(expected, p.nodes[k].pressure);
            if (staticHead)
                expected = std::max(expected, bar(p, *staticHead - z));
            if (pump)
                expected = std::max(expected, bar(p, 115 - z));
        }
        QCOMPARE(p.segments[i].maxSteadyPressure, expected);
        QCOMPARE(p.segments[i].maxPressure, expected);
        if (pump) // the shut-off level stands above every flowing head here
            QCOMPARE(expected, bar(p, 115 - std::min(line.nodes[i].elevation, line.nodes[i + 1].elevation)));
    }
}

void TestLine::checks_data()
{
    QTest::addColumn<Line>("line");
    QTest::addColumn<LineConditions>("conditions");
    QTest::addColumn<unsigned>("checks");
    // One pipe, 400 mm, 1000 m, from a reservoir at 100 to an outlet at elevation 0.
    Line base;
    base.nodes = {node(0, 0), node(1000, 0)};
    base.segments = {elasticPipe(400, 8)};
    const LineConditions flowing = reservoirOutlet(100, 150); // 1.19 m/s, inside the band
    QTest::addRow("all pass") << base << flowing << 0u;

    Line rated = base;
    rated.segments[0].rating = 9.5; // the static 100 m is 9.80 bar
    QTest::addRow("class: static above the rating") << rated << flowing << unsigned(CheckClass);
    rated.segments[0].rating = 10;
    QTest::addRow("class: rating above the static") << rated << flowing << 0u;

    Line high = base;
    high.nodes[1].elevation = 99; // the flowing head at the end is below 99
    QTest::addRow("sub-atmospheric at the end") << high << flowing << unsigned(CheckSubAtmospheric);

    LineConditions slow = reservoirOutlet(100, 40); // 0.32 m/s
    QTest::addRow("velocity below the band") << base << slow << unsigned(CheckVelocity);
    LineConditions fast = reservoirOutlet(100, 300); // 2.39 m/s
    QTest::addRow("velocity above the band") << base << fast << unsigned(CheckVelocity);
    fast.maxVelocity = 2.5;
    QTest::addRow("velocity inside a wider band") << base << fast << 0u;

    // A 30 s closure on a 1000 m pipe raises the head a few metres; a 0 s closure by ~120 m.
    Line surge = base;
    surge.segments[0].rating = 16;
    surge.segments[0].surgeAllowance = 1.25; // 20 bar allowed
    LineConditions gentle = flowing;
    gentle.closureTime = 30;
    QTest::addRow("surge within the allowance") << surge << gentle << 0u;
    LineConditions sudden = flowing;
    sudden.closureTime = 0;
    QTest::addRow("surge above the allowance, and the wave pulls below vapour")
        << surge << sudden << unsigned(CheckSurgeClass | CheckColumnSeparation);
    surge.segments[0].surgeAllowance.reset();
    QTest::addRow("no allowance, no surge check") << surge << sudden << unsigned(CheckColumnSeparation);
}

void TestLine::checks()
{
    QFETCH(Line, line);
    QFETCH(LineConditions, conditions);
    QFETCH(unsigned, checks);
    const LineOutcome out = profileLine(line, conditions);
    QVERIFY(out.profile);
    QCOMPARE(out.profile->segments[0].checks, checks);
}

void TestLine::testPressure_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<std::optional<double>>("closure");
    // EN 805: without a surge, MDP = steady + 2 bar and STP = min(1.5 MDP, MDP + 5).
    QTest::addRow("low: 1.5 × MDP") << 40.0 << std::optional<double>();
    QTest::addRow("high: MDP + 5 bar") << 150.0 << std::optional<double>();
    // With a surge, the largest pressure including it + 1 bar.
    QTest::addRow("with a surge") << 100.0 << std::optional<double>(2.0);
}

void TestLine::testPressure()
{
    QFETCH(double, level);
    QFETCH(std::optional<double>, closure);
    Line line;
    line.nodes = {node(0, 0), node(1000, 0)};
    line.segments = {elasticPipe(400, 8)};
    LineConditions c = reservoirOutlet(level, 100);
    c.closureTime = closure;
    const LineOutcome out = profileLine(line, c);
    QVERIFY(out.profile);
    const LineProfile &p = *out.profile;
    const SegmentResult &s = p.segments[0];
    const double steady = bar(p, level); // the static head at elevation 0
    QVERIFY(near(s.maxSteadyPressure, steady, 1e-12));
    if (!closure) {
        const double mdp = steady + 2;
        QVERIFY(near(s.testPressure, std::min(1.5 * mdp, mdp + 5), 1e-12));
        QVERIFY(level < 80 ? s.testPressure < mdp + 5 : s.testPressure < 1.5 * mdp);
        return;
    }
    double highest = 0;
    for (const SurgePoint &pt : p.surge->points)
        highest = std::max(highest, bar(p, pt.maxHead));
    QVERIFY(highest > steady + 1);
    QVERIFY(near(s.maxPressure, highest, 1e-12));
    QVERIFY(near(s.testPressure, highest + 1, 1e-12));
}

// A wave that pulls the head far below vapour pressure is shown as computed, not cut there.
void TestLine::columnSeparationNotClipped()
{
    Line line;
    line.nodes = {node(0, 0), node(1000, 0)};
    line.segments = {elasticPipe(400, 8)};
    LineConditions c = reservoirOutlet(30, 250);
    c.closureTime = 0;
    const LineOutcome out = profileLine(line, c);
    QVERIFY(out.profile);
    const LineProfile &p = *out.profile;
    // IAPWS-IF97 at 10 °C: 1228 Pa, so (1228 − 101325)/(ρ g) ≈ −10.21 m.
    QVERIFY2(std::abs(p.vapourHead - (1228.1 - 101325) / (999.7026 * G)) < 0.01, mismatch(p.vapourHead, -10.21));
    const NodeResult &valve = p.nodes.back();
    QVERIFY(valve.minPressureHead && *valve.minPressureHead < p.vapourHead - 50);
    QCOMPARE(*valve.minHead, *valve.minPressureHead);
    QVERIFY(p.segments[0].checks & CheckColumnSeparation);
}

void TestLine::faults_data()
{
    QTest::addColumn<Line>("line");
    QTest::addColumn<LineConditions>("conditions");
    QTest::addColumn<LineFaultKind>("kind");
    QTest::addColumn<int>("index");
    const Line good = threeSegments();
    const LineConditions ok = reservoirOutlet(100, 80);
    const auto row = [&](const char *name, auto change, LineFaultKind kind, int index) {
        Line line = good;
        LineConditions c = ok;
        change(line, c);
        QTest::addRow("%s", name) << line << c << kind << index;
    };
    using K = LineFaultKind;
    row(
        "one node", [](Line &l, LineConditions &) { l.nodes.resize(1), l.segments.clear(); }, K::TooFewNodes, -1);
    row(
        "chainage repeated", [](Line &l, LineConditions &) { l.nodes[2].chainage = 800; }, K::ChainageNotIncreasing, 2);
    row(
        "chainage not a number", [](Line &l, LineConditions &) { l.nodes[1].chainage = NAN; }, K::ChainageNotIncreasing,
        1);
    row(
        "off-take at the first node", [](Line &l, LineConditions &) { l.nodes[0].offtake = 1; }, K::OfftakeAtEnd, 0);
    row(
        "off-take at the last node", [](Line &l, LineConditions &) { l.nodes[3].offtake = 1; }, K::OfftakeAtEnd, 3);
    row(
        "negative off-take", [](Line &l, LineConditions &) { l.nodes[2].offtake = -1; }, K::NegativeOfftake, 2);
    row(
        "no bore", [](Line &l, LineConditions &) { l.segments[1].innerDiameter = 0; }, K::NoDiameter, 1);
    row(
        "no C", [](Line &l, LineConditions &) { l.segments[2].coefficient.reset(); }, K::NoCoefficient, 2);
    row(
        "C zero", [](Line &l, LineConditions &) { l.segments[0].coefficient = 0; }, K::NoCoefficient, 0);
    row(
        "no k for Darcy–Weisbach",
        [](Line &l, LineConditions &c) { l.segments[1].roughness.reset(), c.formula = SizingFormula::DarcyWeisbach; },
        K::NoRoughness, 1);
    row(
        "k as large as the bore",
        [](Line &l, LineConditions &c) { l.segments[0].roughness = 300, c.formula = SizingFormula::DarcyWeisbach; },
        K::NoRoughness, 0);
    row(
        "off-takes above the flow", [](Line &, LineConditions &c) { c.downstream.flow = 20; }, K::OfftakesExceedFlow,
        2);
    row(
        "off-takes above the flow at the first", [](Line &, LineConditions &c) { c.downstream.flow = 5; },
        K::OfftakesExceedFlow, 1);
    row(
        "tank above the reservoir",
        [](Line &, LineConditions &c) {
            c.downstream = {DownstreamKind::Tank, 0, 101};
        },
        K::TankNotBelowReservoir, -1);
    row(
        "tank level with the reservoir",
        [](Line &, LineConditions &c) {
            c.downstream = {DownstreamKind::Tank, 0, 100};
        },
        K::TankNotBelowReservoir, -1);
    row(
        "tank above the pump's shut-off",
        [](Line &, LineConditions &c) {
            c.upstream = {UpstreamKind::Pump, 20, {{50, 60}}}; // shut-off 20 + 80 = 100.0004
            c.downstream = {DownstreamKind::Tank, 0, 100.001};
        },
        K::TankNotBelowReservoir, -1);
    row(
        "capacity below the off-takes",
        [](Line &l, LineConditions &c) {
            l.nodes[2].offtake = 300;
            c.downstream = {DownstreamKind::Tank, 0, 95};
        },
        K::CapacityBelowOfftakes, -1);
    row(
        "rising pump curve",
        [](Line &, LineConditions &c) {
            c.upstream = {UpstreamKind::Pump, 20, {{10, 50}, {20, 60}}};
        },
        K::PumpCurveNotFalling, -1);
    row(
        "no pump points",
        [](Line &, LineConditions &c) {
            c.upstream = {UpstreamKind::Pump, 20, {}};
        },
        K::PumpCurveNotFalling, -1);
    row(
        "no power curve through three points",
        [](Line &, LineConditions &c) {
            c.upstream = {UpstreamKind::Pump, 20, {{0, 100}, {10, 99.999999}, {20, 50}}};
        },
        K::PumpCurveNoFit, -1);
    row(
        "outlet flow beyond the curve",
        [](Line &, LineConditions &c) {
            c.upstream = {UpstreamKind::Pump, 20, {{0, 90}, {40, 80}, {60, 70}, {70, 50}}};
        },
        K::OffPumpCurve, -1);
    row(
        "tank reached only beyond the curve",
        [](Line &, LineConditions &c) {
            c.upstream = {UpstreamKind::Pump, 20, {{0, 90}, {40, 80}, {60, 75}, {70, 70}}}; // 70 m at its end
            c.downstream = {DownstreamKind::Tank, 0, 30};
        },
        K::OffPumpCurve, -1);
    row(
        "closure without a wave speed", [](Line &, LineConditions &c) { c.closureTime = 3; }, K::NoWaveSpeed, 0);
    row(
        "closure, one segment without its wall",
        [](Line &l, LineConditions &c) {
            l.segments = {elasticPipe(300, 6), elasticPipe(250, 5), elasticPipe(200, 4)};
            l.segments[1].wallThickness.reset();
            c.closureTime = 3;
        },
        K::NoWaveSpeed, 1);
    row(
        "anchored without Poisson's ratio",
        [](Line &l, LineConditions &c) {
            l.segments = {elasticPipe(300, 6), elasticPipe(250, 5), elasticPipe(200, 4)};
            l.segments[2].poissonRatio.reset();
            c.support = PipeSupport::Anchored;
            c.closureTime = 3;
        },
        K::NoWaveSpeed, 2);
    row(
        "closure far slower than the round trip",
        [](Line &l, LineConditions &c) {
            l.segments = {elasticPipe(300, 6), elasticPipe(250, 5), elasticPipe(200, 4)};
            c.closureTime = 1e7;
        },
        K::ClosureTooSlow, -1);
    row(
        "closure of ages",
        [](Line &l, LineConditions &c) {
            l.segments = {elasticPipe(300, 6), elasticPipe(250, 5), elasticPipe(200, 4)};
            c.closureTime = 1e300;
        },
        K::ClosureTooSlow, -1);
    row(
        "a head no pressure in bar can hold",
        [](Line &l, LineConditions &) {
            l.nodes = {node(0, 0), node(1e307, 0)};
            l.segments = {pipe(100, 130, 0.1)};
        },
        K::NoResult, 0);
    row(
        "temperature outside the tables", [](Line &, LineConditions &c) { c.temperature = 80; }, K::BadConditions, -1);
    row(
        "level not a number", [](Line &, LineConditions &c) { c.upstream.level = NAN; }, K::BadConditions, -1);
    row(
        "negative closure time", [](Line &, LineConditions &c) { c.closureTime = -1; }, K::BadConditions, -1);
    row(
        "negative flow", [](Line &, LineConditions &c) { c.downstream.flow = -1; }, K::BadConditions, -1);
    row(
        "negative ΣK", [](Line &l, LineConditions &) { l.segments[1].minorLossCoefficient = -1; }, K::BadConditions, 1);
    row(
        "segments and nodes that do not match", [](Line &l, LineConditions &) { l.segments.pop_back(); },
        K::BadConditions, -1);
}

void TestLine::faults()
{
    QFETCH(Line, line);
    QFETCH(LineConditions, conditions);
    QFETCH(LineFaultKind, kind);
    QFETCH(int, index);
    const LineOutcome out = profileLine(line, conditions);
    QVERIFY(!out.profile);
    QCOMPARE(out.fault.kind, kind);
    QCOMPARE(out.fault.index, index);
}

QTEST_GUILESS_MAIN(TestLine)
#include "test_line.moc"
