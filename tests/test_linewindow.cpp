// The line window driven by object names: opened from the main window by its button and Ctrl+L
// (test_modules sees its module mapped only then), a survey pasted, pipes chosen, the ends and a closure time set,
// and the tables showing what the line file and the engine give for the same line.
#include "app/startup.h"
#include "catalogue/entries.h"
#include "core/coefficients.h"
#include "core/hydraulicprefs.h"
#include "core/lineediting.h"
#include "core/linefile.h"
#include "core/materials.h"
#include "core/numbertext.h"
#include "line/linechart.h"
#include "line/linenodesmodel.h"
#include "line/lineresultsmodel.h"
#include "line/lineunit.h"
#include "main/mainunit.h"
#include "texts/cs.h"
#include "texts/linetexts.h"
#include "texts/profiletexts.h"
#include "texts/slotnames.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// Drives the line window the way a user does, finding each control by object name, and checks what
// it stores and shows against the line-file reader, the engine and the command-line program. The
// slots run in declaration order and share one window: the first opens it with Ctrl+L, and most
// later slots begin with clearLine() or surveyedLine(), which reset the rows, ends and pump table.
// Survey rows are written with '|' between cells and '.' as decimal mark; block() turns them into
// the tab-separated text a spreadsheet copies, with the system's decimal mark. expectedOutcome()
// builds a line file for readLineFile() and profileLine(), and cliOutcome() runs the program on
// the window's export. This temporary directory holds exported files and is made the working
// directory.
QTemporaryDir dir;

