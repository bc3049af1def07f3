// The sizing window driven by object names: opened from the main window, following its flow,
// listing what pipeloss-cli size lists, acting on the main window, drawing the chosen pipe's
// curves and keeping its settings. Settings live in Qt's test location, never the user's.
#include "app/startup.h"
#include "catalogue/entries.h"
#include "catalogue/lookup.h"
#include "cli/run.h"
#include "core/coefficients.h"
#include "core/hazenwilliams.h"
#include "core/hydraulicprefs.h"
#include "core/numbertext.h"
#include "main/mainunit.h"
#include "settings/settingsunit.h"
#include "sizing/sizingchart.h"
#include "sizing/sizingheader.h"
#include "sizing/sizingmodel.h"
#include "sizing/sizingunit.h"
#include "texts/cs.h"
#include "texts/slotnames.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QValueAxis>
#include <numbers>

namespace {

// Indexed by family number, so the names must stay in the same order as the families. showFamilies
// and the checkbox checks depend on FamilyBoxes[f] being family f's box.
const char *const FamilyBoxes[FamilyCount] = {"CheckBoxPoSizing", "CheckBoxDiSizing", "CheckBoxStSizing",
                                              "CheckBoxPeSizing", "CheckBoxPuSizing", "CheckBoxFrSizing",
                                              "CheckBoxAcSizing"};

// Looks the control up by object name under FormSizing, which must already exist. A missing name
// aborts the whole run, so a renamed control shows at once rather than as a chain of failures.
template <typename T> T *control(const char *name)
{
    auto *w = FormSizing->findChild<T *>(QString::fromLatin1(name));
    // qFatal ends the process instead of failing one test, because every caller uses the returned
    // pointer straight away.
    if (!w)
        qFatal("no control %s", name);
    return w;
}

QLineEdit *field(const char *name)
{
    return control<QLineEdit>(name);
}

// Replaces the field's text by typing, as a user selecting it all and typing over it.
void type(QLineEdit *edit, const QString &text)
{
    // Focus and select-all first, so the typed keys replace the whole text rather than being
    // inserted at the cursor.
    edit->setFocus();
    edit->selectAll();
    // An empty text cannot be typed, so Backspace deletes the selection instead.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
    // Confirms the field took every key; a character the field refused would leave a different
    // text.
    QCOMPARE(edit->text(), text);
}

void setBox(QCheckBox *box, bool on)
{
    // Clicks only when the state differs, so asking twice for the same state does nothing. The
    // click lands 6 pixels in from the left, on the box rather than its label, and goes through
    // the mouse as a user would.
    if (box->isChecked() != on)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QCOMPARE(box->isChecked(), on);
}

// families: codes as the command line takes them, "po,di".
void showFamilies(const QString &families)
{
    // Each box is checked exactly when its family's code is in the list. A text holding no code,
    // such as "-", clears every box.
    const QStringList codes = families.split(u',');
    for (int f = 0; f < FamilyCount; ++f)
        setBox(control<QCheckBox>(FamilyBoxes[f]), codes.contains(familyCode(f)));
}

QTableView *table()
{
    return FormSizing->TableSizing;
}

SizingModel *model()
{
    return FormSizing->Model;
}

// Rows are filtered and sorted, so a row number is not an entry index. entryOf maps the model row
// to its place in entries().
const CatalogueEntry &entryAt(int row)
{
    return model()->entries()[std::size_t(model()->entryOf(row))];
}

QStringList shownIds()
{
    QStringList ids;
    for (int row = 0; row < model()->rowCount(); ++row)
        ids << entryAt(row).id;
    return ids;
}

// Scrolls the row into view first. visualRect of a row outside the viewport would give a point
// that the click could not reach.
QRect rowRect(int row)
{
    const QModelIndex index = model()->index(row, SizingColumnDescription);
    table()->scrollTo(index);
    return table()->visualRect(index);
}

void clickRow(int row)
{
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, rowRect(row).center());
}

int rowOfId(const QString &id)
{
    for (int row = 0; row < model()->rowCount(); ++row)
        if (entryAt(row).id == id)
            return row;
    return -1;
}

// Built anew on each call, so the command line computes with the coefficients in force and the
// hydraulic preferences as stored at that moment.
CliEnvironment environment()
{
    CliEnvironment env;
    env.coefficients = RoughnessCoefficients;
    env.prefs = loadHydraulicPrefs();
    return env;
}

// The command line's rows: ID, Hazen–Williams and Darcy–Weisbach gradient (m/m).
struct CliRow {
    QString id;
    double hw = 0, dw = 0;
};

// Runs the command line in-process with CSV output. Any non-zero exit aborts the run with its
// error text, and the first line, the titles, is skipped.
QList<CliRow> cliSize(const QStringList &arguments)
{
    const CliResult result = runCli(QStringList{QStringLiteral("pipeloss-cli"), QStringLiteral("size")} + arguments +
                                        QStringList{QStringLiteral("--format"), QStringLiteral("csv")},
                                    environment());
    if (result.exitCode != 0)
        qFatal("pipeloss-cli size failed: %s", result.err.constData());
    QList<CliRow> rows;
    const QStringList lines = QString::fromUtf8(result.out).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(1)) {
        // Only the description may hold commas: count the others from the end.
        const QStringList parts = line.split(u',');
        // Fields are taken from the end: the ninth from last as the Hazen–Williams gradient and
        // the second from last as the Darcy–Weisbach one, so commas inside the description cannot
        // shift them.
        rows << CliRow{parts.first(), parts[parts.size() - 9].toDouble(), parts[parts.size() - 2].toDouble()};
    }
    return rows;
}

// A relative tolerance of 1e-12 of b; when b is 0, only an exact match passes.
bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-12 * std::abs(b);
}

} // namespace

class TestSizingWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    // In this order: the first opening, then what the later functions build on.
    void builtOnFirstOpening();
    void followsTheMainWindowUntilTyped();
    void passingRowsAreTheCommandLines_data();
    void passingRowsAreTheCommandLines();
    void everyPipeShownAndMarked();
    void sortingKeepsTheChosenPipe();
    void unusableLimitPassesNoPipe_data();
    void unusableLimitPassesNoPipe();
    void rowSelectsPipeInMainWindow_data();
    void rowSelectsPipeInMainWindow();
    void addToListAddsTheRow();
    void chartShowsBothCurves();
    void copyTable();
    void chartIsNoTabStop();
    void comesBackToTheFront();
    void pickBringsTheMainWindowForward();
    void followsTheCoefficientsInForce();
    void sortsNumbersInTextsByValue();
    void titlesBreakAtBlanksClearOfTheArrow();
    void nothingIsCut();
    void legendShowsEachLineStyle();
    void keepsTheMainWindowsLining();
    void saysWhyNothingPasses_data();
    void saysWhyNothingPasses();
    void settingsSurviveRestart();

private:
    // A temporary directory made current in initTestCase, so anything written relative to the
    // working directory lands there and is removed with the test object.
    QTemporaryDir dir;
};

void TestSizingWindow::initTestCase()
{
    // Before anything reads settings: the store goes to Qt's test location, emptied here.
    QStandardPaths::setTestModeEnabled(true);
    // Clears the store kept under the "pipeloss" organisation and application names, so the first
    // opening starts from the defaults that builtOnFirstOpening checks.
    QSettings{QStringLiteral("pipeloss"), QStringLiteral("pipeloss")}.clear();
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    // Builds the main window. It has to come after test mode and the clearing, or it would read
    // the user's own settings.
    startUp();
}

