// The selection lists of the real window driven as a user would: what each change refills and shows.
#include "app/startup.h"
#include "catalogue/selection.h"
#include "core/coefficients.h"
#include "core/family.h"
#include "core/hazenwilliams.h"
#include "core/numbertext.h"
#include "main/mainunit.h"
#include "main/selectedpipe.h"
#include "texts/cs.h"
#include "texts/language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <vector>

namespace {

// Object names of each family's tab page, indexed by the family number used throughout (0 Po, 1
// Di, 2 St, 3 Pe, 4 Pu, 5 Fr, 6 Ac), so the order here must follow that numbering.
const char *const Sheets[FamilyCount] = {"TSheetPo", "TSheetDi", "TSheetSt", "TSheetPe",
                                         "TSheetPu", "TSheetFr", "TSheetAc"};
// Same indexing as Sheets; expectResults reads the active tab's inner diameter from the field
// named here.
const char *const InnerDiameterFields[FamilyCount] = {
    "EditInnerDiameterPo", "EditInnerDiameterDi", "EditInnerDiameterSt", "EditInnerDiameterPe",
    "EditInnerDiameterPu", "EditInnerDiameterFr", "EditInnerDiameterAc"};

// Looks up a child of the main window by object name. A missing name ends the whole run through
// qFatal instead of failing one check, so callers can use the result without a null test.
template <typename T> T *control(const QString &name)
{
    auto *w = MainForm->findChild<T *>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

// Switches the page control to the family's tab. The tests then expect PipeFamily and the result
// fields to follow the tab now shown.
void showSheet(int family)
{
    MainForm->PControlPipes->setCurrentWidget(control<QWidget>(QString::fromLatin1(Sheets[family])));
}

// Picks an item as a user would; picking the current one again first passes by another,
// so the list's handler runs and resets the lists below it.
void choose(QComboBox *list, int position)
{
    // With a single item there is nowhere to step aside to, so picking that lone item again
    // changes nothing and no handler runs.
    if (list->currentIndex() == position && list->count() > 1)
        list->setCurrentIndex(position == 0 ? 1 : 0);
    list->setCurrentIndex(position);
}

// Fills flow with 10 and length with 1000, but only into empty fields. keyClicks appends to
// existing text, so a second call would otherwise turn "10" into "1010". These are the values
// expectResults assumes.
void typeFlowAndLength()
{
    if (MainForm->EditFlow->text().isEmpty())
        QTest::keyClicks(MainForm->EditFlow, QStringLiteral("10"));
    if (MainForm->EditLength->text().isEmpty())
        QTest::keyClicks(MainForm->EditLength, QStringLiteral("1000"));
}

// "Name=text" (a list's current item, a field's or label's text), "Name*=items" (joined by ",")
// or "Name#=count".
void expect(const QStringList &expectations)
{
    for (const QString &e : expectations) {
        // The name is the text before the first '='. Because section's end defaults to the last
        // field, the wanted text keeps any later '=' signs.
        QString name = e.section(QLatin1Char('='), 0, 0);
        const QString want = e.section(QLatin1Char('='), 1);
        // The name's last character picks the mode. For example, "ComboBoxDiameterPo#=21" gives
        // kind '#', the name "ComboBoxDiameterPo" after the chop, and a comparison of the item
        // count with "21".
        const QChar kind = name.back();
        if (kind == u'*' || kind == u'#')
            name.chop(1);
        QObject *object = MainForm->findChild<QObject *>(name);
        // On failure a QVERIFY inside this helper returns from the helper only. The failure is
        // recorded and the calling test goes on.
        QVERIFY2(object, qPrintable(name));
        QString got;
        // Items are compared with their raw text, leading spaces included, which is why
        // expectations read like "ComboBoxPressurePo= 10".
        if (auto *list = qobject_cast<QComboBox *>(object)) {
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            // Items are joined by a bare ','. Each item carries its own leading space, so " 400",
            // " 450", " 500" join to " 400, 450, 500", the form the rows write.
            got = kind == u'*'   ? items.join(QLatin1Char(','))
                  : kind == u'#' ? QString::number(list->count())
                                 : list->currentText();
        } else if (auto *field = qobject_cast<QLineEdit *>(object)) {
            got = field->text();
        } else if (auto *label = qobject_cast<QLabel *>(object)) {
            // Any other kind of control leaves got empty, so it can only match an empty
            // expectation.
            got = label->text();
        }
        QVERIFY2(got == want, qPrintable(QStringLiteral("%1: \"%2\", expected \"%3\"").arg(e, got, want)));
    }
}

// The result fields show the Hazen–Williams results of the inner diameter the active tab shows.
void expectResults(int family)
{
    // The window's current family must be the one being checked, otherwise the wrong coefficient
    // and field would be used.
    QCOMPARE(PipeFamily, family);
    CalculationInput in;
    // Reads the inner diameter from the tab's own field text, falling back to 0 when parseDecimal
    // yields nothing.
    in.innerDiameter =
        parseDecimal(control<QLineEdit>(QString::fromLatin1(InnerDiameterFields[family]))->text()).value_or(0);
    // Flow and length must equal what typeFlowAndLength typed, and both are marked valid.
    in.flow = 10;
    in.flowInvalid = false;
    in.length = 1000;
    in.lengthInvalid = false;
    // Each family has its own roughness coefficient, indexed by the same family number.
    in.coefficient = RoughnessCoefficients[std::size_t(family)];
    // The expected texts come from resultTexts on these inputs, so the window is checked against
    // that function's formatting rather than against fixed numbers.
    const ResultTexts want = resultTexts(in);
    // Guards against a pass where both the window and the expectation are empty.
    QVERIFY(!want.headLoss.isEmpty());
    QCOMPARE(MainForm->EditHeadLoss->text(), want.headLoss);
    QCOMPARE(MainForm->EditVelocity->text(), want.velocity);
    QCOMPARE(MainForm->EditTotalHeadLoss->text(), want.totalHeadLoss);
}

void expectNoResults()
{
    // All three result fields must be empty, as at start-up or while the steel lining is invalid.
    QVERIFY(MainForm->EditHeadLoss->text().isEmpty());
    QVERIFY(MainForm->EditVelocity->text().isEmpty());
    QVERIFY(MainForm->EditTotalHeadLoss->text().isEmpty());
}

// A click toggles the box, so it clicks only when the state differs; the comparison afterwards
// confirms that the click took effect.
void setLining(bool lined)
{
    if (MainForm->CheckBoxInnerConcreateSt->isChecked() != lined)
        QTest::mouseClick(MainForm->CheckBoxInnerConcreateSt, Qt::LeftButton);
    QCOMPARE(MainForm->CheckBoxInnerConcreateSt->isChecked(), lined);
}

// A tab's lists in tab order, and the fields that show its pipe (null where the tab has none).
struct TabControls {
    // Four slots fit the tab with the most lists (Po). Shorter tabs leave the remaining slots null
    // through aggregate initialization, and only the first SelectionListCounts[family] entries are
    // read.
    const char *lists[4];
    // St has no wall field and Ac has neither wall nor outer field. These stay null, and textOf
    // turns them into empty strings.
    const char *inner, *wall, *outer;
};

// Indexed like Sheets. Each tab's lists run top to bottom, which is also the nesting order walk
// uses; St's lists are diameter, wall, then grade.
const TabControls Tabs[FamilyCount] = {
    {{"ComboBoxPressurePo", "ComboBoxDesignCoeffPo", "ComboBoxMaterialClassPo", "ComboBoxDiameterPo"},
     "EditInnerDiameterPo",
     "EditWallThicknessPo",
     "EditOuterDiameterPo"},
    {{"ComboBoxPressureDi", "ComboBoxDiameterDi"}, "EditInnerDiameterDi", "EditWallThicknessDi", "EditOuterDiameterDi"},
    {{"ComboBoxDiameterSt", "ComboBoxWallThicknessSt", "ComboBoxQualitySt"},
     "EditInnerDiameterSt",
     nullptr,
     "EditOuterDiameterSt"},
    {{"ComboBoxPressurePe", "ComboBoxDiameterPe"}, "EditInnerDiameterPe", "EditWallThicknessPe", "EditOuterDiameterPe"},
    {{"ComboBoxPressurePu", "ComboBoxDiameterPu"}, "EditInnerDiameterPu", "EditWallThicknessPu", "EditOuterDiameterPu"},
    {{"ComboBoxStiffnessFr", "ComboBoxPressureFr", "ComboBoxDiameterFr"},
     "EditInnerDiameterFr",
     "EditWallThicknessFr",
     "EditOuterDiameterFr"},
    {{"ComboBoxPressureAc", "ComboBoxDiameterAc"}, "EditInnerDiameterAc", nullptr, nullptr},
};

// What the window shows for one pipe a user picked and got results for.
struct Shown {
    // The current index of each list, in the same order as the tab's lists.
    QList<int> positions;
    // Current texts trimmed of the leading spaces the lists carry, so they compare with the
    // engine's item strings.
    QStringList items;
    // Only ever true for St, and only when the lining box is checked.
    bool lined = false;
    // Taken from the global InnerDiameter rather than from field text, so it can be compared
    // exactly with the engine's double.
    double inner = 0;
    QStringList fields; // inner, wall, outer; St: coating and operating pressure
};

QString textOf(const char *field)
{
    // A null field gives an empty string, which matches the empty entries fieldsOf writes for
    // fields a tab lacks.
    return field ? control<QLineEdit>(QString::fromLatin1(field))->text() : QString();
}

// The same fields as the engine's pipe would fill them.
QStringList fieldsOf(int family, const PipeDimensions &pipe)
{
    const TabControls &tab = Tabs[family];
    // The inner diameter always comes first, matching the order in which record reads the fields.
    QStringList fields{formatGeneral(pipe.inner)};
    // Di's wall field shows wall and lining together with the textSlot(217) text between them. At
    // start-up this is "5.3", the joint text, then "6".
    if (family == FamilyDi)
        fields << formatGeneral(pipe.wall) + textSlot(217) + formatGeneral(pipe.lining);
    else
        fields << (tab.wall ? formatGeneral(pipe.wall) : QString());
    // Tabs without an outer field (Ac) get an empty entry, as textOf gives.
    fields << (tab.outer ? formatGeneral(pipe.outer) : QString());
    // St adds the lining and the pressure with no decimals, in the order record appends
    // EditCoatingThicknessSt and EditPressureSt. The whole lists are compared, so this order must
    // match.
    if (family == FamilySt)
        fields << formatGeneral(pipe.lining) << formatFixed(pipe.pressure, 0);
    return fields;
}

void record(int family, const QList<QComboBox *> &lists, std::vector<Shown> &shown)
{
    // A combination without results (empty head loss) is not recorded. The count of recorded pipes
    // must then equal the engine's list, so the window and the engine have to leave out the same
    // combinations.
    if (MainForm->EditHeadLoss->text().isEmpty())
        return;
    const TabControls &tab = Tabs[family];
    Shown s;
    for (const QComboBox *list : lists) {
        s.positions << list->currentIndex();
        s.items << list->currentText().trimmed();
    }
    // The lining flag is recorded only for steel; every other tab records false.
    s.lined = family == FamilySt && MainForm->CheckBoxInnerConcreateSt->isChecked();
    s.inner = InnerDiameter;
    // Always three entries, including empty ones for absent fields, to line up with fieldsOf.
    s.fields << textOf(tab.inner) << textOf(tab.wall) << textOf(tab.outer);
    if (family == FamilySt)
        s.fields << MainForm->EditCoatingThicknessSt->text() << MainForm->EditPressureSt->text();
    shown.push_back(std::move(s));
}

// Every item of every list, top list outermost, as a user going through the tab would pick them.
void walk(int family, const QList<QComboBox *> &lists, int level, std::vector<Shown> &shown)
{
    // All lists are picked, so this combination is recorded.
    if (level == lists.size()) {
        if (family != FamilySt) {
            record(family, lists, shown);
            return;
        }
        // Each steel combination is recorded twice, unlined then lined, so the engine's list must
        // also place the unlined pipe before the lined one.
        for (const bool lined : {false, true}) {
            setLining(lined);
            record(family, lists, shown);
        }
        return;
    }
    QComboBox *list = lists[level];
    // count() is read on every pass because a pick in a list above refilled this one. choose
    // reruns the handler even for an unchanged position, so the lower lists are reset before the
    // walk descends.
    for (int position = 0; position < list->count(); ++position) {
        choose(list, position);
        walk(family, lists, level + 1, shown);
    }
}

// St 100 (outer 114.3) with its default wall 3.2 and grade 44.
void chooseSteel100()
{
    // Diameter position 2 is DN 100 with outer 114.3, and grade position 1 is 44.
    showSheet(FamilySt);
    choose(MainForm->ComboBoxDiameterSt, 2);
    choose(MainForm->ComboBoxQualitySt, 1);
    // currentText is untrimmed, hence the leading space in " 3.2".
    QCOMPARE(MainForm->ComboBoxWallThicknessSt->currentText(), QStringLiteral(" 3.2"));
}

} // namespace

// QtTest runs these slots in declaration order against the single window built in initTestCase.
// Each test starts from what the previous ones left, so the three start-up checks come before any
// test picks a list or types a value.
class TestCascade : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startUpSelections_data();
    void startUpSelections();
    void startUpState();
    void startUpIsTheEngineStart();
    void listChanges_data();
    void listChanges();
    void refillsAreSilent_data();
    void refillsAreSilent();
    void gradeChangeKeepsLists();
    void tabChangeKeepsSelections();
    void checkBoxShowsLining();
    void coatingRule_data();
    void coatingRule();
    void everyPipeAsTheEngineWalksIt_data();
    void everyPipeAsTheEngineWalksIt();
    void liningVerdictAfterRowChange_data();
    void liningVerdictAfterRowChange();
};