// Needs the window to exist; a control that is not found ends the whole run with qFatal instead of
// a null pointer crash later.
template <typename T> T *control(const char *name)
{
    auto *w = FormLine->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

QTableView *nodes()
{
    return control<QTableView>("TableLineNodes");
}

// The system locale's decimal mark, which numbers are typed with in the window.
QString decimal()
{
    return QLocale::system().decimalPoint();
}

// A block as a spreadsheet copies it, numbers with the regional separator.
QString block(const QStringList &rows)
{
    QString out;
    // The row is taken by value so replace() works on a copy: "B|600|95|96|3" becomes
    // "B\t600\t95\t96\t3\r\n", and "45.25" becomes "45,25" under a comma mark. Every row, the last
    // included, ends in CR LF.
    for (QString row : rows)
        out += row.replace(u'|', u'\t').replace(u'.', decimal()) + QStringLiteral("\r\n");
    return out;
}

void type(QLineEdit *edit, const QString &text)
{
    // Selecting everything first makes the typed text replace what was there.
    edit->setFocus();
    edit->selectAll();
    // keyClicks() with empty text sends nothing, so Backspace clears the selection instead.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
    // Confirms the field took every key.
    QCOMPARE(edit->text(), text);
}

// Pastes with Ctrl+V at the cell, or into a new last row without a current cell.
void paste(const QStringList &rows, int row = 0, int column = 0)
{
    QGuiApplication::clipboard()->setText(block(rows));
    // A negative row clears the current cell, which the paste treats as a new last row.
    if (row < 0)
        nodes()->setCurrentIndex({});
    else
        nodes()->setCurrentIndex(nodes()->model()->index(row, column));
    nodes()->setFocus();
    // Ctrl+V goes through the table's own paste handling, as from the keyboard.
    QTest::keyClick(nodes(), Qt::Key_V, Qt::ControlModifier);
}

// A new line: every row removed, the ends to their defaults; the window active for typing.
void clearLine()
{
    FormLine->show();
    FormLine->activateWindow();
    // Key events need the window active.
    QVERIFY(QTest::qWaitForWindowActive(FormLine));
    nodes()->selectAll();
    // Ctrl+Delete over every row leaves one empty row, which the next line checks.
    QTest::keyClick(nodes(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(FormLine->document().rows.size(), std::size_t(1));
    for (const char *box :
         {"ComboBoxUpstreamLine", "ComboBoxDownstreamLine", "ComboBoxFormulaLine", "ComboBoxSupportLine"})
        control<QComboBox>(box)->setCurrentIndex(0);
    for (const char *field :
         {"EditHeadStartLine", "EditFlowLine", "EditHeadEndLine", "EditSumpLevelLine", "EditClosureTimeLine"})
        control<QLineEdit>(field)->clear();
    auto *pump = control<QTableWidget>("TableLinePump");
    // Only the first two pump columns are cleared, and only where an item exists.
    for (int r = 0; r < pump->rowCount(); ++r)
        for (int c = 0; c < 2; ++c)
            if (pump->item(r, c))
                pump->item(r, c)->setText(QString());
}

// Chooses the catalogue pipe in the row's pipe cell through its editor, by its description.
void choosePipe(int row, const CatalogueEntry &entry)
{
    const QModelIndex cell = nodes()->model()->index(row, LineColumn::Pipe);
    nodes()->setCurrentIndex(cell);
    // Opens the cell's editor, whose combo box is looked up by name among the view's children.
    nodes()->edit(cell);
    auto *box = nodes()->findChild<QComboBox *>(QStringLiteral("ComboBoxPipeCellLine"));
    QVERIFY(box);
    QVERIFY(box->isEditable());
    // Typed as a paste would type it: QTest types ASCII alone, and a description has "Ø".
    box->lineEdit()->selectAll();
    box->lineEdit()->insert(entry.description);
    // Return commits the choice; the editor then goes away, possibly later, so the check after it
    // waits.
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY(!nodes()->findChild<QComboBox *>(QStringLiteral("ComboBoxPipeCellLine")));
    // The description typed is stored as the pipe's ID.
    QCOMPARE(FormLine->document().rows[std::size_t(row)].cells[LineColumn::Pipe], entry.id);
}

const CatalogueEntry &pipe(const char *id)
{
    // Built once; the reference returned points into it and stays valid for the run.
    static const std::vector<CatalogueEntry> catalogue = catalogueEntries();
    const CatalogueEntry *e = findCatalogueEntry(catalogue, QString::fromLatin1(id));
    if (!e)
        qFatal("no pipe %s", id);
    // An unknown ID ends the run, as the fixture itself is wrong.
    return *e;
}

QString cell(QAbstractItemModel *model, int row, int column)
{
    // The text as the model shows it, with its own format and rounding.
    return model->index(row, column).data().toString();
}

// What the line file gives for the same survey: the command line's path through the engine.
LineOutcome expectedOutcome(const QStringList &rows, const QStringList &pipes, const LineConditions &conditions)
{
    QByteArray file = "name,chainage_m,elevation_m,ground_m,offtake_lps,pipe\n";
    for (int r = 0; r < rows.size(); ++r) {
        QStringList cells = rows[r].split(u'|');
        // Pads short rows to five cells, so "C|1400|80|82" gets an empty off-take.
        while (cells.size() < 5)
            cells << QString();
        // A segment's pipe goes on its downstream row, so row r takes pipes[r - 1] and the first
        // row none: "B|600|95|96|3" becomes "B,600,95,96,3,di-K9-200".
        file += (cells.mid(0, 5).join(u',') + u',' + (r > 0 ? pipes[r - 1] : QString())).toUtf8() + '\n';
    }
    // Defaults are built as the window builds them, from RoughnessCoefficients and the stored
    // preferences.
    const LineFile read = readLineFile(file, lineDefaults(RoughnessCoefficients, loadHydraulicPrefs()),
                                       catalogueEntries(), conditions.formula);
    if (read.fault)
        qFatal("bad test file: %s", qPrintable(read.fault->reason));
    return profileLine(read.line, conditions);
}

// What `pipeloss-cli profile` prints for the window's exported line under the same ends, run as the user runs it:
// in the window's working directory (no coefficient file) with preferences of its own (the defaults, as here).
QJsonObject cliOutcome(const QString &lineFile, const LineConditions &c)
{
    QStringList args{QStringLiteral("profile"), lineFile, QStringLiteral("--format"), QStringLiteral("json")};
    if (c.upstream.kind == UpstreamKind::Reservoir) {
        // A reservoir gives only its level; a pump gives its curve and sump level.
        args << QStringLiteral("--head-start") << formatGeneral(c.upstream.level);
    } else {
        QStringList points;
        // Points as flow:head joined by commas, such as "0:40,30:34,60:20".
        for (const PumpPoint &p : c.upstream.pump)
            points << formatGeneral(p.flow) + u':' + formatGeneral(p.head);
        args << QStringLiteral("--pump") << points.join(u',') << QStringLiteral("--sump-level")
             << formatGeneral(c.upstream.level);
    }
    if (c.downstream.kind == DownstreamKind::Outlet)
        args << QStringLiteral("--flow") << formatGeneral(c.downstream.flow);
    else
        args << QStringLiteral("--head-end") << formatGeneral(c.downstream.level);
    if (c.closureTime)
        args << QStringLiteral("--closure-time") << formatGeneral(*c.closureTime);
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Preferences under the temporary directory, so the run never reads or writes the user's own.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("cli-config")));
    cli.setProcessEnvironment(env);
    cli.setWorkingDirectory(dir.path());
    cli.start(QStringLiteral(PIPELOSS_CLI), args);
    // Waits up to 60 s; a timeout, crash or nonzero exit ends the whole run with the program's
    // error output.
    if (!cli.waitForFinished(60000) || cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0)
        qFatal("pipeloss-cli %s failed: %s", qPrintable(args.join(u' ')), cli.readAllStandardError().constData());
    // Output that is not JSON gives an empty object, whose empty arrays then fail the size checks.
    return QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
}

QString fixed(const QJsonValue &v)
{
    // A null value becomes an empty string, as the window leaves such a cell empty.
    return v.isNull() ? QString() : formatFixed(v.toDouble(), 2);
}

QString checkNames(const QJsonArray &keys)
{
    // Each key sets the bit at its position in LineCheckNames; a key matching LineCheckNames[2]
    // sets bit 4, and unknown keys set nothing. The same failedCheckNames() text as the window
    // then results.
    unsigned checks = 0;
    for (const QJsonValue &key : keys)
        for (int c = 0; c < LineCheckCount; ++c)
            if (key.toString() == QLatin1String(LineCheckNames[c]))
                checks |= 1u << c;
    return failedCheckNames(checks);
}

// Four nodes and so three segments; only B has an off-take, and rows with fewer cells leave the
// later columns empty.
const QStringList Survey{"A|0|120|121", "B|600|95|96|3", "C|1400|80|82", "D|2100|60|61"};

// A new line: the survey in DN 200 ductile iron throughout, from a reservoir at 125 m.
void surveyedLine()
{
    clearLine();
    paste(Survey, 0, 0);
    // Rows 1 to 3 carry the three segments, each on its downstream row.
    for (int r = 1; r < Survey.size(); ++r)
        choosePipe(r, pipe("di-K9-200"));
    type(control<QLineEdit>("EditHeadStartLine"), QStringLiteral("125"));
}

} // namespace

class TestLineWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    // In this order: the first opening, then what the later functions build on.
    void builtOnFirstOpeningByCtrlL();
    void fitsTheScreen();
    void newWindowHasOneRow();
    void pasteSurveyBlock();
    void resultsEqualTheEngine_data();
    void resultsEqualTheEngine();
    void newerEditSupersedesTheTransient();
    void failingSegmentMarked();
    void fittingsSummedIntoTheSegment();
    void typedCellsNeverCut();
    void badCellTintedWithReason_data();
    void badCellTintedWithReason();
    void rowsByKeys();
    void copySelection();
    void importExportRoundTrip();
    void importFaultNamesLineColumnValue();
    void fromPipeList();
    void escapeCloses();
};

void TestLineWindow::initTestCase()
{
    // Sends QStandardPaths to its test locations, away from the user's files.
    QStandardPaths::setTestModeEnabled(true);
    // Cleared so every window starts from its defaults.
    QSettings{QStringLiteral("pipeloss"), QStringLiteral("pipeloss")}.clear();
    QVERIFY(dir.isValid());
    // The window then works in the temporary directory, as cliOutcome() assumes.
    QVERIFY(QDir::setCurrent(dir.path()));
    // Builds the main window only; the line window stays unbuilt until it is first opened.
    startUp();
}

void TestLineWindow::builtOnFirstOpeningByCtrlL()
{
    QVERIFY(!FormLine);
    QToolButton *button = MainForm->ToolButtonLine;
    QCOMPARE(button->objectName(), QStringLiteral("ToolButtonLine"));
    QCOMPARE(button->toolTip(), textSlot(LineText::ToolHint));
    // Right after the sizing window's button.
    QVERIFY(button->x() > MainForm->ToolButtonSizing->x());
    // No other toolbar button lies between the sizing button and this one.
    for (QToolButton *other : MainForm->ToolBar1->findChildren<QToolButton *>())
        QVERIFY(!(other->x() > MainForm->ToolButtonSizing->x() && other->x() < button->x()));
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Disabled})
        QVERIFY(!button->icon().pixmap(48, mode).isNull());

    // Ctrl+L from a number field of the main window.
    MainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    MainForm->EditFlow->setFocus();
    // Ctrl+L must work even with focus in a number field.
    QTest::keyClick(MainForm->EditFlow, Qt::Key_L, Qt::ControlModifier);
    // The window exists as soon as the key is handled; it may become visible later, hence QTRY.
    QVERIFY(FormLine);
    QTRY_VERIFY(FormLine->isVisible());
    QCOMPARE(FormLine->objectName(), QStringLiteral("FormLine"));
    QCOMPARE(FormLine->windowTitle(), textSlot(LineText::WindowTitle));
    // Closing this window does not quit the application.
    QVERIFY(!FormLine->testAttribute(Qt::WA_QuitOnClose));
    for (const char *name : {"TableLineNodes", "TableLineResults", "TableLinePump"})
        QVERIFY(FormLine->findChild<QWidget *>(QString::fromLatin1(name)));
    QVERIFY(FormLine->findChild<LineChart *>(QStringLiteral("ChartLine")));
    // The button brings back the same window.
    TFormLine *first = FormLine;
    // A second opening reuses the window rather than building another.
    button->click();
    QCOMPARE(FormLine, first);
}

