// The line file: both forms read, every fault with its line, column and value, the values a
// segment takes from its pipe and family and overrides, and the writer read back.
#include "catalogue/entries.h"
#include "core/linefile.h"
#include "tests/linetestdefaults.h"
#include "texts/cs.h"
#include "texts/profiletexts.h"

#include <QTest>

namespace {

// Tests the line-file reader and writer as Qt data-driven tests: each _data function lists input
// bytes with the values or the fault they must give, and the matching slot reads those bytes and
// compares. read() always passes the same test defaults, and one catalogue built on the first
// call, so every case resolves pipes and family values the same way. Good files are checked node
// by node and on their last segment. Faulty files are checked by the line, column and value of the
// fault and by how its reason begins. A written line must read back equal and write out to the
// same bytes, and engine faults must map back to the row and column they came from.
LineFile read(const QByteArray &bytes, SizingFormula formula = SizingFormula::HazenWilliams)
{
    // A function-local static, built on the first call and shared by every later case in the run.
    static const std::vector<CatalogueEntry> catalogue = catalogueEntries();
    return readLineFile(bytes, testDefaults(), catalogue, formula);
}

// Gathers each node's chainage in node order, so one QCOMPARE checks the whole list against the
// data column; a line without nodes gives an empty list.
QList<double> chainages(const Line &line)
{
    QList<double> out;
    for (const LineNode &n : line.nodes)
        out << n.chainage;
    return out;
}

} // namespace

// QtTest runs the private slots in the order declared, calling each _data function to fill the
// rows of the slot with the same name; initTestCase runs once before all of them.
class TestLineFile : public QObject {
    Q_OBJECT

private slots:
    // Loads the texts before any case, since the fault cases compare reasons with textSlot()
    // strings.
    void initTestCase() { initTexts(); }
    void goodFiles_data();
    void goodFiles();
    void faults_data();
    void faults();
    void pipeAndFamilyValues_data();
    void pipeAndFamilyValues();
    void writtenFileReadsBack();
    void profileFaultsFindTheirRow_data();
    void profileFaultsFindTheirRow();
};

void TestLineFile::goodFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<double>>("chainages");
    QTest::addColumn<double>("elevation");   // the last node's
    QTest::addColumn<double>("offtake");     // the second node's
    QTest::addColumn<double>("diameter");    // the last segment's
    QTest::addColumn<double>("coefficient"); // the last segment's

    // One plain name, one holding the comma separator, and one whose doubled quotes in the file
    // must read back as single quotes.
    const QStringList abc{QStringLiteral("A"), QStringLiteral("B, bridge"), QStringLiteral("C \"end\"")};
    // Node A leaves off-take, bore and C empty, as the first node has no segment; B's 1.5 off-take
    // and C's 150.5 bore and 120 C are the expected values in the last four columns.
    QTest::newRow("comma form, quoted names")
        << QByteArray("name,chainage_m,elevation_m,offtake_lps,inner_diameter_mm,c\n"
                      "A,0,100,,,\n"
                      "\"B, bridge\",250.5,95.25,1.5,200,130\n"
                      "\"C \"\"end\"\"\",1000,80.5,,150.5,120\n")
        << abc << QList<double>{0, 250.5, 1000} << 80.5 << 1.5 << 150.5 << 120.0;
    // The same line with ';' between fields and ',' as decimal mark: "250,5" must read as 250.5,
    // while the quoted "B, bridge" keeps its comma as text.
    QTest::newRow("semicolon form with decimal commas")
        << QByteArray("name;chainage_m;elevation_m;offtake_lps;inner_diameter_mm;c\n"
                      "A;0;100;;;\n"
                      "\"B, bridge\";250,5;95,25;1,5;200;130\n"
                      "\"C \"\"end\"\"\";1000;80,5;;150,5;120\n")
        << abc << QList<double>{0, 250.5, 1000} << 80.5 << 1.5 << 150.5 << 120.0;
    // Columns are found by header name, so the reversed order gives the same nodes; the byte-order
    // mark must not join the first header "c", and the empty line, the spaces-only line and the
    // trailing empty line are skipped.
    QTest::newRow("byte-order mark, CR LF, blank lines, columns reordered")
        << QByteArray("\xEF\xBB\xBF"
                      "c,inner_diameter_mm,offtake_lps,elevation_m,chainage_m,name\r\n"
                      "\r\n"
                      ",,,100,0,A\r\n"
                      "130,200,1.5,95.25,250.5,\"B, bridge\"\r\n"
                      "   \r\n"
                      "120,150.5,,80.5,1000,\"C \"\"end\"\"\"\r\n\r\n")
        << abc << QList<double>{0, 250.5, 1000} << 80.5 << 1.5 << 150.5 << 120.0;
    // Without a name column every name is empty, and "0,10" has fewer fields than there are
    // columns, so the rest read as empty. The second row gives pipe di-K9-100 and off-take 2. The
    // last segment has family st and bore 250 but no c column, so its C of 102 comes from the
    // defaults and not from the file.
    QTest::newRow("no name column, pipe and family, fewer fields than columns")
        << QByteArray("chainage_m,elevation_m,offtake_lps,pipe,family,inner_diameter_mm\n0,10\n100,5,2,di-K9-100\n"
                      "300,1,,,st,250\n")
        << QStringList{QString(), QString(), QString()} << QList<double>{0, 100, 300} << 1.0 << 2.0 << 250.0 << 102.0;
    // A quoted field may span a line break and stays one field; the file has no off-take column,
    // so the second node's off-take is 0.
    QTest::newRow("a name over two lines")
        << QByteArray("name,chainage_m,elevation_m,inner_diameter_mm,c\n\"up\nhill\",0,1,,\nB,10,2,100,140\n")
        << QStringList{QStringLiteral("up\nhill"), QStringLiteral("B")} << QList<double>{0, 10} << 2.0 << 0.0 << 100.0
        << 140.0;
}

