// List files, the CSV export, the session files and the report's content, without a window.
#include "core/csvexport.h"
#include "core/darcyweisbach.h"
#include "core/listfile.h"
#include "core/report.h"
#include "core/session.h"
#include "core/water.h"
#include "texts/cs.h"
#include "texts/keptlinetexts.h"
#include "texts/slotnames.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

PipeRow makeRow(PipeSelection selection, double diameter, double flow, double length, int c, PipeCells numbers)
{
    PipeRow row;
    row.selection = std::move(selection);
    row.innerDiameter = diameter;
    row.flow = flow;
    row.length = length;
    row.coefficient = c;
    row.cells = numbers;
    row.cells[ColumnDescription] = pipeDescription(row.selection);
    return row;
}

// Pipes of three families, steel lined, with values whose binary forms do not add up exactly; the
// cells are what the window shows for these numbers.
ListDocument sample()
{
    ListDocument document;
    document.title = QStringLiteral(u"Ana hat \"Kuzey\" – 2. etap; çift, hat");
    document.list.add(makeRow({FamilyPo, {0, 1, 0, 3}, {"10", "1.6", "450", "160"}}, 154.4, 12, 850, 150,
                              PipeCells{"", "850", "12", "0.64", "0.002472", "2.10", "150"}));
    document.list.add(makeRow({FamilySt, {2, 0, 1}, {"100 - 1", "3.6", "St 37"}, true, 4.5}, 100.1 - 9, 7.5, 120.5, 130,
                              PipeCells{"", "120.5", "7.5", "1.15", "0.017623", "2.12", "130"}));
    document.list.add(makeRow({FamilyPe, {2, 5}, {"10", "110"}}, 90, 0.1, 0.2, 150,
                              PipeCells{"", "0.2", "0.1", "0.02", "0.000005", "0.00", "150"}));
    return document;
}

// The value at a path of keys and array indexes ("rows/0/flow_lps") replaced; an empty
// replacement removes it.
QJsonValue patched(const QJsonValue &value, QStringList path, const QByteArray &replacement)
{
    if (path.isEmpty()) {
        const QJsonDocument wrapped = QJsonDocument::fromJson("[" + replacement + "]");
        return wrapped.array().at(0);
    }
    const QString key = path.takeFirst();
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        const int i = key.toInt();
        array[i] = patched(array.at(i), path, replacement);
        return array;
    }
    QJsonObject object = value.toObject();
    if (path.isEmpty() && replacement.isEmpty())
        object.remove(key);
    else
        object[key] = patched(object.value(key), path, replacement);
    return object;
}

// A line with every part typed: a pump, a tank, fittings, a closure, cells left empty and one
// cell that is no number, since a file keeps what was typed, usable or not.
LineDocument sampleLine()
{
    LineDocument line;
    const auto row = [](std::initializer_list<std::pair<const char *, QString>> cells,
                        std::vector<LineFitting> fittings = {}) {
        LineDocumentRow r;
        for (const auto &cell : cells) {
            const char *name = cell.first;
            const auto column = std::find_if(std::begin(LineFileColumns), std::end(LineFileColumns),
                                             [&](const char *c) { return qstrcmp(c, name) == 0; });
            r.cells.at(std::size_t(column - std::begin(LineFileColumns))) = cell.second;
        }
        r.fittings = std::move(fittings);
        return r;
    };
    line.rows.push_back(row({{"name", QStringLiteral(u"Kaynak \"K1\"")},
                             {"chainage_m", "0"},
                             {"elevation_m", "120.5"},
                             {"ground_m", "121"}}));
    line.rows.push_back(row({{"name", "A"},
                             {"chainage_m", "850"},
                             {"elevation_m", "96"},
                             {"offtake_lps", "2.5"},
                             {"pipe", "Di-DN200-K9"},
                             {"minor_k", "1.4"}},
                            {{"elbow_90", 2}, {"gate_valve", 1}}));
    line.rows.push_back(row({{"chainage_m", "1 600"},
                             {"elevation_m", "80,5"},
                             {"inner_diameter_mm", "190.4"},
                             {"c", "140"},
                             {"rating_bar", "16"}}));
    line.upstream = UpstreamKind::Pump;
    line.headStart = "130";
    line.pump = {{"0", "62"}, {"20", "55.5"}, {"", "40"}};
    line.sumpLevel = "98.2";
    line.downstream = DownstreamKind::Tank;
    line.flow = "18";
    line.headEnd = "110";
    line.formula = SizingFormula::DarcyWeisbach;
    line.closureTime = "12";
    line.support = PipeSupport::AnchoredOneEnd;
    return line;
}

ListDocument sampleWithLine()
{
    ListDocument document = sample();
    document.line = sampleLine();
    return document;
}

QByteArray documentWith(const ListDocument &document, const QString &path, const QByteArray &replacement)
{
    const QJsonObject object = QJsonDocument::fromJson(listFileBytes(document)).object();
    return QJsonDocument(patched(object, path.split(u'/'), replacement).toObject()).toJson();
}

QByteArray sampleWith(const QString &path, const QByteArray &replacement)
{
    return documentWith(sample(), path, replacement);
}

QByteArray lineSampleWith(const QString &path, const QByteArray &replacement)
{
    return documentWith(sampleWithLine(), path, replacement);
}