void TestSizingWindow::builtOnFirstOpening()
{
    // The sizing window does not exist until first asked for; it is built on demand.
    QVERIFY(!FormSizing);
    QToolButton *button = MainForm->ToolButtonSizing;
    QCOMPARE(button->objectName(), QStringLiteral("ToolButtonSizing"));
    QCOMPARE(button->toolTip(), textSlot(SizingText::ToolHint));
    // The fourth button, after the about button.
    const QList<QToolButton *> buttons = MainForm->ToolBar1->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly);
    // In the toolbar's direct children, the sizing button comes after the about button.
    QVERIFY(buttons.indexOf(button) > buttons.indexOf(MainForm->ToolButtonAbout));
    // The icon must give a 48-pixel image in the normal, active and disabled modes.
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Disabled})
        QVERIFY(!button->icon().pixmap(48, mode).isNull());

    // Ctrl+B from the flow field, where the window's focus is at start.
    MainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    // Ctrl+B is sent to the flow field, which holds the focus at start, so the shortcut has to
    // work from there.
    QCOMPARE(MainForm->focusWidget(), MainForm->EditFlow);
    QTest::keyClick(MainForm->EditFlow, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(FormSizing);
    QVERIFY(FormSizing->isVisible());
    QCOMPARE(FormSizing->objectName(), QStringLiteral("FormSizing"));
    // Not modal and not an active modal widget, so the main window stays usable while it is open.
    QVERIFY(!FormSizing->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    // Not the main window's pipe-selection group: the title says what the window does.
    QCOMPARE(FormSizing->windowTitle(), textSlot(SizingText::Title));
    for (const QGroupBox *group : MainForm->findChildren<QGroupBox *>())
        QVERIFY2(group->title() != FormSizing->windowTitle(), qPrintable(group->objectName()));
    QCOMPARE(control<QLabel>("LabelMinPressureSizing")->text(), textSlot(SizingText::LabelMinPressureClass));
    // findChild by name must return the same objects as the members, so lookups by object name and
    // by member agree.
    QCOMPARE(FormSizing->findChild<QChartView *>(QStringLiteral("ChartSizing")), FormSizing->ChartSizing);
    QCOMPARE(FormSizing->findChild<QTableView *>(QStringLiteral("TableSizing")), table());

    // The first run shows the family of the main window's tab alone, and only the pipes that suit.
    for (int f = 0; f < FamilyCount; ++f)
        QCOMPARE(control<QCheckBox>(FamilyBoxes[f])->isChecked(), f == PipeFamily);
    // First-run defaults: passing pipes only, all ratings shown per bore, a band of 0.5 to 2, 10
    // degrees and a steel roughness of 0.03.
    QVERIFY(control<QCheckBox>("CheckBoxPassingSizing")->isChecked());
    QVERIFY(!control<QCheckBox>("CheckBoxPerBoreSizing")->isChecked());
    QCOMPARE(field("EditMinVelocitySizing")->text(), QStringLiteral("0.5"));
    QCOMPARE(field("EditMaxVelocitySizing")->text(), QStringLiteral("2"));
    QCOMPARE(field("EditTemperatureSizing")->text(), QStringLiteral("10"));
    QCOMPARE(field("EditRoughnessStSizing")->text(), QStringLiteral("0.03"));

    // Escape closes it, as it closes the dialogs.
    QVERIFY(QTest::qWaitForWindowActive(FormSizing));
    // Escape only hides the window. The later click shows the same object again, since FormSizing
    // is never reset here.
    QTest::keyClick(field("EditMaxVelocitySizing"), Qt::Key_Escape);
    QVERIFY(!FormSizing->isVisible());
    QVERIFY(button->isEnabled());
    button->click();
    QVERIFY(FormSizing->isVisible());
}

void TestSizingWindow::followsTheMainWindowUntilTyped()
{
    MainForm->EditFlow->clear();
    // Text typed into the main window's flow and length fields appears in the sizing window's
    // fields and in its model input.
    QTest::keyClicks(MainForm->EditFlow, QStringLiteral("12.5"));
    QTest::keyClicks(MainForm->EditLength, QStringLiteral("850"));
    QCOMPARE(field("EditFlowSizing")->text(), QStringLiteral("12.5"));
    QCOMPARE(field("EditLengthSizing")->text(), QStringLiteral("850"));
    QVERIFY(model()->input().flow && *model()->input().flow == 12.5);

    // Typing into the sizing window's own flow field ends the following, but for flow alone: the
    // main field's "12.5" becomes "12." while the sizing field keeps "25".
    type(field("EditFlowSizing"), QStringLiteral("25"));
    QTest::keyClick(MainForm->EditFlow, Qt::Key_Backspace);
    QCOMPARE(MainForm->EditFlow->text(), QStringLiteral("12."));
    QCOMPARE(field("EditFlowSizing")->text(), QStringLiteral("25"));
    // Length is still followed.
    QTest::keyClick(MainForm->EditLength, Qt::Key_0);
    // "850" followed by the typed 0 is "8500", so length is still mirrored.
    QCOMPARE(field("EditLengthSizing")->text(), QStringLiteral("8500"));
}

void TestSizingWindow::passingRowsAreTheCommandLines_data()
{
    QTest::addColumn<QString>("families");
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("minVelocity");
    QTest::addColumn<QString>("maxVelocity");
    QTest::addColumn<QString>("maxGradient");
    QTest::addColumn<QString>("minPressure");
    // The rows listed here are the exact passing IDs in order. They are compared on top of the
    // comparison with the command line.
    QTest::addColumn<QStringList>("known"); // the rows where known by heart; empty: only the command line's
    QTest::addColumn<bool>("perBore");
    QTest::newRow("the README's example")
        << "pe,pu"
        << "25"
        << "1200"
        << "0.9"
        << "2"
        << "6"
        << "12.5"
        << QStringList{"pe-12.5-200", "pu-20-200", "pe-20-225", "pu-16-200", "pu-12.5-200", "pe-25-250", "pe-16-225"}
        << false;
    QTest::newRow("one family, default band") << "po"
                                              << "12"
                                              << "850"
                                              << "0.5"
                                              << "2"
                                              << ""
                                              << "" << QStringList() << false;
    QTest::newRow("every family, narrow band") << "po,di,st,pe,pu,fr,ac"
                                               << "40"
                                               << "500"
                                               << "0.6"
                                               << "1.5"
                                               << ""
                                               << "" << QStringList() << false;
    // No length is typed, so no --length is passed; the gradient limit of 3 goes to both sides.
    QTest::newRow("steel lined and unlined, ductile iron, gradient limit") << "di,st"
                                                                           << "80"
                                                                           << ""
                                                                           << "0.5"
                                                                           << "2"
                                                                           << "3"
                                                                           << "" << QStringList() << false;
    // A rating of 1000 passes no pipe, so both the table and the command line must be empty.
    QTest::newRow("a rating no pipe has") << "po,pe"
                                          << "10"
                                          << "100"
                                          << "0.5"
                                          << "2"
                                          << ""
                                          << "1000" << QStringList() << false;
    // 0.01 L/s is below the band in every bore of the family, so both sides list nothing.
    QTest::newRow("a flow too small for any bore") << "ac"
                                                   << "0.01"
                                                   << "100"
                                                   << "0.5"
                                                   << "2"
                                                   << ""
                                                   << "" << QStringList() << false;
    // With --per-bore the window's per-bore box must thin the table exactly as the command line
    // thins its list.
    QTest::newRow("one per bore, every family") << "po,di,st,pe,pu,fr,ac"
                                                << "40"
                                                << "500"
                                                << "0.6"
                                                << "1.5"
                                                << ""
                                                << "" << QStringList() << true;
    QTest::newRow("one per bore, a rating limit") << "di,st,pe,fr"
                                                  << "60"
                                                  << ""
                                                  << "0.5"
                                                  << "2"
                                                  << ""
                                                  << "10" << QStringList() << true;
}

void TestSizingWindow::passingRowsAreTheCommandLines()
{
    QFETCH(QString, families);
    QFETCH(QString, flow);
    QFETCH(QString, length);
    QFETCH(QString, minVelocity);
    QFETCH(QString, maxVelocity);
    QFETCH(QString, maxGradient);
    QFETCH(QString, minPressure);
    QFETCH(QStringList, known);
    QFETCH(bool, perBore);

    // The window is driven only through its controls, in the order a user would go, and each
    // change recomputes the table.
    showFamilies(families);
    setBox(control<QCheckBox>("CheckBoxPassingSizing"), true);
    setBox(control<QCheckBox>("CheckBoxPerBoreSizing"), perBore);
    type(field("EditFlowSizing"), flow);
    type(field("EditLengthSizing"), length);
    // The band's ends one after the other may cross for a moment; the table takes what stands last.
    type(field("EditMinVelocitySizing"), minVelocity);
    // The same strings that were typed are passed to the command line below, so both sides parse
    // the same text.
    type(field("EditMaxVelocitySizing"), maxVelocity);
    type(field("EditMaxGradientSizing"), maxGradient);
    type(field("EditMinPressureSizing"), minPressure);

    // Only the limits that were filled in become options, because an empty field means no limit.
    QStringList arguments{"--family",       families,    "--flow",         flow,
                          "--min-velocity", minVelocity, "--max-velocity", maxVelocity};
    if (!length.isEmpty())
        arguments << "--length" << length;
    if (!maxGradient.isEmpty())
        arguments << "--max-gradient" << maxGradient;
    if (!minPressure.isEmpty())
        arguments << "--min-pressure" << minPressure;
    if (perBore)
        arguments << "--per-bore";
    const QList<CliRow> cli = cliSize(arguments);
    QStringList cliIds;
    for (const CliRow &r : cli)
        cliIds << r.id;

    // Same IDs, same order: the window's default sort must match the command line's row order.
    QCOMPARE(shownIds(), cliIds);
    if (!known.isEmpty())
        QCOMPARE(shownIds(), known);
    for (int row = 0; row < model()->rowCount(); ++row) {
        // Every shown row has a result, and its gradients agree with the CSV within a relative
        // 1e-12. The CSV must therefore carry enough digits for that.
        const std::optional<PipeResult> &r = model()->result(model()->entryOf(row));
        QVERIFY(r);
        QVERIFY2(near(r->hwGradient, cli[row].hw), qPrintable(cli[row].id));
        QVERIFY2(near(r->dw.gradient, cli[row].dw), qPrintable(cli[row].id));
        // With passing pipes only, every row shown carries the pass mark.
        QCOMPARE(model()->cellText(model()->entryOf(row), SizingColumnMark), textSlot(SizingText::PassMark));
    }
    // The count label is read only without per-bore. Its third word from the end must be the
    // number of rows the command line gave.
    if (!perBore)
        QCOMPARE(control<QLabel>("LabelCountSizing")->text().section(u' ', -3, -3), QString::number(cli.size()));
    // Per-bore is switched off again so the later functions see every rating.
    setBox(control<QCheckBox>("CheckBoxPerBoreSizing"), false);
}

// With every pipe shown, the rows are the chosen families' catalogue, and exactly the passing ones
// carry the mark and the tint.
void TestSizingWindow::everyPipeShownAndMarked()
{
    showFamilies(QStringLiteral("di,fr"));
    type(field("EditFlowSizing"), QStringLiteral("60"));
    type(field("EditLengthSizing"), QStringLiteral("1000"));
    type(field("EditMinVelocitySizing"), QStringLiteral("0.8"));
    type(field("EditMaxVelocitySizing"), QStringLiteral("1.6"));
    type(field("EditMaxGradientSizing"), QString());
    type(field("EditMinPressureSizing"), QString());
    // The count is taken while only passing pipes show, and it is compared with the marks below
    // once all pipes show.
    const int passing = model()->rowCount();
    QVERIFY(passing > 0);
    setBox(control<QCheckBox>("CheckBoxPassingSizing"), false);

    const std::array<Family, 2> families{FamilyDi, FamilyFr};
    // The rows must be exactly the two families' catalogue, the same number as catalogueEntries
    // gives for them.
    const std::vector<CatalogueEntry> catalogue = catalogueEntries(families);
    QCOMPARE(model()->rowCount(), int(catalogue.size()));
    int marked = 0;
    for (int row = 0; row < model()->rowCount(); ++row) {
        const int entry = model()->entryOf(row);
        const QModelIndex index = model()->index(row, SizingColumnMark);
        const bool passes = model()->passes(entry);
        QCOMPARE(index.data().toString(), passes ? textSlot(SizingText::PassMark) : QString());
        // The tint is a background set only on passing rows; other rows have no background at all.
        QCOMPARE(index.data(Qt::BackgroundRole).isValid(), passes);
        const double v = model()->result(entry)->velocity;
        // With the gradient and rating limits empty, passing depends only on the band 0.8 to 1.6,
        // both ends included.
        QCOMPARE(passes, v >= 0.8 && v <= 1.6);
        marked += passes ? 1 : 0;
        // Rows come in ascending inner diameter, the sort the earlier functions leave behind.
        if (row > 0)
            QVERIFY(entryAt(row - 1).innerDiameter <= entryAt(row).innerDiameter);
    }
    QCOMPARE(marked, passing);
}

// A click on a title sorts by its column; the chosen pipe stays chosen and in view.
void TestSizingWindow::sortingKeepsTheChosenPipe()
{
    // Row 7 of the previous function's table, so that table needs at least eight rows.
    clickRow(7);
    const QString chosen = entryAt(7).id;
    QHeaderView *titles = table()->horizontalHeader();
    // Scrolls the gradient column into view so its title can be clicked at its middle, in viewport
    // coordinates.
    table()->scrollTo(model()->index(0, SizingColumnHwGradient));
    const int x =
        titles->sectionViewportPosition(SizingColumnHwGradient) + titles->sectionSize(SizingColumnHwGradient) / 2;
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(x, titles->height() / 2));
    QCOMPARE(titles->sortIndicatorSection(), int(SizingColumnHwGradient));
    // Either direction is accepted; what matters is that the column's values follow the direction
    // the indicator shows.
    const bool ascending = titles->sortIndicatorOrder() == Qt::AscendingOrder;
    for (int row = 1; row < model()->rowCount(); ++row) {
        const double before = model()->result(model()->entryOf(row - 1))->hwGradient;
        const double after = model()->result(model()->entryOf(row))->hwGradient;
        QVERIFY(ascending ? before <= after : before >= after);
    }
    // The selection follows the entry, not the row number, so the chosen pipe is still chosen at
    // its new row.
    QCOMPARE(FormSizing->selectedEntry(), model()->entryOf(rowOfId(chosen)));
    // A keystroke keeps the order and the choice.
    QTest::keyClick(field("EditFlowSizing"), Qt::Key_5);
    // The added 5 turns the flow "60" into "605". The recomputation must keep both the selection
    // and the sort column.
    QCOMPARE(FormSizing->selectedEntry(), model()->entryOf(rowOfId(chosen)));
    QCOMPARE(titles->sortIndicatorSection(), int(SizingColumnHwGradient));
    // Back to ascending inner diameter, which everyPipeShownAndMarked and later functions rely on.
    table()->sortByColumn(SizingColumnInnerDiameter, Qt::AscendingOrder);
}