void TestLineFile::goodFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    QFETCH(QList<double>, chainages);
    const LineFile file = read(bytes);
    // On failure the message gives the fault's subject and reason, showing where the reader
    // stopped.
    QVERIFY2(!file.fault, qPrintable(file.fault ? lineFileFaultSubject(*file.fault) + u' ' + file.fault->reason : ""));
    const Line &line = file.line;
    QCOMPARE(qsizetype(line.nodes.size()), names.size());
    // One segment lies between each pair of neighbouring nodes, and nodeLines holds one source
    // line for each node.
    QCOMPARE(line.segments.size(), line.nodes.size() - 1);
    QCOMPARE(file.nodeLines.size(), line.nodes.size());
    for (std::size_t i = 0; i < line.nodes.size(); ++i)
        QCOMPARE(line.nodes[i].name, names[qsizetype(i)]);
    QCOMPARE(::chainages(line), chainages);
    // QTEST fetches the expected value from the named data column itself.
    QTEST(line.nodes.back().elevation, "elevation");
    QTEST(line.nodes[1].offtake, "offtake");
    const LineSegment &last = line.segments.back();
    QTEST(last.innerDiameter, "diameter");
    // The coefficient is optional, so its presence is checked before it is dereferenced.
    QVERIFY(last.coefficient);
    QTEST(*last.coefficient, "coefficient");
}

