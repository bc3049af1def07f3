// The pipe list's rules without a window: descriptions, the sum of the shown texts, the copy.
#include "core/family.h"
#include "core/pipelist.h"
#include "texts/cs.h"

#include <QTest>

namespace {

QString s(int slot)
{
    return textSlot(slot);
}

PipeRow pipeRow(const QString &headLoss, const QString &gradient = QStringLiteral("0.016622"))
{
    PipeRow row;
    row.selection = {FamilyPe, {2, 5}, {QStringLiteral("10"), QStringLiteral("110")}};
    row.innerDiameter = 90;
    row.flow = 10;
    row.length = 1000;
    row.coefficient = 150;
    row.cells = {pipeDescription(row.selection),
                 QStringLiteral("1000"),
                 QStringLiteral("10"),
                 QStringLiteral("1.27"),
                 gradient,
                 headLoss,
                 QStringLiteral("150")};
    return row;
}

} // namespace

class TestPipeListRules : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initTexts(); }
    void description_data();
    void description();
    void trimmedText_data();
    void trimmedText();
    void sumAddsShownTexts();
    void emptyResultIsNotListed();
    void removeOutOfRange();
    void clipboard_data();
    void clipboard();
};

void TestPipeListRules::description_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("lined");
    QTest::addColumn<QStringList>("expected"); // slot numbers as "#n", everything else literal

    QTest::newRow("Po: diameter, pressure, coefficient, material")
        << int(FamilyPo) << QList<int>{0, 1, 0, 3} << QStringList{" 10", " 1.6", " 450 ", " 160"} << false
        << QStringList{"#176", "#177", "160", "#178", "10", "#179", "1.6", "#180", "450"};
    QTest::newRow("Di: diameter, then class") << int(FamilyDi) << QList<int>{0, 4} << QStringList{" K9", " 300"}
                                              << false << QStringList{"#181", "#177", "300", "#182", "K9"};
    QTest::newRow("St unlined: nominal diameter from the table, not the list's text")
        << int(FamilySt) << QList<int>{2, 0, 1} << QStringList{" 100 - 1", " 3.6", " St 37"} << false
        << QStringList{"#183", "#177", "100", "#182", "3.6", "#184", "#182", "St 37"};
    QTest::newRow("St lined: the lining at the end")
        << int(FamilySt) << QList<int>{0, 0, 0} << QStringList{" 65 - 1", " 2.9", " St 37"} << true
        << QStringList{"#183", "#177", "65", "#182", "2.9", "#184", "#182", "St 37", "#182", "4.5", "#184", "#185"};
    QTest::newRow("Pe") << int(FamilyPe) << QList<int>{0, 0} << QStringList{" 10", " 110"} << false
                        << QStringList{"#186", "#177", "110", "#178", "10"};
    QTest::newRow("Pu") << int(FamilyPu) << QList<int>{0, 0} << QStringList{" 6", " 63"} << false
                        << QStringList{"#187", "#177", "63", "#178", "6"};
    QTest::newRow("Fr: diameter, pressure, stiffness")
        << int(FamilyFr) << QList<int>{0, 0, 0} << QStringList{" 2500", " 6", " 300"} << false
        << QStringList{"#188", "#177", "300", "#178", "6", "#182", "2500", "#189"};
    QTest::newRow("Ac") << int(FamilyAc) << QList<int>{0, 0} << QStringList{" 6", " 100"} << false
                        << QStringList{"#190", "#177", "100", "#178", "6"};
    QTest::newRow("no family") << int(FamilyNone) << QList<int>{} << QStringList{} << false << QStringList{};
    QTest::newRow("too few items") << int(FamilyPo) << QList<int>{0} << QStringList{" 10"} << false << QStringList{};
}

void TestPipeListRules::description()
{
    QFETCH(int, family);
    QFETCH(QList<int>, positions);
    QFETCH(QStringList, items);
    QFETCH(bool, lined);
    QFETCH(QStringList, expected);

    PipeSelection selection{family, {positions.begin(), positions.end()}, items, lined, 4.5};
    QString text;
    for (const QString &piece : expected)
        text += piece.startsWith(u'#') ? s(piece.mid(1).toInt()) : piece;
    QCOMPARE(pipeDescription(selection), text);
}