void TestSizingWindow::unusableLimitPassesNoPipe_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // An empty lowest velocity leaves the band without a lower end the window can use.
    QTest::newRow("lowest velocity empty") << "EditMinVelocitySizing"
                                           << "";
    // 3 above the highest velocity of 2 turns the band upside down.
    QTest::newRow("band upside down") << "EditMinVelocitySizing"
                                      << "3";
    QTest::newRow("highest velocity absurd") << "EditMaxVelocitySizing"
                                             << "500";
    // A gradient of 0, or a rating typed as "0.", is refused as a limit rather than read as no
    // limit.
    QTest::newRow("gradient zero") << "EditMaxGradientSizing"
                                   << "0";
    QTest::newRow("pressure zero") << "EditMinPressureSizing"
                                   << "0.";
}

// A limit the window cannot use is marked and lets no pipe pass; the values stay shown and the
// field's stored value is not overwritten.
void TestSizingWindow::unusableLimitPassesNoPipe()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    showFamilies(QStringLiteral("pe"));
    // With all pipes shown, the test can see that rows stay and only their pass marks vanish.
    setBox(control<QCheckBox>("CheckBoxPassingSizing"), false);
    type(field("EditFlowSizing"), QStringLiteral("20"));
    type(field("EditMinVelocitySizing"), QStringLiteral("0.5"));
    type(field("EditMaxVelocitySizing"), QStringLiteral("2"));
    QLineEdit *edit = field(qPrintable(name));
    // The field's current text is kept so it can be typed back at the end.
    const QString before = edit->text();
    QVERIFY(model()->rowCount() > 0);
    int passing = 0;
    for (int row = 0; row < model()->rowCount(); ++row)
        passing += model()->passes(model()->entryOf(row)) ? 1 : 0;
    // Guards the test: some pipe must pass before the bad value, or the check that none passes
    // would be empty.
    QVERIFY(passing > 0);

    type(edit, text);
    // The window flags the field through its dynamic "unusable" property.
    QVERIFY(edit->property("unusable").toBool());
    QVERIFY(model()->rowCount() > 0);
    for (int row = 0; row < model()->rowCount(); ++row) {
        QVERIFY(!model()->passes(model()->entryOf(row)));
        // The values are still computed and shown; only passing is withheld.
        QVERIFY(!model()->cellText(model()->entryOf(row), SizingColumnVelocity).isEmpty());
    }
    setBox(control<QCheckBox>("CheckBoxPassingSizing"), true);
    // With passing pipes only, an unusable limit empties the table.
    QCOMPARE(model()->rowCount(), 0);
    type(edit, before);
    QVERIFY(!edit->property("unusable").toBool());
    // Typing the old text back clears the flag and brings back exactly as many passing rows as
    // before.
    QCOMPARE(model()->rowCount(), passing);
}