void TestCascade::initTestCase()
{
    // Builds the main window as the program's start-up does, and fails the run at once if MainForm
    // was not set.
    startUp();
    QVERIFY(MainForm);
}

void TestCascade::startUpSelections_data()
{
    QTest::addColumn<QStringList>("expected");
    // The text that separates Di's wall and lining in its wall field.
    const QString joint = textSlot(217);
    QTest::newRow("Po") << QStringList{
        "ComboBoxPressurePo= 10",   "ComboBoxDesignCoeffPo= 1.6", "ComboBoxMaterialClassPo= 450",
        "ComboBoxDiameterPo= 90",   "ComboBoxMaterialClassPo#=5", "ComboBoxDiameterPo#=21",
        "EditInnerDiameterPo=86.8", "EditWallThicknessPo=1.6",    "EditOuterDiameterPo=90"};
    QTest::newRow("Di") << QStringList{"ComboBoxPressureDi= C20", "ComboBoxDiameterDi= 700",
                                       "ComboBoxDiameterDi#=11",  "EditWallThicknessDi=5.3" + joint + "6",
                                       "EditPressureDi=20",       "EditInnerDiameterDi=715.4",
                                       "EditOuterDiameterDi=738"};
    // The expected item texts are built from textSlot texts, so the rows hold in whichever
    // language is active.
    QTest::newRow("St") << QStringList{"ComboBoxDiameterSt= 65" + textSlot(216) + "  1",
                                       "ComboBoxDiameterSt#=36",
                                       "ComboBoxWallThicknessSt= 2.9",
                                       "ComboBoxWallThicknessSt#=18",
                                       "ComboBoxQualitySt= " + textSlot(215) + "44",
                                       "LabelSeriesSt=" + textSlot(212),
                                       "EditInnerDiameterSt=70.3",
                                       "EditOuterDiameterSt=76.1",
                                       "EditCoatingThicknessSt=0",
                                       "EditPressureSt=49"};
    QTest::newRow("Pe") << QStringList{"ComboBoxPressurePe= 10",   "ComboBoxDiameterPe= 63",  "ComboBoxDiameterPe#=28",
                                       "EditInnerDiameterPe=55.4", "EditWallThicknessPe=3.8", "EditOuterDiameterPe=63"};
    QTest::newRow("Pu") << QStringList{"ComboBoxPressurePu= 10", "ComboBoxDiameterPu= 63", "ComboBoxDiameterPu#=17",
                                       "EditInnerDiameterPu=57", "EditWallThicknessPu=3",  "EditOuterDiameterPu=63"};
    QTest::newRow("Fr") << QStringList{"ComboBoxStiffnessFr= 2500", "ComboBoxPressureFr= 10",
                                       "ComboBoxDiameterFr= 300",   "EditInnerDiameterFr=302.56",
                                       "EditWallThicknessFr=3.72",  "EditOuterDiameterFr=310"};
    QTest::newRow("Ac") << QStringList{"ComboBoxPressureAc= 10", "ComboBoxDiameterAc= 200", "ComboBoxDiameterAc#=8",
                                       "EditInnerDiameterAc=200"};
}