void compareDocuments(const ListDocument &actual, const ListDocument &expected)
{
    QCOMPARE(actual.title, expected.title);
    QCOMPARE(actual.list.rows().size(), expected.list.rows().size());
    for (std::size_t i = 0; i < expected.list.rows().size(); ++i)
        QVERIFY2(actual.list.rows()[i] == expected.list.rows()[i], qPrintable(QString::number(i)));
    QCOMPARE(actual.list.sum(), expected.list.sum());
    QCOMPARE(actual.list.sumCells(), expected.list.sumCells());
    QVERIFY(actual.line == expected.line);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestListFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initTexts(); }
    void roundTrip();
    void emptyListAndNoTitle();
    void lineRoundTrip();
    void versionFollowsTheLine();
    void lineRefused_data();
    void lineRefused();
    void documentedExample();
    void everyCutIsTruncated();
    void refused_data();
    void refused();
    void refusedFiles_data();
    void refusedFiles();
    void tooLargeIsNotRead();
    void messagesNameFileAndReason();
    void atomicWrite();
    void atomicWriteRefused_data();
    void atomicWriteRefused();
    void csv_data();
    void csv();
    void csvField_data();
    void csvField();
    void sessionFiles();
    void sessionWritesLater();
    void reportContent();
    void reportWithoutPipes();
    void reportDarcyWeisbachTotalLeavesNoRowOut_data();
    void reportDarcyWeisbachTotalLeavesNoRowOut();
};

void TestListFile::roundTrip()
{
    const ListDocument document = sample();
    const QByteArray bytes = listFileBytes(document);
    const ListFileResult read = parseListFile(bytes);
    QVERIFY(read);
    compareDocuments(read.document, document);
    QCOMPARE(read.document.list.sumCells()[ColumnHeadLoss], QStringLiteral("4.22"));
    // Written again it is the same file, so saving an opened list changes nothing on disk.
    QCOMPARE(listFileBytes(read.document), bytes);
    // A byte-order mark, as some editors add, is no reason to refuse a list.
    QVERIFY(parseListFile("\xEF\xBB\xBF" + bytes));
}

void TestListFile::emptyListAndNoTitle()
{
    const ListFileResult read = parseListFile(listFileBytes({}));
    QVERIFY(read);
    QVERIFY(read.document.list.isEmpty());
    QVERIFY(read.document.title.isEmpty());
    QCOMPARE(read.document.list.sumCells()[ColumnHeadLoss], textSlot(207));
}

// Everything typed comes back as typed, numbers or not, with the pipes and title beside it.
void TestListFile::lineRoundTrip()
{
    const ListDocument document = sampleWithLine();
    const QByteArray bytes = listFileBytes(document);
    const ListFileResult read = parseListFile(bytes);
    QVERIFY2(read, qPrintable(listFileErrorText(read)));
    compareDocuments(read.document, document);
    QCOMPARE(listFileBytes(read.document), bytes);
    // A line alone, without pipes: a line typed from scratch is worth a file too.
    ListDocument lineOnly;
    lineOnly.line = sampleLine();
    const ListFileResult alone = parseListFile(listFileBytes(lineOnly));
    QVERIFY2(alone, qPrintable(listFileErrorText(alone)));
    QVERIFY(alone.document.line == lineOnly.line);
    // Cut anywhere, the longer file is incomplete, never damaged or half a line.
    const qsizetype end = bytes.lastIndexOf('}');
    for (qsizetype size = bytes.indexOf("\"line\""); size < end; size += 7) {
        const ListFileResult cut = parseListFile(bytes.first(size));
        QVERIFY2(cut.error == ListFileError::Truncated, qPrintable(QString::number(size)));
    }
}

// Older programs refuse a version 2 file, so a list without a line stays version 1; and a
// version 1 file's own "line" key, whatever wrote it, is not read as one.
void TestListFile::versionFollowsTheLine()
{
    const auto version = [](const QByteArray &bytes) { return QJsonDocument::fromJson(bytes)["version"].toInt(); };
    QCOMPARE(version(listFileBytes(sample())), 1);
    QVERIFY(!listFileBytes(sample()).contains("\"line\""));
    QCOMPARE(version(listFileBytes(sampleWithLine())), 2);
    // One cell is enough to make it a line.
    ListDocument oneCell = sample();
    oneCell.line.rows.resize(1);
    oneCell.line.rows[0].cells[0] = "x";
    QCOMPARE(version(listFileBytes(oneCell)), 2);
    ListDocument oneOption = sample();
    oneOption.line.support = PipeSupport::Anchored;
    QCOMPARE(version(listFileBytes(oneOption)), 2);

    const ListFileResult oldFile = parseListFile(lineSampleWith("version", "1"));
    QVERIFY2(oldFile, qPrintable(listFileErrorText(oldFile)));
    QVERIFY(oldFile.document.line.isEmpty());
    compareDocuments(oldFile.document, sample());
}