void TestSizingWindow::rowSelectsPipeInMainWindow_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("enter");
    QTest::newRow("ductile iron, double-click") << "di-K9-300" << false;
    QTest::newRow("steel lined, Enter") << "st-250-6.3-St44-lined" << true;
    QTest::newRow("steel unlined, double-click") << "st-150-1.8-St37" << false;
    QTest::newRow("GRP, Enter") << "fr-10000-10-500" << true;
    QTest::newRow("PVC-O, double-click") << "po-16-1.4-500-250" << false;
    QTest::newRow("asbestos cement, double-click") << "ac-10-300" << false;
}

void TestSizingWindow::rowSelectsPipeInMainWindow()
{
    QFETCH(QString, id);
    QFETCH(bool, enter);
    showFamilies(QStringLiteral("po,di,st,pe,pu,fr,ac"));
    setBox(control<QCheckBox>("CheckBoxPassingSizing"), false);
    type(field("EditFlowSizing"), QStringLiteral("35"));
    type(field("EditLengthSizing"), QStringLiteral("640"));
    // The main window computes with its own flow and length.
    MainForm->EditFlow->setText(QStringLiteral("35"));
    // The main window computes with its own flow and length, so it is given the same 35 and 640
    // that the sizing window uses.
    MainForm->EditLength->setText(QStringLiteral("640"));
    // Start from another family's tab, with the steel lining the other way round.
    MainForm->PControlPipes->setCurrentIndex(FamilyPe);
    // The lining box is set to the opposite of what the pick needs, so the check below sees the
    // pick itself set it.
    MainForm->CheckBoxInnerConcreateSt->setChecked(!id.endsWith(QLatin1String("lined")));

    const int row = rowOfId(id);
    QVERIFY2(row >= 0, qPrintable(id));
    const CatalogueEntry &e = entryAt(row);
    // Enter acts on the current row, so the row is clicked first to make it current.
    if (enter) {
        clickRow(row);
        QTest::keyClick(table(), Qt::Key_Return);
    } else {
        // A double-click is a click, then the second press.
        clickRow(row);
        QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, rowRect(row).center());
    }

    // The pick switches the main window's tab and the PipeFamily global to the pipe's family.
    QCOMPARE(MainForm->PControlPipes->currentIndex(), int(e.family));
    QCOMPARE(PipeFamily, int(e.family));
    if (e.family == FamilySt)
        QCOMPARE(MainForm->CheckBoxInnerConcreateSt->isChecked(), e.selection.lined);
    // The main window's result fields must equal resultTexts for this bore, flow 35, length 640
    // and the family's coefficient in force.
    CalculationInput in;
    in.innerDiameter = e.innerDiameter;
    in.flow = 35;
    in.flowInvalid = false;
    in.length = 640;
    in.lengthInvalid = false;
    in.coefficient = RoughnessCoefficients[std::size_t(e.family)];
    const ResultTexts expected = resultTexts(in);
    // A non-empty expectation guards against two empty texts passing as equal.
    QVERIFY(!expected.headLoss.isEmpty());
    QCOMPARE(MainForm->EditHeadLoss->text(), expected.headLoss);
    QCOMPARE(MainForm->EditVelocity->text(), expected.velocity);
    QCOMPARE(MainForm->EditTotalHeadLoss->text(), expected.totalHeadLoss);
    // The pipe list would describe the same pipe.
    QCOMPARE(MainForm->pipeToString(), e.description);
}