void TestCascade::startUpSelections()
{
    // Runs before any other test touches the window, so these are the selections and fields as
    // start-up left them.
    QFETCH(QStringList, expected);
    expect(expected);
}

void TestCascade::startUpState()
{
    // Po is the tab shown at start-up, and the global family agrees with it.
    QCOMPARE(MainForm->PControlPipes->currentWidget(), MainForm->TSheetPo);
    QCOMPARE(PipeFamily, int(FamilyPo));
    // The Po pipe was evaluated last, after every tab's fields were filled.
    QCOMPARE(formatGeneral(InnerDiameter), QStringLiteral("86.8"));
    // The lining box starts unchecked, with the coating label and field hidden, and no result is
    // shown yet.
    QVERIFY(!MainForm->CheckBoxInnerConcreateSt->isChecked());
    QVERIFY(MainForm->LabelCoatingThicknessSt->isHidden());
    QVERIFY(MainForm->EditCoatingThicknessSt->isHidden());
    expectNoResults();
}

// Before any pick, every tab's lists hold what the engine's start state holds.
void TestCascade::startUpIsTheEngineStart()
{
    // For every family, each list's raw items and current index must equal the engine's start
    // selection.
    for (int f = 0; f < FamilyCount; ++f) {
        const SelectionState start = startSelection(Family(f));
        // Only the lists the family really has are read, so null slots in Tabs are never reached.
        for (int l = 0; l < SelectionListCounts[std::size_t(f)]; ++l) {
            const auto *list = control<QComboBox>(QString::fromLatin1(Tabs[f].lists[l]));
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            QCOMPARE(items, start.lists[std::size_t(l)].items);
            QCOMPARE(list->currentIndex(), start.lists[std::size_t(l)].selected);
        }
    }
}

