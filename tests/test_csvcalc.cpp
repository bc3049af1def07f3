// The CSV export opened by LibreOffice Calc (headless, converted to a flat spreadsheet file): every
// number cell must arrive as a number, under the locale the test runs in. CTest runs it under a "."
// and a "," locale; without soffice it is skipped (exit 77).
//
// Calc never guesses the field separator without its import dialog, so it is told the one the
// export chose for this locale (the list separator a spreadsheet of that locale expects); the
// decimal separator it takes from the locale, which is what is checked.
#include "core/csvexport.h"
#include "core/numbertext.h"
#include "texts/cs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>
#include <cstdio>

namespace {

struct Cell {
    QString type; // office:value-type: "float", "string" or empty
    QString value;
    QString text;
};

// The first sheet's rows as Calc stored them, repeated cells spelled out.
QList<QList<Cell>> sheetRows(const QString &fods)
{
    QFile file(fods);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QList<QList<Cell>> rows;
    bool inTable = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.qualifiedName() == QLatin1String("table:table"))
            inTable = true;
        else if (xml.isEndElement() && xml.qualifiedName() == QLatin1String("table:table"))
            break;
        else if (inTable && xml.isStartElement() && xml.qualifiedName() == QLatin1String("table:table-row"))
            rows.append(QList<Cell>());
        else if (inTable && xml.isStartElement() && xml.qualifiedName() == QLatin1String("table:table-cell")) {
            const QXmlStreamAttributes a = xml.attributes();
            Cell cell{a.value(QLatin1String("office:value-type")).toString(),
                      a.value(QLatin1String("office:value")).toString(), QString()};
            const int repeated = std::max(1, a.value(QLatin1String("table:number-columns-repeated")).toInt());
            // The shown text is in the cell's paragraphs.
            while (!(xml.isEndElement() && xml.qualifiedName() == QLatin1String("table:table-cell")) && !xml.atEnd()) {
                xml.readNext();
                if (xml.isCharacters() && !xml.isWhitespace())
                    cell.text += xml.text();
            }
            for (int i = 0; i < std::min(repeated, 20); ++i)
                rows.last().append(cell);
        }
    }
    return rows;
}

PipeRow row(PipeSelection selection, PipeCells cells)
{
    PipeRow r;
    r.selection = std::move(selection);
    r.innerDiameter = 100;
    r.flow = 1;
    r.length = 1;
    r.coefficient = 150;
    r.cells = std::move(cells);
    return r;
}

} // namespace

class TestCsvCalc : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initTexts(); }
    void numbersArriveAsNumbers();
};

void TestCsvCalc::numbersArriveAsNumbers()
{
    PipeList list;
    // A description with both separators and a quote, and numbers with and without decimals.
    QVERIFY(list.add(row({FamilyPo, {0, 1, 0, 3}, {"10", "1.6", "450", "160"}},
                         {"PVC-O Ø160 PN10, C=1.6; \"A\" hattı", "850", "12.5", "0.64", "0.002472", "2.10", "150"})));
    QVERIFY(list.add(
        row({FamilyPe, {2, 5}, {"10", "110"}}, {"PE 100 Ø110 PN10", "1200", "7", "1.15", "0.019234", "23.08", "145"})));
    const QString decimalPoint = QLocale::system().decimalPoint();
    const bool comma = decimalPoint == QLatin1String(",");
    qInfo("locale %s, decimal separator \"%s\"", qPrintable(QLocale::system().name()), qPrintable(decimalPoint));

    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("list.csv"));
    QFile out(csv);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(csvBytes(list, decimalPoint));
    out.close();

    QProcess calc;
    calc.setWorkingDirectory(dir.path());
    calc.start(QStringLiteral("soffice"),
               {QStringLiteral("-env:UserInstallation=") +
                    QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                QStringLiteral("--headless"), QStringLiteral("--norestore"),
                QStringLiteral("--infilter=CSV:%1,34,76,1").arg(comma ? 59 : 44), QStringLiteral("--convert-to"),
                QStringLiteral("fods"), QStringLiteral("--outdir"), dir.path(), csv});
    QVERIFY(calc.waitForFinished(180000));
    const QString fods = dir.filePath(QStringLiteral("list.fods"));
    QVERIFY2(QFile::exists(fods), calc.readAllStandardError().constData());

    const QList<QList<Cell>> rows = sheetRows(fods);
    QVERIFY(rows.size() >= 4);
    // The title line: words with their units; the byte-order mark is not part of the first one.
    const PipeCells titles = PipeList::titles();
    for (int c = 0; c < PipeColumnCount; ++c)
        QCOMPARE(rows[0].value(c).text, titles[std::size_t(c)]);
    for (int r = 0; r < 2; ++r) {
        const PipeCells &cells = list.rows()[std::size_t(r)].cells;
        QCOMPARE(rows[r + 1].value(0).type, QStringLiteral("string"));
        QCOMPARE(rows[r + 1].value(0).text, cells[ColumnDescription]);
        for (int c = 1; c < PipeColumnCount; ++c) {
            const Cell &cell = rows[r + 1].value(c);
            QVERIFY2(
                cell.type == QLatin1String("float"),
                qPrintable(QStringLiteral("row %1 column %2: %3 \"%4\"").arg(r + 1).arg(c).arg(cell.type, cell.text)));
            QCOMPARE(cell.value.toDouble(), parseDecimal(cells[std::size_t(c)]).value());
        }
    }
    // The sum row: its label as words, the total as a number.
    QCOMPARE(rows[3].value(ColumnGradient).text, textSlot(197));
    QCOMPARE(rows[3].value(ColumnHeadLoss).type, QStringLiteral("float"));
    QCOMPARE(rows[3].value(ColumnHeadLoss).value.toDouble(), 25.18);
}

int main(int argc, char *argv[])
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
        std::printf("skipped: soffice is missing (apt-get install libreoffice-calc-nogui)\n");
        return 77;
    }
    QCoreApplication app(argc, argv);
    TestCsvCalc test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_csvcalc.moc"