void TestListFile::lineRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("where");
    const int invalid = int(ListFileError::LineInvalid), choice = int(ListFileError::LineUnknownChoice),
              fitting = int(ListFileError::LineFitting);

    QTest::newRow("version 2 without a line") << lineSampleWith("line", "") << invalid << "line";
    QTest::newRow("line an array") << lineSampleWith("line", "[]") << invalid << "line";
    QTest::newRow("upstream missing") << lineSampleWith("line/upstream", "") << invalid << "line.upstream";
    QTest::newRow("upstream unknown") << lineSampleWith("line/upstream", R"("well")") << choice << "line.upstream";
    QTest::newRow("downstream a number") << lineSampleWith("line/downstream", "1") << invalid << "line.downstream";
    QTest::newRow("downstream unknown") << lineSampleWith("line/downstream", R"("Tank")") << choice
                                        << "line.downstream";
    QTest::newRow("formula unknown") << lineSampleWith("line/formula", R"("manning")") << choice << "line.formula";
    QTest::newRow("support unknown") << lineSampleWith("line/support", R"("buried")") << choice << "line.support";
    QTest::newRow("head as a number") << lineSampleWith("line/head_start_m", "130") << invalid << "line.head_start_m";
    QTest::newRow("flow missing") << lineSampleWith("line/flow_lps", "") << invalid << "line.flow_lps";
    QTest::newRow("closure half a character")
        << lineSampleWith("line/closure_time_s", R"("\ud800")") << invalid << "line.closure_time_s";
    QTest::newRow("pump an object") << lineSampleWith("line/pump", "{}") << invalid << "line.pump";
    QTest::newRow("pump point without a head")
        << lineSampleWith("line/pump/1/head_m", "") << invalid << "line.pump[1].head_m";
    QTest::newRow("nodes missing") << lineSampleWith("line/nodes", "") << invalid << "line.nodes";
    QTest::newRow("a node a string") << lineSampleWith("line/nodes/2", R"("x")") << invalid << "line.nodes[2]";
    QTest::newRow("a node without cells")
        << lineSampleWith("line/nodes/0/cells", "") << invalid << "line.nodes[0].cells";
    QTest::newRow("a cell a number") << lineSampleWith("line/nodes/0/cells/chainage_m", "0") << invalid
                                     << "line.nodes[0].cells.chainage_m";
    QTest::newRow("a cell under no column")
        << lineSampleWith("line/nodes/1/cells/colour", R"("red")") << invalid << "line.nodes[1].cells.colour";
    QTest::newRow("fittings an object") << lineSampleWith("line/nodes/1/fittings", "{}") << invalid
                                        << "line.nodes[1].fittings";
    QTest::newRow("fitting without an id")
        << lineSampleWith("line/nodes/1/fittings/0/id", "") << invalid << "line.nodes[1].fittings[0].id";
    QTest::newRow("fitting count as text")
        << lineSampleWith("line/nodes/1/fittings/1/count", R"("1")") << invalid << "line.nodes[1].fittings[1].count";
    QTest::newRow("fitting id blank") << lineSampleWith("line/nodes/1/fittings/0/id", R"(" ")") << fitting
                                      << "line.nodes[1].fittings[0].id";
    QTest::newRow("fitting count zero") << lineSampleWith("line/nodes/1/fittings/1/count", "0") << fitting
                                        << "line.nodes[1].fittings[1].count";
    QTest::newRow("fitting count not whole")
        << lineSampleWith("line/nodes/1/fittings/0/count", "1.5") << fitting << "line.nodes[1].fittings[0].count";
    QTest::newRow("fitting count beyond an int")
        << lineSampleWith("line/nodes/1/fittings/0/count", "1e12") << fitting << "line.nodes[1].fittings[0].count";
    // A damaged line takes the pipes with it: half a file is never opened.
    QTest::newRow("a row damaged beside a good line")
        << lineSampleWith("rows/0/c", "0") << int(ListFileError::Impossible) << "rows[0].c";
}

void TestListFile::lineRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    const ListFileResult read = parseListFile(bytes);
    QCOMPARE(int(read.error), error);
    QTEST(read.where, "where");
    QVERIFY(read.document.list.isEmpty());
    QVERIFY(read.document.line.isEmpty());
    // Each kind has its own words, and the place follows them.
    QVERIFY(listFileErrorText(read) != textSlot(slot::ListReasonInvalid));
    QVERIFY(listFileErrorText(read).endsWith(QStringLiteral(" (") + read.where + QLatin1Char(')')));
}

// The example in docs/list-file.md is a file the program opens, with the sum it states.
void TestListFile::documentedExample()
{
    const QString text = QString::fromUtf8(readAll(QStringLiteral(PIPELOSS_SOURCE_DIR "/docs/list-file.md")));
    const QRegularExpressionMatch example =
        QRegularExpression(QStringLiteral("```json\n(.*?)```"), QRegularExpression::DotMatchesEverythingOption)
            .match(text);
    QVERIFY(example.hasMatch());
    const QByteArray bytes = example.captured(1).toUtf8();
    const ListFileResult read = parseListFile(bytes);
    QVERIFY2(read, qPrintable(listFileErrorText(read)));
    QCOMPARE(read.document.list.rows().size(), std::size_t(2));
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    QCOMPARE(read.document.list.sumCells()[ColumnHeadLoss], object.value("total_head_loss_m").toString());
    QCOMPARE(listFileBytes(read.document), bytes);
}

// A file cut short anywhere (an interrupted copy, a full disk) is told apart from one damaged.
void TestListFile::everyCutIsTruncated()
{
    const QByteArray bytes = listFileBytes(sample());
    const qsizetype end = bytes.lastIndexOf('}');
    for (qsizetype size = 1; size < end; ++size) {
        const ListFileResult read = parseListFile(bytes.first(size));
        QVERIFY2(read.error == ListFileError::Truncated,
                 qPrintable(QStringLiteral("cut after %1 bytes: ").arg(size) + listFileErrorText(read)));
    }
}

