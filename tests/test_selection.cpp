// The selection cascade without widgets: start states, what each pick refills, the steel lining,
// and the walk over every pipe the tabs offer.
#include "catalogue/selection.h"
#include "core/family.h"
#include "core/numbertext.h"
#include "texts/cs.h"

#include <QSet>
#include <QTest>
#include <algorithm>
#include <vector>

namespace {

QString separator()
{
    return textSlot(216);
}

QString grade(int number)
{
    return QLatin1Char(' ') + textSlot(215) + QString::number(number);
}

QStringList currentItems(const SelectionState &state)
{
    QStringList items;
    for (int l = 0; l < int(state.lists.size()); ++l)
        items << state.item(l);
    return items;
}

QList<int> counts(const SelectionState &state)
{
    QList<int> n;
    for (const ListFill &list : state.lists)
        n << int(list.items.size());
    return n;
}

// Picks given as list, position, list, position ...
void pick(SelectionState &state, const QList<int> &picks)
{
    for (qsizetype i = 0; i + 1 < picks.size(); i += 2)
        choose(state, picks[i], picks[i + 1]);
}

const SelectablePipe *findPipe(const std::vector<SelectablePipe> &pipes, const QStringList &items, bool lined)
{
    const auto it = std::find_if(pipes.begin(), pipes.end(), [&](const SelectablePipe &pipe) {
        return pipe.items == items && pipe.lined == lined;
    });
    return it == pipes.end() ? nullptr : &*it;
}

} // namespace

class TestSelection : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startStates_data();
    void startStates();
    void choose_data();
    void choose();
    void lining_data();
    void lining();
    void selectablePipes_data();
    void selectablePipes();
    void knownPipes_data();
    void knownPipes();
    void everyPipeReselects_data();
    void everyPipeReselects();
};

void TestSelection::initTestCase()
{
    initTexts();
}

void TestSelection::startStates_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QString>("inner");

    QTest::newRow("Po") << int(FamilyPo) << QStringList{" 10", " 1.6", " 450", " 90"} << QList<int>{5, 3, 5, 21}
                        << "86.8";
    QTest::newRow("Di") << int(FamilyDi) << QStringList{" C20", " 700"} << QList<int>{8, 11} << "715.4";
    QTest::newRow("St") << int(FamilySt) << QStringList{" 65" + separator() + "  1", " 2.9", grade(44)}
                        << QList<int>{36, 18, 3} << "70.3";
    QTest::newRow("Pe") << int(FamilyPe) << QStringList{" 10", " 63"} << QList<int>{5, 28} << "55.4";
    QTest::newRow("Pu") << int(FamilyPu) << QStringList{" 10", " 63"} << QList<int>{5, 17} << "57";
    QTest::newRow("Fr") << int(FamilyFr) << QStringList{" 2500", " 10", " 300"} << QList<int>{3, 5, 20} << "302.56";
    QTest::newRow("Ac") << int(FamilyAc) << QStringList{" 10", " 200"} << QList<int>{2, 8} << "200";
    QTest::newRow("none") << int(FamilyNone) << QStringList{} << QList<int>{} << "0";
}

void TestSelection::startStates()
{
    QFETCH(int, family);
    const SelectionState state = startSelection(Family(family));
    QTEST(currentItems(state), "items");
    QTEST(counts(state), "counts");
    QTEST(formatGeneral(calculationInput(state).innerDiameter), "inner");
    QVERIFY(!state.lined);
    QCOMPARE(state.lining, 0.0);
    QVERIFY(!calculationInput(state).liningInvalid);
    if (family == FamilyPo)
        QCOMPARE(QList<int>(state.materialColumns.begin(), state.materialColumns.end()), (QList<int>{4, 3, 2, 1, 0}));
}