// Nothing cut on a small screen: 1280 × 1024 at 150 % leaves 853 × 682, where the window opens
// whole (the scaled copy of this test runs it on X11; a smaller screen skips it).
void TestLineWindow::fitsTheScreen()
{
    const QRect area = FormLine->screen()->availableGeometry();
    // 1280 / 1.5 = 853.3 and 1024 / 1.5 = 682.7, taken down to whole pixels.
    if (area.width() < 853 || area.height() < 682)
        QSKIP("the screen is smaller than 1280 x 1024 at 150 %");
    QTRY_VERIFY(FormLine->isVisible());
    const QRect shown = FormLine->geometry();
    const QSize least = FormLine->minimumSizeHint();
    // Sizes and position in the failure message, to show how far off the window is.
    const QString where = QStringLiteral("window %1x%2 at %3,%4, least %5x%6, screen %7x%8")
                              .arg(shown.width())
                              .arg(shown.height())
                              .arg(shown.x())
                              .arg(shown.y())
                              .arg(least.width())
                              .arg(least.height())
                              .arg(area.width())
                              .arg(area.height());
    QVERIFY2(area.contains(shown), qPrintable(where));
}

void TestLineWindow::newWindowHasOneRow()
{
    // A new window holds one empty row.
    QCOMPARE(nodes()->model()->rowCount(), 1);
    QCOMPARE(nodes()->model()->columnCount(), LineNodeColumnCount);
    for (int c = 0; c < LineNodeColumnCount; ++c)
        QVERIFY(!nodes()->model()->headerData(c, Qt::Horizontal).toString().isEmpty());
    QCOMPARE(nodes()->model()->headerData(LineColumn::Chainage, Qt::Horizontal).toString(),
             textSlot(ProfileText::ColumnChainage));
    // The ends by default: a reservoir upstream, a given flow downstream; what they need is shown.
    QCOMPARE(control<QComboBox>("ComboBoxUpstreamLine")->currentIndex(), int(UpstreamKind::Reservoir));
    QCOMPARE(control<QComboBox>("ComboBoxDownstreamLine")->currentIndex(), int(DownstreamKind::Outlet));
    QVERIFY(control<QLineEdit>("EditHeadStartLine")->isVisibleTo(FormLine));
    QVERIFY(control<QLineEdit>("EditFlowLine")->isVisibleTo(FormLine));
    QVERIFY(!control<QLineEdit>("EditHeadEndLine")->isVisibleTo(FormLine));
    QVERIFY(!control<QTableWidget>("TableLinePump")->isVisibleTo(FormLine));
    QVERIFY(!control<QLineEdit>("EditSumpLevelLine")->isVisibleTo(FormLine));
    // One row makes no line, so there is no profile.
    QVERIFY(!FormLine->profile());
}

