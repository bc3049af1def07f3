// The catalogue without widgets: list contents, preselections and pipe dimensions for every selection.
#include "catalogue/lookup.h"
#include "catalogue/selection.h"
#include "catalogue/tables.h"
#include "core/family.h"
#include "core/numbertext.h"

#include <QTest>
#include <algorithm>
#include <functional>
#include <iterator>
#include <span>
#include <vector>

namespace {

const QString SeriesSeparator = QStringLiteral(" /"); // text slot 216
const QString GradePrefix = QStringLiteral("St ");    // text slot 215

template <typename Table> int indexOf(const Table &table, double value)
{
    const auto it = std::find(std::begin(table), std::end(table), value);
    return it == std::end(table) ? -1 : int(it - std::begin(table));
}

int itemNumber(const QString &item)
{
    return item.trimmed().toInt();
}

// What a tab does with its list positions: the Po diameter comes from the diameter list's item.
PipeDimensions pipeAt(int family, const QList<int> &at, bool lined = false)
{
    switch (family) {
    case FamilyPo: {
        const TMaterialColumns columns = materialColumnsPo(at[0], at[1]);
        const QString item = diameterListPo(seriesColumnPo(columns, at[0], at[1], at[2])).items.value(at[3]);
        return dimensionsPo(columns, at[0], at[1], at[2], at[3], item);
    }
    case FamilyDi:
        return dimensionsDi(at[0], at[1]);
    case FamilySt:
        return dimensionsSt(at[0], at[1], at[2], lined);
    case FamilyPe:
        return dimensionsPe(at[0], at[1]);
    case FamilyPu:
        return dimensionsPu(at[0], at[1]);
    case FamilyFr:
        return dimensionsFr(at[0], at[1], at[2]);
    case FamilyAc:
        return dimensionsAc(at[0], at[1]);
    }
    return {};
}

// A pipe as the user can pick it, with the dimensions looked up by value in the tables.
struct Offered {
    QString name;
    PipeDimensions got;
    double outer, wall, lining, nominal;
};

void addPo(std::vector<Offered> &pipes)
{
    for (int p = 0; p < int(std::size(PressureClassesPo)); ++p)
        for (int c = 0; c < int(std::size(DesignCoefficientsPo)); ++c) {
            const TMaterialColumns columns = materialColumnsPo(p, c);
            const QStringList materials = materialListPo(columns, c).items;
            for (int mi = 0; mi < materials.size(); ++mi) {
                // The column in which the listed material reaches the listed pressure.
                const int m = indexOf(MaterialClassesPo, itemNumber(materials[mi]));
                const auto &classes = SeriesPressuresPo[std::size_t(c)][std::size_t(m)];
                const int s = indexOf(classes, PressureClassesPo[p]);
                const QStringList diameters = diameterListPo(seriesColumnPo(columns, p, c, mi)).items;
                QVERIFY(!diameters.isEmpty());
                QCOMPARE(diameters.last(), QStringLiteral(" 1000"));
                for (int di = 0; di < diameters.size(); ++di) {
                    const int k = indexOf(DiametersPo, itemNumber(diameters[di]));
                    const double outer = DiametersPo[k];
                    pipes.push_back({QStringLiteral("Po p%1 c%2 m%3 d%4").arg(p).arg(c).arg(mi).arg(di),
                                     dimensionsPo(columns, p, c, mi, di, diameters[di]), outer,
                                     WallThicknessesPo[std::size_t(s)][std::size_t(k)], 0, outer});
                }
            }
        }
}

void addDi(std::vector<Offered> &pipes)
{
    for (int c = 0; c < int(std::size(PressureClassesDi)); ++c) {
        const QStringList diameters = diameterListDi(c).items;
        for (int d = 0; d < diameters.size(); ++d) {
            const int j = indexOf(DiametersDi, itemNumber(diameters[d]));
            pipes.push_back({QStringLiteral("Di c%1 d%2").arg(c).arg(d), dimensionsDi(c, d), OuterDiametersDi[j],
                             WallThicknessesDi[std::size_t(c)][std::size_t(j - FirstDiameterDi[c])],
                             LiningThicknessesDi[j], double(DiametersDi[j])});
        }
    }
}

void addSt(std::vector<Offered> &pipes)
{
    const QStringList diameters = diameterListSt(SeriesSeparator).items;
    const int grades = int(gradeListSt(GradePrefix).items.size());
    for (int d = 0; d < diameters.size(); ++d) {
        const int j = indexOf(DiametersSt, itemNumber(diameters[d].section(SeriesSeparator, 0, 0)));
        const QStringList walls = thicknessListSt(d).items;
        for (int t = 0; t < walls.size(); ++t)
            for (int g = 0; g < grades; ++g)
                for (const bool lined : {false, true})
                    pipes.push_back({QStringLiteral("St d%1 t%2 g%3%4").arg(d).arg(t).arg(g).arg(lined ? " lined" : ""),
                                     dimensionsSt(d, t, g, lined), OuterDiametersSt[j], walls[t].toDouble(),
                                     lined ? LiningThicknessesSt[j] : 0, double(DiametersSt[j])});
    }
}

void addPlastic(std::vector<Offered> &pipes, const char *code, std::size_t classes,
                const std::function<QStringList(int)> &list, const std::function<PipeDimensions(int, int)> &dimensions,
                const std::function<std::span<const double>(int)> &walls, std::span<const std::int32_t> table)
{
    for (int p = 0; p < int(classes); ++p) {
        const QStringList diameters = list(p);
        for (int d = 0; d < diameters.size(); ++d) {
            const double outer = table[std::size_t(indexOf(table, itemNumber(diameters[d])))];
            pipes.push_back({QStringLiteral("%1 p%2 d%3").arg(QLatin1String(code)).arg(p).arg(d), dimensions(p, d),
                             outer, walls(p)[std::size_t(d)], 0, outer});
        }
    }
}

void addFr(std::vector<Offered> &pipes)
{
    const QStringList diameters = diameterListFr().items;
    for (int sc = 0; sc < int(std::size(StiffnessClassesFr)); ++sc)
        for (int p = 0; p < int(std::size(PressureClassesFr)); ++p)
            for (int d = 0; d < diameters.size(); ++d) {
                const int j = indexOf(DiametersFr, itemNumber(diameters[d]));
                const double wall = WallThicknessesFr[std::size_t(sc)][std::size_t(p)][std::size_t(j)];
                pipes.push_back({QStringLiteral("Fr s%1 p%2 d%3").arg(sc).arg(p).arg(d), dimensionsFr(sc, p, d),
                                 OuterDiametersFr[j], wall, 0, double(DiametersFr[j])});
            }
}

// Every pipe of a family (not Ac) that the lists offer, in the order of their positions.
void addOffered(int family, std::vector<Offered> &pipes)
{
    switch (family) {
    case FamilyPo:
        addPo(pipes);
        break;
    case FamilyDi:
        addDi(pipes);
        break;
    case FamilySt:
        addSt(pipes);
        break;
    case FamilyPe:
        addPlastic(
            pipes, "Pe", std::size(PressureClassesPe), [](int p) { return diameterListPe(p).items; }, dimensionsPe,
            [](int p) { return WallThicknessesPe[std::size_t(p)]; }, DiametersPe);
        break;
    case FamilyPu:
        addPlastic(
            pipes, "Pu", std::size(PressureClassesPu), [](int p) { return diameterListPu(p).items; }, dimensionsPu,
            [](int p) { return WallThicknessesPu[std::size_t(p)]; }, DiametersPu);
        break;
    case FamilyFr:
        addFr(pipes);
        break;
    }
}

// The name the sweep gives the pipe at these positions.
QString sweptName(int family, const QList<int> &at, bool lined)
{
    switch (family) {
    case FamilyPo:
        return QStringLiteral("Po p%1 c%2 m%3 d%4").arg(at[0]).arg(at[1]).arg(at[2]).arg(at[3]);
    case FamilyDi:
        return QStringLiteral("Di c%1 d%2").arg(at[0]).arg(at[1]);
    case FamilySt:
        return QStringLiteral("St d%1 t%2 g%3%4").arg(at[0]).arg(at[1]).arg(at[2]).arg(lined ? " lined" : "");
    case FamilyFr:
        return QStringLiteral("Fr s%1 p%2 d%3").arg(at[0]).arg(at[1]).arg(at[2]);
    }
    return QStringLiteral("%1 p%2 d%3").arg(QLatin1String(FamilyCodes[std::size_t(family)])).arg(at[0]).arg(at[1]);
}

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    void fixedLists();
    void getMaterialColumn_data();
    void getMaterialColumn();
    void materialCascadePo_data();
    void materialCascadePo();
    void poDiametersPerSeries_data();
    void poDiametersPerSeries();
    void diameterLists_data();
    void diameterLists();
    void thicknessRangesSt_data();
    void thicknessRangesSt();
    void steelItemsAndSeries();
    void everyOfferedPipe_data();
    void everyOfferedPipe();
    void selectablePipesAreTheSweep_data();
    void selectablePipesAreTheSweep();
    void steelPressureRises();
    void wallsGrowWithDiameter_data();
    void wallsGrowWithDiameter();
    void wallsGrowWithPressure();
    void outerMarginsGrow();
    void namedPipes_data();
    void namedPipes();
    void outOfRange_data();
    void outOfRange();
    void coatingRule_data();
    void coatingRule();
};

