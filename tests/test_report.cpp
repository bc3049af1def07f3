// The report from the window's button: the PDF's text read back with pdftotext, its pages drawn
// with pdftoppm, and the print preview. Without poppler-utils the test is skipped (exit 77).
#include "app/startup.h"
#include "core/coefficients.h"
#include "core/darcyweisbach.h"
#include "core/hydraulicprefs.h"
#include "core/numbertext.h"
#include "core/water.h"
#include "main/mainunit.h"
#include "report/reportpages.h"
#include "texts/cs.h"
#include "texts/keptlinetexts.h"
#include "texts/linecharttexts.h"
#include "texts/profiletexts.h"
#include "texts/slotnames.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <cstdio>

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF's text line by line as laid out, blanks and line breaks squeezed to single blanks.
QString pdfText(const QString &pdf)
{
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
        .simplified();
}

// Units cut at a line's end, such as "(m/" over "m)": words of the PDF's text that open a
// parenthesis and end with a slash.
QStringList brokenUnits(const QString &pdf)
{
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    static const QRegularExpression open(QStringLiteral("^\\([^)]*/$"));
    QStringList broken;
    for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (open.match(word).hasMatch())
            broken << word;
    return broken;
}

int pdfPages(const QString &pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    for (const QString &line : info.split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// One page of the PDF as text.
QString pdfPageText(const QString &pdf, int page)
{
    const QString p = QString::number(page);
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-f"), p, QStringLiteral("-l"), p, QStringLiteral("-enc"),
                QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
        .simplified();
}

// A line of ductile iron pipes falling from a reservoir to an outlet: n nodes 500 m apart, named
// "N1" and on; with a closure time the water hammer is computed. The last segment's rating of
// 2 bar is below its pressure, so it fails the class check.
LineDocument gravityLine(int n, const QString &closure)
{
    LineDocument line;
    for (int i = 0; i < n; ++i) {
        LineDocumentRow row;
        row.cells[0] = QStringLiteral("N%1").arg(i + 1);
        row.cells[1] = QString::number(i * 500);
        row.cells[2] = QString::number(100 - i * 0.5 * 40 / n);
        row.cells[3] = QString::number(102 - i * 0.5 * 40 / n);
        if (i > 0)
            row.cells[5] = QStringLiteral("di-K9-300");
        if (i == n - 1)
            row.cells[13] = QStringLiteral("2");
        line.rows.push_back(row);
    }
    line.headStart = QStringLiteral("130");
    line.flow = QStringLiteral("40");
    line.closureTime = closure;
    return line;
}

void typeInto(QLineEdit *field, const QString &text)
{
    field->clear();
    QTest::keyClicks(field, text);
}

void addPipe(QWidget *sheet, const QString &flow, const QString &length)
{
    MainForm->PControlPipes->setCurrentWidget(sheet);
    typeInto(MainForm->EditFlow, flow);
    typeInto(MainForm->EditLength, length);
    MainForm->ButtonAdd->click();
}

} // namespace

Q_DECLARE_METATYPE(LineDocument)

class TestReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void pdfHoldsTheListAndItsAssumptions();
    void darcyWeisbachColumns();
    void longListRunsOverPages();
    void emptyList();
    void lineSection_data();
    void lineSection();
    void longLineRepeatsTitles();
    void columnTitlesWrapAtBlanks_data();
    void columnTitlesWrapAtBlanks();
    void printPreview();
    void print();

private:
    QTemporaryDir dir;
    QString pdf(const QString &name) const { return dir.filePath(name + QStringLiteral(".pdf")); }
};

void TestReport::initTestCase()
{
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("config")));
    QApplication::setQuitOnLastWindowClosed(false);
    startUp();
}

void TestReport::init()
{
    while (MainForm->StringGridPipes->rowCount() > 1) {
        MainForm->StringGridPipes->selectRow(0);
        MainForm->ButtonRemove->click();
    }
    MainForm->ProjectTitle.clear();
    MainForm->ListFilePath.clear();
    MainForm->ActionDarcyColumns->setChecked(false);
    MainForm->LineDoc = {};
    RoughnessCoefficients = DefaultRoughnessCoefficients;
}