void TestLineWindow::pasteSurveyBlock()
{
    clearLine();
    paste(Survey, 0, 0);
    QCOMPARE(FormLine->document().rows.size(), std::size_t(Survey.size()));
    // Stored in the program's own form whatever the separator; shown so too.
    QCOMPARE(FormLine->document().rows[1].cells[LineColumn::Offtake], QStringLiteral("3"));
    QCOMPARE(FormLine->document().rows[0].cells[LineColumn::Elevation], QStringLiteral("120"));
    // A second block from the second column of the last row goes on from there, adding a row.
    paste({"2400|50.5|51", "2900|45.25"}, 3, LineColumn::Chainage);
    QCOMPARE(FormLine->document().rows.size(), std::size_t(5));
    QCOMPARE(FormLine->document().rows[3].cells[LineColumn::Chainage], QStringLiteral("2400"));
    QCOMPARE(FormLine->document().rows[3].cells[LineColumn::Name], QStringLiteral("D"));
    QCOMPARE(FormLine->document().rows[4].cells[LineColumn::Elevation], QStringLiteral("45.25"));
    // No current cell: a new last row from the first column; a pasted pipe by its description.
    paste({"E|3300|40||0|" + pipe("di-K9-200").description}, -1);
    QCOMPARE(FormLine->document().rows.size(), std::size_t(6));
    QCOMPARE(FormLine->document().rows[5].cells[LineColumn::Name], QStringLiteral("E"));
    QCOMPARE(FormLine->document().rows[5].cells[LineColumn::Pipe], QStringLiteral("di-K9-200"));
    // The main window keeps what was typed.
    QCOMPARE(MainForm->LineDoc.rows, FormLine->document().rows);
}

// Needed so the enums can be data columns and fetched with QFETCH.
Q_DECLARE_METATYPE(UpstreamKind)
Q_DECLARE_METATYPE(DownstreamKind)

void TestLineWindow::resultsEqualTheEngine_data()
{
    // The ends as the boxes' indexes use them.
    QTest::addColumn<UpstreamKind>("upstream");
    QTest::addColumn<DownstreamKind>("downstream");
    QTest::addColumn<QString>("closure"); // s, empty: none
    // Each of three end pairs runs steady and with a 20 s closure, giving six rows.
    for (const QString &closure : {QString(), QStringLiteral("20")}) {
        const QString with = closure.isEmpty() ? QStringLiteral("steady") : QStringLiteral("with closure");
        QTest::newRow(qPrintable("gravity to an outlet, " + with))
            << UpstreamKind::Reservoir << DownstreamKind::Outlet << closure;
        QTest::newRow(qPrintable("reservoir to tank, " + with))
            << UpstreamKind::Reservoir << DownstreamKind::Tank << closure;
        QTest::newRow(qPrintable("pump to tank, " + with)) << UpstreamKind::Pump << DownstreamKind::Tank << closure;
    }
}