void TestCascade::listChanges_data()
{
    // family is the tab index, steps are "ListName=position" picks made in order, and expected
    // uses expect's syntax.
    QTest::addColumn<int>("family");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    const QString joint = textSlot(217);
    const QString series = textSlot(213);
    // The series label's word order depends on the language. In English the number follows the
    // series text (series text, then "3"); otherwise it comes before it.
    auto seriesLabel = [&series](int n) {
        return "LabelSeriesSt=" +
               (textLanguage() == Language::English ? series + QString::number(n) : QString::number(n) + series);
    };

    // Steps give positions, not values. "ComboBoxPressurePo=4" picks the fifth pressure item, 25
    // bar as the row name says, and design coefficient position 2 is 2.0.
    QTest::newRow("Po 2.0 at 25 bar: 400, 450, 500")
        << 0 << QStringList{"ComboBoxPressurePo=4", "ComboBoxDesignCoeffPo=2"}
        << QStringList{"ComboBoxMaterialClassPo*= 400, 450, 500",
                       "ComboBoxMaterialClassPo= 450",
                       "ComboBoxDiameterPo= 63",
                       "EditWallThicknessPo=3.4",
                       "EditInnerDiameterPo=56.2",
                       "EditOuterDiameterPo=63"};
    // The order matters here: 2.0 is picked first, and the later pressure pick resets the design
    // coefficient to 1.6 and refills the material classes.
    QTest::newRow("Po pressure change resets 2.0 to 1.6")
        << 0 << QStringList{"ComboBoxDesignCoeffPo=2", "ComboBoxPressurePo=2"}
        << QStringList{"ComboBoxDesignCoeffPo= 1.6",   "ComboBoxMaterialClassPo*= 315, 355, 400, 450, 500",
                       "ComboBoxMaterialClassPo= 450", "ComboBoxDiameterPo= 63",
                       "EditWallThicknessPo=1.8",      "EditInnerDiameterPo=59.4"};
    QTest::newRow("Po 1.4 at 10 bar: only 450, from 110")
        << 0 << QStringList{"ComboBoxPressurePo=0", "ComboBoxDesignCoeffPo=0"}
        << QStringList{"ComboBoxMaterialClassPo*= 450", "ComboBoxDiameterPo= 110",   "ComboBoxDiameterPo#=20",
                       "EditWallThicknessPo=1.8",       "EditInnerDiameterPo=106.4", "EditOuterDiameterPo=110"};
    // After the refill the list preselects 500, not its first item.
    QTest::newRow("Po 1.4 at 12.5 bar: 500 preselected")
        << 0 << QStringList{"ComboBoxPressurePo=1", "ComboBoxDesignCoeffPo=0"}
        << QStringList{"ComboBoxMaterialClassPo*= 450, 500", "ComboBoxMaterialClassPo= 500", "ComboBoxDiameterPo= 90",
                       "EditWallThicknessPo=1.6", "EditInnerDiameterPo=86.8"};
    QTest::newRow("Po material 315 refills the diameters")
        << 0 << QStringList{"ComboBoxPressurePo=0", "ComboBoxMaterialClassPo=0"}
        << QStringList{"ComboBoxDiameterPo= 63", "ComboBoxDiameterPo#=23", "EditWallThicknessPo=1.6",
                       "EditInnerDiameterPo=59.8"};
    QTest::newRow("Po diameter 110 at 16 bar, 400")
        << 0 << QStringList{"ComboBoxPressurePo=2", "ComboBoxMaterialClassPo=2", "ComboBoxDiameterPo=3"}
        << QStringList{"ComboBoxDiameterPo= 110", "EditWallThicknessPo=3.4", "EditInnerDiameterPo=103.2",
                       "EditOuterDiameterPo=110"};

    QTest::newRow("Di K9, 80")
        << 1 << QStringList{"ComboBoxPressureDi=0"}
        << QStringList{"ComboBoxDiameterDi= 80", "ComboBoxDiameterDi#=23", "EditWallThicknessDi=6" + joint + "4",
                       "EditPressureDi=85",      "EditInnerDiameterDi=78", "EditOuterDiameterDi=98"};
    QTest::newRow("Di K9, 2000") << 1 << QStringList{"ComboBoxPressureDi=0", "ComboBoxDiameterDi=22"}
                                 << QStringList{"ComboBoxDiameterDi= 2000", "EditWallThicknessDi=22.5" + joint + "9",
                                                "EditPressureDi=26", "EditInnerDiameterDi=2019",
                                                "EditOuterDiameterDi=2082"};
    QTest::newRow("Di C100, 60")
        << 1 << QStringList{"ComboBoxPressureDi=7"}
        << QStringList{"ComboBoxDiameterDi= 60", "ComboBoxDiameterDi#=15", "EditWallThicknessDi=3" + joint + "4",
                       "EditPressureDi=100",     "EditInnerDiameterDi=63", "EditOuterDiameterDi=77"};

    // The expected series label is built with seriesLabel, so it holds in both word orders.
    QTest::newRow("St 65, grade 37") << 2 << QStringList{"ComboBoxDiameterSt=0", "ComboBoxQualitySt=0"}
                                     << QStringList{"ComboBoxWallThicknessSt= 2.9", "EditPressureSt=42",
                                                    "EditInnerDiameterSt=70.3", "EditOuterDiameterSt=76.1",
                                                    seriesLabel(1)};
    QTest::newRow("St 100, grade 52") << 2 << QStringList{"ComboBoxDiameterSt=2", "ComboBoxQualitySt=2"}
                                      << QStringList{"ComboBoxWallThicknessSt= 3.2", "EditPressureSt=44",
                                                     "EditInnerDiameterSt=107.9", "EditOuterDiameterSt=114.3"};
    QTest::newRow("St 550, series 3") << 2 << QStringList{"ComboBoxDiameterSt=12", "ComboBoxQualitySt=1"}
                                      << QStringList{seriesLabel(3), "ComboBoxWallThicknessSt= 6.3",
                                                     "EditPressureSt=21", "EditInnerDiameterSt=546.4",
                                                     "EditOuterDiameterSt=559"};
    QTest::newRow("St 750, series 2") << 2 << QStringList{"ComboBoxDiameterSt=16", "ComboBoxQualitySt=1"}
                                      << QStringList{seriesLabel(2), "ComboBoxWallThicknessSt= 8"};
    // DN 2500 is position 35, the last of the 36 diameters; its wall list starts at 10 and
    // preselects 22.2.
    QTest::newRow("St 2500: walls 10 to 40")
        << 2 << QStringList{"ComboBoxDiameterSt=35", "ComboBoxQualitySt=1"}
        << QStringList{"ComboBoxWallThicknessSt*= 10, 11, 12.5, 14.2, 16, 17.5, 20, 22.2, 25, 28, 30, 32, 36, 40",
                       "ComboBoxWallThicknessSt= 22.2",
                       seriesLabel(1),
                       "EditPressureSt=20",
                       "EditInnerDiameterSt=2495.6",
                       "EditOuterDiameterSt=2540"};
    // The wall position is counted within the list the diameter pick refilled; for DN 65, position
    // 17 is wall 10.
    QTest::newRow("St 65, wall 10") << 2
                                    << QStringList{"ComboBoxDiameterSt=0", "ComboBoxWallThicknessSt=17",
                                                   "ComboBoxQualitySt=1"}
                                    << QStringList{"ComboBoxWallThicknessSt= 10", "EditPressureSt=273",
                                                   "EditInnerDiameterSt=56.1"};

    QTest::newRow("Pe 25, 63") << 3 << QStringList{"ComboBoxPressurePe=4"}
                               << QStringList{"ComboBoxDiameterPe= 63", "ComboBoxDiameterPe#=26",
                                              "EditWallThicknessPe=8.6", "EditInnerDiameterPe=45.8",
                                              "EditOuterDiameterPe=63"};
    // Position 27 is the last of the 28 Pe diameters.
    QTest::newRow("Pe 10, 2000") << 3 << QStringList{"ComboBoxPressurePe=0", "ComboBoxDiameterPe=27"}
                                 << QStringList{"ComboBoxDiameterPe#=28", "EditWallThicknessPe=118.4",
                                                "EditInnerDiameterPe=1763.2", "EditOuterDiameterPe=2000"};
    QTest::newRow("Pu 25: 110 to 200") << 4 << QStringList{"ComboBoxPressurePu=4"}
                                       << QStringList{"ComboBoxDiameterPu*= 110, 125, 140, 160, 180, 200",
                                                      "EditWallThicknessPu=10", "EditInnerDiameterPu=90",
                                                      "EditOuterDiameterPu=110"};
    QTest::newRow("Pu 25, 200") << 4 << QStringList{"ComboBoxPressurePu=4", "ComboBoxDiameterPu=5"}
                                << QStringList{"EditWallThicknessPu=18.2", "EditInnerDiameterPu=163.6",
                                               "EditOuterDiameterPu=200"};
    QTest::newRow("Pu 20, 280") << 4 << QStringList{"ComboBoxPressurePu=3", "ComboBoxDiameterPu=11"}
                                << QStringList{"ComboBoxDiameterPu#=17", "EditWallThicknessPu=20",
                                               "EditInnerDiameterPu=240", "EditOuterDiameterPu=280"};
    QTest::newRow("Fr 10000, 32, 1300") << 5
                                        << QStringList{"ComboBoxStiffnessFr=2", "ComboBoxPressureFr=4",
                                                       "ComboBoxDiameterFr=12"}
                                        << QStringList{"EditWallThicknessFr=19.15", "EditInnerDiameterFr=1293.2",
                                                       "EditOuterDiameterFr=1331.5"};
    QTest::newRow("Fr 5000, 16, 1700") << 5
                                       << QStringList{"ComboBoxStiffnessFr=1", "ComboBoxPressureFr=1",
                                                      "ComboBoxDiameterFr=16"}
                                       << QStringList{"EditWallThicknessFr=22.07", "EditInnerDiameterFr=1695.86",
                                                      "EditOuterDiameterFr=1740"};
    QTest::newRow("Ac 15: 200 to 350") << 6 << QStringList{"ComboBoxPressureAc=1"}
                                       << QStringList{"ComboBoxDiameterAc*= 200, 250, 300, 350",
                                                      "ComboBoxDiameterAc= 200", "EditInnerDiameterAc=200"};
    QTest::newRow("Ac 15, 350") << 6 << QStringList{"ComboBoxPressureAc=1", "ComboBoxDiameterAc=3"}
                                << QStringList{"EditInnerDiameterAc=350"};
    QTest::newRow("Ac 10, 600") << 6 << QStringList{"ComboBoxPressureAc=0", "ComboBoxDiameterAc=7"}
                                << QStringList{"ComboBoxDiameterAc#=8", "EditInnerDiameterAc=600"};
}

