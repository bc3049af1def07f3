// A typed line read into the engine's line and conditions: the same line the file reader gives,
// every unusable cell and field named with its reason, rows with nothing typed passed over, and a
// profile's fault led back to the row it is about.
#include "catalogue/entries.h"
#include "core/linedocument.h"
#include "tests/linetestdefaults.h"
#include "texts/cs.h"
#include "texts/linetexts.h"
#include "texts/profiletexts.h"

#include <QTest>

namespace {

// Builds LineDocument values from pipe-separated strings, resolves them against the test defaults
// and a catalogue built once and kept in a function-local static, and checks the line, conditions
// and faults that result. The same strings can also be written as a comma-separated line file
// under the LineFileColumns header, so one input runs through both resolveLineDocument and
// readLineFile and is compared through writeLineFile. Faults are reduced to tuples of field, row,
// column and reason slot by matching each reason against the loaded texts, so expectations compare
// numbers rather than wording.
const std::vector<CatalogueEntry> &catalogue()
{
    static const std::vector<CatalogueEntry> entries = catalogueEntries();
    return entries;
}

// Rows as "name|chainage|elevation|ground|offtake|pipe|family|diameter|c|…" (missing cells empty).
std::vector<LineDocumentRow> rows(const QStringList &lines)
{
    std::vector<LineDocumentRow> out;
    for (const QString &line : lines) {
        LineDocumentRow row;
        const QStringList cells = line.split(u'|');
        // Cells past LineFileColumnCount are dropped and cells not given keep the row's default,
        // so "A|0|100|101" fills only the first four.
        for (int c = 0; c < int(cells.size()) && c < LineFileColumnCount; ++c)
            row.cells[std::size_t(c)] = cells[c];
        out.push_back(row);
    }
    return out;
}

// The same rows as a line file.
QByteArray fileOf(const QStringList &lines)
{
    QByteArrayList header;
    for (const char *column : LineFileColumns)
        header << column;
    // The header row names every column in LineFileColumns order, separated by commas.
    QByteArray out = header.join(',') + '\n';
    for (const QString &line : lines) {
        QStringList cells = line.split(u'|');
        // Pads each row to the header's width, so "|0|10" (three cells) gains empty fields up to
        // LineFileColumnCount.
        while (cells.size() < LineFileColumnCount)
            cells << QString();
        out += cells.join(u',').toUtf8() + '\n';
    }
    return out;
}

LineResolution resolve(const LineDocument &document)
{
    // Uses default hydraulic and sizing preferences; endsAndOptions calls resolveLineDocument
    // directly when it needs other ones.
    return resolveLineDocument(document, testDefaults(), catalogue(), HydraulicPrefs{}, SizingPrefs{});
}

using Fault = std::tuple<int, int, int, int>; // field, row, column, reason slot

QList<Fault> faultsOf(const LineResolution &r)
{
    QList<Fault> out;
    for (const LineDocumentFault &f : r.faults) {
        // Stays -1 when no profile text or NoWaveSpeed matches, so an unexpected reason shows up
        // as a mismatch instead of a wrong slot.
        int slot = -1;
        // A reason is matched by its leading text, and if several slots match, the last one in the
        // range wins.
        for (int s = ProfileText::First; s < ProfileText::End; ++s)
            if (f.reason.startsWith(textSlot(s)))
                slot = s;
        // NoWaveSpeed is compared in full after filling its four arguments with the column and
        // checkbox names, so it matches only when the fault names the window's columns.
        if (f.reason == textSlot(LineText::NoWaveSpeed)
                            .arg(textSlot(LineText::ColumnFamily), textSlot(LineText::ColumnWall),
                                 textSlot(LineText::ColumnYoungs), textSlot(LineText::CheckBoxMoreColumns)))
            slot = LineText::NoWaveSpeed;
        // The field enum is cast to int so the tuple compares directly with the expected lists.
        out << Fault{int(f.field), f.row, f.column, slot};
    }
    return out;
}

// Rows B and C use catalogue entry 40 as their pipe; D has no pipe or family and gives its own
// diameter 200 and coefficient 130, making it the bore.
const QStringList SurveyRows{"A|0|100|101", "B|400|92|93|2|" + catalogue()[40].id, "C|900|85||0|" + catalogue()[40].id,
                             "D|1500|60|62||||200|130|0.05||||16||2.5"};

} // namespace

