// The sizing engine and the catalogue entries: both formulas per pipe, the shared sweep, the
// limits a pipe must meet, and the flat catalogue with its IDs.
#include "catalogue/entries.h"
#include "catalogue/selection.h"
#include "core/darcyweisbach.h"
#include "core/hazenwilliams.h"
#include "core/sizing.h"
#include "core/water.h"
#include "core/windowplacement.h"

#include <QSet>
#include <QTest>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Inf and NaN feed the refusal rows and the criteria rows. A non-finite coefficient must give no
// result at all, and a NaN velocity must fail every comparison, so it can never land inside the
// band.
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The viscosity at 10 is looked up once and dereferenced straight away, so the lookup is expected
// to give a value for 10. Every row that is not about viscosity uses this same value, so only C,
// k, bore and flow vary between rows.
const double Nu10 = *waterKinematicViscosity(10);

// Distinct C and k per family, so a result computed with another family's values shows.
FamilyParameters distinctParameters()
{
    FamilyParameters p;
    // Family f gets C = 100 + 7f and k = 0.001 + 0.01f. Family 0 gets 100 and 0.001, family 1 gets
    // 107 and 0.011, family 2 gets 114 and 0.021, so no two families share either value.
    for (int f = 0; f < FamilyCount; ++f)
        p[std::size_t(f)] = {100.0 + 7 * f, 0.001 + 0.01 * f, Nu10};
    return p;
}

// Compares every computed field with exact ==, not within a tolerance. The sweep must therefore
// give bit-for-bit the numbers of pipeResult called alone. The optional head losses compare equal
// only when both are empty or both hold the same value.
bool sameResult(const std::optional<PipeResult> &a, const std::optional<PipeResult> &b)
{
    // Two empty results count as the same and an empty result never matches a filled one, so a
    // pipe that has no result in one path must have none in the other.
    if (!a || !b)
        return !a && !b;
    return a->velocity == b->velocity && a->hwGradient == b->hwGradient && a->hwHeadLoss == b->hwHeadLoss &&
           a->dw.reynolds == b->dw.reynolds && a->dw.frictionFactor == b->dw.frictionFactor &&
           a->dw.gradient == b->dw.gradient && a->dw.headLoss == b->dw.headLoss;
}

// A linear scan that returns a pointer into the given vector, or null when no ID matches. The
// pointer lives only as long as that vector, which is why knownEntries keeps its catalogue static.
const CatalogueEntry *entryById(const std::vector<CatalogueEntry> &entries, const QString &id)
{
    for (const CatalogueEntry &e : entries)
        if (e.id == id)
            return &e;
    return nullptr;
}

} // namespace

// QTest data columns and QFETCH need a registered metatype. Without this, std::optional<double>
// could not be a column type for the length, outer and wall columns.
Q_DECLARE_METATYPE(std::optional<double>)

class TestSizing : public QObject {
    Q_OBJECT

private slots:
    // For each slot paired with a _data slot, QTest runs the plain slot once per row added there.
    // Slots without a _data partner run once.
    void pipeResultIsBothFormulas_data();
    void pipeResultIsBothFormulas();
    void pipeResultRefusesWhatHasNoResult_data();
    void pipeResultRefusesWhatHasNoResult();

    void sweepSharesOnlyWithinAFamily();
    void sweepOfTheCatalogueEqualsEachPipe();

    void criteria_data();
    void criteria();
    void orderByInnerDiameterKeepsTies();
    void onePerBoreKeepsTheLowestRating_data();
    void onePerBoreKeepsTheLowestRating();
    void whyNonePasses_data();
    void whyNonePasses();
    void placeCoveringLeast_data();
    void placeCoveringLeast();

    void entriesAreTheTabsPipes();
    void idsAreUniqueAndReadable();
    void knownEntries_data();
    void knownEntries();
    void familyCodes();
    void familiesComeInTabOrder();
};

void TestSizing::pipeResultIsBothFormulas_data()
{
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("flow");
    QTest::addColumn<std::optional<double>>("length");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("k");
    // One kilometre at 10 L/s through a 100 mm bore with k 0.1 puts Darcy–Weisbach in its
    // turbulent range and gives a head loss from both formulas.
    QTest::newRow("turbulent, 1 km") << 100.0 << 10.0 << std::optional<double>(1000) << 130.0 << 0.1;
    // With no length, hwHeadLoss must stay empty. With a length of 0 in the next row it must hold
    // 0 × gradient = 0, so zero and absent are not the same case.
    QTest::newRow("no length") << 154.4 << 12.0 << std::optional<double>() << 150.0 << 0.003;
    QTest::newRow("length 0") << 154.4 << 12.0 << std::optional<double>(0) << 150.0 << 0.003;
    // 0.05 L/s through 300 mm gives a velocity near 0.05e-3 / 0.0707 ≈ 0.0007 m/s, far down in
    // Reynolds number. A roughness of 0 also takes the smooth-pipe path.
    QTest::newRow("laminar, smooth") << 300.0 << 0.05 << std::optional<double>(10) << 140.0 << 0.0;
    QTest::newRow("C with decimals") << 50.0 << 1.5 << std::optional<double>(75.5) << 132.5 << 0.03;
}