void TestReport::pdfHoldsTheListAndItsAssumptions()
{
    RoughnessCoefficients[FamilyPe] = 145;
    addPipe(MainForm->TSheetPo, "12.5", "850");
    addPipe(MainForm->TSheetPe, "4", "320");
    MainForm->ProjectTitle = QStringLiteral(u"Kuzey ana hattı – 2. etap");
    const QString path = pdf(QStringLiteral("plain"));
    QVERIFY(MainForm->writeReportPdf(path));
    QCOMPARE(pdfPages(path), 1);
    const QString text = pdfText(path);

    const QStringList expected{
        textSlot(slot::ReportHeading),
        textSlot(slot::ReportProject) + QLatin1Char(' ') + MainForm->ProjectTitle,
        textSlot(slot::ReportDate) + QLatin1Char(' ') + QDate::currentDate().toString(Qt::ISODate),
        textSlot(slot::ReportProgram) + QStringLiteral(" pipeloss ") + QLatin1String(PIPELOSS_VERSION),
        textSlot(slot::ReportHwHeading),
        textSlot(slot::ReportHwFormula).simplified(),
        textSlot(slot::ReportCoefficientsHeading),
        // The C in force of a changed family, next to its name.
        textSlot(70) + QStringLiteral(" 145"),
        textSlot(slot::ReportRowCoefficientNote),
        textSlot(198),
        textSlot(slot::ReportPage) + QStringLiteral(" 1 / 1"),
    };
    for (const QString &piece : expected)
        QVERIFY2(text.contains(piece), qPrintable(piece + QStringLiteral("\n--- in ---\n") + text));
    // Every row's cells as the list shows them, and the total.
    for (const PipeRow &row : MainForm->Pipes.rows())
        for (const QString &cell : row.cells)
            QVERIFY2(text.contains(cell.simplified().section(u' ', 0, 1)), qPrintable(cell));
    QVERIFY(text.contains(textSlot(197) + QLatin1Char(' ') + MainForm->Pipes.sumCells()[ColumnHeadLoss]));
    // Letters, not ligatures: the text searches and copies as typed.
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("[\\x{FB00}-\\x{FB06}]"))));
    QCOMPARE(brokenUnits(path), QStringList());
    // No Darcy–Weisbach unless asked for.
    QVERIFY(!text.contains(textSlot(slot::ReportDwHeading)));

    // A4 upright: 210 × 297 mm.
    const QString prefix = dir.filePath(QStringLiteral("plain-page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                                     QStringLiteral("-singlefile"), path, prefix});
    const QImage page(prefix + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    QVERIFY2(qAbs(double(page.height()) / page.width() - 297.0 / 210.0) < 0.01,
             qPrintable(QStringLiteral("%1x%2").arg(page.width()).arg(page.height())));
    // Something is printed on it: dark pixels in the upper part.
    int dark = 0;
    for (int y = 0; y < page.height() / 3; ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    QVERIFY(dark > 100);
    if (!qEnvironmentVariableIsEmpty("PIPELOSS_KEEP_REPORT"))
        QFile::copy(path, qEnvironmentVariable("PIPELOSS_KEEP_REPORT") + QStringLiteral("/plain.pdf"));
}

void TestReport::darcyWeisbachColumns()
{
    HydraulicPrefs prefs;
    prefs.temperature = 20;
    prefs.roughness[FamilySt] = 0.05;
    QVERIFY(saveHydraulicPrefs(prefs));
    MainForm->CheckBoxInnerConcreateSt->setChecked(false);
    addPipe(MainForm->TSheetSt, "7.5", "120.5");
    addPipe(MainForm->TSheetDi, "30", "1500");
    MainForm->ActionDarcyColumns->setChecked(true);
    const QString path = pdf(QStringLiteral("darcy"));
    QVERIFY(MainForm->writeReportPdf(path));
    const QString text = pdfText(path);
    for (int s : {slot::ReportDwHeading, slot::ReportDwGradient, slot::ReportDwHeadLoss, slot::ReportReynolds,
                  slot::ReportFriction, slot::ReportTemperature, slot::ReportViscosity, slot::ReportGravity})
        for (const QString &word : textSlot(s).split(u' '))
            QVERIFY2(text.contains(word), qPrintable(word));
    QVERIFY(text.contains(QStringLiteral("9.80665")));
    QVERIFY(text.contains(QString::number(*waterKinematicViscosity(20), 'e', 4)));
    // The steel row's own numbers with steel's k, as the engine gives them.
    const PipeRow &steel = MainForm->Pipes.rows().front();
    const auto dw = darcyWeisbach({steel.innerDiameter, steel.flow, 0.05, *waterKinematicViscosity(20), steel.length});
    QVERIFY(dw);
    QVERIFY2(text.contains(formatFixed(*dw->headLoss, 2) + QLatin1Char(' ') + formatFixed(dw->reynolds, 0)),
             qPrintable(text));
    QVERIFY(text.contains(formatFixed(dw->gradient, 6)));
    // Across the page for the extra columns.
    const QString prefix = dir.filePath(QStringLiteral("darcy-page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("30"),
                                     QStringLiteral("-singlefile"), path, prefix});
    const QImage page(prefix + QStringLiteral(".png"));
    QVERIFY(page.width() > page.height());
    // The check is kept for the next report and the next run.
    QVERIFY(QSettings(QStringLiteral("pipeloss"), QStringLiteral("pipeloss")).value("report/darcyWeisbach").toBool());
    if (!qEnvironmentVariableIsEmpty("PIPELOSS_KEEP_REPORT"))
        QFile::copy(path, qEnvironmentVariable("PIPELOSS_KEEP_REPORT") + QStringLiteral("/darcy.pdf"));
    QCOMPARE(brokenUnits(path), QStringList());
}

void TestReport::longListRunsOverPages()
{
    for (int i = 1; i <= 90; ++i)
        addPipe(MainForm->TSheetPu, QString::number(i), "100");
    const QString path = pdf(QStringLiteral("long"));
    QVERIFY(MainForm->writeReportPdf(path));
    const int pages = pdfPages(path);
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    const QString text = pdfText(path);
    for (int p = 1; p <= pages; ++p)
        QVERIFY(text.contains(textSlot(slot::ReportPage) + QStringLiteral(" %1 / %2").arg(p).arg(pages)));
    // The column titles head every page (their first words: a narrow column wraps its title).
    QCOMPARE(text.count(textSlot(192).section(u' ', 0, 0)), pages);
    QVERIFY(text.contains(MainForm->Pipes.rows().back().cells[ColumnHeadLoss]));
    QVERIFY(text.contains(textSlot(197) + QLatin1Char(' ') + MainForm->Pipes.sumCells()[ColumnHeadLoss]));
}

void TestReport::emptyList()
{
    const QString path = pdf(QStringLiteral("empty"));
    QVERIFY(MainForm->writeReportPdf(path));
    QVERIFY(pdfText(path).contains(textSlot(slot::ReportNoPipes)));
}

void TestReport::lineSection_data()
{
    QTest::addColumn<LineDocument>("line");
    QTest::addColumn<bool>("section");
    QTest::addColumn<bool>("surge");
    QTest::newRow("gravity, steady") << gravityLine(4, QString()) << true << false;
    QTest::newRow("gravity, valve closing") << gravityLine(4, QStringLiteral("6")) << true << true;
    LineDocument unusable = gravityLine(4, QString());
    unusable.rows[2].cells[1] = QStringLiteral("abc");
    QTest::newRow("a chainage no number: no section") << unusable << false << false;
    QTest::newRow("no line") << LineDocument{} << false << false;
}

// The line's page: its chart drawn, the ends, both tables with the checks and the formulas with
// their sources; none for a line that gives no profile.
void TestReport::lineSection()
{
    QFETCH(LineDocument, line);
    QFETCH(bool, section);
    QFETCH(bool, surge);
    addPipe(MainForm->TSheetPo, "12.5", "850");
    MainForm->setLineDocument(line);
    const QString path = pdf(QStringLiteral("line"));
    QVERIFY(MainForm->writeReportPdf(path));
    const QString text = pdfText(path);
    QCOMPARE(text.contains(textSlot(slot::ReportLineHeading)), section);
    if (!section) {
        QCOMPARE(pdfPages(path), 1);
        return;
    }
    // The line starts a page of its own, and its wide tables take the page across.
    QVERIFY(pdfPages(path) >= 2);
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size: *([0-9.]+) x ([0-9.]+)"))
                                             .match(run(QStringLiteral("pdfinfo"), {path}));
    QVERIFY(size.hasMatch());
    QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());
    const QString page = pdfPageText(path, 2) + QLatin1Char(' ') + pdfPageText(path, 3);
    QVERIFY(page.startsWith(textSlot(slot::ReportLineHeading)));
    for (const int s : {slot::ReportLineEnds, slot::ReportLineNodes, slot::ReportLineSegments, slot::ReportLineFormulas,
                        LineChartText::SeriesGrade, LineChartText::SeriesRating})
        QVERIFY2(page.contains(textSlot(s).simplified()), qPrintable(textSlot(s) + QStringLiteral("\n---\n") + page));
    // A column title may wrap: its first word.
    QVERIFY(page.contains(textSlot(ProfileText::ColumnWaveSpeed).section(u' ', 0, 0)));
    // The formulas' sources, wrapped however the page wraps them.
    for (const int s : {slot::ReportLineWaveSpeed, slot::ReportLineSurge})
        QVERIFY2(page.contains(textSlot(s).simplified().left(60)), qPrintable(page));
    QCOMPARE(page.contains(textSlot(ProfileText::LabelJoukowsky)), surge);
    QCOMPARE(page.contains(textSlot(slot::ReportLineLegendEnvelope)), surge);
    for (int i = 1; i <= 4; ++i)
        QVERIFY(page.contains(QStringLiteral("N%1").arg(i)));
    // The last segment fails its class and says so, in the table and in the verdict.
    QVERIFY2(page.contains(textSlot(ProfileText::CheckClass)), qPrintable(page));
    QVERIFY(page.contains(textSlot(slot::ReportLineSomeFail) + QLatin1Char('3')));

    // The chart is drawn: the grade line's blue and the failing segment's red are on the page.
    const QString png = dir.filePath(QStringLiteral("line-page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"), QStringLiteral("2"),
         QStringLiteral("-l"), QStringLiteral("2"), QStringLiteral("-singlefile"), path, png});
    const QImage image(png + QStringLiteral(".png"));
    QVERIFY(!image.isNull());
    int blue = 0, red = 0;
    for (int y = 0; y < image.height() / 2; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            blue += c.blue() > 140 && c.red() < 80 && c.green() < 120;
            red += c.red() > 170 && c.green() < 80 && c.blue() < 80;
        }
    QVERIFY2(blue > 20, qPrintable(QString::number(blue)));
    QVERIFY2(red > 10, qPrintable(QString::number(red)));
}

// A long line's tables run over pages, each page under their column titles.
void TestReport::longLineRepeatsTitles()
{
    MainForm->setLineDocument(gravityLine(150, QString()));
    const QString path = pdf(QStringLiteral("long line"));
    QVERIFY(MainForm->writeReportPdf(path));
    const int pages = pdfPages(path);
    QVERIFY2(pages >= 4, qPrintable(QString::number(pages)));
    const QString hgl = textSlot(ProfileText::ColumnHgl).section(u' ', 0, 0);
    const QString velocity = textSlot(slot::ReportLineVelocityColumn).section(u' ', 0, 0);
    int nodePages = 0, segmentPages = 0;
    for (int p = 3; p <= pages; ++p) {
        const QString page = pdfPageText(path, p);
        // Rows of a table on this page: node names (N…) in the nodes table, "N1 … 150" not needed.
        const bool nodes = page.contains(QRegularExpression(QStringLiteral("\\bN\\d+\\b")));
        if (nodes) {
            ++nodePages;
            QVERIFY2(page.contains(hgl), qPrintable(page.left(400)));
        }
        if (page.contains(textSlot(ProfileText::CheckClass)) || (!nodes && page.contains(velocity))) {
            ++segmentPages;
            QVERIFY2(page.contains(velocity), qPrintable(page.left(400)));
        }
    }
    QVERIFY(nodePages >= 1);
    QVERIFY(segmentPages >= 1);
    QVERIFY(pdfText(path).contains(QStringLiteral("N150")));
}

void TestReport::columnTitlesWrapAtBlanks_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("lines");
    QTest::newRow("one word") << QStringLiteral("Boru") << 1;
    QTest::newRow("word and unit") << QStringLiteral("Debi (L/s)") << 2;
    QTest::newRow("unit with a slash") << QStringLiteral("Hydraulic gradient (m/m)") << 2;
    QTest::newRow("three short words") << QStringLiteral(u"Yük kaybı (m)") << 2;
    QTest::newRow("long first word") << QStringLiteral("Reynolds number") << 2;
    QTest::newRow("blanks doubled") << QStringLiteral("Head  loss (m)") << 2;
    // The report's own titles in this build's language.
    QStringList titles;
    for (const QString &title : PipeList::titles())
        titles << title;
    for (int s : {slot::ReportDwGradient, slot::ReportDwHeadLoss, slot::ReportReynolds, slot::ReportFriction})
        titles << textSlot(s);
    for (const QString &title : titles)
        QTest::newRow(qPrintable(title)) << title << -1;
}