// Each row picks a tab's lists from the top down; the results follow every pick.
void TestCascade::listChanges()
{
    QFETCH(int, family);
    QFETCH(QStringList, steps);
    // Flow and length must be present or no results would appear to compare.
    typeFlowAndLength();
    showSheet(family);
    for (const QString &step : steps) {
        // Each step is split into a list name and a position. The results are checked after every
        // pick, so each intermediate state must also show valid results.
        choose(control<QComboBox>(step.section(QLatin1Char('='), 0, 0)), step.section(QLatin1Char('='), 1).toInt());
        expectResults(family);
    }
    QFETCH(QStringList, expected);
    expect(expected);
}

void TestCascade::refillsAreSilent_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("position");

    // Design coefficient 2.0 is set first, so the pressure pick has to reset it; the reset must
    // still emit nothing.
    QTest::newRow("Po pressure, resetting 2.0 to 1.6")
        << 0 << QStringList{"ComboBoxPressurePo=0", "ComboBoxDesignCoeffPo=2"} << "ComboBoxPressurePo" << 3;
    QTest::newRow("Po design coefficient")
        << 0 << QStringList{"ComboBoxDesignCoeffPo=1"} << "ComboBoxDesignCoeffPo" << 0;
    QTest::newRow("Po material") << 0 << QStringList{"ComboBoxMaterialClassPo=0"} << "ComboBoxMaterialClassPo" << 1;
    QTest::newRow("Di class") << 1 << QStringList{"ComboBoxPressureDi=1"} << "ComboBoxPressureDi" << 4;
    QTest::newRow("St diameter") << 2 << QStringList{"ComboBoxDiameterSt=0"} << "ComboBoxDiameterSt" << 9;
    QTest::newRow("Pe pressure") << 3 << QStringList{"ComboBoxPressurePe=0"} << "ComboBoxPressurePe" << 2;
    QTest::newRow("Pu pressure") << 4 << QStringList{"ComboBoxPressurePu=0"} << "ComboBoxPressurePu" << 4;
    QTest::newRow("Ac pressure") << 6 << QStringList{"ComboBoxPressureAc=0"} << "ComboBoxPressureAc" << 1;
}

