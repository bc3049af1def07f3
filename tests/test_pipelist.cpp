// The pipe list: adding, removing, the running sum and the clipboard copy.
#include "app/startup.h"
#include "core/coefficients.h"
#include "core/family.h"
#include "main/mainunit.h"
#include "main/selectedpipe.h"
#include "texts/cs.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextLayout>

class TestPipeList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void twoAddsOfTheSamePipe();
    void sumFollowsAddsAndRemoves();
    void removingTheLastPipe();
    void addRefusedWithoutResults();
    void steelDescription();
    void clipboardBytes();
    void titlesWholeAndTheRestForTheDescription();

private:
    QTableWidget *grid() { return MainForm->StringGridPipes; }
    QString cell(int row, int column) { return grid()->item(row, column)->text(); }
    QString sum() { return cell(grid()->rowCount() - 1, 5); }
    // A 100 mm pipe with C 140 on the Po tab: 10 L/s over 1000 m loses 16.62 m.
    void setInputs(const QString &flow, const QString &length)
    {
        MainForm->EditFlow->clear();
        MainForm->EditLength->clear();
        QTest::keyClicks(MainForm->EditFlow, flow);
        QTest::keyClicks(MainForm->EditLength, length);
        InnerDiameter = 100;
        MainForm->calculate();
    }
    void removeRow(int row)
    {
        grid()->selectRow(row);
        QVERIFY(MainForm->ButtonRemove->isEnabled());
        MainForm->ButtonRemove->click();
    }
};

void TestPipeList::initTestCase()
{
    startUp();
}

void TestPipeList::init()
{
    while (grid()->rowCount() > 1)
        removeRow(0);
    MainForm->PControlPipes->setCurrentWidget(MainForm->TSheetPo);
    MainForm->CheckBoxInnerConcreateSt->setChecked(false);
    RoughnessCoefficients = DefaultRoughnessCoefficients;
    RoughnessCoefficients[FamilyPo] = 140;
    setInputs(QStringLiteral("10"), QStringLiteral("1000"));
}

void TestPipeList::twoAddsOfTheSamePipe()
{
    QCOMPARE(MainForm->EditTotalHeadLoss->text(), QStringLiteral("16.62"));
    MainForm->ButtonAdd->click();
    MainForm->ButtonAdd->click();
    QCOMPARE(grid()->rowCount(), 3);
    for (int column = 0; column < 7; ++column)
        QCOMPARE(cell(0, column), cell(1, column));
    QCOMPARE(cell(0, 0), MainForm->pipeToString());
    QCOMPARE(cell(0, 1), QStringLiteral("1000"));
    QCOMPARE(cell(0, 2), QStringLiteral("10"));
    QCOMPARE(cell(0, 3), QStringLiteral("1.27"));
    QCOMPARE(cell(0, 4), QStringLiteral("0.016622"));
    QCOMPARE(cell(0, 5), QStringLiteral("16.62"));
    QCOMPARE(cell(0, 6), QStringLiteral("140"));
    QCOMPARE(sum(), QStringLiteral("33.24"));
    // Adding selects the sum row, which cannot be removed.
    QCOMPARE(grid()->currentRow(), 2);
    QVERIFY(!MainForm->ButtonRemove->isEnabled());
}

void TestPipeList::sumFollowsAddsAndRemoves()
{
    MainForm->ButtonAdd->click();
    setInputs(QStringLiteral("10"), QStringLiteral("87.2"));
    QCOMPARE(MainForm->EditTotalHeadLoss->text(), QStringLiteral("1.45"));
    MainForm->ButtonAdd->click();
    QCOMPARE(sum(), QStringLiteral("18.07"));
    removeRow(0);
    QCOMPARE(grid()->rowCount(), 2);
    QCOMPARE(sum(), QStringLiteral("1.45"));
    QCOMPARE(cell(0, 5), QStringLiteral("1.45"));
    // The next pipe moved up into the removed row's place and is selected now.
    QCOMPARE(grid()->currentRow(), 0);
    QVERIFY(MainForm->ButtonRemove->isEnabled());
    removeRow(0);
    QVERIFY(!MainForm->ButtonRemove->isEnabled()); // now the sum row
}

void TestPipeList::removingTheLastPipe()
{
    setInputs(QStringLiteral("10"), QStringLiteral("0"));
    MainForm->ButtonAdd->click(); // a 0.00 row
    setInputs(QStringLiteral("10"), QStringLiteral("1000"));
    MainForm->ButtonAdd->click();
    removeRow(1);
    removeRow(0);
    QCOMPARE(grid()->rowCount(), 1);
    QCOMPARE(sum(), QStringLiteral("0.00"));
    QCOMPARE(TotalHeadLossSum, 0.0);
}