void TestLineWindow::resultsEqualTheEngine()
{
    QFETCH(UpstreamKind, upstream);
    QFETCH(DownstreamKind, downstream);
    QFETCH(QString, closure);
    clearLine();
    paste(Survey, 0, 0);
    // The last segment is smaller than the first two.
    const QStringList pipes{QStringLiteral("di-K9-200"), QStringLiteral("di-K9-200"), QStringLiteral("di-K9-150")};
    for (int r = 1; r < Survey.size(); ++r)
        choosePipe(r, pipe(qPrintable(pipes[r - 1])));

    LineConditions c;
    c.upstream.kind = upstream;
    c.downstream.kind = downstream;
    control<QComboBox>("ComboBoxUpstreamLine")->setCurrentIndex(int(upstream));
    control<QComboBox>("ComboBoxDownstreamLine")->setCurrentIndex(int(downstream));
    if (upstream == UpstreamKind::Reservoir) {
        // "125" and "5" joined by the system mark, read as 125.5.
        type(control<QLineEdit>("EditHeadStartLine"), QStringLiteral("125") + decimal() + QStringLiteral("5"));
        c.upstream.level = 125.5;
    } else {
        // The pump table shows only for a pump upstream.
        QVERIFY(control<QTableWidget>("TableLinePump")->isVisibleTo(FormLine));
        type(control<QLineEdit>("EditSumpLevelLine"), QStringLiteral("110"));
        c.upstream.level = 110;
        auto *pumpTable = control<QTableWidget>("TableLinePump");
        const std::vector<PumpPoint> curve{{0, 40}, {30, 34}, {60, 20}};
        for (int p = 0; p < int(curve.size()); ++p) {
            // Cells are set directly, which needs items in the first three rows.
            pumpTable->item(p, 0)->setText(formatGeneral(curve[std::size_t(p)].flow));
            pumpTable->item(p, 1)->setText(formatGeneral(curve[std::size_t(p)].head));
        }
        c.upstream.pump = curve;
    }
    if (downstream == DownstreamKind::Outlet) {
        type(control<QLineEdit>("EditFlowLine"), QStringLiteral("25"));
        c.downstream.flow = 25;
    } else {
        // A tank downstream hides the flow field.
        QVERIFY(!control<QLineEdit>("EditFlowLine")->isVisibleTo(FormLine));
        type(control<QLineEdit>("EditHeadEndLine"), QStringLiteral("95"));
        c.downstream.level = 95;
    }
    if (!closure.isEmpty()) {
        type(control<QLineEdit>("EditClosureTimeLine"), closure);
        c.closureTime = closure.toDouble();
    }
    // The transient runs apart from the steady profile; waiting lets the surge heads fill before
    // they are compared.
    FormLine->waitForTransient();
    QVERIFY(!FormLine->findChild<LineChart *>(QStringLiteral("ChartLine"))->isBusy());

    const LineOutcome expected = expectedOutcome(Survey, pipes, c);
    QVERIFY(expected.profile);
    // On failure the verdict label tells why there is no profile.
    QVERIFY2(FormLine->profile(), qPrintable(control<QLabel>("LabelVerdictLine")->text()));
    QAbstractItemModel *nodeModel = nodes()->model();
    for (int n = 0; n < int(expected.profile->nodes.size()); ++n) {
        const NodeResult &e = expected.profile->nodes[std::size_t(n)];
        // Result columns follow the file's columns in the nodes table, so each sits at
        // LineFileColumnCount plus its own index.
        QCOMPARE(cell(nodeModel, n, LineFileColumnCount + NodeHgl), formatFixed(e.hgl, 2));
        QCOMPARE(cell(nodeModel, n, LineFileColumnCount + NodePressure), formatFixed(e.pressure, 2));
        // A node without a surge head shows an empty cell.
        QCOMPARE(cell(nodeModel, n, LineFileColumnCount + NodeMaxHead),
                 e.maxHead ? formatFixed(*e.maxHead, 2) : QString());
        QCOMPARE(cell(nodeModel, n, LineFileColumnCount + NodeMinHead),
                 e.minHead ? formatFixed(*e.minHead, 2) : QString());
    }
    // A surge result exists only when a closure time is given.
    QCOMPARE(expected.profile->surge.has_value(), !closure.isEmpty());
    QAbstractItemModel *results = control<QTableView>("TableLineResults")->model();
    QCOMPARE(results->rowCount(), int(expected.profile->segments.size()));
    for (int s = 0; s < results->rowCount(); ++s) {
        const SegmentResult &e = expected.profile->segments[std::size_t(s)];
        QCOMPARE(cell(results, s, ResultFlow), formatFixed(e.flow, 2));
        QCOMPARE(cell(results, s, ResultVelocity), formatFixed(e.velocity, 2));
        QCOMPARE(cell(results, s, ResultHeadLoss), formatFixed(e.headLoss, 2));
        QCOMPARE(cell(results, s, ResultMaxPressure), formatFixed(e.maxPressure, 2));
        QCOMPARE(cell(results, s, ResultTestPressure), formatFixed(e.testPressure, 2));
        QCOMPARE(cell(results, s, ResultChecks), failedCheckNames(e.checks));
    }

    // The same line exported and given to the command line shows the same figures.
    const QString exported = dir.filePath(QStringLiteral("compared.csv"));
    // The export is what the command-line program reads.
    QVERIFY(FormLine->exportLineFile(exported));
    const QJsonObject cli = cliOutcome(exported, c);
    const QJsonArray cliNodes = cli[QLatin1String("nodes")].toArray();
    QCOMPARE(cliNodes.size(), nodeModel->rowCount());
    for (int n = 0; n < int(cliNodes.size()); ++n) {
        const QJsonObject e = cliNodes[n].toObject();
        QCOMPARE(cell(nodeModel, n, LineFileColumnCount + NodeHgl), fixed(e[QLatin1String("hgl_m")]));
        QCOMPARE(cell(nodeModel, n, LineFileColumnCount + NodePressure), fixed(e[QLatin1String("pressure_bar")]));
        // Without a closure the window's cells stay empty, whatever the program prints.
        QCOMPARE(cell(nodeModel, n, LineFileColumnCount + NodeMaxHead),
                 closure.isEmpty() ? QString() : fixed(e[QLatin1String("max_head_m")]));
        QCOMPARE(cell(nodeModel, n, LineFileColumnCount + NodeMinHead),
                 closure.isEmpty() ? QString() : fixed(e[QLatin1String("min_head_m")]));
    }
    const QJsonArray cliSegments = cli[QLatin1String("segments")].toArray();
    QCOMPARE(cliSegments.size(), results->rowCount());
    for (int s = 0; s < results->rowCount(); ++s) {
        const QJsonObject e = cliSegments[s].toObject();
        QCOMPARE(cell(results, s, ResultFlow), fixed(e[QLatin1String("flow_lps")]));
        QCOMPARE(cell(results, s, ResultVelocity), fixed(e[QLatin1String("velocity_mps")]));
        QCOMPARE(cell(results, s, ResultHeadLoss), fixed(e[QLatin1String("head_loss_m")]));
        QCOMPARE(cell(results, s, ResultMaxPressure), fixed(e[QLatin1String("max_pressure_bar")]));
        QCOMPARE(cell(results, s, ResultTestPressure), fixed(e[QLatin1String("test_pressure_bar")]));
        QCOMPARE(cell(results, s, ResultChecks), checkNames(e[QLatin1String("checks")].toArray()));
    }
}

void TestLineWindow::newerEditSupersedesTheTransient()
{
    surveyedLine();
    // A closure time starts a transient for the current flow.
    type(control<QLineEdit>("EditClosureTimeLine"), QStringLiteral("10"));
    // Typed while the first transient runs: the window shows the steady profile of the new flow at
    // once, and the transient that ends up shown is the new flow's.
    type(control<QLineEdit>("EditFlowLine"), QStringLiteral("12"));
    // Once typing is done the steady profile already has the new flow.
    QVERIFY(FormLine->profile());
    QCOMPARE(FormLine->profile()->flow, 12.0);
    // After the wait the shown transient is for 12 as well, so the earlier run's result did not
    // replace it.
    FormLine->waitForTransient();
    QVERIFY(FormLine->profile()->surge);
    QCOMPARE(FormLine->profile()->flow, 12.0);
    // Emptying the closure time leaves the steady profile alone.
    type(control<QLineEdit>("EditClosureTimeLine"), QString());
    // An empty closure time removes the surge and keeps the steady profile.
    QVERIFY(!FormLine->profile()->surge);
}