// Adding goes through the main window's own add, with this window's flow and length.
void TestSizingWindow::addToListAddsTheRow()
{
    showFamilies(QStringLiteral("pu"));
    setBox(control<QCheckBox>("CheckBoxPassingSizing"), true);
    type(field("EditMinVelocitySizing"), QStringLiteral("0.5"));
    type(field("EditMaxVelocitySizing"), QStringLiteral("2"));
    type(field("EditMaxGradientSizing"), QString());
    type(field("EditMinPressureSizing"), QString());
    type(field("EditFlowSizing"), QStringLiteral("18.5"));
    type(field("EditLengthSizing"), QStringLiteral("420"));
    // Adding needs a chosen row, so the button is off until one is clicked.
    QVERIFY(!control<QPushButton>("ButtonAddSizing")->isEnabled());
    QVERIFY(model()->rowCount() > 2);
    clickRow(2);
    // A copy rather than a reference, so it stays valid whatever the model does once the main
    // window changes.
    const CatalogueEntry e = entryAt(2);
    QPushButton *add = control<QPushButton>("ButtonAddSizing");
    QVERIFY(add->isEnabled());
    // The count before adding, so exactly one new row can be checked.
    const std::size_t before = MainForm->Pipes.rows().size();
    QTest::mouseClick(add, Qt::LeftButton);

    QCOMPARE(MainForm->Pipes.rows().size(), before + 1);
    const PipeRow &row = MainForm->Pipes.rows().back();
    QCOMPARE(row.cells[ColumnDescription], e.description);
    // Flow and length are the sizing window's typed texts, not the main window's.
    QCOMPARE(row.cells[ColumnFlow], QStringLiteral("18.5"));
    QCOMPARE(row.cells[ColumnLength], QStringLiteral("420"));
    CalculationInput in;
    in.innerDiameter = e.innerDiameter;
    in.flow = 18.5;
    in.flowInvalid = false;
    in.length = 420;
    in.lengthInvalid = false;
    in.coefficient = RoughnessCoefficients[FamilyPu];
    const ResultTexts expected = resultTexts(in);
    // The gradient column holds resultTexts' headLoss and the head loss column holds its
    // totalHeadLoss.
    QCOMPARE(row.cells[ColumnGradient], expected.headLoss);
    QCOMPARE(row.cells[ColumnHeadLoss], expected.totalHeadLoss);
    QCOMPARE(row.cells[ColumnCoefficient], QString::number(RoughnessCoefficients[FamilyPu]));
    // The grid shows it above the sum row, and the sum counts it.
    QTableWidget *grid = MainForm->StringGridPipes;
    // The sum row is the grid's last row, so the new pipe is the one above it, and the sum
    // includes it.
    QCOMPARE(grid->item(grid->rowCount() - 2, ColumnDescription)->text(), e.description);
    QCOMPARE(grid->item(grid->rowCount() - 1, ColumnHeadLoss)->text(), formatFixed(MainForm->Pipes.sum(), 2));
    // Adding also sets the main window's flow to the sizing window's 18.5.
    QCOMPARE(MainForm->EditFlow->text(), QStringLiteral("18.5"));
}

void TestSizingWindow::chartShowsBothCurves()
{
    QChart *chart = FormSizing->ChartSizing->chart();
    // With no selection and no current index, no pipe is chosen for the chart.
    table()->clearSelection();
    table()->selectionModel()->clearCurrentIndex();
    // "18.5" loses its 5 and gets it back, a recomputation with nothing chosen that must leave the
    // chart empty.
    QTest::keyClick(field("EditFlowSizing"), Qt::Key_Backspace);
    QTest::keyClicks(field("EditFlowSizing"), QStringLiteral("5"));
    // Every series, markers included, is hidden and holds no points.
    for (QAbstractSeries *s : chart->series()) {
        QVERIFY(!s->isVisible());
        QCOMPARE(qobject_cast<QLineSeries *>(s)->count(), 0);
    }
    QCOMPARE(chart->title(), textSlot(SizingText::ChartEmpty));

    clickRow(1);
    const int entry = model()->entryOf(1);
    const CatalogueEntry &e = model()->entries()[std::size_t(entry)];
    QCOMPARE(chart->title(), e.description);
    QList<QLineSeries *> curves;
    for (QAbstractSeries *s : chart->series())
        if (s->objectName() == QLatin1String("SeriesHwSizing") || s->objectName() == QLatin1String("SeriesDwSizing"))
            curves << qobject_cast<QLineSeries *>(s);
    // Exactly two curves are found by name, Hazen–Williams first, in the order the chart lists its
    // series.
    QCOMPARE(curves.size(), 2);
    for (QLineSeries *curve : curves)
        QVERIFY(curve->isVisible());
    QCOMPARE(curves[0]->name(), textSlot(SizingText::SeriesHazenWilliams));
    QCOMPARE(curves[1]->name(), textSlot(SizingText::SeriesDarcyWeisbach));
    // The flow field reads 18.5 again after the backspace and retype above.
    const double flow = 18.5;
    const std::optional<PipeResult> &r = model()->result(entry);
    for (QLineSeries *curve : curves) {
        const QList<QPointF> points = curve->points();
        // Each curve runs from the origin to twice the design flow, here 37 L/s.
        QCOMPARE(points.first(), QPointF(0, 0));
        QVERIFY(qFuzzyCompare(points.last().x(), 2 * flow));
        // The design flow is one of the points, at the table's gradient.
        bool found = false;
        // One point sits at the design flow, and its height is the table's gradient in m/km,
        // within a relative 1e-9.
        for (const QPointF &p : points)
            if (std::abs(p.x() - flow) < 1e-9) {
                const double gradient = curve == curves[0] ? r->hwGradient : r->dw.gradient;
                QVERIFY(std::abs(p.y() - gradient * 1000) <= 1e-9 * gradient * 1000);
                found = true;
            }
        QVERIFY(found);
    }
    auto *design = chart->findChild<QLineSeries *>(QStringLiteral("MarkerDesignFlowSizing"));
    QVERIFY(design);
    // The design flow marker stands at x = 18.5.
    QCOMPARE(design->at(0).x(), flow);
    // The band's ends where the velocity reaches them, V = Q / A, where the flow axis reaches.
    const double axisEnd = qobject_cast<QValueAxis *>(chart->axes(Qt::Horizontal).first())->max();
    // The flow axis reaches at least twice the design flow, the end of both curves.
    QVERIFY(axisEnd >= 2 * flow);
    // The area in m² from the bore in mm. The flow at a given velocity is v × A × 1000 L/s, so a
    // 100 mm bore at 2 m/s gives about 15.7 L/s.
    const double area = 3.141592653589793 / 4 * std::pow(e.innerDiameter / 1000, 2);
    for (const auto &[name, velocity] :
         {std::pair{"MarkerMinVelocitySizing", 0.5}, std::pair{"MarkerMaxVelocitySizing", 2.0}}) {
        auto *mark = chart->findChild<QLineSeries *>(QString::fromLatin1(name));
        QVERIFY2(mark, name);
        // A velocity marker shows only when its flow lies within the axis, and it then stands
        // exactly at that flow.
        QCOMPARE(mark->isVisible(), velocity * area * 1000 <= axisEnd);
        if (!mark->isVisible())
            continue;
        QVERIFY(std::abs(mark->at(0).x() - velocity * area * 1000) < 1e-9);
    }
    const QList<QAbstractAxis *> axes = chart->axes();
    QStringList titles;
    for (QAbstractAxis *axis : axes)
        titles << axis->titleText();
    // The axis titles are the flow label and the gradient title.
    QVERIFY(titles.contains(textSlot(SizingText::LabelFlow)));
    QVERIFY(titles.contains(textSlot(SizingText::AxisGradient)));
}

// Tab-separated, a title line and one line per row shown, numbers with the system's separator.
void TestSizingWindow::copyTable()
{
    showFamilies(QStringLiteral("pe"));
    setBox(control<QCheckBox>("CheckBoxPassingSizing"), true);
    type(field("EditFlowSizing"), QStringLiteral("20"));
    type(field("EditLengthSizing"), QStringLiteral("100"));
    QVERIFY(model()->rowCount() > 3);
    // The copy button puts the rows shown, not the whole catalogue, on the clipboard.
    QTest::mouseClick(control<QPushButton>("ButtonCopySizing"), Qt::LeftButton);
    const QString text = QGuiApplication::clipboard()->text();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // A title line plus one line per row, each ended by CRLF, so the split gives rowCount + 2
    // pieces.
    QCOMPARE(lines.size(), model()->rowCount() + 2); // the last line end leaves an empty piece
    QVERIFY(lines.last().isEmpty());
    // Tab-separated, with one field for every column, titles included.
    QCOMPARE(lines.first().split(u'\t').size(), int(SizingColumnCount));
    QCOMPARE(lines.first().split(u'\t')[SizingColumnVelocity], SizingModel::title(SizingColumnVelocity));
    const QString point = QLocale::system().decimalPoint();
    for (int row = 0; row < model()->rowCount(); ++row) {
        const QStringList cells = lines[row + 1].split(u'\t');
        QCOMPARE(cells.size(), int(SizingColumnCount));
        QString velocity = model()->cellText(model()->entryOf(row), SizingColumnVelocity);
        // cellText always uses '.', and the copy swaps in the system's decimal point.
        velocity.replace(u'.', point);
        QCOMPARE(cells[SizingColumnVelocity], velocity);
        QVERIFY(cells[SizingColumnHwHeadLoss].contains(point));
        // The cell holds the system's decimal point and not the other separator, so no group
        // separators appear either.
        QVERIFY(!cells[SizingColumnHwHeadLoss].contains(point == QLatin1String(".") ? u',' : u'.'));
    }
}