// A list the program refills or repositions does not signal a change, so its handler never runs.
void TestCascade::refillsAreSilent()
{
    QFETCH(int, family);
    QFETCH(QStringList, before);
    QFETCH(QString, list);
    QFETCH(int, position);
    // Flow and length are not needed here, since only signals are counted.
    showSheet(family);
    for (const QString &step : before)
        choose(control<QComboBox>(step.section(QLatin1Char('='), 0, 0)), step.section(QLatin1Char('='), 1).toInt());

    // Spies are kept behind unique_ptr because QSignalSpy is a QObject and cannot be copied. They
    // watch every combo box of the window, on all tabs.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QList<QComboBox *> lists = MainForm->findChildren<QComboBox *>();
    for (QComboBox *l : lists)
        spies.push_back(std::make_unique<QSignalSpy>(l, &QComboBox::currentIndexChanged));
    auto *picked = control<QComboBox>(list);
    // setCurrentIndex is called directly, so exactly one index change is expected on the picked
    // list. Each row's position therefore has to differ from that list's current index.
    picked->setCurrentIndex(position);
    // Each other list, including those the handler refilled or repositioned, must show zero
    // changes; a refill that signalled would run its own handler.
    for (qsizetype i = 0; i < lists.size(); ++i)
        QVERIFY2(spies[std::size_t(i)]->count() == (lists[i] == picked ? 1 : 0), qPrintable(lists[i]->objectName()));
}