void TestLineWindow::failingSegmentMarked()
{
    clearLine();
    // 140 m of static head on a PN 10 segment: the class check fails there, the first segment passes.
    paste({"|0|150", "|300|140", "|1200|10"}, 0, 0);
    choosePipe(1, pipe("di-K9-200"));
    // 152 m upstream, 2 m above the first node.
    type(control<QLineEdit>("EditHeadStartLine"), QStringLiteral("152"));
    type(control<QLineEdit>("EditFlowLine"), QStringLiteral("30"));
    // A bore with a PN 10 rating typed in the override columns.
    auto *more = control<QCheckBox>("CheckBoxColumnsLine");
    more->setChecked(true);
    QVERIFY(!nodes()->isColumnHidden(LineColumn::Rating));
    // Row 2 ends the second segment, so these set that segment's family, bore and rating.
    nodes()->model()->setData(nodes()->model()->index(2, LineColumn::Family), QStringLiteral("di"));
    nodes()->model()->setData(nodes()->model()->index(2, LineColumn::Diameter), QStringLiteral("200"));
    nodes()->model()->setData(nodes()->model()->index(2, LineColumn::Rating), QStringLiteral("10"));
    // Hiding the columns again keeps what was set in them.
    more->setChecked(false);
    QVERIFY(nodes()->isColumnHidden(LineColumn::Rating));
    QVERIFY(FormLine->profile());
    QAbstractItemModel *results = control<QTableView>("TableLineResults")->model();
    QCOMPARE(results->rowCount(), 2);
    QVERIFY(cell(results, 1, ResultChecks).contains(textSlot(ProfileText::CheckClass)));
    // A failing segment shows no mark; a passing one shows the pass mark.
    QCOMPARE(cell(results, 1, ResultMark), QString());
    QCOMPARE(cell(results, 0, ResultMark), textSlot(SizingText::PassMark));
    // The failing row's tint must differ from the passing row's.
    const QBrush failing = results->index(1, ResultSegment).data(Qt::BackgroundRole).value<QBrush>();
    const QBrush passing = results->index(0, ResultSegment).data(Qt::BackgroundRole).value<QBrush>();
    QVERIFY(failing.style() != Qt::NoBrush);
    QVERIFY(failing.color() != passing.color());
    const QString verdict = control<QLabel>("LabelVerdictLine")->text();
    QVERIFY(verdict.contains(textSlot(ProfileText::CheckClass)));
    QVERIFY(verdict != textSlot(LineText::VerdictPass));
    QVERIFY(control<QLabel>("LabelVerdictLine")->property("unusable").toBool());
    // And on the window's chart, over the failing segment alone.
    QList<QList<QPointF>> marks;
    for (QAbstractSeries *series : FormLine->findChild<LineChart *>(QStringLiteral("ChartLine"))->chart()->series())
        if (series->objectName() == QLatin1String("SeriesFailingLine") && series->isVisible())
            marks << static_cast<QLineSeries *>(series)->points();
    // Exactly one visible failing series, from (300, 140) to (1200, 10), the chainages and
    // elevations of the second segment's ends.
    QCOMPARE(marks, (QList<QList<QPointF>>{{{300, 140}, {1200, 10}}}));
}

void TestLineWindow::fittingsSummedIntoTheSegment()
{
    surveyedLine();
    type(control<QLineEdit>("EditFlowLine"), QStringLiteral("25"));
    QVERIFY(FormLine->profile());
    QAbstractItemModel *results = control<QTableView>("TableLineResults")->model();
    // The second segment's loss without fittings, for comparison below.
    const double lossBefore = FormLine->profile()->segments[1].headLoss;

    // F4 on the first row, which ends no segment, opens nothing.
    nodes()->setCurrentIndex(nodes()->model()->index(0, LineColumn::MinorK));
    bool opened = false;
    // A zero timer fires in the next event loop turn; a modal dialog would be running by then, and
    // with none it fires in processEvents() below.
    QTimer::singleShot(0, [&opened] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            opened = true;
            w->close();
        }
    });
    QTest::keyClick(nodes(), Qt::Key_F4);
    QCoreApplication::processEvents();
    QVERIFY(!opened);

    // Return on the ΣK cell of the second segment: two branch tees and a gate valve, by the keyboard.
    nodes()->setCurrentIndex(nodes()->model()->index(2, LineColumn::MinorK));
    // Return opens the dialog modally, so this timer runs inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog && dialog->objectName() == QLatin1String("FormFittings"));
        auto *tees = dialog->findChild<QSpinBox *>(QStringLiteral("SpinBoxFitting_tee_branch"));
        tees->setFocus();
        // Two Up keys give two branch tees.
        QTest::keyClick(tees, Qt::Key_Up);
        QTest::keyClick(tees, Qt::Key_Up);
        dialog->findChild<QSpinBox *>(QStringLiteral("SpinBoxFitting_gate_valve"))->setValue(1);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    QTest::keyClick(nodes(), Qt::Key_Return);
    const LineDocumentRow &row = FormLine->document().rows[2];
    QCOMPARE(row.fittings,
             (std::vector<LineFitting>{{QStringLiteral("tee_branch"), 2}, {QStringLiteral("gate_valve"), 1}}));
    // Two tees at 1.8 and one gate valve at 0.2 make 3.8.
    const double sumK = 2 * 1.8 + 0.2;
    QCOMPARE(row.cells[LineColumn::MinorK], QStringLiteral("3.8"));
    QCOMPARE(cell(nodes()->model(), 2, LineColumn::MinorK), QStringLiteral("3.8"));
    // The segment's loss gains ΣK·V²/2g at once.
    QVERIFY(FormLine->profile());
    const SegmentResult &s = FormLine->profile()->segments[1];
    // g is 9.80665; the result matches to within 1e-9.
    QVERIFY(qAbs(s.minorLoss - sumK * s.velocity * s.velocity / (2 * 9.80665)) < 1e-9);
    // With the outlet's flow unchanged the friction stays the same, so the rise equals the minor
    // loss alone.
    QVERIFY(qAbs(s.headLoss - lossBefore - s.minorLoss) < 1e-9);
    QCOMPARE(cell(results, 1, ResultHeadLoss), formatFixed(s.headLoss, 2));

    // A ΣK typed over the cell replaces the fittings.
    nodes()->model()->setData(nodes()->model()->index(2, LineColumn::MinorK), QStringLiteral("1"));
    // Typing a ΣK clears the fittings list.
    QVERIFY(FormLine->document().rows[2].fittings.empty());
}