void TestCatalogue::fixedLists()
{
    const ListFill diClasses = pressureListDi();
    QCOMPARE(diClasses.items, (QStringList{" K9", " C20", " C25", " C30", " C40", " C50", " C64", " C100"}));
    QCOMPARE(diClasses.selected, 1);
    const ListFill coefficients = designCoefficientListPo();
    QCOMPARE(coefficients.items, (QStringList{" 1.4", " 1.6", " 2.0"}));
    QCOMPARE(coefficients.selected, 1);
    QCOMPARE(pressureListPo().items, (QStringList{" 10", " 12.5", " 16", " 20", " 25"}));
    QCOMPARE(pressureListPe().items, pressureListPo().items);
    QCOMPARE(pressureListPu().items, pressureListPo().items);
    QCOMPARE(pressureListFr().items, (QStringList{" 10", " 16", " 20", " 25", " 32"}));
    QCOMPARE(pressureListAc().items, (QStringList{" 10", " 15"}));
    QCOMPARE(stiffnessListFr().items, (QStringList{" 2500", " 5000", " 10000"}));
    for (const ListFill &list :
         {pressureListPo(), pressureListPe(), pressureListPu(), pressureListFr(), pressureListAc(), stiffnessListFr()})
        QCOMPARE(list.selected, 0);
    const ListFill grades = gradeListSt(GradePrefix);
    QCOMPARE(grades.items, (QStringList{" St 37", " St 44", " St 52"}));
    QCOMPARE(grades.selected, 1);
}