// The same numbers the window's Hazen–Williams and the Darcy–Weisbach engine give, not a copy of them.
void TestSizing::pipeResultIsBothFormulas()
{
    QFETCH(double, diameter);
    QFETCH(double, flow);
    QFETCH(std::optional<double>, length);
    QFETCH(double, c);
    QFETCH(double, k);
    // pipeResult takes millimetres and litres per second plus the family's {C, k, ν}, and must
    // give a result for every row here.
    const std::optional<PipeResult> r = pipeResult(diameter, flow, length, {c, k, Nu10});
    QVERIFY(r);
    // hazenWilliams is fed metres and cubic metres per second, so 100 mm and 10 L/s become 0.1 and
    // 0.01. darcyWeisbach takes the values as given, so pipeResult has to make that conversion
    // itself for the gradients to agree.
    const HeadLoss hw = hazenWilliams(diameter / 1000, flow / 1000, c);
    const std::optional<DarcyWeisbach> dw = darcyWeisbach({diameter, flow, k, Nu10, length});
    QVERIFY(dw);
    QCOMPARE(r->hwGradient, hw.gradient);
    // The head loss exists exactly when a length was given, and then equals length × gradient.
    // With 75.5 m that is 75.5 times the row's gradient.
    QCOMPARE(r->hwHeadLoss.has_value(), length.has_value());
    if (length)
        QCOMPARE(*r->hwHeadLoss, *length * hw.gradient);
    QCOMPARE(r->velocity, dw->velocity);
    // The two engines each compute Q/A on their own, so the velocities may differ in the last
    // bits. A relative bound of 1e-12 allows that and nothing more.
    QVERIFY(std::abs(r->velocity - hw.velocity) <= 1e-12 * r->velocity); // Q/A either way
    QCOMPARE(r->dw.gradient, dw->gradient);
    QCOMPARE(r->dw.frictionFactor, dw->frictionFactor);
    QCOMPARE(r->dw.reynolds, dw->reynolds);
    QCOMPARE(r->dw.headLoss, dw->headLoss);
}

void TestSizing::pipeResultRefusesWhatHasNoResult_data()
{
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("flow");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("k");
    QTest::addColumn<double>("nu");
    // Each row must make pipeResult refuse outright. A C that Hazen–Williams cannot use refuses
    // the whole pipe, even though C plays no part in Darcy–Weisbach.
    QTest::newRow("C 0") << 100.0 << 10.0 << 0.0 << 0.1 << 1e-6;
    QTest::newRow("C negative") << 100.0 << 10.0 << -130.0 << 0.1 << 1e-6;
    QTest::newRow("C NaN") << 100.0 << 10.0 << NaN << 0.1 << 1e-6;
    QTest::newRow("C infinite") << 100.0 << 10.0 << Inf << 0.1 << 1e-6;
    // A roughness equal to the bore, 100 against 100 mm, is refused just as the non-positive
    // inputs below are.
    QTest::newRow("k as large as the bore") << 100.0 << 10.0 << 130.0 << 100.0 << 1e-6;
    QTest::newRow("no flow") << 100.0 << 0.0 << 130.0 << 0.1 << 1e-6;
    // The bore is 0 with a roughness of 0, so the refusal comes from the zero bore and not from
    // the k to bore comparison of the row above.
    QTest::newRow("no bore") << 0.0 << 10.0 << 130.0 << 0.0 << 1e-6;
    QTest::newRow("no viscosity") << 100.0 << 10.0 << 130.0 << 0.1 << 0.0;
    // Finite inputs whose results overflow: both formulas, then Hazen–Williams alone.
    QTest::newRow("flow beyond the doubles' range") << 100.0 << 1e300 << 130.0 << 0.1 << 1e-6;
    // A bore of 1e-100 mm with a finite flow keeps every input finite, yet the gradient grows past
    // the largest double. pipeResult must check its outputs as well as its inputs.
    QTest::newRow("hair-thin bore") << 1e-100 << 10.0 << 130.0 << 0.0 << 1e-6;
    // C = 1e-200 sends the Hazen–Williams gradient to infinity while Darcy–Weisbach still has a
    // finite answer. One formula failing is enough for the whole result to be refused.
    QTest::newRow("C tiny") << 100.0 << 10.0 << 1e-200 << 0.1 << 1e-6;
}

