// The command line against the main window: every pipe the tabs offer is a catalogue entry with
// the fields the tab shows, and the command line's rounded results are the window's result fields.
#include "app/startup.h"
#include "catalogue/entries.h"
#include "catalogue/selection.h"
#include "cli/run.h"
#include "core/coefficients.h"
#include "core/family.h"
#include "core/numbertext.h"
#include "main/mainunit.h"
#include "texts/cs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

const char *const Sheets[FamilyCount] = {"TSheetPo", "TSheetDi", "TSheetSt", "TSheetPe",
                                         "TSheetPu", "TSheetFr", "TSheetAc"};

// A tab's lists in tab order and the fields that show its pipe (null where it has none).
struct TabControls {
    const char *lists[4];
    const char *inner, *wall, *outer, *pressure;
};

const TabControls Tabs[FamilyCount] = {
    {{"ComboBoxPressurePo", "ComboBoxDesignCoeffPo", "ComboBoxMaterialClassPo", "ComboBoxDiameterPo"},
     "EditInnerDiameterPo",
     "EditWallThicknessPo",
     "EditOuterDiameterPo",
     nullptr},
    {{"ComboBoxPressureDi", "ComboBoxDiameterDi"},
     "EditInnerDiameterDi",
     "EditWallThicknessDi",
     "EditOuterDiameterDi",
     "EditPressureDi"},
    {{"ComboBoxDiameterSt", "ComboBoxWallThicknessSt", "ComboBoxQualitySt"},
     "EditInnerDiameterSt",
     nullptr,
     "EditOuterDiameterSt",
     "EditPressureSt"},
    {{"ComboBoxPressurePe", "ComboBoxDiameterPe"},
     "EditInnerDiameterPe",
     "EditWallThicknessPe",
     "EditOuterDiameterPe",
     nullptr},
    {{"ComboBoxPressurePu", "ComboBoxDiameterPu"},
     "EditInnerDiameterPu",
     "EditWallThicknessPu",
     "EditOuterDiameterPu",
     nullptr},
    {{"ComboBoxStiffnessFr", "ComboBoxPressureFr", "ComboBoxDiameterFr"},
     "EditInnerDiameterFr",
     "EditWallThicknessFr",
     "EditOuterDiameterFr",
     nullptr},
    {{"ComboBoxPressureAc", "ComboBoxDiameterAc"}, "EditInnerDiameterAc", nullptr, nullptr, nullptr},
};

// The list whose item is the rating where the tab shows no pressure field.
constexpr int RatingList[FamilyCount] = {0, -1, -1, 0, 0, 1, 0};