void TestCatalogue::getMaterialColumn_data()
{
    QTest::addColumn<QList<double>>("row");
    QTest::addColumn<int>("lastIndex");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");

    QTest::newRow("first of two matches") << QList<double>{0, 12.5, 0, 12.5} << 3 << "12.5" << 1;
    QTest::newRow("whole number in general form") << QList<double>{0, 10} << 1 << "10" << 1;
    QTest::newRow("fixed form is not the general form") << QList<double>{0, 10} << 1 << "10.0" << -1;
    QTest::newRow("match past the last index") << QList<double>{0, 0, 25} << 1 << "25" << -1;
    QTest::newRow("empty row") << QList<double>{} << -1 << "10" << -1;
    QTest::newRow("last index past the row") << QList<double>{16} << 12 << "16" << 0;
}

void TestCatalogue::getMaterialColumn()
{
    QFETCH(QList<double>, row);
    QFETCH(int, lastIndex);
    QFETCH(QString, text);
    QTEST(getMaterialColumnPo(std::span<const double>(row.constData(), std::size_t(row.size())), lastIndex, text),
          "column");
}

// The series column in which each material class (315 ... 500) reaches a pressure under a design coefficient.
void TestCatalogue::materialCascadePo_data()
{
    QTest::addColumn<int>("coefficient");
    QTest::addColumn<int>("pressure");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QStringList>("materials");
    QTest::addColumn<QString>("preselected");

    const QStringList all{" 315", " 355", " 400", " 450", " 500"};
    QTest::newRow("1.4, 10: only 450") << 0 << 0 << QList<int>{-1, -1, -1, 0, -1} << QStringList{" 450"} << " 450";
    QTest::newRow("1.4, 12.5") << 0 << 1 << QList<int>{-1, -1, -1, 2, 1} << QStringList{" 450", " 500"} << " 500";
    QTest::newRow("1.4, 16") << 0 << 2 << QList<int>{-1, -1, -1, 4, 3} << QStringList{" 450", " 500"} << " 500";
    QTest::newRow("1.4, 20") << 0 << 3 << QList<int>{-1, -1, -1, 6, 5} << QStringList{" 450", " 500"} << " 500";
    QTest::newRow("1.4, 25") << 0 << 4 << QList<int>{-1, -1, -1, 8, 7} << QStringList{" 450", " 500"} << " 500";
    QTest::newRow("1.6, 10") << 1 << 0 << QList<int>{4, 3, 2, 1, 0} << all << " 450";
    QTest::newRow("1.6, 12.5") << 1 << 1 << QList<int>{6, 5, 4, 3, 2} << all << " 450";
    QTest::newRow("1.6, 16") << 1 << 2 << QList<int>{8, 7, 6, 5, 4} << all << " 450";
    QTest::newRow("1.6, 20") << 1 << 3 << QList<int>{10, 9, 8, 7, 6} << all << " 450";
    QTest::newRow("1.6, 25") << 1 << 4 << QList<int>{12, 11, 10, 9, 8} << all << " 450";
    QTest::newRow("2.0, 10") << 2 << 0 << QList<int>{6, 5, 4, 3, 2} << all << " 450";
    QTest::newRow("2.0, 12.5") << 2 << 1 << QList<int>{8, 7, 6, 5, 4} << all << " 450";
    QTest::newRow("2.0, 16") << 2 << 2 << QList<int>{10, 9, 8, 7, 6} << all << " 450";
    QTest::newRow("2.0, 20") << 2 << 3 << QList<int>{12, 11, 10, 9, 8} << all << " 450";
    QTest::newRow("2.0, 25: no 315, 355")
        << 2 << 4 << QList<int>{-1, -1, 12, 11, 10} << QStringList{" 400", " 450", " 500"} << " 450";
    QTest::newRow("no coefficient") << -1 << 0 << QList<int>{-1, -1, -1, -1, -1} << QStringList{} << "";
    QTest::newRow("no pressure") << 1 << -1 << QList<int>{-1, -1, -1, -1, -1} << QStringList{} << "";
}

void TestCatalogue::materialCascadePo()
{
    QFETCH(int, coefficient);
    QFETCH(int, pressure);
    QFETCH(QList<int>, columns);
    QFETCH(QStringList, materials);
    QFETCH(QString, preselected);

    const TMaterialColumns got = materialColumnsPo(pressure, coefficient);
    QCOMPARE(QList<int>(got.begin(), got.end()), columns);
    const ListFill list = materialListPo(got, coefficient);
    QCOMPARE(list.items, materials);
    QCOMPARE(list.items.value(list.selected), preselected);
    // Each listed class maps back to its own column.
    for (int mi = 0; mi < materials.size(); ++mi) {
        const int m = indexOf(MaterialClassesPo, itemNumber(materials[mi]));
        QCOMPARE(seriesColumnPo(got, pressure, coefficient, mi), columns[m]);
    }
}

void TestCatalogue::poDiametersPerSeries_data()
{
    QTest::addColumn<int>("series");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("count");

    QTest::newRow("column 0") << 0 << " 110" << 20;
    QTest::newRow("column 1") << 1 << " 90" << 21;
    QTest::newRow("column 2") << 2 << " 75" << 22;
    QTest::newRow("column 3") << 3 << " 75" << 22;
    for (int s = 4; s <= 12; ++s)
        QTest::addRow("column %d", s) << s << " 63" << 23;
}