// Everything but flow and length comes back after the window is built anew.
// Tab and Shift+Tab go round the window's controls and never stop on the chart.
void TestSizingWindow::chartIsNoTabStop()
{
    FormSizing->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FormSizing));
    // Starts from the flow field, so a full round must come back to it.
    field("EditFlowSizing")->setFocus();
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier}}) {
        QSet<QWidget *> visited;
        // Forty Tab presses in each direction, enough for the focus to go round the window and
        // pass the table and the flow field.
        for (int n = 0; n < 40; ++n) {
            QTest::keyClick(FormSizing->focusWidget(), Qt::Key_Tab, modifiers);
            QWidget *focus = FormSizing->focusWidget();
            visited << focus;
            // Neither the chart view nor any widget inside it may take the focus.
            QVERIFY2(focus != FormSizing->ChartSizing && !FormSizing->ChartSizing->isAncestorOf(focus),
                     "the chart took the focus");
        }
        QVERIFY(visited.contains(table()));
        QVERIFY(visited.contains(field("EditFlowSizing")));
    }
}

// The tool button and Ctrl+B bring the open window back, minimised or behind the main window.
void TestSizingWindow::comesBackToTheFront()
{
    QToolButton *button = MainForm->ToolButtonSizing;
    QVERIFY(FormSizing->isVisible());
    QVERIFY(button->isEnabled());
    // Four cases: minimised or just behind the main window, each brought back by the button and by
    // Ctrl+B.
    for (const bool minimised : {true, false}) {
        for (const bool byKey : {false, true}) {
            if (minimised)
                FormSizing->showMinimized();
            // The main window is activated first, so in the cases that are not minimised the
            // sizing window is behind it.
            MainForm->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(MainForm));
            QVERIFY(button->isEnabled());
            if (byKey)
                QTest::keyClick(MainForm->EditFlow, Qt::Key_B, Qt::ControlModifier);
            else
                button->click();
            QVERIFY(FormSizing->isVisible());
            // Brought back, the window is visible, no longer minimised, and active.
            QVERIFY(!FormSizing->isMinimized());
            QVERIFY(QTest::qWaitForWindowActive(FormSizing));
        }
    }
}

// A pick puts the main window in front, even from minimised, with the pipe shown.
void TestSizingWindow::pickBringsTheMainWindowForward()
{
    showFamilies(QStringLiteral("pe"));
    setBox(control<QCheckBox>("CheckBoxPassingSizing"), false);
    type(field("EditFlowSizing"), QStringLiteral("20"));
    // The main window starts minimised, and the pick comes from the active sizing window.
    MainForm->showMinimized();
    FormSizing->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FormSizing));
    clickRow(3);
    const CatalogueEntry &e = entryAt(3);
    QTest::keyClick(table(), Qt::Key_Return);
    // Return on the chosen row makes the main window active and restores it from minimised.
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    QVERIFY(!MainForm->isMinimized());
    QCOMPARE(MainForm->PControlPipes->currentIndex(), int(FamilyPe));
    QCOMPARE(MainForm->pipeToString(), e.description);
}

// Saving new coefficients in the settings dialog recomputes the table, the marks and the chart.
void TestSizingWindow::followsTheCoefficientsInForce()
{
    showFamilies(QStringLiteral("po"));
    setBox(control<QCheckBox>("CheckBoxPassingSizing"), false);
    type(field("EditFlowSizing"), QStringLiteral("20"));
    type(field("EditLengthSizing"), QStringLiteral("1500"));
    type(field("EditMinVelocitySizing"), QStringLiteral("0.5"));
    type(field("EditMaxVelocitySizing"), QStringLiteral("2"));
    type(field("EditMaxGradientSizing"), QStringLiteral("30"));
    type(field("EditMinPressureSizing"), QString());
    int row = 0;
    // The first Po row with a 113 mm bore; the test needs one to exist.
    while (row < model()->rowCount() && entryAt(row).innerDiameter != 113)
        ++row;
    QVERIFY(row < model()->rowCount());
    const int entry = model()->entryOf(row);
    clickRow(row);
    // The expected table text: the Hazen–Williams gradient at 0.113 m and 0.02 m³/s in m/km, to
    // three decimals.
    const auto gradient = [](int c) { return formatFixed(hazenWilliams(0.113, 0.02, c).gradient * 1000, 3); };
    const auto chartAtDesignFlow = [] {
        const auto *series =
            FormSizing->ChartSizing->chart()->findChild<QLineSeries *>(QStringLiteral("SeriesHwSizing"));
        for (const QPointF &p : series->points())
            if (std::abs(p.x() - 20) < 1e-9)
                return p.y();
        return -1.0;
    };
    // The change is scheduled on a zero timer before the settings button is clicked. The click
    // returns only when the dialog has closed, and the timer sets the value and closes it.
    const auto saveCoefficient = [](int c) {
        QTimer::singleShot(0, FormSettings, [c] {
            FormSettings->SpinEditExPo->setValue(c);
            // Unchanged, Save is off: the dialog must close all the same.
            (FormSettings->ButtonSave->isEnabled() ? FormSettings->ButtonSave : FormSettings->ButtonCancel)->click();
        });
        MainForm->ToolButtonSettings->click();
        // The coefficient in force has changed by the time the click returns.
        QCOMPARE(int(RoughnessCoefficients[FamilyPo]), c);
    };
    // A limit of 30 m/km is met at C 150 and missed at C 140, since a smaller C gives a larger
    // gradient.
    QCOMPARE(int(RoughnessCoefficients[FamilyPo]), 150);
    QCOMPARE(model()->cellText(entry, SizingColumnHwGradient), gradient(150));
    QVERIFY(model()->passes(entry));

    saveCoefficient(140);
    QCOMPARE(model()->cellText(entry, SizingColumnHwGradient), gradient(140));
    // The head loss is the gradient times the 1500 m length, to two decimals.
    QCOMPARE(model()->cellText(entry, SizingColumnHwHeadLoss),
             formatFixed(hazenWilliams(0.113, 0.02, 140).gradient * 1500, 2));
    QVERIFY(!model()->passes(entry));
    // The chart's Hazen–Williams curve at 20 L/s is recomputed with C 140.
    QVERIFY(std::abs(chartAtDesignFlow() - hazenWilliams(0.113, 0.02, 140).gradient * 1000) < 1e-9);
    saveCoefficient(150);
    QVERIFY(model()->passes(entry));
    // The gradient limit is cleared so later functions are not limited by it.
    type(field("EditMaxGradientSizing"), QString());
}