// Each row: picks made before, then one pick; the lists that pick refilled, and the tab afterwards.
void TestSelection::choose_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QList<int>>("before"); // list, position, ...
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<int>>("refilled");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QString>("inner");

    const int Po = FamilyPo, Di = FamilyDi, St = FamilySt, Pe = FamilyPe, Pu = FamilyPu, Fr = FamilyFr, Ac = FamilyAc;
    QTest::newRow("Po pressure resets 2.0 to 1.6")
        << Po << QList<int>{ListDesignCoefficientPo, 2} << int(ListPressurePo) << 2
        << QList<int>{ListDesignCoefficientPo, ListMaterialPo, ListDiameterPo}
        << QStringList{" 16", " 1.6", " 450", " 63"} << QList<int>{5, 3, 5, 23} << "59.4";
    QTest::newRow("Po same pressure again resets the lists below")
        << Po << QList<int>{ListMaterialPo, 0, ListDiameterPo, 5} << int(ListPressurePo) << 0
        << QList<int>{ListDesignCoefficientPo, ListMaterialPo, ListDiameterPo}
        << QStringList{" 10", " 1.6", " 450", " 90"} << QList<int>{5, 3, 5, 21} << "86.8";
    QTest::newRow("Po 1.4 at 10 bar: only 450, from 110")
        << Po << QList<int>{} << int(ListDesignCoefficientPo) << 0 << QList<int>{ListMaterialPo, ListDiameterPo}
        << QStringList{" 10", " 1.4", " 450", " 110"} << QList<int>{5, 3, 1, 20} << "106.4";
    QTest::newRow("Po 1.4 at 12.5 bar: 500 preselected")
        << Po << QList<int>{ListPressurePo, 1} << int(ListDesignCoefficientPo) << 0
        << QList<int>{ListMaterialPo, ListDiameterPo} << QStringList{" 12.5", " 1.4", " 500", " 90"}
        << QList<int>{5, 3, 2, 21} << "86.8";
    QTest::newRow("Po 2.0 at 25 bar: 400, 450, 500")
        << Po << QList<int>{ListPressurePo, 4} << int(ListDesignCoefficientPo) << 2
        << QList<int>{ListMaterialPo, ListDiameterPo} << QStringList{" 25", " 2.0", " 450", " 63"}
        << QList<int>{5, 3, 3, 23} << "56.2";
    QTest::newRow("Po material 315 refills the diameters")
        << Po << QList<int>{ListDiameterPo, 4} << int(ListMaterialPo) << 0 << QList<int>{ListDiameterPo}
        << QStringList{" 10", " 1.6", " 315", " 63"} << QList<int>{5, 3, 5, 23} << "59.8";
    QTest::newRow("Po diameter refills nothing")
        << Po << QList<int>{ListPressurePo, 2, ListMaterialPo, 2} << int(ListDiameterPo) << 3 << QList<int>{}
        << QStringList{" 16", " 1.6", " 400", " 110"} << QList<int>{5, 3, 5, 23} << "103.2";
    QTest::newRow("Di K9") << Di << QList<int>{ListDiameterDi, 3} << int(ListPressureDi) << 0
                           << QList<int>{ListDiameterDi} << QStringList{" K9", " 80"} << QList<int>{8, 23} << "78";
    QTest::newRow("Di diameter") << Di << QList<int>{ListPressureDi, 0} << int(ListDiameterDi) << 22 << QList<int>{}
                                 << QStringList{" K9", " 2000"} << QList<int>{8, 23} << "2019";
    QTest::newRow("Di class past C100 leaves no diameter")
        << Di << QList<int>{} << int(ListPressureDi) << 8 << QList<int>{ListDiameterDi} << QStringList{"", ""}
        << QList<int>{8, 0} << "0";
    QTest::newRow("Di list past its two changes nothing")
        << Di << QList<int>{} << 2 << 0 << QList<int>{} << QStringList{" C20", " 700"} << QList<int>{8, 11} << "715.4";
    QTest::newRow("St diameter refills the walls, keeps the grade")
        << St << QList<int>{ListGradeSt, 2, ListWallThicknessSt, 0} << int(ListDiameterSt) << 35
        << QList<int>{ListWallThicknessSt} << QStringList{" 2500" + separator() + "1", " 22.2", grade(52)}
        << QList<int>{36, 14, 3} << "2495.6";
    QTest::newRow("St wall") << St << QList<int>{} << int(ListWallThicknessSt) << 17 << QList<int>{}
                             << QStringList{" 65" + separator() + "  1", " 10", grade(44)} << QList<int>{36, 18, 3}
                             << "56.1";
    QTest::newRow("St grade keeps the wall")
        << St << QList<int>{ListWallThicknessSt, 10} << int(ListGradeSt) << 0 << QList<int>{}
        << QStringList{" 65" + separator() + "  1", " 4.5", grade(37)} << QList<int>{36, 18, 3} << "67.1";
    QTest::newRow("Pe 25") << Pe << QList<int>{ListDiameterPe, 27} << int(ListPressurePe) << 4
                           << QList<int>{ListDiameterPe} << QStringList{" 25", " 63"} << QList<int>{5, 26} << "45.8";
    QTest::newRow("Pe diameter") << Pe << QList<int>{} << int(ListDiameterPe) << 27 << QList<int>{}
                                 << QStringList{" 10", " 2000"} << QList<int>{5, 28} << "1763.2";
    QTest::newRow("Pu 25: 110 to 200") << Pu << QList<int>{} << int(ListPressurePu) << 4 << QList<int>{ListDiameterPu}
                                       << QStringList{" 25", " 110"} << QList<int>{5, 6} << "90";
    QTest::newRow("Pu back from 25 to 10")
        << Pu << QList<int>{ListPressurePu, 4, ListDiameterPu, 5} << int(ListPressurePu) << 0
        << QList<int>{ListDiameterPu} << QStringList{" 10", " 63"} << QList<int>{5, 17} << "57";
    QTest::newRow("Pu no class leaves no diameter")
        << Pu << QList<int>{} << int(ListPressurePu) << -1 << QList<int>{ListDiameterPu} << QStringList{"", ""}
        << QList<int>{5, 0} << "0";
    QTest::newRow("Fr stiffness keeps pressure and diameter")
        << Fr << QList<int>{ListPressureFr, 4, ListDiameterFr, 12} << int(ListStiffnessFr) << 2 << QList<int>{}
        << QStringList{" 10000", " 32", " 1300"} << QList<int>{3, 5, 20} << "1293.2";
    QTest::newRow("Fr pressure keeps the diameter")
        << Fr << QList<int>{ListDiameterFr, 19} << int(ListPressureFr) << 1 << QList<int>{}
        << QStringList{" 2500", " 16", " 2000"} << QList<int>{3, 5, 20} << formatGeneral(2046 - 2 * 18.88);
    QTest::newRow("Ac 15") << Ac << QList<int>{ListDiameterAc, 7} << int(ListPressureAc) << 1
                           << QList<int>{ListDiameterAc} << QStringList{" 15", " 200"} << QList<int>{2, 4} << "200";
    QTest::newRow("Ac diameter") << Ac << QList<int>{ListPressureAc, 1} << int(ListDiameterAc) << 3 << QList<int>{}
                                 << QStringList{" 15", " 350"} << QList<int>{2, 4} << "350";
    QTest::newRow("Ac diameter past the list") << Ac << QList<int>{ListPressureAc, 1} << int(ListDiameterAc) << 4
                                               << QList<int>{} << QStringList{" 15", ""} << QList<int>{2, 4} << "0";
}