void TestListFile::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("where");
    const int notAList = int(ListFileError::NotAList), damaged = int(ListFileError::Damaged),
              invalid = int(ListFileError::Invalid), newer = int(ListFileError::NewerVersion),
              impossible = int(ListFileError::Impossible), disagree = int(ListFileError::CellsDisagree);

    QTest::newRow("no bytes") << QByteArray() << int(ListFileError::Empty) << "";
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << notAList << "";
    QTest::newRow("white space only") << QByteArray(" \r\n\t") << notAList << "";
    QTest::newRow("a JSON array") << QByteArray("[1, 2]") << notAList << "";
    QTest::newRow("another program's JSON") << QByteArray(R"({"name": "x", "rows": []})") << notAList << "";
    QTest::newRow("format mark of another kind") << sampleWith("format", R"("pipeloss-settings")") << notAList << "";
    QTest::newRow("format mark not a string") << sampleWith("format", "1") << notAList << "";
    QTest::newRow("two commas") << QByteArray(R"({"format": "pipeloss-list",, "version": 1})") << damaged << "";
    QTest::newRow("text after the object") << listFileBytes(sample()) + "}" << damaged << "";
    QTest::newRow("broken UTF-8") << QByteArray("{\"format\": \"pipeloss-list\", \"title\": \"\xC3\x28\"}") << damaged
                                  << "";
    QTest::newRow("version 3") << sampleWith("version", "3") << newer << "";
    QTest::newRow("version 3, rows of another shape")
        << QByteArray(R"({"format": "pipeloss-list", "version": 3, "rows": {"new": true}})") << newer << "";
    QTest::newRow("rows an object") << sampleWith("rows", R"({"new": true})") << invalid << "rows";
    QTest::newRow("no version") << sampleWith("version", "") << invalid << "version";
    QTest::newRow("version as text") << sampleWith("version", R"("1")") << invalid << "version";
    QTest::newRow("version 1.5") << sampleWith("version", "1.5") << invalid << "version";
    QTest::newRow("version 0") << sampleWith("version", "0") << invalid << "version";
    QTest::newRow("title a number") << sampleWith("title", "7") << invalid << "title";
    QTest::newRow("title half a character") << sampleWith("title", R"("a\ud800b")") << invalid << "title";
    QTest::newRow("item half a character")
        << sampleWith("rows/0/items/0", R"("\udc00")") << invalid << "rows[0].items[0]";
    QTest::newRow("a shown cell half a character")
        << sampleWith("rows/0/shown/pipe", R"("\ud83d")") << invalid << "rows[0].shown.pipe";
    QTest::newRow("no rows") << sampleWith("rows", "") << invalid << "rows";
    QTest::newRow("a row not an object") << sampleWith("rows/1", "[]") << invalid << "rows[1]";
    QTest::newRow("family unknown") << sampleWith("rows/0/family", R"("Cu")") << invalid << "rows[0].family";
    QTest::newRow("family missing") << sampleWith("rows/0/family", "") << invalid << "rows[0].family";
    QTest::newRow("a list too few") << sampleWith("rows/0/positions", "[0, 1, 0]") << invalid << "rows[0].positions";
    QTest::newRow("position not whole") << sampleWith("rows/0/positions/2", "0.5") << invalid << "rows[0].positions[2]";
    QTest::newRow("position below -1") << sampleWith("rows/0/positions/0", "-2") << invalid << "rows[0].positions[0]";
    QTest::newRow("item a number") << sampleWith("rows/2/items/1", "110") << invalid << "rows[2].items[1]";
    QTest::newRow("items a list too many")
        << sampleWith("rows/2/items", R"(["10", "110", "x"])") << invalid << "rows[2].items";
    QTest::newRow("steel lining missing") << sampleWith("rows/1/lined", "") << invalid << "rows[1].lined";
    QTest::newRow("steel lining negative") << sampleWith("rows/1/lining_mm", "-1") << invalid << "rows[1].lining_mm";
    QTest::newRow("diameter as text") << sampleWith("rows/0/inner_diameter_mm", R"("154.4")") << invalid
                                      << "rows[0].inner_diameter_mm";
    QTest::newRow("length null") << sampleWith("rows/0/length_m", "null") << invalid << "rows[0].length_m";
    QTest::newRow("C as text") << sampleWith("rows/0/c", R"("150")") << invalid << "rows[0].c";
    // Numbers of the right type that the window never calculates with.
    QTest::newRow("C zero") << sampleWith("rows/0/c", "0") << impossible << "rows[0].c";
    QTest::newRow("C negative") << sampleWith("rows/1/c", "-130") << impossible << "rows[1].c";
    QTest::newRow("C not whole") << sampleWith("rows/0/c", "149.5") << impossible << "rows[0].c";
    QTest::newRow("C beyond any setting") << sampleWith("rows/0/c", "20000") << impossible << "rows[0].c";
    QTest::newRow("inner diameter zero") << sampleWith("rows/0/inner_diameter_mm", "0") << impossible
                                         << "rows[0].inner_diameter_mm";
    QTest::newRow("inner diameter negative")
        << sampleWith("rows/1/inner_diameter_mm", "-91.1") << impossible << "rows[1].inner_diameter_mm";
    QTest::newRow("inner diameter beyond any pipe")
        << sampleWith("rows/0/inner_diameter_mm", "1e10") << impossible << "rows[0].inner_diameter_mm";
    QTest::newRow("flow zero") << sampleWith("rows/2/flow_lps", "0") << impossible << "rows[2].flow_lps";
    QTest::newRow("flow negative") << sampleWith("rows/2/flow_lps", "-0.1") << impossible << "rows[2].flow_lps";
    QTest::newRow("length negative") << sampleWith("rows/0/length_m", "-850") << impossible << "rows[0].length_m";
    // Cells that are not what the row's numbers give: edited by hand on either side.
    QTest::newRow("length cell edited") << sampleWith("rows/0/shown/length_m", R"("800")") << disagree
                                        << "rows[0].shown.length_m";
    QTest::newRow("length edited, cell kept")
        << sampleWith("rows/0/length_m", "800") << disagree << "rows[0].shown.length_m";
    QTest::newRow("flow cell not a number")
        << sampleWith("rows/2/shown/flow_lps", R"("0,1")") << disagree << "rows[2].shown.flow_lps";
    QTest::newRow("velocity cell edited")
        << sampleWith("rows/0/shown/velocity_mps", R"("0.65")") << disagree << "rows[0].shown.velocity_mps";
    QTest::newRow("gradient of another C")
        << sampleWith("rows/1/shown/gradient_m_per_m", R"("0.019234")") << disagree << "rows[1].shown.gradient_m_per_m";
    QTest::newRow("C edited, cells kept")
        << sampleWith("rows/0/c", "140") << disagree << "rows[0].shown.gradient_m_per_m";
    QTest::newRow("bore edited, cells kept")
        << sampleWith("rows/0/inner_diameter_mm", "154") << disagree << "rows[0].shown.gradient_m_per_m";
    QTest::newRow("head loss edited with its sum")
        << sampleWith("rows/0/shown/head_loss_m", R"("3.10")") << disagree << "rows[0].shown.head_loss_m";
    QTest::newRow("head loss with one decimal")
        << sampleWith("rows/0/shown/head_loss_m", R"("2.1")") << disagree << "rows[0].shown.head_loss_m";
    QTest::newRow("C cell edited") << sampleWith("rows/2/shown/c", R"("140")") << disagree << "rows[2].shown.c";
    QTest::newRow("a flow too small for a result, its cell too")
        << sampleWith("rows/2/flow_lps", "1e-9").replace(R"("flow_lps": "0.1")", R"("flow_lps": "0.000000001")")
        << disagree << "rows[2].shown.velocity_mps";
    QTest::newRow("shown missing") << sampleWith("rows/0/shown", "") << invalid << "rows[0].shown";
    QTest::newRow("a shown cell missing")
        << sampleWith("rows/1/shown/velocity_mps", "") << invalid << "rows[1].shown.velocity_mps";
    QTest::newRow("head loss words") << sampleWith("rows/1/shown/head_loss_m", R"("2,32")") << invalid
                                     << "rows[1].shown.head_loss_m";
    QTest::newRow("head loss empty") << sampleWith("rows/2/shown/head_loss_m", R"("")") << invalid
                                     << "rows[2].shown.head_loss_m";
    QTest::newRow("head loss a number") << sampleWith("rows/0/shown/head_loss_m", "2.1") << invalid
                                        << "rows[0].shown.head_loss_m";
}

