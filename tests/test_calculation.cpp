// Hazen–Williams results and the locale-independent number texts.
#include "core/hazenwilliams.h"
#include "core/numbertext.h"

#include <QLocale>
#include <QTest>

class TestCalculation : public QObject {
    Q_OBJECT

private slots:
    void results_data();
    void results();
    void velocityIsFlowOverArea();
    void parseDecimal_data();
    void parseDecimal();
    void numberTextsIgnoreLocale();
};

void TestCalculation::results_data()
{
    QTest::addColumn<double>("diameter");
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("length");
    QTest::addColumn<bool>("liningInvalid");
    QTest::addColumn<int>("c");
    QTest::addColumn<QString>("headLoss");
    QTest::addColumn<QString>("velocity");
    QTest::addColumn<QString>("total");

    // Flow and length as the user typed them; "" is an empty field.
    QTest::newRow("worked example") << 100.0 << "10"
                                    << "1000" << false << 140 << "0.016622"
                                    << "1.27"
                                    << "16.62";
    QTest::newRow("no length") << 100.0 << "10"
                               << "" << false << 140 << "0.016622"
                               << "1.27"
                               << "";
    QTest::newRow("length 0") << 100.0 << "10"
                              << "0" << false << 140 << "0.016622"
                              << "1.27"
                              << "0.00";
    QTest::newRow("negative length") << 100.0 << "10"
                                     << "-1000" << false << 140 << "0.016622"
                                     << "1.27"
                                     << "-16.62";
    QTest::newRow("C of the family") << 100.0 << "10"
                                     << "1000" << false << 150 << "0.014629"
                                     << "1.27"
                                     << "14.63";
    QTest::newRow("flow 0") << 100.0 << "0"
                            << "1000" << false << 140 << ""
                            << ""
                            << "";
    QTest::newRow("flow 0.") << 100.0 << "0."
                             << "1000" << false << 140 << ""
                             << ""
                             << "";
    QTest::newRow("negative flow") << 100.0 << "-10"
                                   << "1000" << false << 140 << ""
                                   << ""
                                   << "";
    QTest::newRow("no flow") << 100.0 << ""
                             << "1000" << false << 140 << ""
                             << ""
                             << "";
    QTest::newRow("no pipe") << 0.0 << "10"
                             << "1000" << false << 140 << ""
                             << ""
                             << "";
    QTest::newRow("invalid steel lining") << 100.0 << "10"
                                          << "1000" << true << 140 << ""
                                          << ""
                                          << "";
    QTest::newRow("tiny flow still shown") << 100.0 << "0.001"
                                           << "1" << false << 140 << "0.000000"
                                           << "0.00"
                                           << "0.00";
}

void TestCalculation::results()
{
    QFETCH(double, diameter);
    QFETCH(QString, flow);
    QFETCH(QString, length);
    QFETCH(bool, liningInvalid);
    QFETCH(int, c);

    CalculationInput in;
    in.innerDiameter = diameter;
    const auto q = ::parseDecimal(flow);
    const auto l = ::parseDecimal(length);
    in.flowInvalid = !q;
    in.flow = q.value_or(0);
    in.lengthInvalid = !l;
    in.length = l.value_or(0);
    in.liningInvalid = liningInvalid;
    in.coefficient = c;

    const ResultTexts texts = resultTexts(in);
    QTEST(texts.headLoss, "headLoss");
    QTEST(texts.velocity, "velocity");
    QTEST(texts.totalHeadLoss, "total");
}

// The formula's velocity must equal continuity, Q / (π D² / 4), for any pipe.
void TestCalculation::velocityIsFlowOverArea()
{
    for (const double d : {0.05, 0.1, 0.7, 2.0})
        for (const double q : {0.001, 0.05, 3.0})
            for (const double c : {85.0, 130.0, 160.0}) {
                const HeadLoss r = hazenWilliams(d, q, c);
                QVERIFY(qAbs(r.velocity - q / (M_PI * d * d / 4)) < 1e-9 * r.velocity);
            }
}

void TestCalculation::parseDecimal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");

    QTest::newRow("integer") << "10" << true << 10.0;
    QTest::newRow("decimal") << "1.5" << true << 1.5;
    QTest::newRow("trailing point") << "0." << true << 0.0;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    QTest::newRow("minus") << "-2.25" << true << -2.25;
    QTest::newRow("plus") << "+3" << true << 3.0;
    QTest::newRow("more digits than a double holds") << "0.1234567890123456789" << true << 0.1234567890123456789;
    QTest::newRow("long integer") << "123456789012345678901234567890" << true << 123456789012345678901234567890.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("comma") << "1,5" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("point only") << "." << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("exponent") << "1e3" << false << 0.0;
    QTest::newRow("space") << " 1" << false << 0.0;
    QTest::newRow("grouping") << "1 000" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("arabic-indic digit") << QString(QChar(0x0661)) << false << 0.0;
    QTest::newRow("fullwidth digit") << QString(QChar(0xFF11)) << false << 0.0;
}

void TestCalculation::parseDecimal()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const auto value = ::parseDecimal(text);
    QCOMPARE(value.has_value(), valid);
    if (valid)
        QTEST(*value, "value");
}

void TestCalculation::numberTextsIgnoreLocale()
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QCOMPARE(formatFixed(1234.5, 2), QStringLiteral("1234.50"));
    QCOMPARE(formatGeneral(715.4), QStringLiteral("715.4"));
    QCOMPARE(formatGeneral(57.0), QStringLiteral("57"));
    QCOMPARE(formatFixed(-0.001, 2), QStringLiteral("0.00"));
    QCOMPARE(formatFixed(-0.01, 2), QStringLiteral("-0.01"));
    QCOMPARE(formatFixed(1e-20 - 1e-20 * 2, 2), QStringLiteral("0.00"));
    QCOMPARE(::parseDecimal(u"1.5").value_or(0), 1.5);
    QLocale::setDefault(saved);
}

QTEST_GUILESS_MAIN(TestCalculation)
#include "test_calculation.moc"