void TestCascade::gradeChangeKeepsLists()
{
    typeFlowAndLength();
    showSheet(FamilySt);
    choose(MainForm->ComboBoxDiameterSt, 4); // 150: walls from 1.6, 3.6 preselected
    // Wall position 10 on DN 150 is wall 5.
    choose(MainForm->ComboBoxWallThicknessSt, 10);
    choose(MainForm->ComboBoxQualitySt, 1);
    expect({"ComboBoxWallThicknessSt= 5", "EditPressureSt=52", "EditInnerDiameterSt=158.3"});

    // The grade moves from position 1 to 2 directly. It must recompute the pressure (52 to 60)
    // while keeping both lists' contents and positions, and the inner diameter stays 158.3.
    MainForm->ComboBoxQualitySt->setCurrentIndex(2);
    expect({"ComboBoxDiameterSt#=36", "ComboBoxWallThicknessSt#=18", "ComboBoxWallThicknessSt= 5", "EditPressureSt=60",
            "EditInnerDiameterSt=158.3", "EditOuterDiameterSt=168.3"});
    QCOMPARE(MainForm->ComboBoxDiameterSt->currentIndex(), 4);
    QCOMPARE(MainForm->ComboBoxWallThicknessSt->currentIndex(), 10);
    expectResults(FamilySt);
}

// Each tab keeps its own selections and fields; the results follow the active one.
void TestCascade::tabChangeKeepsSelections()
{
    typeFlowAndLength();
    showSheet(FamilyPu);
    choose(MainForm->ComboBoxPressurePu, 2);
    choose(MainForm->ComboBoxDiameterPu, 9);
    const QString puInner = MainForm->EditInnerDiameterPu->text();
    // The Add button's state is recorded so that each tab switch can be shown to leave it
    // unchanged.
    const bool addEnabled = MainForm->ButtonAdd->isEnabled();

    for (int f = 0; f < FamilyCount; ++f) {
        // Each switch must recompute the results from that tab's own inner diameter.
        showSheet(f);
        expectResults(f);
        QCOMPARE(MainForm->ButtonAdd->isEnabled(), addEnabled);
    }
    showSheet(FamilyPu);
    QCOMPARE(MainForm->ComboBoxPressurePu->currentIndex(), 2);
    QCOMPARE(MainForm->ComboBoxDiameterPu->currentIndex(), 9);
    QCOMPARE(MainForm->EditInnerDiameterPu->text(), puInner);
    // Returning to Pu restores the global InnerDiameter to Pu's field value as well as the tab's
    // own selections.
    QCOMPARE(formatGeneral(InnerDiameter), puInner);
    expectResults(FamilyPu);
}

void TestCascade::checkBoxShowsLining()
{
    typeFlowAndLength();
    chooseSteel100();
    setLining(false);
    QVERIFY(MainForm->EditCoatingThicknessSt->isHidden());
    QVERIFY(MainForm->LabelCoatingThicknessSt->isHidden());
    // Unlined, the inner diameter is the outer minus twice the wall: 114.3 - 2 × 3.2 = 107.9.
    expect({"EditCoatingThicknessSt=0", "EditInnerDiameterSt=107.9"});
    expectResults(FamilySt);

    setLining(true);
    QVERIFY(!MainForm->EditCoatingThicknessSt->isHidden());
    QVERIFY(!MainForm->LabelCoatingThicknessSt->isHidden());
    // Lined with the standard 4.5, the inner diameter is 114.3 - 2 × (3.2 + 4.5) = 98.9.
    expect({"EditCoatingThicknessSt=4.5", "EditInnerDiameterSt=98.9", "EditPressureSt=39"});
    QVERIFY(!CoatingThicknessInvalid);
    expectResults(FamilySt);

    // Another diameter brings its own standard lining.
    choose(MainForm->ComboBoxDiameterSt, 20);
    // Diameter position 20 is DN 1000, which brings lining 10. Removing it adds back 2 × 10,
    // giving the 996 below.
    expect({"EditCoatingThicknessSt=10", "EditInnerDiameterSt=976"});
    expectResults(FamilySt);

    setLining(false);
    QVERIFY(MainForm->EditCoatingThicknessSt->isHidden());
    QVERIFY(MainForm->LabelCoatingThicknessSt->isHidden());
    expect({"EditCoatingThicknessSt=0", "EditInnerDiameterSt=996"});
    expectResults(FamilySt);
}

// Diameter 100: standard lining 4.5, at least 3, at most 9.
void TestCascade::coatingRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<QString>("inner");

    // The expected inner diameter is the outer minus twice wall plus lining; for 6 this is 114.3 -
    // 2 × 9.2 = 95.9.
    QTest::newRow("6 kept") << "6"
                            << "6" << false << formatGeneral(114.3 - 2 * (3.2 + 6));
    QTest::newRow("3, the minimum") << "3"
                                    << "3" << false << formatGeneral(114.3 - 2 * (3.2 + 3));
    QTest::newRow("9, twice the standard") << "9"
                                           << "9" << false << formatGeneral(114.3 - 2 * (3.2 + 9));
    // Below the minimum of 3, the typed text stays and still sets the inner diameter, but it is
    // flagged invalid.
    QTest::newRow("2 kept but invalid") << "2"
                                        << "2" << true << formatGeneral(114.3 - 2 * (3.2 + 2));
    QTest::newRow("2.9 kept but invalid") << "2.9"
                                          << "2.9" << true << formatGeneral(114.3 - 2 * (3.2 + 2.9));
    // Above the maximum of 9, the text is replaced by the standard 4.5 and the lining counts as
    // valid.
    QTest::newRow("10 replaced by the standard") << "10"
                                                 << "4.5" << false << "98.9";
    QTest::newRow("9.1 replaced by the standard") << "9.1"
                                                  << "4.5" << false << "98.9";
}