void TestLineFile::faults_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Stored as an int so the column needs no enum metatype; faults() casts it back.
    QTest::addColumn<int>("formula"); // SizingFormula
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("reason");

    const int hw = int(SizingFormula::HazenWilliams), dw = int(SizingFormula::DarcyWeisbach);
    const QByteArray head = "chainage_m,elevation_m,inner_diameter_mm,c,offtake_lps\n0,10,,,\n";
    const auto row = [&](const char *rows) { return head + rows; };

    QTest::newRow("empty file") << QByteArray() << hw << 0 << ""
                                << "" << ProfileText::NoHeader;
    // A byte-order mark, CR LF and spaces alone still leave no header.
    QTest::newRow("blank lines only") << QByteArray("\xEF\xBB\xBF\r\n \n\n") << hw << 0 << ""
                                      << "" << ProfileText::NoHeader;
    QTest::newRow("numbers without a header") << QByteArray("\n0,10\n100,5\n") << hw << 2 << ""
                                              << "0" << ProfileText::NoHeader;
    // A header fault names the column itself and has no value.
    QTest::newRow("unknown column") << QByteArray("chainage_m,elevation_m,diameter\n") << hw << 1 << "diameter"
                                    << "" << ProfileText::UnknownColumn;
    QTest::newRow("misspelt column, semicolon form") << QByteArray("chainage_m;elevaton_m\n") << hw << 1 << "elevaton_m"
                                                     << "" << ProfileText::UnknownColumn;
    QTest::newRow("column twice") << QByteArray("chainage_m,elevation_m,c,c\n") << hw << 1 << "c"
                                  << "" << ProfileText::ColumnTwice;
    // The fault names the required column even though the file lacks it.
    QTest::newRow("no chainage column") << QByteArray("name,elevation_m\nA,1\n") << hw << 1 << "chainage_m"
                                        << "" << ProfileText::ColumnMissing;
    // The sixth field has no column among the five, so the surplus field is the value and the
    // column is empty.
    QTest::newRow("more fields than columns") << row("100,5,100,130,,extra\n") << hw << 3 << ""
                                              << "extra" << ProfileText::TooManyFields;
    QTest::newRow("not a number") << row("100,5x,100,130,\n") << hw << 3 << "elevation_m"
                                  << "5x" << ProfileText::NotANumber;
    // In the semicolon form only ',' is a decimal mark, so "12.5" is rejected.
    QTest::newRow("decimal point in the semicolon form")
        << QByteArray("chainage_m;elevation_m\n0;1\n12.5;1\n") << hw << 3 << "chainage_m"
        << "12.5" << ProfileText::NotANumber;
    // In the comma form a comma is never a decimal mark, even quoted.
    QTest::newRow("decimal comma in the comma form, quoted") << row("\"100,5\",5,100,130,\n") << hw << 3 << "chainage_m"
                                                             << "100,5" << ProfileText::NotANumber;
    // "1e999" is a well-formed number that overflows a double, which gives NotFinite rather than
    // NotANumber.
    QTest::newRow("beyond the doubles") << row("100,1e999,100,130,\n") << hw << 3 << "elevation_m"
                                        << "1e999" << ProfileText::NotFinite;
    QTest::newRow("chainage missing") << row(",5,100,130,\n") << hw << 3 << "chainage_m"
                                      << "" << ProfileText::ValueRequired;
    QTest::newRow("elevation missing") << QByteArray("chainage_m,elevation_m\n0,\n") << hw << 2 << "elevation_m"
                                       << "" << ProfileText::ValueRequired;
    // Bore and C must be above zero; zero fails as well as negatives.
    QTest::newRow("negative diameter") << row("100,5,-100,130,\n") << hw << 3 << "inner_diameter_mm"
                                       << "-100" << ProfileText::NotPositive;
    QTest::newRow("zero C") << row("100,5,100,0,\n") << hw << 3 << "c"
                            << "0" << ProfileText::NotPositive;
    // The second added row keeps the -1 node off the end of the line, so the fault is its sign and
    // not OfftakeAtEnd.
    QTest::newRow("negative off-take") << row("100,5,100,130,-1\n200,4,100,130,\n") << hw << 3 << "offtake_lps"
                                       << "-1" << ProfileText::NotZeroOrMore;
    QTest::newRow("Poisson's ratio of 0.5")
        << QByteArray("chainage_m,elevation_m,inner_diameter_mm,c,poisson_ratio\n0,1,,,\n5,1,100,130,0.5\n") << hw << 3
        << "poisson_ratio"
        << "0.5" << ProfileText::PoissonRange;
    QTest::newRow("chainage equal to the one before")
        << row("100,5,100,130,\n100,4,100,130,\n") << hw << 4 << "chainage_m"
        << "100" << ProfileText::NotIncreasing;
    QTest::newRow("chainage falling") << row("100,5,100,130,\n50,4,100,130,\n") << hw << 4 << "chainage_m"
                                      << "50" << ProfileText::NotIncreasing;
    // The first row ends no segment, so any segment column filled there faults.
    QTest::newRow("segment value on the first row")
        << QByteArray("chainage_m,elevation_m,pipe\n0,1,di-K9-100\n") << hw << 2 << "pipe"
        << "di-K9-100" << ProfileText::SegmentOnFirstRow;
    QTest::newRow("unknown pipe") << QByteArray("chainage_m,elevation_m,pipe\n0,1,\n9,1,di-K9-99\n") << hw << 3
                                  << "pipe"
                                  << "di-K9-99" << ProfileText::UnknownPipe;
    QTest::newRow("unknown family") << QByteArray(
                                           "chainage_m,elevation_m,family,inner_diameter_mm\n0,1,,\n9,1,xx,100\n")
                                    << hw << 3 << "family"
                                    << "xx" << ProfileText::UnknownFamily;
    // A family given beside a pipe must be the pipe's own family.
    QTest::newRow("family not the pipe's")
        << QByteArray("chainage_m,elevation_m,pipe,family\n0,1,,\n9,1,di-K9-100,pe\n") << hw << 3 << "family"
        << "pe" << ProfileText::NotPipesFamily;
    // A family alone brings no bore, so the bore column is the one reported, with its empty value.
    QTest::newRow("segment without diameter")
        << QByteArray("chainage_m,elevation_m,family,inner_diameter_mm\n0,1,,\n9,1,po,\n") << hw << 3
        << "inner_diameter_mm"
        << "" << ProfileText::NoDiameter;
    // Hazen-Williams needs C; the file gives only a roughness, and the fault names c, a column the
    // file does not have.
    QTest::newRow("no C for Hazen-Williams")
        << QByteArray("chainage_m,elevation_m,inner_diameter_mm,roughness_mm\n0,1,,\n9,1,100,0.1\n") << hw << 3 << "c"
        << "" << ProfileText::NoCoefficient;
    // The same file kind under Darcy-Weisbach needs roughness_mm, and its C does not stand in for
    // it.
    QTest::newRow("no k for Darcy-Weisbach")
        << QByteArray("chainage_m,elevation_m,inner_diameter_mm,c\n0,1,,\n9,1,100,130\n") << dw << 3 << "roughness_mm"
        << "" << ProfileText::NoRoughness;
    // A roughness of 100 mm in a 100 mm bore is not below the bore.
    QTest::newRow("k not below the bore")
        << QByteArray("chainage_m,elevation_m,inner_diameter_mm,roughness_mm\n0,1,,\n9,1,100,100\n") << dw << 3
        << "roughness_mm"
        << "100" << ProfileText::NotBelowBore;
    QTest::newRow("off-take at the first node")
        << QByteArray("chainage_m,elevation_m,offtake_lps\n0,1,2\n") << hw << 2 << "offtake_lps"
        << "2" << ProfileText::OfftakeAtEnd;
    // The row with off-take 3 is the last node, so its off-take is at an end.
    QTest::newRow("off-take at the last node") << row("100,5,100,130,3\n") << hw << 3 << "offtake_lps"
                                               << "3" << ProfileText::OfftakeAtEnd;
    QTest::newRow("one node") << QByteArray("chainage_m,elevation_m\n\n0,1\n") << hw << 3 << ""
                              << "" << ProfileText::TooFewNodes;
    // Without any node row there is no row to point at, so the line is 0.
    QTest::newRow("header only") << QByteArray("chainage_m,elevation_m\n") << hw << 0 << ""
                                 << "" << ProfileText::TooFewNodes;
}