Q_DECLARE_METATYPE(LineDocument)

class TestLineDocument : public QObject {
    Q_OBJECT

private slots:
    // Loads the texts before any test runs, because faultsOf matches reasons against textSlot.
    void initTestCase() { initTexts(); }
    void givesTheFilesLine_data();
    void givesTheFilesLine();
    void everyFaultIsNamed_data();
    void everyFaultIsNamed();
    void emptyRowsArePassedOver();
    void endsAndOptions();
    void profileFaultFindsItsRow_data();
    void profileFaultFindsItsRow();
};

void TestLineDocument::givesTheFilesLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("formula");
    // The same rows are run under both formulas, so file reader and resolver must agree under
    // each.
    QTest::newRow("catalogue pipes and a bore") << SurveyRows << int(SizingFormula::HazenWilliams);
    QTest::newRow("Darcy-Weisbach") << SurveyRows << int(SizingFormula::DarcyWeisbach);
    // The first row has no segment; the others set only a family and diameter, and the last adds
    // further cells beyond the coefficient.
    QTest::newRow("family defaults for a bore")
        << QStringList{"|0|10", "|250|5||||DI|150", "end|600|0||||PE|90|||5.4|0.9||10|1.5|1"}
        << int(SizingFormula::HazenWilliams);
}

void TestLineDocument::givesTheFilesLine()
{
    QFETCH(QStringList, lines);
    QFETCH(int, formula);
    LineDocument document;
    // Head 120 and flow 15 feed the default ends, so the resolution has usable conditions as well
    // as a line.
    document.rows = rows(lines);
    document.formula = SizingFormula(formula);
    document.headStart = QStringLiteral("120");
    document.flow = QStringLiteral("15");
    const LineResolution r = resolve(document);
    // On failure prints the first fault's reason, or nothing when there is no fault.
    QVERIFY2(r.faults.empty(), qPrintable(r.faults.empty() ? QString() : r.faults.front().reason));
    QVERIFY(r.usable());
    const LineFile file = readLineFile(fileOf(lines), testDefaults(), catalogue(), SizingFormula(formula));
    QVERIFY(!file.fault);
    // Lines are compared by their written file text.
    QCOMPARE(writeLineFile(*r.line), writeLineFile(file.line));
    // The typed head becomes the upstream level and the typed flow the downstream flow.
    QCOMPARE(r.conditions.upstream.level, 120.0);
    QCOMPARE(r.conditions.downstream.flow, 15.0);
    QCOMPARE(r.conditions.formula, SizingFormula(formula));
}

void TestLineDocument::everyFaultIsNamed_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<Fault>>("faults");
    const int cell = int(LineField::Cell);
    // Row 0's "x" elevation, row 1's "g" ground and unknown pipe, and row 2's chainage 50 after
    // 100 each give a fault; the unknown pipe adds no diameter fault.
    QTest::newRow("two bad cells in one row, one in another")
        << QStringList{"|0|x", "|100|1|g||NOPE", "|50|2||||DI|150"}
        << QList<Fault>{{cell, 0, LineColumn::Elevation, ProfileText::NotANumber},
                        {cell, 1, LineColumn::Ground, ProfileText::NotANumber},
                        {cell, 1, LineColumn::Pipe, ProfileText::UnknownPipe},
                        {cell, 2, LineColumn::Chainage, ProfileText::NotIncreasing}};
    // Row 0 sets a family although the first row starts no segment; row 1 lacks chainage and
    // elevation and so its segment has neither diameter nor coefficient; row 2 has diameter 80 but
    // no coefficient.
    QTest::newRow("required values and a segment on the first row")
        << QStringList{"|0|1||||DI", "x||", "|100|2|||||80"}
        << QList<Fault>{{cell, 0, LineColumn::Family, ProfileText::SegmentOnFirstRow},
                        {cell, 1, LineColumn::Chainage, ProfileText::ValueRequired},
                        {cell, 1, LineColumn::Elevation, ProfileText::ValueRequired},
                        {cell, 1, LineColumn::Diameter, ProfileText::NoDiameter},
                        {cell, 1, LineColumn::C, ProfileText::NoCoefficient},
                        {cell, 2, LineColumn::C, ProfileText::NoCoefficient}};
    // The "-" ground is not a number, -1 is a negative off-take, and 0.7 lies outside the Poisson
    // range.
    QTest::newRow("negative off-take, bad Poisson ratio, an off-take at the first node")
        << QStringList{"|0|1||3", "|10|1|-|-1|||50|120||||0.7"}
        << QList<Fault>{{cell, 0, LineColumn::Offtake, ProfileText::OfftakeAtEnd},
                        {cell, 1, LineColumn::Ground, ProfileText::NotANumber},
                        {cell, 1, LineColumn::Offtake, ProfileText::NotZeroOrMore},
                        {cell, 1, LineColumn::Poisson, ProfileText::PoissonRange}};
    // A single node is a fault about the whole line, so it carries column -1.
    QTest::newRow("one node") << QStringList{"|0|1"} << QList<Fault>{{cell, 0, -1, ProfileText::TooFewNodes}};
    QTest::newRow("an off-take at the last node")
        << QStringList{"|0|1", "|10|1||4|||50|120"}
        << QList<Fault>{{cell, 1, LineColumn::Offtake, ProfileText::OfftakeAtEnd}};
}