void TestSizing::pipeResultRefusesWhatHasNoResult()
{
    QFETCH(double, diameter);
    QFETCH(double, flow);
    QFETCH(double, c);
    QFETCH(double, k);
    QFETCH(double, nu);
    // The length is fixed at 1000 m for every row, so each refusal must come from the row's own
    // values and never from the length.
    QVERIFY(!pipeResult(diameter, flow, 1000, {c, k, nu}));
}

// Pipes of one bore share a computation only within a family: C and k are the family's.
void TestSizing::sweepSharesOnlyWithinAFamily()
{
    // Entries 0 and 2 share bore and family, entry 1 has the same bore in another family, and
    // entry 3 has the same family with another bore. Entry 4 belongs to no family, so no
    // parameters apply to it.
    const std::vector<SweepPipe> pipes{
        {100, FamilyPo}, {100, FamilyDi}, {100, FamilyPo}, {50, FamilyPo}, {100, FamilyNone}};
    const CatalogueSweep sweep(pipes);
    QCOMPARE(sweep.size(), pipes.size());
    const FamilyParameters p = distinctParameters();
    // run gives one optional result per pipe, in the order the pipes were given, whatever sharing
    // happens inside.
    const auto results = sweep.run(10, 500, p);
    QCOMPARE(results.size(), pipes.size());
    QVERIFY(sameResult(results[0], pipeResult(100, 10, 500, p[FamilyPo])));
    QVERIFY(sameResult(results[1], pipeResult(100, 10, 500, p[FamilyDi])));
    // The repeated pipe must equal the first one exactly, whether its result was shared or
    // computed again.
    QVERIFY(sameResult(results[2], results[0]));
    // Guards the test itself: if the two families' parameters gave the same gradient, the check on
    // results[1] could not tell a shared result from a correct one.
    QVERIFY(results[0]->hwGradient != results[1]->hwGradient);
    QVERIFY(sameResult(results[3], pipeResult(50, 10, 500, p[FamilyPo])));
    // A pipe of FamilyNone has no parameters in the table, so it gets an empty result rather than
    // a borrowed one.
    QVERIFY(!results[4]);
}

// The whole catalogue, with and without a length, each pipe as if computed alone.
void TestSizing::sweepOfTheCatalogueEqualsEachPipe()
{
    const std::vector<CatalogueEntry> entries = catalogueEntries();
    std::vector<SweepPipe> pipes;
    for (const CatalogueEntry &e : entries)
        pipes.push_back({e.innerDiameter, e.family});
    const CatalogueSweep sweep(pipes);
    const FamilyParameters p = distinctParameters();
    std::vector<std::optional<PipeResult>> results;
    // Both passes reuse one results vector through the overload that writes into it. The second
    // pass must replace the first pass's contents, not append to them, which the size check below
    // catches.
    for (const std::optional<double> length : {std::optional<double>(1200), std::optional<double>()}) {
        sweep.run(25, length, p, results);
        // One result per catalogue entry, in catalogue order, on both passes.
        QCOMPARE(results.size(), entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::optional<PipeResult> alone =
                pipeResult(entries[i].innerDiameter, 25, length, p[std::size_t(entries[i].family)]);
            // Every catalogue pipe must have a result at 25 L/s; an empty one fails here and names
            // the entry's ID.
            QVERIFY2(alone && sameResult(results[i], alone), qPrintable(entries[i].id));
        }
    }
}