// At the width the report gives it, a title breaks only at its blanks and takes two lines at most.
void TestReport::columnTitlesWrapAtBlanks()
{
    QFETCH(QString, title);
    QFETCH(int, lines);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    font.setBold(true);
    const qreal width = columnTitleWidth(title, QFontMetricsF(font));
    QTextLayout layout(title, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList shown;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        shown << title.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    const QString joined = shown.join(u'|');
    QVERIFY2(shown.size() <= 2, qPrintable(joined));
    if (lines > 0)
        QCOMPARE(shown.size(), lines);
    for (qsizetype i = 0; i + 1 < shown.size(); ++i)
        QVERIFY2(shown[i].endsWith(u' '), qPrintable(joined));
}

void TestReport::printPreview()
{
    addPipe(MainForm->TSheetAc, "3", "50");
    int pages = -1;
    bool shown = false;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, [&] {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!preview)
            return;
        watcher.stop();
        shown = preview->objectName() == QLatin1String("PrintPreviewDialog");
        if (auto *widget = preview->findChild<QPrintPreviewWidget *>())
            pages = widget->pageCount();
        preview->reject();
    });
    watcher.start(50);
    MainForm->ActionPrintPreview->trigger();
    QVERIFY(shown);
    QCOMPARE(pages, 1);
}