// Every shown column at least as wide as its widest cell, the typed cells and the results alike.
void verifyNothingCut()
{
    const QAbstractItemView *view = nodes();
    // Hidden columns are skipped; the failure message gives the column index.
    for (int c = 0; c < nodes()->model()->columnCount(); ++c)
        if (!nodes()->isColumnHidden(c))
            QVERIFY2(nodes()->columnWidth(c) >= view->sizeHintForColumn(c), qPrintable(QString::number(c)));
}

void TestLineWindow::typedCellsNeverCut()
{
    surveyedLine();
    // A small flow first, with short results.
    type(control<QLineEdit>("EditFlowLine"), QStringLiteral("5"));
    verifyNothingCut();
    QAbstractItemModel *model = nodes()->model();
    // A long name and a long elevation typed into one row; the flow raised so every result grows.
    model->setData(model->index(2, LineColumn::Name), QStringLiteral("Valve chamber at the old river crossing"));
    model->setData(model->index(1, LineColumn::Elevation), QStringLiteral("95.123456789"));
    // A far larger flow lengthens the result figures, which the columns must grow to fit.
    type(control<QLineEdit>("EditFlowLine"), QStringLiteral("25000"));
    verifyNothingCut();
    // Typed while its column is hidden, shown whole when the column is.
    auto *more = control<QCheckBox>("CheckBoxColumnsLine");
    // Typed while the rating column is hidden; the column must still fit it once shown.
    model->setData(model->index(3, LineColumn::Rating), QStringLiteral("16.000000000001"));
    more->setChecked(true);
    verifyNothingCut();
    more->setChecked(false);
}

void TestLineWindow::badCellTintedWithReason_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("reason");
    QTest::newRow("no number") << 1 << int(LineColumn::Elevation) << QStringLiteral("abc")
                               << int(ProfileText::NotANumber);
    // Chainage 100 on row 2 is below row 1's 600.
    QTest::newRow("chainage going back") << 2 << int(LineColumn::Chainage) << QStringLiteral("100")
                                         << int(ProfileText::NotIncreasing);
    QTest::newRow("unknown pipe") << 2 << int(LineColumn::Pipe) << QStringLiteral("xx-1")
                                  << int(ProfileText::UnknownPipe);
    // An 80 off-take at B is more than the 25 flow the test sets.
    QTest::newRow("off-takes beyond the flow")
        << 1 << int(LineColumn::Offtake) << QStringLiteral("80") << int(ProfileText::OfftakesExceedFlow);
}

void TestLineWindow::badCellTintedWithReason()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(int, reason);
    surveyedLine();
    type(control<QLineEdit>("EditFlowLine"), QStringLiteral("25"));
    QVERIFY(FormLine->profile());
    const QModelIndex index = nodes()->model()->index(row, column);
    // No tint before the edit.
    QVERIFY(!index.data(Qt::BackgroundRole).isValid());
    // As the cell's editor commits what was typed.
    QVERIFY(nodes()->model()->setData(index, typed));
    QVERIFY(index.data(Qt::BackgroundRole).isValid());
    QVERIFY2(index.data(Qt::ToolTipRole).toString().contains(textSlot(reason)),
             qPrintable(index.data(Qt::ToolTipRole).toString()));
    // Nothing dropped: the text stays as typed, and no profile is shown for a line with an unusable cell.
    QVERIFY(FormLine->document().rows[std::size_t(row)].cells[std::size_t(column)] == typed);
    // An unusable cell leaves no profile, and the verdict label says why.
    QVERIFY(!FormLine->profile());
    QVERIFY(!control<QLabel>("LabelVerdictLine")->text().isEmpty());
}