void TestCatalogue::poDiametersPerSeries()
{
    QFETCH(int, series);
    const ListFill list = diameterListPo(series);
    QTEST(list.items.value(0), "first");
    QTEST(int(list.items.size()), "count");
    QCOMPARE(list.items.last(), QStringLiteral(" 1000"));
    QCOMPARE(list.selected, 0);
}

void TestCatalogue::diameterLists_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    const char *diClasses[] = {"K9", "C20", "C25", "C30", "C40", "C50", "C64", "C100"};
    const int diCounts[] = {23, 11, 16, 17, 20, 19, 17, 15};
    const char *diFirst[] = {" 80", " 700", " 350", " 300", " 60", " 60", " 60", " 60"};
    const char *diLast[] = {" 2000", " 2000", " 2000", " 2000", " 1200", " 1100", " 900", " 700"};
    for (int c = 0; c < 8; ++c)
        QTest::addRow("Di %s", diClasses[c]) << "Di" << c << diCounts[c] << diFirst[c] << diLast[c];
    QTest::newRow("Pe 10") << "Pe" << 0 << 28 << " 63"
                           << " 2000";
    for (int p = 1; p < 5; ++p)
        QTest::addRow("Pe class %d", p) << "Pe" << p << 26 << " 63"
                                        << " 1600";
    for (int p = 0; p < 4; ++p)
        QTest::addRow("Pu class %d", p) << "Pu" << p << 17 << " 63"
                                        << " 500";
    QTest::newRow("Pu 25") << "Pu" << 4 << 6 << " 110"
                           << " 200";
    QTest::newRow("Ac 10") << "Ac" << 0 << 8 << " 200"
                           << " 600";
    QTest::newRow("Ac 15") << "Ac" << 1 << 4 << " 200"
                           << " 350";
    QTest::newRow("Fr") << "Fr" << 0 << 20 << " 300"
                        << " 2000";
    QTest::newRow("Di no class") << "Di" << -1 << 0 << ""
                                 << "";
    QTest::newRow("Di past C100") << "Di" << 8 << 0 << ""
                                  << "";
    QTest::newRow("Pe no class") << "Pe" << 5 << 0 << ""
                                 << "";
    QTest::newRow("Pu no class") << "Pu" << -1 << 0 << ""
                                 << "";
    QTest::newRow("Pu past 25") << "Pu" << 5 << 0 << ""
                                << "";
    QTest::newRow("Ac no class") << "Ac" << 2 << 0 << ""
                                 << "";
}

void TestCatalogue::diameterLists()
{
    QFETCH(QString, family);
    QFETCH(int, position);
    QFETCH(int, count);
    const ListFill list = family == "Di"   ? diameterListDi(position)
                          : family == "Pe" ? diameterListPe(position)
                          : family == "Pu" ? diameterListPu(position)
                          : family == "Ac" ? diameterListAc(position)
                                           : diameterListFr();
    QCOMPARE(int(list.items.size()), count);
    QTEST(list.items.value(0), "first");
    QTEST(count ? list.items.last() : QString(), "last");
    QCOMPARE(list.selected, count ? 0 : -1);
    if (family == "Pu" && position == 4)
        QCOMPARE(list.items, (QStringList{" 110", " 125", " 140", " 160", " 180", " 200"}));
}

// Against the printed default and offered walls, which the range indexes must point to.
void TestCatalogue::thicknessRangesSt_data()
{
    QTest::addColumn<int>("diameter");
    QTest::addColumn<QString>("preselected");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    const struct {
        int nominal;
        const char *preselected, *first, *last;
    } printed[] = {
        {65, "2.9", "1.4", "10"},    {80, "3.2", "1.4", "10"},    {100, "3.2", "1.4", "11"},
        {125, "3.6", "1.6", "11"},   {150, "3.6", "1.6", "11"},   {200, "3.6", "2", "12.5"},
        {250, "4", "2", "12.5"},     {300, "4.5", "2.6", "12.5"}, {350, "4.5", "2.6", "12.5"},
        {400, "5", "2.6", "12.5"},   {450, "5.6", "3.2", "12.5"}, {500, "5.6", "3.2", "16"},
        {550, "6.3", "3.2", "20"},   {600, "7.1", "3.2", "28"},   {650, "7.1", "4", "30"},
        {700, "8", "4", "32"},       {750, "8", "4", "36"},       {800, "8", "4", "40"},
        {850, "8.8", "4", "40"},     {900, "8.8", "4", "40"},     {1000, "10", "4", "40"},
        {1100, "11", "5", "40"},     {1200, "12.5", "5", "40"},   {1300, "12.5", "5.6", "40"},
        {1400, "14.2", "5.6", "40"}, {1500, "14.2", "6.3", "40"}, {1600, "16", "6.3", "40"},
        {1700, "16", "7.1", "40"},   {1800, "17.5", "7.1", "40"}, {1900, "17.5", "8", "40"},
        {2000, "20", "8", "40"},     {2100, "20", "8.8", "40"},   {2200, "20", "8.8", "40"},
        {2300, "22.2", "10", "40"},  {2400, "22.2", "10", "40"},  {2500, "22.2", "10", "40"},
    };
    QCOMPARE(std::size(printed), std::size(DiametersSt));
    for (std::size_t d = 0; d < std::size(printed); ++d)
        QTest::addRow("DN %d", printed[d].nominal)
            << int(d) << QLatin1Char(' ') + QLatin1String(printed[d].preselected)
            << QLatin1Char(' ') + QLatin1String(printed[d].first) << QLatin1Char(' ') + QLatin1String(printed[d].last);
}