void TestSizing::criteria_data()
{
    QTest::addColumn<double>("velocity");
    QTest::addColumn<double>("hwGradient"); // m/m
    QTest::addColumn<double>("dwGradient"); // m/m
    QTest::addColumn<std::optional<double>>("pressure");
    QTest::addColumn<SizingCriteria>("criteria");
    QTest::addColumn<bool>("meets");

    // From the rows below, the defaults are a velocity band of 0.5 to 2 m/s with both ends
    // included, no gradient limit, no pressure minimum, and the gradient judged by Hazen–Williams.
    const SizingCriteria defaults;
    const std::optional<double> pn10(10);
    QTest::newRow("inside the default band") << 1.0 << 0.01 << 0.01 << pn10 << defaults << true;
    QTest::newRow("at the lower bound") << 0.5 << 0.01 << 0.01 << pn10 << defaults << true;
    QTest::newRow("below the band") << 0.4999 << 0.01 << 0.01 << pn10 << defaults << false;
    QTest::newRow("at the upper bound") << 2.0 << 0.01 << 0.01 << pn10 << defaults << true;
    QTest::newRow("above the band") << 2.0001 << 0.01 << 0.01 << pn10 << defaults << false;
    // Any comparison with NaN is false, so a NaN velocity must fail rather than slip through a
    // check written as "not below, not above".
    QTest::newRow("NaN velocity") << NaN << 0.01 << 0.01 << pn10 << defaults << false;

    SizingCriteria band = defaults;
    // A band of one's own replaces both ends, so 1.0 m/s now fails even though it sits inside the
    // default band.
    band.minVelocity = 0;
    band.maxVelocity = 0.3;
    QTest::newRow("a band of one's own") << 0.2 << 0.01 << 0.01 << pn10 << band << true;
    QTest::newRow("default band no longer applies") << 1.0 << 0.01 << 0.01 << pn10 << band << false;

    // A limit of 5 m/km: Hazen–Williams 4.9, Darcy–Weisbach 5.1.
    SizingCriteria hw = defaults;
    // maxGradient is in m/km while PipeResult gradients are in m/m, so meetsCriteria scales by
    // 1000: 0.0049 m/m is 4.9 against a limit of 5.
    hw.maxGradient = 5;
    SizingCriteria dw = hw;
    dw.formula = SizingFormula::DarcyWeisbach;
    QTest::newRow("gradient limit by hw") << 1.0 << 0.0049 << 0.0051 << pn10 << hw << true;
    QTest::newRow("gradient limit by dw") << 1.0 << 0.0049 << 0.0051 << pn10 << dw << false;
    // 0.005 m/m is exactly 5 m/km, so the limit is inclusive, as the velocity bounds are.
    QTest::newRow("gradient at the limit") << 1.0 << 0.005 << 0.005 << pn10 << dw << true;

    SizingCriteria pressure = defaults;
    // A minimum rating of 10 is met by exactly 10. Without a minimum an unrated pipe passes; with
    // one it fails.
    pressure.minPressure = 10;
    QTest::newRow("rating at the minimum") << 1.0 << 0.01 << 0.01 << pn10 << pressure << true;
    QTest::newRow("rating below the minimum") << 1.0 << 0.01 << 0.01 << std::optional<double>(9.9) << pressure << false;
    QTest::newRow("no rating fails a minimum") << 1.0 << 0.01 << 0.01 << std::optional<double>() << pressure << false;
    QTest::newRow("no rating without a minimum") << 1.0 << 0.01 << 0.01 << std::optional<double>() << defaults << true;
}

void TestSizing::criteria()
{
    QFETCH(double, velocity);
    QFETCH(double, hwGradient);
    QFETCH(double, dwGradient);
    QFETCH(std::optional<double>, pressure);
    QFETCH(SizingCriteria, criteria);
    QFETCH(bool, meets);
    // Only velocity and the two gradients are filled in. meetsCriteria must read nothing else of
    // PipeResult, since every other field is left at its default.
    PipeResult r;
    r.velocity = velocity;
    r.hwGradient = hwGradient;
    r.dw.gradient = dwGradient;
    QCOMPARE(meetsCriteria(r, pressure, criteria), meets);
}

void TestSizing::orderByInnerDiameterKeepsTies()
{
    const std::vector<SweepPipe> pipes{{200, FamilyPo}, {100, FamilyDi}, {150, FamilySt},
                                       {100, FamilyPo}, {100, FamilyDi}, {50, FamilyAc}};
    // Bores 200, 100, 150, 100, 100, 50 sort to 50 (index 5), then the three 100s in their given
    // order 1, 3, 4 whatever their families, then 150 (index 2) and 200 (index 0). The sort is
    // stable.
    QCOMPARE(byInnerDiameter(pipes), (std::vector<std::size_t>{5, 1, 3, 4, 2, 0}));
}

// Family by family, the walker's pipes in its order with its dimensions and the pipe list's words.
using BoreRows = QList<BorePipe>;