void TestLineDocument::everyFaultIsNamed()
{
    QFETCH(QStringList, lines);
    QFETCH(QList<Fault>, faults);
    LineDocument document;
    document.rows = rows(lines);
    document.headStart = QStringLiteral("10");
    document.flow = QStringLiteral("1");
    const LineResolution r = resolve(document);
    QCOMPARE(faultsOf(r), faults);
    // Cell faults leave no line yet keep the conditions usable, since head and flow are valid.
    QVERIFY(!r.line);
    QVERIFY(!r.usable());
    QVERIFY(r.conditionsUsable);
}

void TestLineDocument::emptyRowsArePassedOver()
{
    LineDocument document;
    // Empty rows and whitespace-only cells count as nothing typed, so only rows 1 and 3 become
    // nodes.
    document.rows = rows({"", "|0|10", "  |  ", "|100|5|||||80|120", ""});
    document.headStart = QStringLiteral("20");
    document.flow = QStringLiteral("2");
    const LineResolution r = resolve(document);
    QVERIFY(r.faults.empty());
    QVERIFY(r.usable());
    QCOMPARE(r.line->nodes.size(), std::size_t(2));
    // nodeRows maps each node back to its document row, skipping the blanks.
    QCOMPARE(r.nodeRows, (std::vector<int>{1, 3}));
    // A row with fittings but no cells is not empty: its missing chainage is named.
    document.rows[2].fittings = {{QStringLiteral("elbow90"), 2}};
    // Faults keep the document row index 2, not a node index.
    QCOMPARE(faultsOf(resolve(document)),
             (QList<Fault>{{int(LineField::Cell), 2, LineColumn::Chainage, ProfileText::ValueRequired},
                           {int(LineField::Cell), 2, LineColumn::Elevation, ProfileText::ValueRequired},
                           {int(LineField::Cell), 2, LineColumn::Diameter, ProfileText::NoDiameter},
                           {int(LineField::Cell), 2, LineColumn::C, ProfileText::NoCoefficient}}));
}