void TestPipeList::addRefusedWithoutResults()
{
    setInputs(QStringLiteral("0"), QStringLiteral("1000"));
    QVERIFY(MainForm->ButtonAdd->isEnabled());
    MainForm->ButtonAdd->click();
    QCOMPARE(grid()->rowCount(), 1);
    QCOMPARE(sum(), textSlot(207));
    MainForm->EditLength->clear();
    QVERIFY(MainForm->pipeToString().isEmpty());
    MainForm->ButtonAdd->click();
    QCOMPARE(grid()->rowCount(), 1);
}

void TestPipeList::steelDescription()
{
    MainForm->PControlPipes->setCurrentWidget(MainForm->TSheetSt);
    const QString plain = MainForm->pipeToString();
    QVERIFY(plain.startsWith(textSlot(183) + textSlot(177)));
    QVERIFY(
        plain.endsWith(textSlot(182) + MainForm->findChild<QComboBox *>("ComboBoxQualitySt")->currentText().trimmed()));
    MainForm->CheckBoxInnerConcreateSt->setChecked(true);
    const QString lined = MainForm->pipeToString();
    QVERIFY(lined.startsWith(plain));
    QCOMPARE(lined.mid(plain.size()),
             textSlot(182) + MainForm->EditCoatingThicknessSt->text() + textSlot(184) + textSlot(185));
}

// Run twice by CTest: LC_ALL=C (".") and LC_ALL=tr_TR.UTF-8 (",").
void TestPipeList::clipboardBytes()
{
    const bool comma = qEnvironmentVariable("LC_ALL").startsWith(QStringLiteral("tr"));
    QCOMPARE(QLocale::system().decimalPoint(), comma ? QStringLiteral(",") : QStringLiteral("."));
    MainForm->ButtonAdd->click();
    MainForm->ButtonCopy->click();

    QString description = MainForm->pipeToString();
    QString numbers = QStringLiteral("1000\t10\t1.27\t0.016622\t16.62\t140");
    QString total = QStringLiteral("16.62");
    if (comma) {
        description.replace(u'.', u',');
        numbers.replace(u'.', u',');
        total.replace(u'.', u',');
    }
    const QString expected = QStringList{textSlot(191), textSlot(192), textSlot(193), textSlot(194),
                                         textSlot(195), textSlot(196), textSlot(218)}
                                 .join(u'\t') +
                             QStringLiteral("\r\n") + description + u'\t' + numbers + QStringLiteral("\r\n") +
                             QStringLiteral("\t\t\t\t") + textSlot(197) + u'\t' + total + QStringLiteral("\t\r\n");
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

// Every title shows whole on the header's two lines, broken only at blanks (never inside a unit
// such as "(L/s)"); a number column is no wider than its designed width or its title on one line,
// so the description has the rest of the grid.
void TestPipeList::titlesWholeAndTheRestForTheDescription()
{
    constexpr int Designed[PipeColumnCount] = {276, 76, 66, 68, 132, 86, 64};
    QHeaderView *titles = grid()->horizontalHeader();
    const int margins = 2 * titles->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles);
    for (int column = 1; column < PipeColumnCount; ++column) {
        const QString title = grid()->horizontalHeaderItem(column)->text();
        const int room = grid()->columnWidth(column) - margins;
        // Laid out as the header lays out a title that may wrap.
        QTextLayout layout(title, titles->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room);
            QVERIFY2(line.naturalTextWidth() <= room, qPrintable(title));
            lines << title.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        QVERIFY2(lines.size() <= 2, qPrintable(lines.join(u'|')));
        QCOMPARE(lines.join(QString()).split(u' ', Qt::SkipEmptyParts), title.split(u' ', Qt::SkipEmptyParts));
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            QVERIFY2(lines[i].endsWith(u' '), qPrintable(lines.join(u'|')));
        const int oneLine = titles->fontMetrics().horizontalAdvance(title) + margins + 2;
        QVERIFY2(grid()->columnWidth(column) <= std::max(Designed[column], oneLine), qPrintable(title));
    }
    int others = 0;
    for (int column = 1; column < PipeColumnCount; ++column)
        others += grid()->columnWidth(column);
    QCOMPARE(grid()->columnWidth(0), grid()->viewport()->width() - others);
    // Long numbers show whole.
    setInputs("12.25", "99999.5");
    MainForm->ButtonAdd->click();
    const QFontMetrics cells = grid()->fontMetrics();
    for (int column = 1; column < PipeColumnCount; ++column)
        QVERIFY2(cells.horizontalAdvance(cell(0, column)) + 6 <= grid()->columnWidth(column),
                 qPrintable(cell(0, column)));
}

QTEST_MAIN(TestPipeList)
#include "test_pipelist.moc"