void TestSizing::onePerBoreKeepsTheLowestRating_data()
{
    QTest::addColumn<BoreRows>("pipes");
    QTest::addColumn<QList<bool>>("kept");
    const auto pipe = [](int family, double bore, std::optional<double> pressure, bool passes) {
        return BorePipe{family, bore, pressure, passes};
    };
    // For bore 100, ratings 16 and 10 pass and 6 fails, so 10 is kept: the lowest rating among
    // those that pass, not the lowest overall. Bore 120 is alone and kept.
    QTest::newRow("lowest passing rating of each bore")
        << BoreRows{pipe(FamilyPe, 100, 16, true), pipe(FamilyPe, 100, 10, true), pipe(FamilyPe, 100, 6, false),
                    pipe(FamilyPe, 120, 25, true)}
        << QList<bool>{false, true, false, true};
    QTest::newRow("equal ratings: the first in the order given")
        << BoreRows{pipe(FamilyPo, 100, 10, true), pipe(FamilyPo, 100, 10, true)} << QList<bool>{true, false};
    // In bore 100 the rated pipe at 40 wins over the unrated one. In bore 90 the only rated pipe,
    // at 30, fails, so the passing unrated pipe is kept instead.
    QTest::newRow("unrated only when no rated one passes")
        << BoreRows{pipe(FamilySt, 100, {}, true), pipe(FamilySt, 100, 40, true), pipe(FamilySt, 90, {}, true),
                    pipe(FamilySt, 90, 30, false)}
        << QList<bool>{false, true, true, false};
    QTest::newRow("families apart though the bore is shared")
        << BoreRows{pipe(FamilyPe, 100, 16, true), pipe(FamilyPu, 100, 10, true)} << QList<bool>{true, true};
    // When nothing in a bore passes, one pipe is still kept: the lowest rating, here 25 before 40.
    QTest::newRow("a bore where none passes shows its lowest rating")
        << BoreRows{pipe(FamilyDi, 300, 40, false), pipe(FamilyDi, 300, 25, false)} << QList<bool>{false, true};
    QTest::newRow("nothing") << BoreRows{} << QList<bool>{};
}

void TestSizing::onePerBoreKeepsTheLowestRating()
{
    QFETCH(BoreRows, pipes);
    QFETCH(QList<bool>, kept);
    // The span views the QList's own storage. The result holds one flag per input pipe, in the
    // same order, and is copied into a QList only so QCOMPARE can print both sides.
    const std::vector<bool> got = onePerBore(std::span<const BorePipe>(pipes.data(), std::size_t(pipes.size())));
    QCOMPARE(QList<bool>(got.begin(), got.end()), kept);
}

void TestSizing::whyNonePasses_data()
{
    QTest::addColumn<QList<double>>("bores");
    QTest::addColumn<QList<double>>("pressures"); // 0: unrated
    QTest::addColumn<double>("flow");
    QTest::addColumn<double>("maxGradient"); // 0: no limit
    QTest::addColumn<double>("minPressure"); // 0: no limit
    QTest::addColumn<int>("reason");
    QTest::addColumn<double>("value"); // the smallest/largest bore's velocity, a gradient or a rating; NaN: none
    QTest::addColumn<double>("other");
    // V = Q / A with the bore in mm and the flow in L/s. For 100 mm and 0.25 L/s, A = 0.007854 m²
    // and V ≈ 0.032 m/s.
    const auto velocity = [](double bore, double flow) {
        return flow / 1000 / (std::numbers::pi / 4 * std::pow(bore / 1000, 2));
    };
    // Even the smallest bore, where the flow is fastest, is below 0.5 m/s, so the value reported
    // is that smallest bore's velocity.
    QTest::newRow("too slow in every bore: the smallest bore's velocity")
        << QList<double>{100, 150, 200} << QList<double>{10, 10, 10} << 0.25 << 0.0 << 0.0
        << int(NoPassReason::BelowMinVelocity) << velocity(100, 0.25) << NaN;
    QTest::newRow("too fast in every bore: the largest bore's velocity")
        << QList<double>{100, 150, 200} << QList<double>{10, 10, 10} << 300.0 << 0.0 << 0.0
        << int(NoPassReason::AboveMaxVelocity) << velocity(200, 300) << NaN;
    // At 20 L/s, 100 mm runs about 2.55 m/s, above the band, and 400 mm about 0.16 m/s, below it.
    // value is the large bore's velocity and other the small bore's.
    QTest::newRow("the band falls between two bores")
        << QList<double>{100, 400} << QList<double>{10, 10} << 20.0 << 0.0 << 0.0
        << int(NoPassReason::OutsideVelocities) << velocity(400, 20) << velocity(100, 20);
    // At 20 L/s both bores are inside the band, about 1.13 and 0.64 m/s, but neither gradient is
    // under 1 m/km. value is the 200 mm bore's gradient, the smaller one, in m/km, with the C of
    // 140 that the rows are computed with.
    QTest::newRow("in the band, but every gradient above the limit")
        << QList<double>{150, 200} << QList<double>{10, 10} << 20.0 << 1.0 << 0.0 << int(NoPassReason::AboveMaxGradient)
        << hazenWilliams(0.2, 0.02, 140).gradient * 1000 << NaN;
    // The 100 mm pipe is rated 40 but runs about 2.55 m/s, so it does not count. Among those
    // within velocity the highest rating is 10, short of 16, and that 10 is reported.
    QTest::newRow("within the other limits, the highest rating short")
        << QList<double>{150, 200, 100} << QList<double>{6, 10, 40} << 20.0 << 0.0 << 16.0
        << int(NoPassReason::BelowMinPressure) << 10.0 << NaN;
    // With no pipe rated there is no rating to report, so value stays empty.
    QTest::newRow("within the other limits, none rated")
        << QList<double>{150, 200} << QList<double>{0, 0} << 20.0 << 0.0 << 16.0 << int(NoPassReason::BelowMinPressure)
        << NaN << NaN;
    QTest::newRow("one passes") << QList<double>{150, 200} << QList<double>{10, 10} << 20.0 << 0.0 << 0.0
                                << int(NoPassReason::SomePass) << NaN << NaN;
    QTest::newRow("no results") << QList<double>{} << QList<double>{} << 20.0 << 0.0 << 0.0
                                << int(NoPassReason::NoResult) << NaN << NaN;
}