void TestListFile::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    const ListFileResult read = parseListFile(bytes);
    QCOMPARE(int(read.error), error);
    QTEST(read.where, "where");
    QVERIFY(read.document.list.isEmpty());
    QVERIFY(read.document.line.isEmpty());
    if (read.error == ListFileError::NewerVersion)
        QCOMPARE(read.version, 3);
}

void TestListFile::refusedFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("error");
    QTest::newRow("missing") << "missing" << int(ListFileError::NotFound);
    QTest::newRow("in a missing folder") << "missing folder" << int(ListFileError::NotFound);
    QTest::newRow("a folder") << "folder" << int(ListFileError::IsDirectory);
    QTest::newRow("a FIFO, which would stall a read") << "fifo" << int(ListFileError::NotRegularFile);
    QTest::newRow("no permission") << "no permission" << int(ListFileError::NoPermission);
    QTest::newRow("empty") << "empty" << int(ListFileError::Empty);
    QTest::newRow("a list") << "list" << int(ListFileError::None);
}

void TestListFile::refusedFiles()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("a.pipeloss"));
    if (kind == QLatin1String("missing folder"))
        path = dir.filePath(QStringLiteral("gone/a.pipeloss"));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("a.pipeloss")));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("empty"))
        QVERIFY(writeBytes(path, {}));
    else if (kind == QLatin1String("list"))
        QVERIFY(writeBytes(path, listFileBytes(sample())));
    else if (kind == QLatin1String("no permission")) {
        if (::geteuid() == 0)
            QSKIP("root reads every file");
        QVERIFY(writeBytes(path, listFileBytes(sample())));
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    }
    const ListFileResult read = readListFile(path);
    QTEST(int(read.error), "error");
    if (read)
        compareDocuments(read.document, sample());
}

// A huge file is refused from its size, and a file that claims less than it holds stops at the limit.
void TestListFile::tooLargeIsNotRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.pipeloss"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(listFileBytes(sample())) > 0);
    QVERIFY(file.resize(ListFileMaxSize + 1)); // sparse: costs no disk
    file.close();
    QCOMPARE(int(readListFile(path).error), int(ListFileError::TooLarge));
    QVERIFY(QFile::resize(path, ListFileMaxSize));
    // Within the limit it is read, and the zeros after the document make it damaged, not too large.
    QCOMPARE(int(readListFile(path).error), int(ListFileError::Damaged));
}