void TestCatalogue::thicknessRangesSt()
{
    QFETCH(int, diameter);
    const ListFill list = thicknessListSt(diameter);
    QTEST(list.items.value(list.selected), "preselected");
    QTEST(list.items.first(), "first");
    QTEST(list.items.last(), "last");
    // The list is a contiguous run of the shared thicknesses.
    const int first = indexOf(WallThicknessesSt, list.items.first().toDouble());
    for (int t = 0; t < list.items.size(); ++t)
        QCOMPARE(list.items[t], QLatin1Char(' ') + formatGeneral(WallThicknessesSt[first + t]));
}

void TestCatalogue::steelItemsAndSeries()
{
    const ListFill list = diameterListSt(SeriesSeparator);
    QCOMPARE(int(list.items.size()), 36);
    QCOMPARE(list.selected, 0);
    QCOMPARE(list.items[0], QStringLiteral(" 65 /  1"));
    QCOMPARE(list.items[2], QStringLiteral(" 100 / 1"));
    QCOMPARE(list.items[20], QStringLiteral(" 1000 /1"));
    // Two-, three- and four-digit diameters: the series numbers stand in one column.
    for (const QString &item : list.items)
        QCOMPARE(item.size(), list.items[0].size());

    const QList<int> series3{550, 650, 850};
    const QList<int> series2{750, 1300, 1500, 1700, 1900, 2100, 2300, 2400};
    for (int d = 0; d < int(std::size(DiametersSt)); ++d) {
        const int dn = DiametersSt[d];
        const QString series = QString::number(series3.contains(dn) ? 3 : series2.contains(dn) ? 2 : 1);
        QCOMPARE(list.items[d].right(1), series);
        QCOMPARE(seriesCaptionSt(d, QStringLiteral(". seri"), false), series + QStringLiteral(". seri"));
        QCOMPARE(seriesCaptionSt(d, QStringLiteral("Series "), true), QStringLiteral("Series ") + series);
    }
    QCOMPARE(seriesCaptionSt(36, QStringLiteral("x"), false), QString());
}

void TestCatalogue::everyOfferedPipe_data()
{
    QTest::addColumn<int>("family");
    for (int f = 0; f < FamilyCount - 1; ++f)
        QTest::newRow(FamilyCodes[std::size_t(f)]) << f;
}

// Every pipe the lists offer has the dimensions of the table row its list item names, and plausible ones.
void TestCatalogue::everyOfferedPipe()
{
    QFETCH(int, family);
    std::vector<Offered> pipes;
    addOffered(family, pipes);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!pipes.empty());
    const bool nominalIsOuter = family == FamilyPo || family == FamilyPe || family == FamilyPu;
    for (const Offered &pipe : pipes) {
        const char *name = qPrintable(pipe.name);
        QVERIFY2(pipe.got.outer == pipe.outer, name);
        QVERIFY2(pipe.got.wall == pipe.wall, name);
        QVERIFY2(pipe.got.lining == pipe.lining, name);
        QVERIFY2(pipe.got.inner == pipe.outer - 2 * (pipe.wall + pipe.lining), name);
        QVERIFY2(pipe.wall > 0 && pipe.got.inner > 0, name);
        if (nominalIsOuter) {
            QVERIFY2(pipe.got.inner > 0.5 * pipe.outer, name);
        } else if (family != FamilySt) {
            QVERIFY2(qAbs(pipe.got.inner / pipe.nominal - 1) < 0.1, name);
            QVERIFY2(pipe.outer > pipe.nominal && pipe.outer < 1.3 * pipe.nominal, name);
        }
    }
}

void TestCatalogue::selectablePipesAreTheSweep_data()
{
    everyOfferedPipe_data();
}

// The engine's walk over the tabs offers exactly the pipes of the sweep above, in the same order.
void TestCatalogue::selectablePipesAreTheSweep()
{
    QFETCH(int, family);
    std::vector<Offered> swept;
    addOffered(family, swept);
    if (QTest::currentTestFailed())
        return;
    const std::vector<SelectablePipe> walked = selectablePipes(Family(family));
    QCOMPARE(walked.size(), swept.size());
    for (std::size_t i = 0; i < walked.size(); ++i) {
        const SelectablePipe &pipe = walked[i];
        const QByteArray name = swept[i].name.toUtf8();
        QCOMPARE(sweptName(family, pipe.positions, pipe.lined), swept[i].name);
        QVERIFY2(pipe.dimensions.outer == swept[i].got.outer && pipe.dimensions.wall == swept[i].got.wall &&
                     pipe.dimensions.lining == swept[i].got.lining && pipe.dimensions.inner == swept[i].got.inner &&
                     pipe.dimensions.pressure == swept[i].got.pressure,
                 name.constData());
    }
}