void TestSizing::whyNonePasses()
{
    QFETCH(QList<double>, bores);
    QFETCH(QList<double>, pressures);
    QFETCH(double, flow);
    QFETCH(double, maxGradient);
    QFETCH(double, minPressure);
    QFETCH(int, reason);
    QFETCH(double, value);
    QFETCH(double, other);
    std::vector<std::optional<PipeResult>> results;
    std::vector<std::optional<double>> ratings;
    for (qsizetype i = 0; i < bores.size(); ++i) {
        // Each bore is computed alone with C 140, k 0.01 and no length; only flow and bore vary
        // between rows.
        results.push_back(pipeResult(bores[i], flow, std::nullopt, {140, 0.01, Nu10}));
        // The pressures column uses 0 for an unrated pipe, which becomes an empty rating.
        ratings.push_back(pressures[i] > 0 ? std::optional<double>(pressures[i]) : std::nullopt);
    }
    SizingCriteria criteria;
    // 0 in the limit columns leaves the criterion at its default, none, rather than setting a
    // limit of 0.
    if (maxGradient > 0)
        criteria.maxGradient = maxGradient;
    if (minPressure > 0)
        criteria.minPressure = minPressure;
    const NoPass got = ::whyNonePasses(results, ratings, criteria);
    QCOMPARE(int(got.reason), reason);
    const auto same = [](std::optional<double> x, double expected) {
        // An expected NaN means the value must be absent. Otherwise it must be present and within
        // a relative 1e-12 of the expected number.
        return std::isnan(expected) ? !x : x && std::abs(*x - expected) <= 1e-12 * std::abs(expected);
    };
    // The failure message prints 17 significant digits, so a near miss shows the whole value.
    QVERIFY2(same(got.value, value), qPrintable(QString::number(got.value.value_or(NaN), 'g', 17)));
    QVERIFY2(same(got.other, other), qPrintable(QString::number(got.other.value_or(NaN), 'g', 17)));
}

void TestSizing::placeCoveringLeast_data()
{
    QTest::addColumn<QRect>("keep");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("overlap"); // the least overlap there is, pixels
    QTest::addColumn<QPoint>("at");   // (-1, -1): any place with that overlap
    // A 1280 × 1024 screen below a 30-pixel panel.
    QTest::newRow("room on the right") << QRect(100, 200, 600, 500) << QSize(500, 400) << 0 << QPoint(-1, -1);
    // The left edge of keep leaves 700 pixels, enough for a width of 600, and the height of 800
    // fits the area's 994.
    QTest::newRow("room on the left") << QRect(700, 100, 560, 900) << QSize(600, 800) << 0 << QPoint(-1, -1);
    // keep spans the full width from the top, 500 high, so only the 494 pixels below it remain,
    // which is enough for a height of 400.
    QTest::newRow("room below alone") << QRect(0, 30, 1280, 500) << QSize(1000, 400) << 0 << QPoint(-1, -1);
    // The 580 pixels right of keep are too few for a width of 800. Right-aligned at x = 480 = 1280
    // − 800, the window covers 700 − 480 = 220 columns over the full 994 rows.
    QTest::newRow("no room: the least strip, beside it")
        << QRect(0, 30, 700, 994) << QSize(800, 994) << 220 * 994 << QPoint(480, 30);
    // A 2000 × 2000 window covers all of keep wherever it goes, so 300 × 300 is the least overlap,
    // and it sits at the area's top-left corner.
    QTest::newRow("larger than the screen: its corner")
        << QRect(200, 200, 300, 300) << QSize(2000, 2000) << 300 * 300 << QPoint(0, 30);
}