void TestLineFile::faults()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, formula);
    QFETCH(int, reason);
    const LineFile file = read(bytes, SizingFormula(formula));
    QVERIFY(file.fault);
    QTEST(file.fault->line, "line");
    QTEST(file.fault->column, "column");
    QTEST(file.fault->value, "value");
    // Only the start is compared, so the reason must begin with the text slot's wording.
    QVERIFY2(file.fault->reason.startsWith(textSlot(reason)), qPrintable(file.fault->reason));
}

void TestLineFile::pipeAndFamilyValues_data()
{
    QTest::addColumn<QByteArray>("segment"); // the second row's segment columns
    QTest::addColumn<QString>("pipe");
    QTest::addColumn<int>("family");
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("coefficient");
    QTest::addColumn<double>("wall"); // 0: none
    QTest::addColumn<double>("rating");
    QTest::addColumn<double>("youngs");
    QTest::addColumn<double>("allowance"); // 0: none

    // Expected values come from the same defaults read() passes, so the cases hold whatever those
    // defaults hold.
    const LineDefaults d = testDefaults();
    const double diC = d[FamilyDi].coefficient, diE = d[FamilyDi].youngsModulus;
    // Fields after the chainage and elevation follow the header: pipe, family, bore, C, wall,
    // rating, Young's modulus, allowance. With the pipe alone, bore 98, wall 6, rating 85 and
    // allowance 1.2 come with the pipe, while C and Young's modulus are the di family's defaults.
    QTest::newRow("catalogue pipe and its family's defaults")
        << QByteArray("di-K9-100,,,,,,,,") << "di-K9-100" << int(FamilyDi) << 98.0 << diC << 6.0 << 85.0 << diE << 1.2;
    // The pipe ID is matched in any case and stored as the catalogue spells it; family di agrees
    // with that pipe.
    QTest::newRow("pipe ID as typed by hand") << QByteArray("DI-K9-100,di,,,,,,,") << "di-K9-100" << int(FamilyDi)
                                              << 98.0 << diC << 6.0 << 85.0 << diE << 1.2;
    // Every given value replaces the one from the pipe or family.
    QTest::newRow("each given value overrides") << QByteArray("di-K9-100,,97.5,125,7,16,170,1.5") << "di-K9-100"
                                                << int(FamilyDi) << 97.5 << 125.0 << 7.0 << 16.0 << 170.0 << 1.5;
    QTest::newRow("asbestos cement has no wall")
        << QByteArray("ac-10-200,,,,,,,,") << "ac-10-200" << int(FamilyAc) << 200.0 << d[FamilyAc].coefficient << 0.0
        << 10.0 << d[FamilyAc].youngsModulus << 0.0;
    // No pipe: family pe supplies C and Young's modulus, the bore is the one typed, and there is
    // no wall or rating.
    QTest::newRow("family and bore") << QByteArray(",pe,110.2,,,,,") << "" << int(FamilyPe) << 110.2
                                     << d[FamilyPe].coefficient << 0.0 << 0.0 << d[FamilyPe].youngsModulus << 0.0;
    // Neither pipe nor family gives FamilyNone, with only the typed values present.
    QTest::newRow("bore and C alone") << QByteArray(",,300,140,8,,210,") << "" << int(FamilyNone) << 300.0 << 140.0
                                      << 8.0 << 0.0 << 210.0 << 0.0;
}