void TestSelection::choose()
{
    QFETCH(int, family);
    QFETCH(QList<int>, before);
    QFETCH(int, list);
    QFETCH(int, position);
    SelectionState state = startSelection(Family(family));
    pick(state, before);
    QTEST(::choose(state, list, position), "refilled");
    QTEST(currentItems(state), "items");
    QTEST(counts(state), "counts");
    QTEST(formatGeneral(calculationInput(state).innerDiameter), "inner");
}

// Steel: the lining switch, typed thicknesses through the coating rule, and every pick putting the standard back.
void TestSelection::lining_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<double>("lining");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<bool>("withheld");

    // Diameter position 2 is 100 (outer 114.3, default wall 3.2, standard lining 4.5, at least 3).
    QTest::newRow("lined") << QStringList{"diameter 2", "lined"} << 4.5 << "98.9" << false;
    QTest::newRow("unlined") << QStringList{"diameter 2", "lined", "unlined"} << 0.0 << "107.9" << false;
    QTest::newRow("6 typed") << QStringList{"diameter 2", "lined", "type 6"} << 6.0
                             << formatGeneral(114.3 - 2 * (3.2 + 6)) << false;
    QTest::newRow("3, the minimum") << QStringList{"diameter 2", "lined", "type 3"} << 3.0
                                    << formatGeneral(114.3 - 2 * (3.2 + 3)) << false;
    QTest::newRow("2 typed: kept, results withheld")
        << QStringList{"diameter 2", "lined", "type 2"} << 2.0 << formatGeneral(114.3 - 2 * (3.2 + 2)) << true;
    QTest::newRow("10 typed: the standard instead")
        << QStringList{"diameter 2", "lined", "type 10"} << 4.5 << "98.9" << false;
    QTest::newRow("a grade pick puts the standard back")
        << QStringList{"diameter 2", "lined", "type 2", "grade 0"} << 4.5 << "98.9" << false;
    QTest::newRow("a diameter pick brings its own standard")
        << QStringList{"diameter 2", "lined", "type 6", "diameter 20"} << 10.0 << "976" << false;
    QTest::newRow("typing while unlined changes nothing")
        << QStringList{"diameter 2", "type 2"} << 0.0 << "107.9" << false;
    QTest::newRow("unlined after an invalid thickness")
        << QStringList{"diameter 2", "lined", "type 2", "unlined"} << 0.0 << "107.9" << false;
}