template <typename T> T *control(const char *name)
{
    auto *w = MainForm->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

QString textOf(const char *field)
{
    return field ? control<QLineEdit>(field)->text() : QString();
}

QList<QComboBox *> listsOf(int family)
{
    QList<QComboBox *> lists;
    for (int l = 0; l < SelectionListCounts[std::size_t(family)]; ++l)
        lists << control<QComboBox>(Tabs[family].lists[l]);
    return lists;
}

void showSheet(int family)
{
    MainForm->PControlPipes->setCurrentWidget(control<QWidget>(Sheets[family]));
}

// A pick as a user makes it: picking the current item again first passes by another, so the handler runs.
void choose(QComboBox *list, int position)
{
    if (list->currentIndex() == position && list->count() > 1)
        list->setCurrentIndex(position == 0 ? 1 : 0);
    list->setCurrentIndex(position);
}

void setLining(bool lined)
{
    if (MainForm->CheckBoxInnerConcreateSt->isChecked() != lined)
        QTest::mouseClick(MainForm->CheckBoxInnerConcreateSt, Qt::LeftButton);
}

void type(QLineEdit *field, const QString &keys)
{
    field->clear();
    QTest::keyClicks(field, keys);
}

// What the window shows for one pipe with results.
struct Shown {
    QString id; // from the list texts, by the command line's rule
    QString inner, wall, outer, rating;
    QString headLoss, velocity, totalHeadLoss;
};

QString idOf(int family, const QList<QComboBox *> &lists, bool lined)
{
    QStringList parts{QString::fromLatin1(FamilyCodes[std::size_t(family)]).toLower()};
    for (const QComboBox *list : lists) {
        QString item = list->currentText();
        if (family == FamilySt && list == lists.front())
            item = item.section(textSlot(216), 0, 0); // the series after the separator is not part of it
        parts << item.simplified().remove(u' ');
    }
    if (lined)
        parts << QStringLiteral("lined");
    return parts.join(u'-');
}

void record(int family, const QList<QComboBox *> &lists, std::vector<Shown> &shown)
{
    if (MainForm->EditHeadLoss->text().isEmpty())
        return;
    const TabControls &tab = Tabs[family];
    Shown s;
    s.id = idOf(family, lists, family == FamilySt && MainForm->CheckBoxInnerConcreateSt->isChecked());
    s.inner = textOf(tab.inner);
    // Ductile iron shows "wall + lining" in its wall field.
    s.wall = textOf(tab.wall).section(textSlot(217), 0, 0);
    s.outer = textOf(tab.outer);
    s.rating = tab.pressure ? textOf(tab.pressure) : lists[RatingList[family]]->currentText().trimmed();
    s.headLoss = MainForm->EditHeadLoss->text();
    s.velocity = MainForm->EditVelocity->text();
    s.totalHeadLoss = MainForm->EditTotalHeadLoss->text();
    shown.push_back(s);
}

void walk(int family, const QList<QComboBox *> &lists, int level, std::vector<Shown> &shown)
{
    if (level == lists.size()) {
        for (const bool lined : {false, true}) {
            if (family == FamilySt)
                setLining(lined);
            record(family, lists, shown);
            if (family != FamilySt)
                break;
        }
        return;
    }
    for (int position = 0; position < lists[level]->count(); ++position) {
        choose(lists[level], position);
        walk(family, lists, level + 1, shown);
    }
}

CliResult cli(const QString &line)
{
    CliEnvironment env;
    env.coefficients = RoughnessCoefficients; // what the window calculates with
    return runCli(QStringList{QStringLiteral("pipeloss-cli")} + line.split(u' '), env);
}

QList<QStringList> csv(const QByteArray &out)
{
    QList<QStringList> rows;
    for (const QString &line : QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts)) {
        // Only the description may hold commas, and it is quoted then: fields after it count from the end.
        const QStringList parts = line.split(u',');
        QStringList row{parts[0], parts[1]};
        row << parts.mid(2, parts.size() - 7).join(u',');
        row += parts.mid(parts.size() - 5);
        rows << row;
    }
    return rows;
}

QString general(const QString &number)
{
    return number.isEmpty() ? QString() : formatGeneral(number.toDouble());
}

} // namespace

class TestCliWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyPipeOfTheTabs_data();
    void everyPipeOfTheTabs();
    void onePipeOfEachFamily_data();
    void onePipeOfEachFamily();
};

void TestCliWindow::initTestCase()
{
    startUp();
    QVERIFY(MainForm);
}

void TestCliWindow::everyPipeOfTheTabs_data()
{
    QTest::addColumn<int>("family");
    for (int f = 0; f < FamilyCount; ++f)
        QTest::newRow(FamilyCodes[std::size_t(f)]) << f;
}