void TestLineFile::pipeAndFamilyValues()
{
    QFETCH(QByteArray, segment);
    // The first row gives just two of the ten fields; the case's fields fill the second row after
    // "100,0,".
    const QByteArray bytes = "chainage_m,elevation_m,pipe,family,inner_diameter_mm,c,wall_thickness_mm,rating_bar,"
                             "youngs_modulus_gpa,surge_allowance\n0,0\n100,0," +
                             segment + '\n';
    const LineFile file = read(bytes);
    QVERIFY2(!file.fault, qPrintable(file.fault ? file.fault->reason : QString()));
    const LineSegment &s = file.line.segments.at(0);
    QTEST(s.pipeId, "pipe");
    QTEST(int(s.family), "family");
    QTEST(s.innerDiameter, "diameter");
    // value_or(0) turns an absent optional into the 0 that the data columns use for "none".
    QTEST(s.coefficient.value_or(0), "coefficient");
    QTEST(s.wallThickness.value_or(0), "wall");
    QTEST(s.rating.value_or(0), "rating");
    QTEST(s.youngsModulus.value_or(0), "youngs");
    QTEST(s.surgeAllowance.value_or(0), "allowance");
}

void TestLineFile::writtenFileReadsBack()
{
    Line line;
    // Names with a comma, a non-ASCII letter, quotes, a line break and none at all; an absent
    // value in the second node; and a chainage with many decimals, which the writer must print in
    // full.
    line.nodes = {{QStringLiteral("Hazne, üst"), 0, 120.25, 121.5, 0},
                  {QStringLiteral("Vana \"A\""), 1234.5678901234, 98.1, std::nullopt, 2.5},
                  {QStringLiteral("two\nlines"), 2000, 60, 61, 0.1},
                  {QString(), 3500.125, 40.75, 41, 0}};
    // A segment with a catalogue pipe and every override set.
    LineSegment pipe;
    pipe.pipeId = QStringLiteral("di-K9-100");
    pipe.family = FamilyDi;
    pipe.innerDiameter = 98;
    pipe.coefficient = 140;
    pipe.roughness = 0.1;
    pipe.wallThickness = 6;
    pipe.youngsModulus = 170;
    pipe.poissonRatio = 0.28;
    pipe.rating = 85;
    pipe.surgeAllowance = 1.2;
    pipe.minorLossCoefficient = 0.5;
    LineSegment bore;
    bore.innerDiameter = 0.1 + 0.2 + 300; // a double that prints with many digits
    // Also a value with no short decimal form, 133.33….
    bore.coefficient = 1.0 / 3 * 400;
    // A copy of the bore segment with a family and more overrides added.
    LineSegment family = bore;
    family.family = FamilyPe;
    family.roughness = 0.007;
    family.youngsModulus = 1.1;
    family.poissonRatio = 0.46;
    family.surgeAllowance = 1.5;
    line.segments = {pipe, bore, family};

    const QByteArray bytes = writeLineFile(line);
    // The writer starts with a byte-order mark and the comma form's header.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"
                             "name,chainage_m,elevation_m,"));
    // Read under Hazen-Williams: every segment carries a C, so none lacks one.
    const LineFile back = read(bytes);
    QVERIFY2(!back.fault, qPrintable(back.fault ? lineFileFaultSubject(*back.fault) + back.fault->reason : ""));
    QCOMPARE(back.line.nodes.size(), line.nodes.size());
    for (std::size_t i = 0; i < line.nodes.size(); ++i) {
        const LineNode &a = line.nodes[i], &b = back.line.nodes[i];
        QCOMPARE(b.name, a.name);
        QCOMPARE(b.chainage, a.chainage);
        QCOMPARE(b.elevation, a.elevation);
        QCOMPARE(b.ground, a.ground);
        QCOMPARE(b.offtake, a.offtake);
    }
    QCOMPARE(back.line.segments.size(), line.segments.size());
    for (std::size_t i = 0; i < line.segments.size(); ++i) {
        const LineSegment &a = line.segments[i], &b = back.line.segments[i];
        QCOMPARE(b.pipeId, a.pipeId);
        QCOMPARE(b.family, a.family);
        QCOMPARE(b.innerDiameter, a.innerDiameter);
        QCOMPARE(b.coefficient, a.coefficient);
        QCOMPARE(b.roughness, a.roughness);
        QCOMPARE(b.wallThickness, a.wallThickness);
        QCOMPARE(b.youngsModulus, a.youngsModulus);
        QCOMPARE(b.poissonRatio, a.poissonRatio);
        QCOMPARE(b.rating, a.rating);
        QCOMPARE(b.surgeAllowance, a.surgeAllowance);
        QCOMPARE(b.minorLossCoefficient, a.minorLossCoefficient);
    }
    // Writing the read line again must give the same bytes, so written values must read back to
    // numbers that print the same way.
    QCOMPARE(writeLineFile(back.line), bytes);
}