void TestListFile::messagesNameFileAndReason()
{
    const QString path = QStringLiteral("/data/Proje/hat.pipeloss");
    ListFileResult newer;
    newer.error = ListFileError::NewerVersion;
    newer.version = 3;
    const QString message = openFailureMessage(path, newer);
    QVERIFY(message.startsWith(textSlot(slot::ListOpenFailureHeadline)));
    QVERIFY(message.contains(textSlot(slot::SaveFailureFile) + QLatin1Char(' ') + path + QLatin1Char('\n')));
    QVERIFY(message.contains(textSlot(slot::SaveFailureReason) + QLatin1Char(' ') +
                             textSlot(slot::ListReasonNewerVersion) + QStringLiteral(" (") +
                             textSlot(slot::ListFormatVersion) + QStringLiteral(" 3)")));
    QVERIFY(message.endsWith(textSlot(slot::ListOpenFailureUnchanged)));

    const ListFileResult invalid = parseListFile(sampleWith("rows/1/flow_lps", "\"x\""));
    QCOMPARE(listFileErrorText(invalid), textSlot(slot::ListReasonInvalid) + QStringLiteral(" (rows[1].flow_lps)"));
    const ListFileResult impossible = parseListFile(sampleWith("rows/0/c", "0"));
    QCOMPARE(listFileErrorText(impossible), textSlot(slot::ListReasonImpossible) + QStringLiteral(" (rows[0].c)"));
    const ListFileResult disagree = parseListFile(sampleWith("rows/0/shown/c", "\"0\""));
    QCOMPARE(listFileErrorText(disagree),
             textSlot(slot::ListReasonCellsDisagree) + QStringLiteral(" (rows[0].shown.c)"));

    const QString written = writeFailureMessage(slot::ListCsvFailureHeadline, path, {SaveFailure::NoSpace, "x"});
    QVERIFY(written.startsWith(textSlot(slot::ListCsvFailureHeadline)));
    QVERIFY(written.contains(path));
    QVERIFY(written.contains(textSlot(slot::ReasonNoSpace)));
    QVERIFY(written.endsWith(textSlot(slot::ListWriteFailureKept)));
}

void TestListFile::atomicWrite()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.pipeloss"));
    QVERIFY(writeBytes(path, QByteArray(5000, 'x')));
    QVERIFY(writeFileAtomically(path, "short"));
    QCOMPARE(readAll(path), QByteArray("short"));
    // No temporary file stays behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.pipeloss"});
}

void TestListFile::atomicWriteRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("failure");
    QTest::newRow("a folder") << "folder" << int(SaveFailure::IsDirectory);
    QTest::newRow("a missing folder") << "missing folder" << int(SaveFailure::NoSuchDirectory);
    QTest::newRow("a FIFO") << "fifo" << int(SaveFailure::NotRegularFile);
    QTest::newRow("a read-only folder") << "read-only folder" << int(SaveFailure::PermissionDenied);
}

void TestListFile::atomicWriteRefused()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("a.pipeloss"));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("a.pipeloss")));
    else if (kind == QLatin1String("missing folder"))
        path = dir.filePath(QStringLiteral("gone/a.pipeloss"));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("read-only folder")) {
        if (::geteuid() == 0)
            QSKIP("root writes into every folder");
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    const SaveResult result = writeFileAtomically(path, "bytes");
    QTEST(int(result.failure), "failure");
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestListFile::csv_data()
{
    QTest::addColumn<QString>("decimalPoint");
    QTest::addColumn<QString>("expected"); // without the byte-order mark
    const ListDocument document = sample();
    // Descriptions hold "." and may hold the separator: they stay words, quoted where needed.
    const auto lines = [&](QChar separator, const QStringList &numbers, const QString &total) {
        const QStringList titles{textSlot(191), textSlot(192), textSlot(193), textSlot(194),
                                 textSlot(195), textSlot(196), textSlot(218)};
        QString text = titles.join(separator) + QStringLiteral("\r\n");
        for (int i = 0; i < 3; ++i)
            text += ::csvField(document.list.rows()[std::size_t(i)].cells[ColumnDescription], separator) + separator +
                    numbers[i].split(u'|').join(separator) + QStringLiteral("\r\n");
        return text + QString(4, separator) + textSlot(197) + separator + total + separator + QStringLiteral("\r\n");
    };
    QTest::newRow("point, comma between fields")
        << "."
        << lines(
               u',',
               {"850|12|0.64|0.002472|2.10|150", "120.5|7.5|1.15|0.017623|2.12|130", "0.2|0.1|0.02|0.000005|0.00|150"},
               "4.22");
    QTest::newRow("comma, semicolon between fields")
        << ","
        << lines(
               u';',
               {"850|12|0,64|0,002472|2,10|150", "120,5|7,5|1,15|0,017623|2,12|130", "0,2|0,1|0,02|0,000005|0,00|150"},
               "4,22");
}

void TestListFile::csv()
{
    QFETCH(QString, decimalPoint);
    const QByteArray bytes = csvBytes(sample().list, decimalPoint);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QTEST(QString::fromUtf8(bytes.sliced(3)), "expected");
    // The Po pipe's description has a "," and a ".": quoted with ",", as it is with ";".
    const QString first = sample().list.rows()[0].cells[ColumnDescription];
    QVERIFY(first.contains(u',') && first.contains(u'.'));
}

void TestListFile::csvField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "PE Ø110"
                           << ","
                           << "PE Ø110";
    QTest::newRow("the separator") << "St 37, 3.6"
                                   << ","
                                   << "\"St 37, 3.6\"";
    QTest::newRow("the other separator is plain") << "St 37, 3.6"
                                                  << ";"
                                                  << "St 37, 3.6";
    QTest::newRow("semicolon") << "a;b"
                               << ";"
                               << "\"a;b\"";
    QTest::newRow("quotes doubled") << "12\" pipe"
                                    << ","
                                    << "\"12\"\" pipe\"";
    QTest::newRow("line break") << "two\nlines"
                                << ","
                                << "\"two\nlines\"";
    QTest::newRow("carriage return") << "a\rb"
                                     << ";"
                                     << "\"a\rb\"";
    QTest::newRow("empty") << ""
                           << ","
                           << "";
}