void TestLineDocument::endsAndOptions()
{
    LineDocument document;
    document.rows = rows({"|0|10", "|100|5|||||80|120"});
    // Nothing typed at the ends: what the chosen ends need is named, the rest ignored.
    LineResolution r = resolve(document);
    // The rows alone resolve to a line, while the default ends want a head and a flow, named as
    // field faults with no row or column.
    QVERIFY(r.line);
    QVERIFY(!r.conditionsUsable);
    QCOMPARE(faultsOf(r), (QList<Fault>{{int(LineField::HeadStart), -1, -1, ProfileText::ValueRequired},
                                        {int(LineField::Flow), -1, -1, ProfileText::ValueRequired}}));

    document.upstream = UpstreamKind::Pump;
    document.downstream = DownstreamKind::Tank;
    // Text that the pump and tank ends do not read raises no fault.
    document.headStart = QStringLiteral("not used");
    document.flow = QStringLiteral("not used");
    document.sumpLevel = QStringLiteral("2");
    document.headEnd = QStringLiteral("30.5");
    // The blank second point is skipped; the "x" head is reported with its point index 3.
    document.pump = {{"0", "50"}, {"", ""}, {"10", "40"}, {"20", "x"}};
    document.closureTime = QStringLiteral("-1");
    r = resolve(document);
    QCOMPARE(faultsOf(r), (QList<Fault>{{int(LineField::PumpHead), 3, -1, ProfileText::NotANumber},
                                        {int(LineField::ClosureTime), -1, -1, ProfileText::NotZeroOrMore}}));

    // Heads 50, 40, 45 rise at the last point, a fault about the whole curve, hence row -1.
    document.pump[3].head = QStringLiteral("45"); // rises again
    document.closureTime = QStringLiteral("12.5");
    r = resolve(document);
    QCOMPARE(faultsOf(r), (QList<Fault>{{int(LineField::PumpHead), -1, -1, ProfileText::PumpNotFalling}}));

    document.pump[3].head = QStringLiteral("25");
    document.support = PipeSupport::Anchored;
    HydraulicPrefs hydraulic;
    hydraulic.temperature = 25;
    SizingPrefs sizing;
    sizing.minVelocity = 0.3;
    sizing.maxVelocity = 1.8;
    // The preferences are passed into the conditions, checked by the comparisons below.
    r = resolveLineDocument(document, testDefaults(), catalogue(), hydraulic, sizing);
    QVERIFY(r.faults.empty());
    QVERIFY(r.usable());
    const LineConditions &c = r.conditions;
    QCOMPARE(c.upstream.kind, UpstreamKind::Pump);
    // With a pump upstream the sump level becomes the upstream level.
    QCOMPARE(c.upstream.level, 2.0);
    // Four typed points less the blank one leave three.
    QCOMPARE(c.upstream.pump.size(), std::size_t(3));
    QCOMPARE(c.upstream.pump[2].head, 25.0);
    QCOMPARE(c.downstream.kind, DownstreamKind::Tank);
    QCOMPARE(c.downstream.level, 30.5);
    QCOMPARE(c.closureTime, std::optional<double>(12.5));
    QCOMPARE(c.support, PipeSupport::Anchored);
    QCOMPARE(c.temperature, 25.0);
    QCOMPARE(c.minVelocity, 0.3);
    QCOMPARE(c.maxVelocity, 1.8);

    // An empty closure time gives no value rather than a fault.
    document.closureTime.clear();
    QCOMPARE(resolve(document).conditions.closureTime, std::optional<double>());
}

void TestLineDocument::profileFaultFindsItsRow_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("closure");
    QTest::addColumn<Fault>("fault");
    // Off-take 30 exceeds flow 20; the blank row makes the node index 1 but the fault must name
    // document row 2.
    QTest::newRow("off-takes beyond the flow, after a blank row")
        << QStringList{"|0|10", "", "|100|5||30|||80|120", "|200|4|||||80|120"} << QStringLiteral("20") << QString()
        << Fault{int(LineField::Cell), 2, LineColumn::Offtake, ProfileText::OfftakesExceedFlow};
    QTest::newRow("tank above the reservoir")
        << QStringList{"|0|10", "|100|5|||||80|120"} << QString() << QString()
        << Fault{int(LineField::HeadEnd), -1, -1, ProfileText::TankNotBelowReservoir};
    // Named by the window's columns, not by the line file's and the command line's.
    QTest::newRow("a bore alone under a valve closure")
        << QStringList{"|0|10", "|100|5|||||80|120"} << QStringLiteral("2") << QStringLiteral("10")
        << Fault{int(LineField::Cell), 1, LineColumn::Wall, LineText::NoWaveSpeed};
}

void TestLineDocument::profileFaultFindsItsRow()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, flow);
    QFETCH(QString, closure);
    QFETCH(Fault, fault);
    LineDocument document;
    document.rows = rows(lines);
    document.headStart = QStringLiteral("20");
    document.flow = flow;
    document.closureTime = closure;
    // An empty flow selects a tank end at 25, above the head of 20, which the tank case expects to
    // be rejected.
    if (flow.isEmpty()) {
        document.downstream = DownstreamKind::Tank;
        document.headEnd = QStringLiteral("25");
    }
    LineResolution r = resolve(document);
    // Each case resolves cleanly, so the only fault comes from profileLine.
    QVERIFY(r.usable());
    const LineOutcome outcome = profileLine(*r.line, r.conditions);
    QVERIFY(!outcome.profile);
    // Replaces the faults with the mapped profile fault so faultsOf reads it.
    r.faults = {lineDocumentFault(r, outcome.fault)};
    QCOMPARE(faultsOf(r), QList<Fault>{fault});
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestLineDocument)
#include "test_linedocument.moc"