// Walking every list item of a tab: the catalogue command lists the same pipes in the same order with
// the fields the tab shows, and size --all gives each the window's three result texts.
void TestCliWindow::everyPipeOfTheTabs()
{
    QFETCH(int, family);
    type(MainForm->EditFlow, QStringLiteral("7.3"));
    type(MainForm->EditLength, QStringLiteral("437"));
    showSheet(family);
    setLining(false);
    std::vector<Shown> shown;
    walk(family, listsOf(family), 0, shown);
    setLining(false);
    QVERIFY(!shown.empty());

    const QString code = QString::fromLatin1(FamilyCodes[std::size_t(family)]).toLower();
    const CliResult catalogue = cli(QStringLiteral("catalogue --format csv --family ") + code);
    QCOMPARE(catalogue.exitCode, 0);
    const QList<QStringList> rows = csv(catalogue.out);
    QCOMPARE(rows.size() - 1, qsizetype(shown.size()));

    const CliResult size = cli(QStringLiteral("size --flow 7.3 --length 437 --all --family ") + code);
    QCOMPARE(size.exitCode, 0);
    QHash<QString, QStringList> results; // id, inner, pressure, flow, length, V, S, h, S dw, h dw, suitable
    for (const QString &line : QString::fromUtf8(size.out).split(u'\n', Qt::SkipEmptyParts).mid(1)) {
        const QStringList cells = line.split(u' ', Qt::SkipEmptyParts);
        results.insert(cells[0], cells);
    }
    QCOMPARE(results.size(), qsizetype(shown.size()));

    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Shown &s = shown[i];
        const QStringList &row = rows[qsizetype(i) + 1];
        const QByteArray name = s.id.toUtf8();
        QVERIFY2(row[0] == s.id, qPrintable(row[0] + QStringLiteral(" instead of ") + s.id));
        QVERIFY2(general(row[7]) == s.inner, name.constData());
        if (!s.wall.isEmpty())
            QVERIFY2(general(row[6]) == s.wall, name.constData());
        if (!s.outer.isEmpty())
            QVERIFY2(general(row[5]) == s.outer, name.constData());
        QVERIFY2(parseDecimal(s.rating) == parseDecimal(row[3]), qPrintable(s.rating + u'/' + row[3]));

        const QStringList cells = results.value(s.id);
        QVERIFY2(cells.size() == 11, name.constData());
        QVERIFY2(cells[5] == s.velocity, qPrintable(s.id + u' ' + cells[5] + u'/' + s.velocity));
        QVERIFY2(cells[6] == s.headLoss, qPrintable(s.id + u' ' + cells[6] + u'/' + s.headLoss));
        QVERIFY2(cells[7] == s.totalHeadLoss, qPrintable(s.id + u' ' + cells[7] + u'/' + s.totalHeadLoss));
    }
}

void TestCliWindow::onePipeOfEachFamily_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<bool>("lined");
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("length");
    QTest::newRow("PVC-O") << int(FamilyPo) << QList<int>{0, 1, 0, 3} << false << "12"
                           << "850";
    QTest::newRow("ductile iron") << int(FamilyDi) << QList<int>{2, 4} << false << "31.5"
                                  << "1200";
    QTest::newRow("steel, lined") << int(FamilySt) << QList<int>{10, 2, 1} << true << "64"
                                  << "2500";
    QTest::newRow("PE 100") << int(FamilyPe) << QList<int>{1, 6} << false << "3.3"
                            << "75.5";
    QTest::newRow("PVC-U") << int(FamilyPu) << QList<int>{4, 2} << false << "9"
                           << "0.5";
    QTest::newRow("GRP") << int(FamilyFr) << QList<int>{2, 3, 5} << false << "210"
                         << "4000";
    QTest::newRow("asbestos cement") << int(FamilyAc) << QList<int>{1, 3} << false << "150"
                                     << "999";
}

// A pipe picked on its tab, then calc --pipe with the window's flow and length: the same three texts.
void TestCliWindow::onePipeOfEachFamily()
{
    QFETCH(int, family);
    QFETCH(QList<int>, positions);
    QFETCH(bool, lined);
    QFETCH(QString, flow);
    QFETCH(QString, length);
    showSheet(family);
    const QList<QComboBox *> lists = listsOf(family);
    for (qsizetype l = 0; l < lists.size(); ++l) {
        choose(lists[l], positions[l]);
        QCOMPARE(lists[l]->currentIndex(), positions[l]);
    }
    setLining(lined);
    type(MainForm->EditFlow, flow);
    type(MainForm->EditLength, length);
    QVERIFY(!MainForm->EditHeadLoss->text().isEmpty());

    const QString id = idOf(family, lists, lined);
    const CliResult r = cli(QStringLiteral("calc --pipe %1 --flow %2 --length %3").arg(id, flow, length));
    QVERIFY2(r.exitCode == 0, r.err.constData());
    // flow, length, velocity, HW gradient, HW head loss, DW gradient, DW head loss, Re, f
    const QStringList cells = QString::fromUtf8(r.out).trimmed().split(u'\n').last().split(u' ', Qt::SkipEmptyParts);
    QCOMPARE(cells.size(), 9);
    QCOMPARE(cells[2], MainForm->EditVelocity->text());
    QCOMPARE(cells[3], MainForm->EditHeadLoss->text());
    QCOMPARE(cells[4], MainForm->EditTotalHeadLoss->text());
    setLining(false);
}

QTEST_MAIN(TestCliWindow)
#include "test_cliwindow.moc"