void TestSelection::lining()
{
    QFETCH(QStringList, steps);
    SelectionState state = startSelection(FamilySt);
    for (const QString &step : steps) {
        const QString what = step.section(QLatin1Char(' '), 0, 0);
        const double value = step.section(QLatin1Char(' '), 1).toDouble();
        if (what == QLatin1String("lined") || what == QLatin1String("unlined"))
            chooseLining(state, what == QLatin1String("lined"));
        else if (what == QLatin1String("type"))
            typeLining(state, value);
        else
            ::choose(state, what == QLatin1String("diameter") ? ListDiameterSt : ListGradeSt, int(value));
    }
    const PipeDimensions pipe = pipeDimensions(state);
    QTEST(pipe.lining, "lining");
    QTEST(formatGeneral(pipe.inner), "inner");
    const CalculationInput in = calculationInput(state);
    QCOMPARE(in.innerDiameter, pipe.inner);
    QTEST(in.liningInvalid, "withheld");
}

void TestSelection::selectablePipes_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("last");

    const QString sep = separator();
    QTest::newRow("Po") << int(FamilyPo) << 1293 << QStringList{"10", "1.4", "450", "110"}
                        << QStringList{"25", "2.0", "500", "1000"};
    QTest::newRow("Di") << int(FamilyDi) << 138 << QStringList{"K9", "80"} << QStringList{"C100", "700"};
    QTest::newRow("St") << int(FamilySt) << 3810 << QStringList{"65" + sep + "  1", "1.4", textSlot(215) + "37"}
                        << QStringList{"2500" + sep + "1", "40", textSlot(215) + "52"};
    QTest::newRow("Pe") << int(FamilyPe) << 132 << QStringList{"10", "63"} << QStringList{"25", "1600"};
    QTest::newRow("Pu") << int(FamilyPu) << 74 << QStringList{"10", "63"} << QStringList{"25", "200"};
    QTest::newRow("Fr") << int(FamilyFr) << 300 << QStringList{"2500", "10", "300"}
                        << QStringList{"10000", "32", "2000"};
    QTest::newRow("Ac") << int(FamilyAc) << 12 << QStringList{"10", "200"} << QStringList{"15", "350"};
    QTest::newRow("none") << int(FamilyNone) << 0 << QStringList{} << QStringList{};
}

// Depth-first in tab order; steel unlined before lined; no pipe twice.
void TestSelection::selectablePipes()
{
    QFETCH(int, family);
    QFETCH(int, count);
    const std::vector<SelectablePipe> pipes = ::selectablePipes(Family(family));
    QCOMPARE(int(pipes.size()), count);
    if (pipes.empty())
        return;
    QTEST(pipes.front().items, "first");
    QTEST(pipes.back().items, "last");
    QCOMPARE(pipes.front().lined, false);
    QCOMPARE(pipes.back().lined, family == FamilySt);
    QSet<QString> seen;
    for (std::size_t i = 0; i < pipes.size(); ++i) {
        const SelectablePipe &pipe = pipes[i];
        QString key;
        for (const int p : pipe.positions)
            key += QString::number(p) + QLatin1Char(',');
        key += pipe.lined ? QLatin1Char('L') : QLatin1Char('-');
        QVERIFY2(!seen.contains(key), qPrintable(key));
        seen.insert(key);
        QVERIFY(pipe.dimensions.inner > 0);
        if (i > 0)
            QVERIFY2(std::lexicographical_compare(pipes[i - 1].positions.begin(), pipes[i - 1].positions.end(),
                                                  pipe.positions.begin(), pipe.positions.end()) ||
                         (pipes[i - 1].positions == pipe.positions && !pipes[i - 1].lined && pipe.lined),
                     qPrintable(key));
    }
}