// The operating pressure grows with the wall and with the grade.
void TestCatalogue::steelPressureRises()
{
    for (int d = 0; d < int(std::size(DiametersSt)); ++d) {
        const int walls = int(thicknessListSt(d).items.size());
        for (int t = 0; t < walls; ++t)
            for (int g = 0; g < 3; ++g) {
                const double p = dimensionsSt(d, t, g, false).pressure;
                QVERIFY(p > 0);
                if (t > 0)
                    QVERIFY(p > dimensionsSt(d, t - 1, g, false).pressure);
                if (g > 0)
                    QVERIFY(p > dimensionsSt(d, t, g - 1, false).pressure);
                QCOMPARE(dimensionsSt(d, t, g, true).pressure, p);
            }
    }
}

// Guards the transcribed rows: a wall never shrinks as the diameter grows, except where the
// catalogue itself says so.
void TestCatalogue::wallsGrowWithDiameter_data()
{
    QTest::addColumn<QList<double>>("walls");
    QTest::addColumn<int>("stepDown"); // the one documented smaller wall, -1: none

    auto row = [](std::span<const double> walls) {
        QList<double> list;
        for (const double w : walls)
            if (w > 0)
                list << w;
        return list;
    };
    for (std::size_t s = 0; s < WallThicknessesPo.size(); ++s)
        QTest::addRow("Po column %zu", s) << row(WallThicknessesPo[s]) << -1;
    for (std::size_t c = 0; c < WallThicknessesDi.size(); ++c)
        QTest::addRow("Di class %zu", c) << row(WallThicknessesDi[c]) << -1;
    QTest::newRow("St walls") << row(WallThicknessesSt) << -1;
    for (std::size_t p = 0; p < WallThicknessesPe.size(); ++p)
        QTest::addRow("Pe class %zu", p) << row(WallThicknessesPe[p]) << -1;
    // Pu 110 has a thinner wall than 90 in classes 10 to 20.
    for (std::size_t p = 0; p < WallThicknessesPu.size(); ++p)
        QTest::addRow("Pu class %zu", p) << row(WallThicknessesPu[p]) << (p < 4 ? 3 : -1);
    // Fr 5000 N/m2, 16 bar: 22.07 at 1700, 20.99 at 1800.
    for (std::size_t sc = 0; sc < WallThicknessesFr.size(); ++sc)
        for (std::size_t p = 0; p < WallThicknessesFr[sc].size(); ++p)
            QTest::addRow("Fr %d, %d bar", StiffnessClassesFr[sc], PressureClassesFr[p])
                << row(WallThicknessesFr[sc][p]) << (sc == 1 && p == 1 ? 17 : -1);
}

void TestCatalogue::wallsGrowWithDiameter()
{
    QFETCH(QList<double>, walls);
    QFETCH(int, stepDown);
    for (int i = 1; i < walls.size(); ++i)
        QVERIFY2(i == stepDown ? walls[i] < walls[i - 1] : walls[i] >= walls[i - 1], qPrintable(QString::number(i)));
}

// For one diameter, a higher pressure class (or Po series column) has a thicker wall.
void TestCatalogue::wallsGrowWithPressure()
{
    for (std::size_t k = 0; k < std::size(DiametersPo); ++k)
        for (std::size_t s = 1; s < WallThicknessesPo.size(); ++s)
            if (WallThicknessesPo[s - 1][k] > 0)
                QVERIFY(WallThicknessesPo[s][k] > WallThicknessesPo[s - 1][k]);
    for (std::size_t p = 1; p < WallThicknessesPe.size(); ++p)
        for (std::size_t d = 0; d < WallThicknessesPe[p].size(); ++d)
            QVERIFY(WallThicknessesPe[p][d] > WallThicknessesPe[p - 1][d]);
    for (std::size_t p = 1; p < 4; ++p)
        for (std::size_t d = 0; d < WallThicknessesPu[p].size(); ++d)
            QVERIFY(WallThicknessesPu[p][d] > WallThicknessesPu[p - 1][d]);
    for (std::size_t i = 0; i < WallThicknessesPu[4].size(); ++i)
        QVERIFY(WallThicknessesPu[4][i] > WallThicknessesPu[3][i + 3]);
}

// Di and Fr outer diameters exceed the nominal ones by a margin that grows with the size;
// St outer diameters follow their nominal ones.
void TestCatalogue::outerMarginsGrow()
{
    for (std::size_t i = 1; i < std::size(DiametersDi); ++i)
        QVERIFY(OuterDiametersDi[i] - DiametersDi[i] >= OuterDiametersDi[i - 1] - DiametersDi[i - 1]);
    for (std::size_t i = 1; i < std::size(DiametersFr); ++i)
        QVERIFY(OuterDiametersFr[i] - DiametersFr[i] >= OuterDiametersFr[i - 1] - DiametersFr[i - 1]);
    for (std::size_t i = 0; i < std::size(DiametersSt); ++i) {
        QVERIFY(OuterDiametersSt[i] > DiametersSt[i] && OuterDiametersSt[i] < 1.2 * DiametersSt[i]);
        QVERIFY(i == 0 || DiametersSt[i] > DiametersSt[i - 1]);
    }
}