void TestSizing::placeCoveringLeast()
{
    QFETCH(QRect, keep);
    QFETCH(QSize, size);
    QFETCH(int, overlap);
    QFETCH(QPoint, at);
    const QRect area(0, 30, 1280, 994);
    const QPoint got = leastCoveringPosition(area, keep, size);
    const QRect placed(got, size);
    const QRect covered = placed.intersected(keep);
    // An empty intersection counts as 0 pixels; otherwise the overlap is the intersection's width
    // times height.
    QCOMPARE(covered.isEmpty() ? 0 : covered.width() * covered.height(), overlap);
    // With no exact position demanded, any place is accepted as long as the window lies wholly
    // inside the area.
    if (at != QPoint(-1, -1))
        QCOMPARE(got, at);
    else
        QVERIFY2(area.contains(placed), qPrintable(QStringLiteral("%1,%2").arg(got.x()).arg(got.y())));
}

void TestSizing::entriesAreTheTabsPipes()
{
    const std::vector<CatalogueEntry> entries = catalogueEntries();
    // next walks through the flat catalogue. Its entries must be each family's selectable pipes in
    // turn, in the order selectablePipes gives them.
    std::size_t next = 0;
    for (int f = 0; f < FamilyCount; ++f) {
        const std::vector<SelectablePipe> pipes = selectablePipes(Family(f));
        QVERIFY(!pipes.empty());
        for (const SelectablePipe &pipe : pipes) {
            QVERIFY(next < entries.size());
            const CatalogueEntry &e = entries[next++];
            QCOMPARE(int(e.family), f);
            QCOMPARE(e.selection.items, pipe.items);
            // The positions are converted to QList<int> only to match the type the selectable pipe
            // holds.
            QCOMPARE(QList<int>(e.selection.positions.begin(), e.selection.positions.end()), pipe.positions);
            QCOMPARE(e.selection.lined, pipe.lined);
            QCOMPARE(e.innerDiameter, pipe.dimensions.inner);
            QVERIFY(e.innerDiameter > 0);
            QCOMPARE(e.description, pipeDescription(e.selection));
            QVERIFY(!e.description.isEmpty());
            // Every entry, whatever its family, must carry both a pressure rating and a nominal
            // diameter.
            QVERIFY2(e.pressure && e.nominalDiameter, qPrintable(e.id));
        }
    }
    // Nothing may follow the last family's pipes.
    QCOMPARE(next, entries.size());
}

void TestSizing::idsAreUniqueAndReadable()
{
    const std::vector<CatalogueEntry> entries = catalogueEntries();
    QSet<QString> ids;
    for (const CatalogueEntry &e : entries) {
        QVERIFY2(!ids.contains(e.id), qPrintable(e.id));
        ids.insert(e.id);
        // IDs hold no blanks and start with the family's code and a dash, as "st-" does for
        // "st-200-5.6-St37".
        QVERIFY2(!e.id.contains(u' ') && e.id.startsWith(familyCode(e.family) + u'-'), qPrintable(e.id));
        // The "-lined" suffix marks exactly the lined selections. It also adds one dash to the
        // count checked next, so "st-200-5.6-St37" has three dashes and its lined form four.
        QCOMPARE(e.id.endsWith(QStringLiteral("-lined")), e.selection.lined);
        // The ID is the family and the shown items: it names the same selection in every build.
        QCOMPARE(e.id.count(u'-'), SelectionListCounts[std::size_t(e.family)] + (e.selection.lined ? 1 : 0));
    }
}