void TestLineFile::profileFaultsFindTheirRow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");

    // Rows on lines 3, 5 and 6: the blank lines between must not shift them.
    QTest::newRow("node's off-take") << int(LineFaultKind::OfftakesExceedFlow) << 1 << 5 << "offtake_lps"
                                     << "7.5";
    QTest::newRow("segment on its downstream row") << int(LineFaultKind::NoWaveSpeed) << 1 << 6 << "wall_thickness_mm"
                                                   << "";
    QTest::newRow("segment without a result") << int(LineFaultKind::NoResult) << 0 << 5 << ""
                                              << "";
    QTest::newRow("no row") << int(LineFaultKind::TankNotBelowReservoir) << -1 << 0 << ""
                            << "";
    QTest::newRow("index beyond the line") << int(LineFaultKind::NoWaveSpeed) << 7 << 0 << ""
                                           << "";
}

void TestLineFile::profileFaultsFindTheirRow()
{
    QFETCH(int, kind);
    QFETCH(int, index);
    const LineFile file = read("chainage_m,elevation_m,inner_diameter_mm,c,offtake_lps\n\n0,10,,,\n\n"
                               "100,5,100,130,7.5\n200,4,100,130,\n");
    QVERIFY(!file.fault);
    const LineFileFault fault = lineFileFault(file, {LineFaultKind(kind), index});
    QTEST(fault.line, "line");
    QTEST(fault.column, "column");
    QTEST(fault.value, "value");
    // The reason is the kind's own text, whether or not a row was found.
    QCOMPARE(fault.reason, lineFaultReason(LineFaultKind(kind)));
    QVERIFY(!fault.reason.isEmpty());
}

// Creates a QCoreApplication only, as the reader and writer need no widgets.
QTEST_GUILESS_MAIN(TestLineFile)
#include "test_linefile.moc"