// Pipes named in the catalogue's documentation, with the texts their fields show.
void TestCatalogue::namedPipes_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QList<int>>("at");
    QTest::addColumn<bool>("lined");
    QTest::addColumn<QString>("outer");
    QTest::addColumn<QString>("wall");
    QTest::addColumn<QString>("lining");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("pressure");

    // Po positions: pressure, coefficient, material, diameter.
    QTest::newRow("Po 10 bar, 1.6, 450, first (90)") << 0 << QList<int>{0, 1, 3, 0} << false << "90"
                                                     << "1.6"
                                                     << "0"
                                                     << "86.8"
                                                     << "0";
    QTest::newRow("Po 16 bar, 1.6, 400, 110") << 0 << QList<int>{2, 1, 2, 3} << false << "110"
                                              << "3.4"
                                              << "0"
                                              << "103.2"
                                              << "0";
    QTest::newRow("Po 25 bar, 1.4, 500, 1000") << 0 << QList<int>{4, 0, 1, 22} << false << "1000"
                                               << "34.3"
                                               << "0"
                                               << "931.4"
                                               << "0";
    QTest::newRow("Po 20 bar, 2.0, 315, 63") << 0 << QList<int>{3, 2, 0, 0} << false << "63"
                                             << "3.8"
                                             << "0"
                                             << "55.4"
                                             << "0";
    QTest::newRow("Po 10 bar, 1.4, 450, first (110)") << 0 << QList<int>{0, 0, 0, 0} << false << "110"
                                                      << "1.8"
                                                      << "0"
                                                      << "106.4"
                                                      << "0";
    QTest::newRow("Po 25 bar, 2.0, 500, 63") << 0 << QList<int>{4, 2, 2, 0} << false << "63"
                                             << "3"
                                             << "0"
                                             << "57"
                                             << "0";
    QTest::newRow("Di K9 80") << 1 << QList<int>{0, 0} << false << "98"
                              << "6"
                              << "4"
                              << "78"
                              << "0";
    QTest::newRow("Di K9 2000") << 1 << QList<int>{0, 22} << false << "2082"
                                << "22.5"
                                << "9"
                                << "2019"
                                << "0";
    QTest::newRow("Di C20 700") << 1 << QList<int>{1, 0} << false << "738"
                                << "5.3"
                                << "6"
                                << "715.4"
                                << "0";
    QTest::newRow("Di C100 60") << 1 << QList<int>{7, 0} << false << "77"
                                << "3"
                                << "4"
                                << "63"
                                << "0";
    // St positions: diameter, wall list position, grade.
    QTest::newRow("St 65, grade 37") << 2 << QList<int>{0, 6, 0} << false << "76.1"
                                     << "2.9"
                                     << "0"
                                     << "70.3"
                                     << "42";
    QTest::newRow("St 65, grade 44") << 2 << QList<int>{0, 6, 1} << false << "76.1"
                                     << "2.9"
                                     << "0"
                                     << "70.3"
                                     << "49";
    QTest::newRow("St 65, grade 52") << 2 << QList<int>{0, 6, 2} << false << "76.1"
                                     << "2.9"
                                     << "0"
                                     << "70.3"
                                     << "56";
    QTest::newRow("St 100 lined") << 2 << QList<int>{2, 7, 1} << true << "114.3"
                                  << "3.2"
                                  << "4.5"
                                  << "98.9"
                                  << "39";
    QTest::newRow("St 1000 lined") << 2 << QList<int>{20, 8, 1} << true << "1016"
                                   << "10"
                                   << "10"
                                   << "976"
                                   << "20";
    QTest::newRow("Pe 10, 63") << 3 << QList<int>{0, 0} << false << "63"
                               << "3.8"
                               << "0"
                               << "55.4"
                               << "0";
    QTest::newRow("Pe 10, 2000") << 3 << QList<int>{0, 27} << false << "2000"
                                 << "118.4"
                                 << "0"
                                 << "1763.2"
                                 << "0";
    QTest::newRow("Pe 25, 1600") << 3 << QList<int>{4, 25} << false << "1600"
                                 << "216.2"
                                 << "0"
                                 << "1167.6"
                                 << "0";
    QTest::newRow("Pu 10, 63") << 4 << QList<int>{0, 0} << false << "63"
                               << "3"
                               << "0"
                               << "57"
                               << "0";
    QTest::newRow("Pu 20, 280") << 4 << QList<int>{3, 11} << false << "280"
                                << "20"
                                << "0"
                                << "240"
                                << "0";
    QTest::newRow("Pu 25, first (110)") << 4 << QList<int>{4, 0} << false << "110"
                                        << "10"
                                        << "0"
                                        << "90"
                                        << "0";
    QTest::newRow("Pu 25, 200") << 4 << QList<int>{4, 5} << false << "200"
                                << "18.2"
                                << "0"
                                << "163.6"
                                << "0";
    QTest::newRow("Fr 2500, 10, 300") << 5 << QList<int>{0, 0, 0} << false << "310"
                                      << "3.72"
                                      << "0"
                                      << "302.56"
                                      << "0";
    QTest::newRow("Fr 10000, 32, 1300") << 5 << QList<int>{2, 4, 12} << false << "1331.5"
                                        << "19.15"
                                        << "0"
                                        << "1293.2"
                                        << "0";
    QTest::newRow("Ac 10, 200") << 6 << QList<int>{0, 0} << false << "0"
                                << "0"
                                << "0"
                                << "200"
                                << "0";
    QTest::newRow("Ac 15, 350") << 6 << QList<int>{1, 3} << false << "0"
                                << "0"
                                << "0"
                                << "350"
                                << "0";
}