void TestLineWindow::rowsByKeys()
{
    clearLine();
    paste({"a|0|1", "b|10|1", "c|20|1"}, 0, 0);
    nodes()->setCurrentIndex(nodes()->model()->index(1, LineColumn::Name));
    // Ctrl+Insert adds an empty row above the current one, moving "b" down to row 2.
    QTest::keyClick(nodes(), Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(FormLine->document().rows.size(), std::size_t(4));
    QCOMPARE(FormLine->document().rows[1], LineDocumentRow{});
    QCOMPARE(FormLine->document().rows[2].cells[LineColumn::Name], QStringLiteral("b"));
    // With the selection cleared, Ctrl+Delete removes only the current row, "b".
    nodes()->clearSelection();
    nodes()->setCurrentIndex(nodes()->model()->index(2, LineColumn::Name));
    QTest::keyClick(nodes(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(FormLine->document().rows.size(), std::size_t(3));
    QCOMPARE(FormLine->document().rows[2].cells[LineColumn::Name], QStringLiteral("c"));
    // Each button adds or removes one row.
    control<QPushButton>("ButtonInsertRowLine")->click();
    QCOMPARE(FormLine->document().rows.size(), std::size_t(4));
    control<QPushButton>("ButtonDeleteRowLine")->click();
    QCOMPARE(FormLine->document().rows.size(), std::size_t(3));
}

void TestLineWindow::copySelection()
{
    clearLine();
    paste({"a|0|1.5", "b|10|2.25"}, 0, 0);
    // Two rows by three columns, name to elevation.
    nodes()->selectionModel()->select(
        QItemSelection(nodes()->model()->index(0, LineColumn::Name), nodes()->model()->index(1, LineColumn::Elevation)),
        QItemSelectionModel::ClearAndSelect);
    nodes()->setFocus();
    QTest::keyClick(nodes(), Qt::Key_C, Qt::ControlModifier);
    // The copy has the paste's form: tabs, CR LF and the system decimal mark.
    QCOMPARE(QGuiApplication::clipboard()->text(), block({"a|0|1.5", "b|10|2.25"}));
}

void TestLineWindow::importExportRoundTrip()
{
    clearLine();
    const QString in = dir.filePath(QStringLiteral("in.csv")), out = dir.filePath(QStringLiteral("out.csv"));
    // The semicolon form with decimal commas, a catalogue pipe on row 2, and bore and C typed on
    // row 3.
    const QByteArray bytes = "name;chainage_m;elevation_m;ground_m;offtake_lps;pipe;inner_diameter_mm;c;minor_k\n"
                             "S;0;100,5;;;;;;\n"
                             "M;350,25;90;91;2,5;di-K9-200;;;1,5\n"
                             "E;900;70,125;;;;180;120;\n";
    QFile file(in);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QVERIFY(FormLine->importLineFile(in));
    QCOMPARE(FormLine->document().rows.size(), std::size_t(3));
    // After the import the rows resolve to a line.
    QVERIFY(FormLine->resolution().line);
    QVERIFY(FormLine->exportLineFile(out));
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const LineDefaults defaults = lineDefaults(RoughnessCoefficients, loadHydraulicPrefs());
    const std::vector<CatalogueEntry> catalogue = catalogueEntries();
    // Both files are read with the same defaults and written again; the window's export must equal
    // the original read directly.
    const LineFile original = readLineFile(bytes, defaults, catalogue, SizingFormula::HazenWilliams);
    const LineFile again = readLineFile(written.readAll(), defaults, catalogue, SizingFormula::HazenWilliams);
    QVERIFY(!original.fault && !again.fault);
    QCOMPARE(writeLineFile(again.line), writeLineFile(original.line));
}

void TestLineWindow::importFaultNamesLineColumnValue()
{
    const QString in = dir.filePath(QStringLiteral("bad.csv"));
    QFile file(in);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("chainage_m,elevation_m\n0,10\n50,x1\n");
    file.close();
    const std::vector<LineDocumentRow> before = FormLine->document().rows;
    QString shown;
    // Reads and accepts the message box the failed import shows; without one, nothing is recorded.
    QTimer::singleShot(0, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown = box->text() + u'\n' + box->informativeText();
        box->accept();
    });
    QVERIFY(!FormLine->importLineFile(in));
    QVERIFY(shown.contains(QStringLiteral("elevation_m")));
    QVERIFY(shown.contains(QStringLiteral("x1")));
    // The message gives the line as the line word followed by 3.
    QVERIFY(shown.contains(textSlot(ProfileText::LineWord) + QStringLiteral("3")));
    QVERIFY(shown.contains(textSlot(ProfileText::NotANumber)));
    // A failed import leaves the rows as they were.
    QCOMPARE(FormLine->document().rows, before);
}

void TestLineWindow::fromPipeList()
{
    // Two pipes in the main window's list.
    MainForm->activateWindow();
    // Flow 12 over 250 m, then flow 9 over 400 m.
    for (const auto &[flow, length] : {std::pair{"12", "250"}, std::pair{"9", "400"}}) {
        MainForm->EditFlow->setText(QString::fromLatin1(flow));
        MainForm->EditLength->setText(QString::fromLatin1(length));
        MainForm->ButtonAdd->click();
    }
    QCOMPARE(MainForm->Pipes.rows().size(), std::size_t(2));
    clearLine();
    // A typed row makes the button ask before it replaces the rows.
    paste({"x|0|1"}, 0, 0);
    // Rows typed already: a question first; No keeps them.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        bool asked = false;
        QTimer::singleShot(0, [&asked, answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            asked = true;
            box->button(answer)->click();
        });
        control<QPushButton>("ButtonFromListLine")->click();
        QVERIFY(asked);
        if (answer == QMessageBox::No)
            QCOMPARE(FormLine->document().rows[0].cells[LineColumn::Name], QStringLiteral("x"));
    }
    const std::vector<LineDocumentRow> &rows = FormLine->document().rows;
    // One row for the start and one for each pipe's end: chainages 0, 250 and 250 + 400 = 650.
    QCOMPARE(rows.size(), std::size_t(3));
    QCOMPARE(rows[1].cells[LineColumn::Chainage], QStringLiteral("250"));
    QCOMPARE(rows[2].cells[LineColumn::Chainage], QStringLiteral("650"));
    const std::vector<CatalogueEntry> catalogue = catalogueEntries();
    const CatalogueEntry *entry = findCatalogueEntry(catalogue, rows[1].cells[LineColumn::Pipe]);
    QVERIFY(entry);
    // The first pipe's catalogue selection becomes the pipe of the row that ends it.
    QCOMPARE(entry->selection.items, MainForm->Pipes.rows()[0].selection.items);
    // The list gives no elevations, so those cells stay empty.
    QCOMPARE(rows[2].cells[LineColumn::Elevation], QString());
    // The flow is the first pipe's, 12, with an outlet downstream.
    QCOMPARE(control<QLineEdit>("EditFlowLine")->text(), QStringLiteral("12"));
    QCOMPARE(control<QComboBox>("ComboBoxDownstreamLine")->currentIndex(), int(DownstreamKind::Outlet));
}

void TestLineWindow::escapeCloses()
{
    FormLine->show();
    nodes()->setFocus();
    // Escape in the table closes the window.
    QTest::keyClick(nodes(), Qt::Key_Escape);
    QTRY_VERIFY(!FormLine->isVisible());
}

// Creates a full QApplication, which the widgets and clipboard need.
QTEST_MAIN(TestLineWindow)
#include "test_linewindow.moc"