// The pipe column compares the numbers inside its texts by value, in the program's language
// whatever the system's (this test runs in the C locale).
void TestSizingWindow::sortsNumbersInTextsByValue()
{
    showFamilies(QStringLiteral("po,fr"));
    setBox(control<QCheckBox>("CheckBoxPassingSizing"), false);
    type(field("EditFlowSizing"), QStringLiteral("20"));
    // Pairs that must keep their order by value: 90 before 110, 110 before 1000, 2500 before
    // 10000. Plain text order would put "110" before "90".
    const QList<std::pair<QString, QString>> before{{"po-10-1.6-315-90", "po-10-1.6-315-110"},
                                                    {"po-10-1.6-315-110", "po-10-1.6-315-1000"},
                                                    {"fr-2500-10-300", "fr-10000-10-300"}};
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        // In descending order each pair must come out reversed.
        table()->sortByColumn(SizingColumnDescription, order);
        for (const auto &[first, second] : before) {
            QVERIFY2(rowOfId(first) >= 0 && rowOfId(second) >= 0, qPrintable(first));
            QVERIFY2((rowOfId(first) < rowOfId(second)) == (order == Qt::AscendingOrder),
                     qPrintable(first + u' ' + second));
        }
    }
    // Back to ascending inner diameter for the functions that follow.
    table()->sortByColumn(SizingColumnInnerDiameter, Qt::AscendingOrder);
}

// Every title keeps each of its words whole, on at most the header's lines, beside the sort arrow.
void TestSizingWindow::titlesBreakAtBlanksClearOfTheArrow()
{
    auto *header = qobject_cast<SizingHeader *>(table()->horizontalHeader());
    QVERIFY(header);
    const QFontMetrics metrics = header->fontMetrics();
    for (int c = 0; c < SizingColumnCount; ++c) {
        // Sorting on column c puts the down arrow in its title, so the label has to share the
        // space with it.
        table()->sortByColumn(c, Qt::DescendingOrder);
        // A style option set up as the header would for a horizontal section with a down arrow.
        // The label rect it yields is what remains beside the arrow.
        QStyleOptionHeaderV2 option;
        option.initFrom(header);
        option.rect = QRect(0, 0, header->sectionSize(c), header->height());
        option.sortIndicator = QStyleOptionHeader::SortDown;
        option.state |= QStyle::State_Horizontal;
        const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
        const QStringList lines = header->titleLines(c);
        // Joining the lines with blanks gives back the title, so it breaks only at blanks and
        // keeps each word whole.
        QCOMPARE(lines.join(u' '), SizingModel::title(c));
        QVERIFY2(lines.size() <= SizingHeader::TitleLines, qPrintable(lines.join(u'|')));
        for (const QString &line : lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= label.width(), qPrintable(line));
        // All lines together fit the label's height.
        QVERIFY(lines.size() * metrics.height() <= label.height());
    }
    table()->sortByColumn(SizingColumnInnerDiameter, Qt::AscendingOrder);
}

// No cell is elided, the longest numbers and pipe texts included; a narrow window scrolls sideways.
void TestSizingWindow::nothingIsCut()
{
    showFamilies(QStringLiteral("po,di,st,pe,pu,fr,ac"));
    setBox(control<QCheckBox>("CheckBoxPassingSizing"), false);
    // The longest length gives the longest head-loss texts.
    type(field("EditLengthSizing"), QStringLiteral("99999"));
    const QFontMetrics metrics(table()->font());
    // The text margin the style reserves on each side, plus one pixel each, counted on both sides
    // of the cell.
    const int margins = 2 * (table()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table()) + 1);
    // Both a very large and a small flow, so the widest numbers of each kind are measured.
    for (const QString &flow : {QStringLiteral("9999"), QStringLiteral("0.5")}) {
        type(field("EditFlowSizing"), flow);
        for (int row = 0; row < model()->rowCount(); ++row)
            for (int c = 0; c < SizingColumnCount; ++c) {
                const QString text = model()->cellText(model()->entryOf(row), c);
                QVERIFY2(metrics.horizontalAdvance(text) + margins <= table()->columnWidth(c),
                         qPrintable(flow + u' ' + text));
            }
    }
    const QSize size = FormSizing->size();
    const int pipeWidth = table()->columnWidth(SizingColumnDescription);
    // At 500 pixels wide the columns keep their widths and a horizontal scroll bar appears
    // instead. QTRY waits for the layout to settle.
    FormSizing->resize(500, size.height());
    QTRY_VERIFY(table()->horizontalScrollBar()->maximum() > 0);
    QCOMPARE(table()->columnWidth(SizingColumnDescription), pipeWidth);
    // The old size is restored for the functions that follow.
    FormSizing->resize(size);
}

// The design flow and the two velocities are told apart in the legend by their own lines.
void TestSizingWindow::legendShowsEachLineStyle()
{
    QChart *chart = FormSizing->ChartSizing->chart();
    QSet<int> styles;
    for (const char *name : {"MarkerDesignFlowSizing", "MarkerMinVelocitySizing", "MarkerMaxVelocitySizing"}) {
        auto *series = chart->findChild<QLineSeries *>(QString::fromLatin1(name));
        QVERIFY(series);
        const QList<QLegendMarker *> markers = chart->legend()->markers(series);
        QCOMPARE(markers.size(), 1);
        // A marker left at the default shape takes the legend's own shape, so the shape actually
        // drawn is checked.
        const QLegend::MarkerShape shape = markers.first()->shape() == QLegend::MarkerShapeDefault
                                               ? chart->legend()->markerShape()
                                               : markers.first()->shape();
        // Drawn as a piece of the series' own line, not as a square of its colour.
        QCOMPARE(shape, QLegend::MarkerShapeFromSeries);
        styles << int(series->pen().style());
    }
    // Three markers, three different pen styles, so the legend tells them apart.
    QCOMPARE(styles.size(), 3);
}

// Lined steel is computed with the lining typed in the main window, and a pick keeps it there.
void TestSizingWindow::keepsTheMainWindowsLining()
{
    const QString id = QStringLiteral("st-250-6.3-St44-lined");
    const std::vector<CatalogueEntry> catalogue = catalogueEntries();
    const auto base =
        std::find_if(catalogue.begin(), catalogue.end(), [&](const CatalogueEntry &e) { return e.id == id; });
    QVERIFY(base != catalogue.end());
    // The standard lining plus 1.5 mm, checked against the first position so the main window
    // accepts it.
    const double lining = base->selection.liningThickness + 1.5;
    QVERIFY(!coatingCheckSt(base->selection.positions[0], lining).invalid);

    // The pipe is selected in the main window first, and then the lining text is changed there.
    MainForm->selectPipe(base->selection);
    MainForm->EditCoatingThicknessSt->setText(formatGeneral(lining));
    showFamilies(QStringLiteral("st"));
    setBox(control<QCheckBox>("CheckBoxPassingSizing"), false);
    type(field("EditFlowSizing"), QStringLiteral("35"));
    const int row = rowOfId(id);
    QVERIFY(row >= 0);
    // The sizing window recomputes the lined bore as outer − 2 × (wall + typed lining).
    const double inner = *base->outerDiameter - 2 * (*base->wallThickness + lining);
    QCOMPARE(entryAt(row).innerDiameter, inner);
    // The description and the bore shown both carry the typed lining, not the catalogue's.
    QVERIFY(model()->cellText(model()->entryOf(row), SizingColumnDescription).contains(formatGeneral(lining)));
    QCOMPARE(model()->cellText(model()->entryOf(row), SizingColumnInnerDiameter), formatGeneral(inner));
    // The unlined pipe of that bore stays as it is.
    const int unlined = rowOfId(id.chopped(6));
    // chopped(6) drops "-lined", which gives the unlined ID of the same pipe.
    QVERIFY(unlined >= 0);
    // The unlined pipe keeps its larger bore, untouched by the lining.
    QVERIFY(entryAt(unlined).innerDiameter > inner);

    // Another tab first, then the lined pipe picked.
    MainForm->PControlPipes->setCurrentIndex(FamilyPe);
    // The main window is on another tab, and then the lined pipe is picked.
    clickRow(rowOfId(id));
    QTest::keyClick(table(), Qt::Key_Return);
    // The pick keeps the typed lining rather than resetting it to the standard one.
    QCOMPARE(MainForm->EditCoatingThicknessSt->text(), formatGeneral(lining));
    QCOMPARE(MainForm->EditInnerDiameterSt->text(), formatGeneral(inner));
    QCOMPARE(MainForm->pipeToString(), entryAt(rowOfId(id)).description);
    // Back to the standard lining: the standard bore again.
    MainForm->EditCoatingThicknessSt->setText(formatGeneral(base->selection.liningThickness));
    // Restoring the standard lining gives back the catalogue's own bore.
    QCOMPARE(entryAt(rowOfId(id)).innerDiameter, base->innerDiameter);
}