void TestCatalogue::namedPipes()
{
    QFETCH(int, family);
    QFETCH(QList<int>, at);
    QFETCH(bool, lined);
    const PipeDimensions pipe = pipeAt(family, at, lined);
    QTEST(formatGeneral(pipe.outer), "outer");
    QTEST(formatGeneral(pipe.wall), "wall");
    QTEST(formatGeneral(pipe.lining), "lining");
    QTEST(formatGeneral(pipe.inner), "inner");
    QTEST(formatFixed(pipe.pressure, 0), "pressure");
}

// A position outside its list gives no value from the table it would index.
void TestCatalogue::outOfRange_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QList<int>>("at");
    QTest::addColumn<double>("outer");
    QTest::addColumn<double>("wall");
    QTest::addColumn<double>("lining");
    QTest::addColumn<double>("inner");
    QTest::addColumn<double>("pressure");

    QTest::newRow("Po no material") << 0 << QList<int>{0, 1, -1, 0} << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("Po material past the list") << 0 << QList<int>{0, 0, 1, 0} << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("Po no diameter") << 0 << QList<int>{0, 1, 3, -1} << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("Po diameter past the list") << 0 << QList<int>{0, 1, 3, 21} << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("Di no diameter") << 1 << QList<int>{1, -1} << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("Di diameter past K9") << 1 << QList<int>{0, 23} << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("Di no class: no wall") << 1 << QList<int>{-1, 0} << 77.0 << 0.0 << 4.0 << 69.0 << 0.0;
    QTest::newRow("St no diameter") << 2 << QList<int>{-1, 6, 1} << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("St diameter past 2500") << 2 << QList<int>{36, 0, 1} << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("St wall past the range") << 2 << QList<int>{0, 18, 1} << 76.1 << 0.0 << 0.0 << 76.1 << 0.0;
    QTest::newRow("St no wall") << 2 << QList<int>{0, -1, 1} << 76.1 << 0.0 << 0.0 << 76.1 << 0.0;
    QTest::newRow("St no grade") << 2 << QList<int>{0, 6, 3} << 76.1 << 2.9 << 0.0 << 76.1 - 2 * 2.9 << 0.0;
    QTest::newRow("Pe no class: no wall") << 3 << QList<int>{5, 0} << 63.0 << 0.0 << 0.0 << 63.0 << 0.0;
    QTest::newRow("Pe 12.5 past its 26") << 3 << QList<int>{1, 26} << 1800.0 << 0.0 << 0.0 << 1800.0 << 0.0;
    QTest::newRow("Pe no diameter") << 3 << QList<int>{0, -1} << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("Pu 25 past its 6") << 4 << QList<int>{4, 6} << 225.0 << 0.0 << 0.0 << 225.0 << 0.0;
    QTest::newRow("Pu diameter past 500") << 4 << QList<int>{0, 17} << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("Fr no stiffness") << 5 << QList<int>{3, 0, 0} << 310.0 << 0.0 << 0.0 << 310.0 << 0.0;
    QTest::newRow("Fr no pressure") << 5 << QList<int>{0, -1, 0} << 310.0 << 0.0 << 0.0 << 310.0 << 0.0;
    QTest::newRow("Fr diameter past 2000") << 5 << QList<int>{0, 0, 20} << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("Ac no class") << 6 << QList<int>{2, 0} << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("Ac 15 past its 4") << 6 << QList<int>{1, 4} << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
}

void TestCatalogue::outOfRange()
{
    QFETCH(int, family);
    QFETCH(QList<int>, at);
    const PipeDimensions pipe = pipeAt(family, at);
    QTEST(pipe.outer, "outer");
    QTEST(pipe.wall, "wall");
    QTEST(pipe.lining, "lining");
    QTEST(pipe.inner, "inner");
    QTEST(pipe.pressure, "pressure");
}

void TestCatalogue::coatingRule_data()
{
    QTest::addColumn<int>("diameter");
    QTest::addColumn<double>("thickness");
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<double>("replacement"); // -1: none

    // 100: standard 4.5, minimum 3; 1000: standard 10, minimum 5.
    QTest::newRow("100: minimum") << 2 << 3.0 << false << -1.0;
    QTest::newRow("100: twice the standard") << 2 << 9.0 << false << -1.0;
    QTest::newRow("100: 6 kept") << 2 << 6.0 << false << -1.0;
    QTest::newRow("100: below the minimum") << 2 << 2.9 << true << -1.0;
    QTest::newRow("100: none") << 2 << 0.0 << true << -1.0;
    QTest::newRow("100: above twice the standard") << 2 << 9.1 << true << 4.5;
    QTest::newRow("1000: minimum") << 20 << 5.0 << false << -1.0;
    QTest::newRow("1000: 20") << 20 << 20.0 << false << -1.0;
    QTest::newRow("1000: 4.9") << 20 << 4.9 << true << -1.0;
    QTest::newRow("1000: 20.5") << 20 << 20.5 << true << 10.0;
    QTest::newRow("2500: standard 14") << 35 << 28.5 << true << 14.0;
}

void TestCatalogue::coatingRule()
{
    QFETCH(int, diameter);
    QFETCH(double, thickness);
    QFETCH(double, replacement);
    const CoatingCheck check = coatingCheckSt(diameter, thickness);
    QTEST(check.invalid, "invalid");
    QCOMPARE(check.replacement.value_or(-1), replacement);
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "test_catalogue.moc"