// Pipes named in the catalogue's documentation, found by the texts their lists show.
void TestSelection::knownPipes_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("lined");
    QTest::addColumn<QString>("outer");
    QTest::addColumn<QString>("wall");
    QTest::addColumn<QString>("lining");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("pressure");

    QTest::newRow("Po 25 bar, 1.4, 500, 1000")
        << int(FamilyPo) << QStringList{"25", "1.4", "500", "1000"} << false << "1000"
        << "34.3"
        << "0"
        << "931.4"
        << "0";
    QTest::newRow("Po 16 bar, 1.6, 400, 110")
        << int(FamilyPo) << QStringList{"16", "1.6", "400", "110"} << false << "110"
        << "3.4"
        << "0"
        << "103.2"
        << "0";
    QTest::newRow("Di K9 80") << int(FamilyDi) << QStringList{"K9", "80"} << false << "98"
                              << "6"
                              << "4"
                              << "78"
                              << "0";
    QTest::newRow("St 100 lined, grade 44")
        << int(FamilySt) << QStringList{"100" + separator() + " 1", "3.2", textSlot(215) + "44"} << true << "114.3"
        << "3.2"
        << "4.5"
        << "98.9"
        << "39";
    QTest::newRow("St 65 unlined, grade 52")
        << int(FamilySt) << QStringList{"65" + separator() + "  1", "2.9", textSlot(215) + "52"} << false << "76.1"
        << "2.9"
        << "0"
        << "70.3"
        << "56";
    QTest::newRow("Pu 25, 110") << int(FamilyPu) << QStringList{"25", "110"} << false << "110"
                                << "10"
                                << "0"
                                << "90"
                                << "0";
    QTest::newRow("Fr 10000, 32, 1300") << int(FamilyFr) << QStringList{"10000", "32", "1300"} << false << "1331.5"
                                        << "19.15"
                                        << "0"
                                        << "1293.2"
                                        << "0";
    QTest::newRow("Ac 15, 350") << int(FamilyAc) << QStringList{"15", "350"} << false << "0"
                                << "0"
                                << "0"
                                << "350"
                                << "0";
}

void TestSelection::knownPipes()
{
    QFETCH(int, family);
    QFETCH(QStringList, items);
    QFETCH(bool, lined);
    const std::vector<SelectablePipe> pipes = ::selectablePipes(Family(family));
    const SelectablePipe *pipe = findPipe(pipes, items, lined);
    QVERIFY(pipe);
    QTEST(formatGeneral(pipe->dimensions.outer), "outer");
    QTEST(formatGeneral(pipe->dimensions.wall), "wall");
    QTEST(formatGeneral(pipe->dimensions.lining), "lining");
    QTEST(formatGeneral(pipe->dimensions.inner), "inner");
    QTEST(formatFixed(pipe->dimensions.pressure, 0), "pressure");
}

void TestSelection::everyPipeReselects_data()
{
    QTest::addColumn<int>("family");
    for (int f = 0; f < FamilyCount; ++f)
        QTest::newRow(FamilyCodes[std::size_t(f)]) << f;
}

// A saved pipe's positions, picked from the start in tab order, give the same pipe again.
void TestSelection::everyPipeReselects()
{
    QFETCH(int, family);
    for (const SelectablePipe &pipe : ::selectablePipes(Family(family))) {
        SelectionState state = startSelection(Family(family));
        for (int l = 0; l < int(pipe.positions.size()); ++l)
            ::choose(state, l, pipe.positions[l]);
        chooseLining(state, pipe.lined);
        QStringList items = currentItems(state);
        for (QString &item : items)
            item = item.trimmed();
        const QByteArray name = pipe.items.join(QLatin1Char('/')).toUtf8();
        QVERIFY2(items == pipe.items, name.constData());
        const PipeDimensions again = pipeDimensions(state);
        QVERIFY2(again.outer == pipe.dimensions.outer && again.wall == pipe.dimensions.wall &&
                     again.lining == pipe.dimensions.lining && again.inner == pipe.dimensions.inner &&
                     again.pressure == pipe.dimensions.pressure,
                 name.constData());
    }
}

QTEST_GUILESS_MAIN(TestSelection)
#include "test_selection.moc"