void TestListFile::csvField()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QTEST(::csvField(text, separator.front()), "expected");
}

// A running program's file is never offered; of those left behind the newest is, and old ones go.
void TestListFile::sessionFiles()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("data/pipeloss"));
    SessionFile own(folder, 100, 1);
    QVERIFY(own.write(listFileBytes(sample())));
    QCOMPARE(readListFile(own.path()).document.list.rows().size(), std::size_t(3));
    QCOMPARE(lastSessionFile(folder, own.path()), QString());

    // Another program still running: its lock is held.
    SessionFile running(folder, 200, 2);
    QVERIFY(running.write(listFileBytes(sample())));
    QCOMPARE(lastSessionFile(folder, own.path()), QString());

    // Programs that ended without removing their files, the newest written last.
    QStringList left;
    for (int i = 0; i < 4; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("session-%1-5.pipeloss").arg(300 + i));
        QVERIFY(writeBytes(path, listFileBytes(sample())));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-100 + i), QFileDevice::FileModificationTime));
        left << path;
    }
    // A lock left by a killed program does not keep its file from being offered.
    QLockFile stale(QDir(folder).filePath(QStringLiteral("session-303-5.lock")));
    QVERIFY(writeBytes(stale.fileName(), "999999999\npipeloss\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
    QCOMPARE(lastSessionFile(folder, own.path(), 2), left[3]);
    QVERIFY(QFile::exists(left[2]));
    QVERIFY(!QFile::exists(left[1]));
    QVERIFY(!QFile::exists(left[0]));
    QVERIFY(QFile::exists(own.path()));
    QVERIFY(QFile::exists(running.path()));

    own.remove();
    QVERIFY(!QFile::exists(own.path()));
}

// The list goes to disk on a thread of its own: every file read meanwhile is a whole list handed
// over, the last one is there once flushed, and a file given up drops what still waits.
void TestListFile::sessionWritesLater()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("data/pipeloss"));
    const PipeRow row = sample().list.rows()[0];
    ListDocument document;
    std::vector<std::size_t> sizes; // of the lists handed over, in order
    {
        SessionFile session(folder, 100, 1);
        for (int i = 0; i < 60; ++i) {
            for (int k = 0; k < 50; ++k)
                document.list.add(row);
            session.writeLater(document);
            sizes.push_back(document.list.rows().size());
            // Read while the thread writes: never half a list, never one that was not handed over.
            if (QFile::exists(session.path())) {
                const ListFileResult read = readListFile(session.path());
                QVERIFY2(read, qPrintable(listFileErrorText(read)));
                QVERIFY(std::find(sizes.begin(), sizes.end(), read.document.list.rows().size()) != sizes.end());
            }
        }
        session.flush();
        QCOMPARE(readListFile(session.path()).document.list.rows().size(), sizes.back());

        // Copied only once the thread is free: a burst of changes costs a copy at once and one
        // kept back, taken when the thread is done (by the event loop) or at a flush.
        int copies = 0;
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < 20; ++i) {
                document.list.add(row);
                session.writeLater([&copies, &document] {
                    ++copies;
                    return document;
                });
            }
            QVERIFY2(copies < 10, qPrintable(QString::number(copies)));
            const std::size_t last = document.list.rows().size();
            if (round == 0)
                QTRY_COMPARE(readListFile(session.path()).document.list.rows().size(), last);
            else
                session.flush();
            QCOMPARE(readListFile(session.path()).document.list.rows().size(), last);
            copies = 0;
        }
        // A running program's file is not offered.
        QCOMPARE(lastSessionFile(folder, QString()), QString());

        // Given up while a long list may still be on its way: nothing stays.
        session.writeLater(document);
        session.remove();
        QVERIFY(!QFile::exists(session.path()));
        // The destructor waits for the list handed over last.
        session.writeLater(sample());
    }
    // Left behind whole, and offered to the next run.
    const QString left = lastSessionFile(folder, QString());
    QVERIFY(!left.isEmpty());
    compareDocuments(readListFile(left).document, sample());
}