void TestCascade::coatingRule()
{
    QFETCH(QString, typed);
    QFETCH(bool, invalid);
    typeFlowAndLength();
    chooseSteel100();
    setLining(true);
    QLineEdit *field = MainForm->EditCoatingThicknessSt;
    // Selecting all first makes the typed text replace the field instead of being appended. Keys
    // arrive one at a time, and only the state after the last key is checked.
    field->selectAll();
    QTest::keyClicks(field, typed);

    QTEST(field->text(), "shown");
    QCOMPARE(CoatingThicknessInvalid, invalid);
    QTEST(MainForm->EditInnerDiameterSt->text(), "inner");
    // The Add button is enabled exactly when the lining is valid.
    QCOMPARE(MainForm->ButtonAdd->isEnabled(), !invalid);
    if (!invalid) {
        expectResults(FamilySt);
        return;
    }
    expectNoResults();
    // No tab shows results while the lining is invalid ...
    for (int f = 0; f < FamilyCount; ++f) {
        if (f == FamilySt)
            continue;
        // Each other tab becomes the current family, yet still shows no results.
        showSheet(f);
        QCOMPARE(PipeFamily, f);
        expectNoResults();
    }
    // ... until the steel tab is evaluated again, which puts the standard lining back.
    showSheet(FamilySt);
    QCOMPARE(field->text(), QStringLiteral("4.5"));
    QVERIFY(!CoatingThicknessInvalid);
    QCOMPARE(MainForm->EditInnerDiameterSt->text(), QStringLiteral("98.9"));
    expectResults(FamilySt);
}

void TestCascade::everyPipeAsTheEngineWalksIt_data()
{
    QTest::addColumn<int>("family");
    // One row per family, named by its family code.
    for (int f = 0; f < FamilyCount; ++f)
        QTest::newRow(FamilyCodes[std::size_t(f)]) << f;
}

// Going through every list item of a tab gives the engine's pipes, in its order, with the fields it implies.
void TestCascade::everyPipeAsTheEngineWalksIt()
{
    QFETCH(int, family);
    typeFlowAndLength();
    showSheet(family);
    // The walk starts unlined, and the box is reset afterwards so that later tests also start
    // unlined.
    if (family == FamilySt)
        setLining(false);
    QList<QComboBox *> lists;
    // The lists are taken top to bottom, so walk nests them in the tab's order.
    for (int l = 0; l < SelectionListCounts[std::size_t(family)]; ++l)
        lists << control<QComboBox>(QString::fromLatin1(Tabs[family].lists[l]));
    std::vector<Shown> shown;
    walk(family, lists, 0, shown);
    if (family == FamilySt)
        setLining(false);

    const std::vector<SelectablePipe> pipes = selectablePipes(Family(family));
    // Equal counts mean the window skipped exactly the combinations the engine leaves out.
    QCOMPARE(shown.size(), pipes.size());
    for (std::size_t i = 0; i < pipes.size(); ++i) {
        // The picked items joined by '/' name the failing pipe in messages.
        const QByteArray name = shown[i].items.join(QLatin1Char('/')).toUtf8();
        QVERIFY2(shown[i].positions == pipes[i].positions, name.constData());
        QCOMPARE(shown[i].items, pipes[i].items);
        QCOMPARE(shown[i].lined, pipes[i].lined);
        // The double is compared exactly, since both sides should hold the same value.
        QVERIFY2(shown[i].inner == pipes[i].dimensions.inner, name.constData());
        QCOMPARE(shown[i].fields, fieldsOf(family, pipes[i].dimensions));
    }
}

// A lining invalid on one row but written unchanged as the standard of the next row must not
// keep its old verdict: each recomputation judges the field against the row now selected.
void TestCascade::liningVerdictAfterRowChange_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("to");

    // DN 1000 and up accept 5 mm at least; DN 65 to 250 have 4.5 mm as standard.
    QTest::newRow("DN 1000 to DN 65") << 20 << "4.5" << 0;
    QTest::newRow("DN 1100 to DN 150") << 21 << "4.5" << 4;
    QTest::newRow("DN 2500 to DN 250") << 35 << "4.5" << 6;
}

void TestCascade::liningVerdictAfterRowChange()
{
    QFETCH(int, from);
    QFETCH(QString, typed);
    QFETCH(int, to);
    typeFlowAndLength();
    showSheet(FamilySt);
    // The box is checked before the row is picked, so the row's standard lining is written to the
    // field.
    setLining(true);
    choose(MainForm->ComboBoxDiameterSt, from);
    QLineEdit *field = MainForm->EditCoatingThicknessSt;
    field->selectAll();
    QTest::keyClicks(field, typed);
    // The invalid text stays in the field, and the window disables Add and clears the results.
    QCOMPARE(field->text(), typed);
    QVERIFY(CoatingThicknessInvalid);
    QVERIFY(!MainForm->ButtonAdd->isEnabled());
    expectNoResults();

    // The new row writes its standard into the field. It equals the typed text, so the text does
    // not change, yet the verdict must be judged again.
    choose(MainForm->ComboBoxDiameterSt, to);
    QCOMPARE(field->text(), typed); // the new row's standard, the same text
    QVERIFY(!CoatingThicknessInvalid);
    QVERIFY(MainForm->ButtonAdd->isEnabled());
    expectResults(FamilySt);
    // Switching to Pe and back shows that the new verdict holds when other tabs are evaluated and
    // when St is evaluated again.
    showSheet(FamilyPe);
    expectResults(FamilyPe);
    showSheet(FamilySt);
    expectResults(FamilySt);
}

// QTEST_MAIN builds the application object and runs TestCascade's slots. Because the class
// declares Q_OBJECT in this source, the meta-object code generated for it is included right after.
QTEST_MAIN(TestCascade)
#include "test_cascade.moc"