// Printed through the print dialog to its "print to file" printer, which every system has.
void TestReport::print()
{
    addPipe(MainForm->TSheetFr, "55", "2500");
    const QString path = pdf(QStringLiteral("printed"));
    bool shown = false;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        watcher.stop();
        shown = dialog->objectName() == QLatin1String("PrintDialog");
        // Never left waiting for a hand, whatever goes wrong below.
        QTimer::singleShot(3000, dialog, [dialog] { dialog->reject(); });
        // A4 unless the user changes it.
        QCOMPARE(dialog->printer()->pageLayout().pageSize().id(), QPageSize::A4);
        // The dialog's own choice: the printer that writes a file, and the file's name.
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        QVERIFY(printers && fileName);
        printers->setCurrentIndex(printers->count() - 1);
        fileName->setText(path);
        dialog->accept();
    });
    watcher.start(50);
    MainForm->ActionPrint->trigger();
    QVERIFY(shown);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    const QString text = pdfText(path);
    QVERIFY(text.contains(textSlot(slot::ReportHeading)));
    QVERIFY(text.contains(MainForm->Pipes.rows().front().cells[ColumnHeadLoss]));
}

int main(int argc, char *argv[])
{
    for (const char *tool : {"pdftotext", "pdftoppm", "pdfinfo"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            std::printf("skipped: %s is missing (apt-get install poppler-utils)\n", tool);
            return 77;
        }
    QApplication app(argc, argv);
    TestReport test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_report.moc"