void TestListFile::reportContent()
{
    const ListDocument document = sample();
    ReportInput input;
    input.list = &document.list;
    input.title = document.title;
    input.listFile = QStringLiteral("/p/a.pipeloss");
    input.date = QStringLiteral("2024-05-06");
    input.coefficients = {151, 141, 131, 152, 153, 154, 142};
    input.prefs.roughness = {0.01, 0.02, 0.05, 0.0015, 0.003, 0.06, 0.03};
    input.prefs.temperature = 15;
    input.darcyWeisbach = true;
    const Report report = buildReport(input);

    QCOMPARE(report.facts.size(), std::size_t(4));
    QCOMPARE(report.facts[0].second, document.title);
    QCOMPARE(report.facts[1].second, input.listFile);
    QCOMPARE(report.facts[2].second, input.date);
    QVERIFY(report.facts[3].second.endsWith(QLatin1String(PIPELOSS_VERSION)));
    // Every family's C and k in force, in the family order.
    QCOMPARE(report.constants.rows.size(), std::size_t(FamilyCount));
    QCOMPARE(report.constants.rows[2], (QStringList{textSlot(69), "131", "0.05"}));
    QCOMPARE(report.constants.rows[3], (QStringList{textSlot(70), "152", "0.0015"}));
    QCOMPARE(report.dwConstants[0].second, QStringLiteral("15"));
    QCOMPARE(report.dwConstants[1].second, QString::number(*waterKinematicViscosity(15), 'e', 4));

    // The listed cells as shown, then Darcy–Weisbach from each row's own numbers with its family's k.
    QCOMPARE(report.pipes.rows.size(), std::size_t(3));
    QCOMPARE(report.pipes.headers.size(), 12);
    double dwSum = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const PipeRow &row = document.list.rows()[i];
        const QStringList &cells = report.pipes.rows[i];
        QCOMPARE(cells[0], QString::number(i + 1));
        for (int c = 0; c < PipeColumnCount; ++c)
            QCOMPARE(cells[c + 1], row.cells[std::size_t(c)]);
        const auto dw = darcyWeisbach({row.innerDiameter, row.flow, input.prefs.roughness[row.selection.family],
                                       *waterKinematicViscosity(15), row.length});
        QVERIFY(dw);
        QCOMPARE(cells[8], QString::number(dw->gradient, 'f', 6));
        QCOMPARE(cells[9], QString::number(*dw->headLoss, 'f', 2));
        QCOMPARE(cells[10], QString::number(dw->reynolds, 'f', 0));
        QCOMPARE(cells[11], QString::number(dw->frictionFactor, 'f', 6));
        dwSum += cells[9].toDouble();
    }
    QCOMPARE(report.pipes.total[6], QStringLiteral("4.22"));
    QCOMPARE(report.pipes.total[9], QString::number(dwSum, 'f', 2));

    input.darcyWeisbach = false;
    const Report plain = buildReport(input);
    QVERIFY(plain.dwHeading.isEmpty());
    QVERIFY(plain.dwConstants.empty());
    QCOMPARE(plain.constants.headers.size(), 2);
    QCOMPARE(plain.pipes.headers.size(), 8);
    QCOMPARE(plain.pipes.rows[0].size(), 8);
}

void TestListFile::reportWithoutPipes()
{
    const PipeList empty;
    ReportInput input;
    input.list = &empty;
    const Report report = buildReport(input);
    QCOMPARE(report.noPipes, textSlot(slot::ReportNoPipes));
    QVERIFY(report.pipes.rows.empty());
    QVERIFY(report.pipes.total.isEmpty());
    // No title and no file: only the date and the program.
    QCOMPARE(report.facts.size(), std::size_t(2));
}

void TestListFile::reportDarcyWeisbachTotalLeavesNoRowOut_data()
{
    QTest::addColumn<double>("temperature");
    QTest::addColumn<double>("secondDiameter"); // mm; 0: a row no formula gives a result for
    QTest::addColumn<QString>("missing");       // the rows without a value, as the note names them
    QTest::newRow("every row has a value") << 15.0 << 91.1 << "";
    QTest::newRow("a row without a bore") << 15.0 << 0.0 << "2";
    QTest::newRow("water beyond the viscosity table") << 500.0 << 91.1 << "1, 2, 3";
}

// A row without a Darcy–Weisbach head loss leaves no total, and the report says which rows.
void TestListFile::reportDarcyWeisbachTotalLeavesNoRowOut()
{
    QFETCH(double, temperature);
    QFETCH(double, secondDiameter);
    QFETCH(QString, missing);
    ListDocument document;
    const ListDocument pipes = sample();
    for (PipeRow row : pipes.list.rows()) {
        if (document.list.rows().size() == 1)
            row.innerDiameter = secondDiameter;
        document.list.add(row);
    }
    ReportInput input;
    input.list = &document.list;
    input.prefs.temperature = temperature;
    input.darcyWeisbach = true;
    const Report report = buildReport(input);
    double sum = 0;
    for (const QStringList &cells : report.pipes.rows)
        sum += cells[9].toDouble();
    if (missing.isEmpty()) {
        QCOMPARE(report.pipes.total[9], QString::number(sum, 'f', 2));
        QVERIFY(report.dwTotalMissing.isEmpty());
    } else {
        QCOMPARE(report.pipes.total[9], QString());
        QCOMPARE(report.dwTotalMissing, textSlot(slot::ReportDwTotalMissing).arg(missing));
    }
    // The list's own sum stays the sum of its shown head losses.
    QCOMPARE(report.pipes.total[6], document.list.sumCells()[ColumnHeadLoss]);
}

QTEST_GUILESS_MAIN(TestListFile)
#include "test_listfile.moc"