void TestPipeListRules::trimmedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blanks") << " 110 "
                            << "110";
    QTest::newRow("control characters") << "\t\r110\n"
                                        << "110";
    QTest::newRow("inner blanks stay") << " St 37 "
                                       << "St 37";
    QTest::newRow("only blanks") << " \t "
                                 << "";
}

void TestPipeListRules::trimmedText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(::trimmedText(text), expected);
}

void TestPipeListRules::sumAddsShownTexts()
{
    PipeList list;
    QCOMPARE(list.sumCells()[ColumnHeadLoss], s(207));
    QCOMPARE(list.sumCells()[ColumnGradient], s(197));
    QVERIFY(list.add(pipeRow(QStringLiteral("16.62"))));
    QVERIFY(list.add(pipeRow(QStringLiteral("1.45"))));
    QCOMPARE(list.sumCells()[ColumnHeadLoss], QStringLiteral("18.07"));
    // What made the row stays with it.
    QCOMPARE(list.rows().front().selection.positions, (std::vector<int>{2, 5}));
    QCOMPARE(list.rows().front().innerDiameter, 90.0);
    QCOMPARE(list.rows().front().coefficient, 150);
    QVERIFY(list.remove(0));
    QCOMPARE(list.sumCells()[ColumnHeadLoss], QStringLiteral("1.45"));
    // Three shown texts whose binary values do not add up exactly.
    for (const char *total : {"0.10", "0.20", "0.30"})
        QVERIFY(list.add(pipeRow(QString::fromLatin1(total))));
    QCOMPARE(list.sumCells()[ColumnHeadLoss], QStringLiteral("2.05"));
    while (!list.isEmpty())
        QVERIFY(list.remove(0));
    QCOMPARE(list.sum(), 0.0);
    QCOMPARE(list.sumCells()[ColumnHeadLoss], QStringLiteral("0.00"));
}

void TestPipeListRules::emptyResultIsNotListed()
{
    PipeList list;
    QVERIFY(!list.add(pipeRow(QString())));
    QVERIFY(list.isEmpty());
    QCOMPARE(list.sumCells()[ColumnHeadLoss], s(207));
}

void TestPipeListRules::removeOutOfRange()
{
    PipeList list;
    QVERIFY(list.add(pipeRow(QStringLiteral("16.62"))));
    QVERIFY(!list.remove(1)); // the sum row
    QVERIFY(!list.remove(std::size_t(-1)));
    QCOMPARE(list.rows().size(), std::size_t(1));
    QCOMPARE(list.sumCells()[ColumnHeadLoss], QStringLiteral("16.62"));
}

void TestPipeListRules::clipboard_data()
{
    QTest::addColumn<QString>("decimalPoint");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("total");
    QTest::newRow("point") << "."
                           << "1000\t10\t1.27\t0.016622\t16.62\t150"
                           << "16.62";
    QTest::newRow("comma") << ","
                           << "1000\t10\t1,27\t0,016622\t16,62\t150"
                           << "16,62";
    QTest::newRow("other separator leaves the cells") << "\u066B"
                                                      << "1000\t10\t1.27\t0.016622\t16.62\t150"
                                                      << "16.62";
}

void TestPipeListRules::clipboard()
{
    QFETCH(QString, decimalPoint);
    QFETCH(QString, numbers);
    QFETCH(QString, total);

    PipeList list;
    const QString emptyList = list.clipboardText(decimalPoint);
    QVERIFY(list.add(pipeRow(QStringLiteral("16.62"))));
    QString description = list.rows().front().cells[ColumnDescription];
    QString noSumYet = s(207); // "0.00": a number like the others
    if (decimalPoint == QStringLiteral(",")) {
        description.replace(u'.', u',');
        noSumYet.replace(u'.', u',');
    }

    const QString titles = QStringList{s(191), s(192), s(193), s(194), s(195), s(196), s(218)}.join(u'\t');
    QCOMPARE(emptyList, titles + "\r\n" + "\t\t\t\t" + s(197) + '\t' + noSumYet + "\t\r\n");
    QCOMPARE(list.clipboardText(decimalPoint),
             titles + "\r\n" + description + '\t' + numbers + "\r\n" + "\t\t\t\t" + s(197) + '\t' + total + "\t\r\n");
}

QTEST_GUILESS_MAIN(TestPipeListRules)
#include "test_pipelistrules.moc"