void TestSizingWindow::saysWhyNothingPasses_data()
{
    QTest::addColumn<QString>("families");
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("maxGradient");
    QTest::addColumn<QString>("minPressure");
    QTest::addColumn<QString>("why"); // empty: a pipe passes, no line
    const auto velocity = [](double bore, double flow) {
        // V = Q / A with the bore in mm, shown to two decimals as in the message.
        return formatFixed(flow / 1000 / (std::numbers::pi / 4 * bore * bore / 1e6), 2);
    };
    // The smallest inner diameter of the family across the whole catalogue; the 1e9 start is
    // replaced by the first bore found.
    const auto smallest = [](Family family) {
        double bore = 1e9;
        for (const CatalogueEntry &e : catalogueEntries())
            if (e.family == family)
                bore = std::min(bore, e.innerDiameter);
        return bore;
    };
    QTest::newRow("no family") << ""
                               << "20"
                               << ""
                               << "" << textSlot(SizingText::NoneNoFamily);
    QTest::newRow("no flow") << "pe"
                             << ""
                             << ""
                             << "" << textSlot(SizingText::NoneNoFlow);
    // 0.05 L/s is too slow even in the smallest bore, and the message gives that bore's velocity.
    QTest::newRow("too little flow for the smallest bore")
        << "pe"
        << "0.05"
        << ""
        << "" << textSlot(SizingText::NoneBelowMinVelocity).arg(velocity(smallest(FamilyPe), 0.05));
    // The message names the highest rating among the pipes within the other limits, which must be
    // 25 here.
    QTest::newRow("a rating no pipe has")
        << "pe"
        << "20"
        << ""
        << "1000" << textSlot(SizingText::NoneBelowMinPressure).arg(QStringLiteral("25"));
    QTest::newRow("a pipe passes") << "pe"
                                   << "20"
                                   << ""
                                   << ""
                                   << "";
}

// Under the table, a line says which limit leaves the table empty.
void TestSizingWindow::saysWhyNothingPasses()
{
    QFETCH(QString, families);
    QFETCH(QString, flow);
    QFETCH(QString, maxGradient);
    QFETCH(QString, minPressure);
    QFETCH(QString, why);
    // "-" matches no family code, so every box is cleared.
    showFamilies(families.isEmpty() ? QStringLiteral("-") : families);
    setBox(control<QCheckBox>("CheckBoxPassingSizing"), true);
    type(field("EditFlowSizing"), flow);
    type(field("EditMinVelocitySizing"), QStringLiteral("0.5"));
    type(field("EditMaxVelocitySizing"), QStringLiteral("2"));
    type(field("EditMaxGradientSizing"), maxGradient);
    type(field("EditMinPressureSizing"), minPressure);
    auto *line = control<QLabel>("LabelNoneSizing");
    // The line shows exactly when the table is empty, and its text gives the reason.
    QCOMPARE(line->isVisible(), !why.isEmpty());
    QCOMPARE(model()->rowCount() == 0, !why.isEmpty());
    if (!why.isEmpty())
        QCOMPARE(line->text(), why);
    // The minimum rating is cleared so the next row or function starts without it.
    type(field("EditMinPressureSizing"), QString());
}

void TestSizingWindow::settingsSurviveRestart()
{
    showFamilies(QStringLiteral("di,st"));
    setBox(control<QCheckBox>("CheckBoxPassingSizing"), false);
    setBox(control<QCheckBox>("CheckBoxPerBoreSizing"), true);
    type(field("EditMinVelocitySizing"), QStringLiteral("0.7"));
    type(field("EditMaxVelocitySizing"), QStringLiteral("1.8"));
    type(field("EditMaxGradientSizing"), QStringLiteral("5.5"));
    type(field("EditMinPressureSizing"), QStringLiteral("10"));
    type(field("EditTemperatureSizing"), QStringLiteral("15"));
    type(field("EditRoughnessDiSizing"), QStringLiteral("0.05"));
    type(field("EditFlowSizing"), QStringLiteral("77"));
    // Closing and deleting the window must leave FormSizing null, so the next opening builds it
    // again.
    FormSizing->close();
    delete FormSizing;
    QVERIFY(!FormSizing);

    // The stored preferences are read directly, without the window, to show the values were saved.
    const SizingPrefs sizing = loadSizingPrefs();
    QCOMPARE(sizing.maxGradient, std::optional<double>(5.5));
    // Temperature and the roughness of Di go to the shared hydraulic preferences, the same store
    // environment() reads.
    const HydraulicPrefs hydraulics = loadHydraulicPrefs();
    QCOMPARE(hydraulics.roughness[FamilyDi], 0.05);
    QCOMPARE(hydraulics.temperature, 15.0);

    // A new main window flow, so the reopened window can be seen following it.
    MainForm->EditFlow->setText(QStringLiteral("9"));
    MainForm->ToolButtonSizing->click();
    QVERIFY(FormSizing && FormSizing->isVisible());
    // The typed limits, temperature and roughness come back in the new window.
    QCOMPARE(field("EditMinVelocitySizing")->text(), QStringLiteral("0.7"));
    QCOMPARE(field("EditMaxVelocitySizing")->text(), QStringLiteral("1.8"));
    QCOMPARE(field("EditMaxGradientSizing")->text(), QStringLiteral("5.5"));
    QCOMPARE(field("EditMinPressureSizing")->text(), QStringLiteral("10"));
    QCOMPARE(field("EditTemperatureSizing")->text(), QStringLiteral("15"));
    QCOMPARE(field("EditRoughnessDiSizing")->text(), QStringLiteral("0.05"));
    // The steel roughness was never typed, so it keeps its default of 0.03.
    QCOMPARE(field("EditRoughnessStSizing")->text(), QStringLiteral("0.03"));
    // Only the two families shown before the restart are checked.
    for (int f = 0; f < FamilyCount; ++f)
        QCOMPARE(control<QCheckBox>(FamilyBoxes[f])->isChecked(), f == FamilyDi || f == FamilySt);
    QVERIFY(!control<QCheckBox>("CheckBoxPassingSizing")->isChecked());
    QVERIFY(control<QCheckBox>("CheckBoxPerBoreSizing")->isChecked());
    // Flow and length are not kept: they follow the main window again.
    QCOMPARE(field("EditFlowSizing")->text(), QStringLiteral("9"));
    // The length field follows the main window's length again.
    QCOMPARE(field("EditLengthSizing")->text(), MainForm->EditLength->text());
}

// Creates the application object that the widgets and the clipboard need.
QTEST_MAIN(TestSizingWindow)
#include "test_sizingwindow.moc"