void TestSizing::knownEntries_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("family");
    QTest::addColumn<double>("pressure");
    QTest::addColumn<double>("nominal");
    QTest::addColumn<std::optional<double>>("outer");
    QTest::addColumn<std::optional<double>>("wall");
    QTest::addColumn<double>("inner");
    using O = std::optional<double>;
    // PVC-O PN 10, design coefficient 1.6, class 450, 160 mm: wall 2.8.
    QTest::newRow("PVC-O") << "po-10-1.6-450-160" << int(FamilyPo) << 10.0 << 160.0 << O(160) << O(2.8) << 154.4;
    // Ductile iron DN 100 (outer 118, lining 4): K9 wall 6 with its allowable 85 bar, C40 wall 3 at 40 bar.
    QTest::newRow("ductile iron K9") << "di-K9-100" << int(FamilyDi) << 85.0 << 100.0 << O(118) << O(6) << 98.0;
    // Inner diameter = outer − 2 × (wall + lining): 118 − 2 × (6 + 4) = 98 for K9 and 118 − 2 × (3
    // + 4) = 104 for C40. For the PVC-O row above, 160 − 2 × 2.8 = 154.4.
    QTest::newRow("ductile iron C40") << "di-C40-100" << int(FamilyDi) << 40.0 << 100.0 << O(118) << O(3) << 104.0;
    // Steel DN 200 (outer 219.1) 5.6 mm: the operating pressure in whole bars, the lining 4.5 mm.
    QTest::newRow("steel") << "st-200-5.6-St37" << int(FamilySt) << 40.0 << 200.0 << O(219.1) << O(5.6) << 207.9;
    // 219.1 − 2 × 5.6 = 207.9 unlined. The 4.5 mm lining takes 2 × 4.5 more, which gives 198.9.
    QTest::newRow("steel lined") << "st-200-5.6-St37-lined" << int(FamilySt) << 40.0 << 200.0 << O(219.1) << O(5.6)
                                 << 198.9;
    // The same dimensions in another grade give the same bore; only the rating changes, 47 instead
    // of 40.
    QTest::newRow("steel, another grade")
        << "st-200-5.6-St44" << int(FamilySt) << 47.0 << 200.0 << O(219.1) << O(5.6) << 207.9;
    // 110 − 2 × 6.6 = 96.8. In the next rows, 63 − 2 × 3 = 57 and 310 − 2 × 3.72 = 302.56.
    QTest::newRow("PE 100") << "pe-10-110" << int(FamilyPe) << 10.0 << 110.0 << O(110) << O(6.6) << 96.8;
    QTest::newRow("PVC-U") << "pu-10-63" << int(FamilyPu) << 10.0 << 63.0 << O(63) << O(3) << 57.0;
    QTest::newRow("GRP") << "fr-2500-10-300" << int(FamilyFr) << 10.0 << 300.0 << O(310) << O(3.72) << 302.56;
    // Without an outer diameter or wall, the inner diameter is the nominal 200 itself.
    QTest::newRow("asbestos cement: bore only") << "ac-10-200" << int(FamilyAc) << 10.0 << 200.0 << O() << O() << 200.0;
}

void TestSizing::knownEntries()
{
    QFETCH(QString, id);
    QFETCH(int, family);
    QFETCH(double, pressure);
    QFETCH(double, nominal);
    QFETCH(std::optional<double>, outer);
    QFETCH(std::optional<double>, wall);
    QFETCH(double, inner);
    // Built once and shared by every row, which keeps the pointer from entryById valid for the
    // whole run.
    static const std::vector<CatalogueEntry> entries = catalogueEntries();
    const CatalogueEntry *e = entryById(entries, id);
    QVERIFY2(e, qPrintable(id));
    QCOMPARE(int(e->family), family);
    QCOMPARE(e->pressure, std::optional<double>(pressure));
    QCOMPARE(e->nominalDiameter, std::optional<double>(nominal));
    QCOMPARE(e->outerDiameter, outer);
    QCOMPARE(e->wallThickness, wall);
    // The bore comes from a subtraction, so 219.1 − 11.2 is not exactly 207.9 in binary. A 1e-9 mm
    // tolerance absorbs that.
    QVERIFY2(std::abs(e->innerDiameter - inner) < 1e-9, qPrintable(QString::number(e->innerDiameter, 'g', 17)));
}

void TestSizing::familyCodes()
{
    for (int f = 0; f < FamilyCount; ++f) {
        const QString code = familyCode(f);
        // The code is the lower-case form of the FamilyCodes text.
        QCOMPARE(code, QString::fromLatin1(FamilyCodes[std::size_t(f)]).toLower());
        QCOMPARE(familyFromCode(code), std::optional<Family>(Family(f)));
        // Parsing ignores case, so "PO" and "po" name the same family.
        QCOMPARE(familyFromCode(code.toUpper()), std::optional<Family>(Family(f)));
    }
    // Rejects the empty string, a prefix, an extra letter, a leading blank, a trailing comma and
    // the word "none".
    for (const char *bad : {"", "p", "poo", " po", "st,", "none"})
        QVERIFY2(!familyFromCode(QString::fromLatin1(bad)), bad);
    // FamilyNone and an out-of-range -1 both have an empty code.
    QVERIFY(familyCode(FamilyNone).isEmpty());
    QVERIFY(familyCode(-1).isEmpty());
}

// Families come in tab order whatever order they are asked in.
void TestSizing::familiesComeInTabOrder()
{
    const std::vector<Family> asked{FamilyAc, FamilyPe};
    const std::vector<CatalogueEntry> entries = catalogueEntries(asked);
    const std::size_t pe = selectablePipes(FamilyPe).size();
    QCOMPARE(entries.size(), pe + selectablePipes(FamilyAc).size());
    // The request names Ac before Pe, yet Pe's pipes come first, so the result follows the family
    // order and not the request.
    QCOMPARE(int(entries.front().family), int(FamilyPe));
    QCOMPARE(int(entries[pe].family), int(FamilyAc));
    QCOMPARE(int(entries.back().family), int(FamilyAc));
}

// Builds a main without an application object. Nothing exercised in this file may require one.
QTEST_APPLESS_MAIN(TestSizing)
#include "test_sizing.moc"
