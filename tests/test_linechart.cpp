// The line chart and the fittings dialog, on profiles the engine computes for small lines.
#include "core/chartscale.h"
#include "core/fittings.h"
#include "core/line.h"
#include "core/numbertext.h"
#include "line/fittingsdialog.h"
#include "line/linechart.h"
#include "texts/cs.h"
#include "texts/language.h"
#include "texts/linecharttexts.h"
#include "texts/profiletexts.h"
#include "ui/palettes.h"

#include <QApplication>
#include <QChart>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <tuple>

namespace {

// Three steel segments from a reservoir at 120 m to an outlet, bore 300 mm, rated 16 bar with a
// surge allowance of 1.5; the second segment's rating can be lowered to fail its class.
Line sampleLine(double middleRating = 16)
{
    Line line;
    line.nodes = {{QStringLiteral("A"), 0, 100, 101, 0},
                  {QStringLiteral("B"), 1000, 80, 82, 0},
                  {QStringLiteral("C"), 2500, 60, std::nullopt, 0},
                  {QStringLiteral("D"), 4000, 40, 41, 0}};
    for (const double rating : {16.0, middleRating, 16.0}) {
        LineSegment s;
        s.family = FamilySt;
        s.innerDiameter = 300;
        s.coefficient = 130;
        s.roughness = 0.05;
        s.wallThickness = 8;
        s.youngsModulus = 200;
        s.poissonRatio = 0.3;
        s.rating = rating;
        s.surgeAllowance = 1.5;
        line.segments.push_back(s);
    }
    return line;
}

LineProfile sampleProfile(const Line &line, std::optional<double> closureTime)
{
    LineConditions conditions;
    conditions.upstream.level = 120;
    conditions.downstream.flow = 80;
    conditions.closureTime = closureTime;
    const LineOutcome outcome = profileLine(line, conditions);
    if (!outcome.profile)
        qFatal("the sample line gives no profile");
    return *outcome.profile;
}

QList<QLineSeries *> seriesNamed(LineChart &chart, const char *name)
{
    return chart.chart()->findChildren<QLineSeries *>(QString::fromLatin1(name));
}

QList<QLineSeries *> visibleSeriesNamed(LineChart &chart, const char *name)
{
    QList<QLineSeries *> shown;
    for (QLineSeries *series : seriesNamed(chart, name))
        if (series->isVisible())
            shown << series;
    return shown;
}

QList<QLegendMarker *> visibleMarkers(LineChart &chart, const char *name)
{
    QList<QLegendMarker *> shown;
    for (QLineSeries *series : seriesNamed(chart, name))
        for (QLegendMarker *marker : chart.chart()->legend()->markers(series))
            if (marker->isVisible())
                shown << marker;
    return shown;
}

constexpr const char *AllSeries[] = {"SeriesGroundLine",  "SeriesPipeAxisLine", "SeriesFailingLine",
                                     "SeriesStaticLine",  "SeriesGradeLine",    "SeriesMaxHeadLine",
                                     "SeriesMinHeadLine", "SeriesRatingLine",   "SeriesSurgeRatingLine"};

double headOfBar(double bar, const LineProfile &profile)
{
    return bar * 1e5 / (profile.density * profile.gravity);
}

QString fittingId(const FittingType &type)
{
    return QString::fromLatin1(type.id.data(), static_cast<qsizetype>(type.id.size()));
}

// Runs `act` on the dialog once its event loop runs, then returns what exec() returned.
int execWith(FittingsDialog &dialog, std::function<void()> act)
{
    QTimer::singleShot(0, &dialog, act);
    return dialog.exec();
}

// A step a reader takes for round: 1, 2, 2.5 or 5 × 10ⁿ.
bool isRoundStep(double step)
{
    if (!(step > 0))
        return false;
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    return std::ranges::any_of(std::array{1.0, 2.0, 2.5, 5.0}, [&](double m) { return std::abs(mantissa - m) < 1e-9; });
}

bool onTick(double value, double step)
{
    const double ticks = value / step;
    return std::abs(ticks - std::round(ticks)) < 1e-6;
}

} // namespace

class TestLineChart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void seriesPresent_data();
    void seriesPresent();
    void ratingLinesFollowTheAxis();
    void ratingFarAboveRunsOffTheTop();
    void failingSegmentMarked();
    void tooltipBetweenNodes();
    void tooltipAtThePointer();
    void busyMark();
    void legendShowsEachLineStyle();
    void readableOnLightAndDark();
    void emptyLineSaysWhatToDo();
    void ticksOnRoundNumbers_data();
    void ticksOnRoundNumbers();
    void axesTickWhereTheReaderExpects_data();
    void axesTickWhereTheReaderExpects();
    void fittingsTable();
    void sumOfFittings_data();
    void sumOfFittings();
    void dialogSumsLive();
    void dialogReportsUnknownIds();
    void dialogOkReturnsCounts();
    void dialogCancelReturnsNothing();
};

void TestLineChart::initTestCase()
{
    if (const std::optional<Language> language = languageFromCode(qEnvironmentVariable(LanguageVariable)))
        setTextLanguage(*language);
    initTexts();
}

void TestLineChart::seriesPresent_data()
{
    QTest::addColumn<bool>("withProfile");
    QTest::addColumn<std::optional<double>>("closureTime");
    QTest::addColumn<QStringList>("shown");
    const QStringList line{QStringLiteral("SeriesGroundLine"), QStringLiteral("SeriesPipeAxisLine")};
    const QStringList steady =
        line + QStringList{QStringLiteral("SeriesStaticLine"), QStringLiteral("SeriesGradeLine"),
                           QStringLiteral("SeriesRatingLine"), QStringLiteral("SeriesSurgeRatingLine")};
    QTest::newRow("line alone") << false << std::optional<double>() << line;
    QTest::newRow("steady profile") << true << std::optional<double>() << steady;
    QTest::newRow("with a transient") << true << std::optional<double>(20)
                                      << steady + QStringList{QStringLiteral("SeriesMaxHeadLine"),
                                                              QStringLiteral("SeriesMinHeadLine")};
}

void TestLineChart::seriesPresent()
{
    QFETCH(bool, withProfile);
    QFETCH(std::optional<double>, closureTime);
    QFETCH(QStringList, shown);
    const Line line = sampleLine();
    const LineProfile profile = sampleProfile(line, closureTime);
    LineChart chart;
    // Drawn over an earlier line with everything, so a kind left over from it would show.
    chart.showLine(line, sampleProfile(line, 5));
    chart.showLine(line, withProfile ? std::optional(profile) : std::nullopt);
    for (const char *name : AllSeries)
        QVERIFY2(visibleSeriesNamed(chart, name).size() == (shown.contains(QString::fromLatin1(name)) ? 1 : 0), name);

    // Ground where nodes give it: node C has none.
    const QList<QPointF> ground = visibleSeriesNamed(chart, "SeriesGroundLine").first()->points();
    QCOMPARE(ground, (QList<QPointF>{{0, 101}, {1000, 82}, {4000, 41}}));
    QCOMPARE(visibleSeriesNamed(chart, "SeriesPipeAxisLine").first()->points(),
             (QList<QPointF>{{0, 100}, {1000, 80}, {2500, 60}, {4000, 40}}));
    if (!withProfile)
        return;
    const QList<QPointF> grade = visibleSeriesNamed(chart, "SeriesGradeLine").first()->points();
    QCOMPARE(grade.size(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(grade[i].y(), profile.nodes[static_cast<std::size_t>(i)].hgl);
    QCOMPARE(visibleSeriesNamed(chart, "SeriesStaticLine").first()->points().first().y(), 120.0);
    if (closureTime) {
        const QList<QPointF> high = visibleSeriesNamed(chart, "SeriesMaxHeadLine").first()->points();
        const QList<QPointF> low = visibleSeriesNamed(chart, "SeriesMinHeadLine").first()->points();
        QCOMPARE(high.size(), qsizetype(profile.surge->points.size()));
        QCOMPARE(high.last(), QPointF(profile.surge->points.back().chainage, profile.surge->points.back().maxHead));
        QCOMPARE(low.last(), QPointF(profile.surge->points.back().chainage, profile.surge->points.back().minHead));
    }
}

// Pipe axis plus the rating as head; a segment without a rating breaks the line, and the legend
// still names the rating once.
void TestLineChart::ratingLinesFollowTheAxis()
{
    Line line = sampleLine();
    line.segments[1].rating.reset();
    line.segments[1].surgeAllowance.reset();
    const LineProfile profile = sampleProfile(line, std::nullopt);
    LineChart chart;
    chart.showLine(line, profile);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    const QList<QLineSeries *> rating = visibleSeriesNamed(chart, "SeriesRatingLine");
    QCOMPARE(rating.size(), 2);
    const double head = headOfBar(16, profile);
    QCOMPARE(rating[0]->points(), (QList<QPointF>{{0, 100 + head}, {1000, 80 + head}}));
    QCOMPARE(rating[1]->points(), (QList<QPointF>{{2500, 60 + head}, {4000, 40 + head}}));
    const QList<QLineSeries *> surge = visibleSeriesNamed(chart, "SeriesSurgeRatingLine");
    QCOMPARE(surge.size(), 2);
    QCOMPARE(surge[1]->points().first().y(), 60 + headOfBar(16 * 1.5, profile));
    QCOMPARE(visibleMarkers(chart, "SeriesRatingLine").size(), 1);
    QCOMPARE(visibleMarkers(chart, "SeriesSurgeRatingLine").size(), 1);
}

// A rating far above the water must not squeeze the grade line and the pipe into a strip.
void TestLineChart::ratingFarAboveRunsOffTheTop()
{
    const Line line = sampleLine(100);
    const LineProfile profile = sampleProfile(line, std::nullopt);
    LineChart chart;
    chart.showLine(line, profile);
    const QList<QAbstractAxis *> axes = chart.chart()->axes(Qt::Vertical);
    QCOMPARE(axes.size(), 1);
    const auto *axis = qobject_cast<QValueAxis *>(axes.front());
    QVERIFY(axis);
    QVERIFY2(axis->max() >= 120, "the reservoir's level is on the scale");
    // The water and the pipe span 40 to 120 m: the scale ends well below the middle rating's line.
    QVERIFY2(axis->max() < 60 + headOfBar(100, profile) / 2, qPrintable(QString::number(axis->max())));
}

void TestLineChart::failingSegmentMarked()
{
    LineChart chart;
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    const Line passing = sampleLine();
    chart.showLine(passing, sampleProfile(passing, std::nullopt));
    QVERIFY(visibleSeriesNamed(chart, "SeriesFailingLine").isEmpty());
    QVERIFY(visibleMarkers(chart, "SeriesFailingLine").isEmpty());

    // 2 bar cannot hold the middle segment's static pressure of some 40 to 60 m.
    const Line failing = sampleLine(2);
    const LineProfile profile = sampleProfile(failing, std::nullopt);
    QVERIFY(profile.segments[1].checks & CheckClass);
    QCOMPARE(profile.segments[0].checks & CheckClass, 0u);
    chart.showLine(failing, profile);
    const QList<QLineSeries *> marks = visibleSeriesNamed(chart, "SeriesFailingLine");
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks.first()->points(), (QList<QPointF>{{1000, 80}, {2500, 60}}));
    QCOMPARE(visibleMarkers(chart, "SeriesFailingLine").size(), 1);
    QCOMPARE(chart.chart()->legend()->markers(marks.first()).first()->label(), textSlot(LineChartText::SeriesFailing));
    // In the warning colour: reddish, and unlike the pipe it lies on.
    const QColor mark = marks.first()->pen().color();
    QVERIFY(mark.red() > mark.green() + 60 && mark.red() > mark.blue() + 60);
}

void TestLineChart::tooltipBetweenNodes()
{
    const Line line = sampleLine(2);
    const LineProfile profile = sampleProfile(line, std::nullopt);
    // A fifth of the way from B (1000 m) to C (2500 m).
    const std::optional<LinePoint> point = linePointAt(line, &profile, 1300);
    QVERIFY(point);
    QCOMPARE(point->segment, 1);
    QCOMPARE(point->elevation, 76.0);
    QVERIFY(!point->ground); // C gives none
    const double hgl = profile.nodes[1].hgl + 0.2 * (profile.nodes[2].hgl - profile.nodes[1].hgl);
    QCOMPARE(*point->hgl, hgl);
    // The pressure of the head above the axis there, as the engine converts it.
    QVERIFY(qAbs(*point->pressure - (hgl - 76) * profile.density * profile.gravity / 1e5) < 1e-9);

    const QString tip = lineTipText(line, &profile, 1300);
    const auto row = [](int slot, const QString &value) { return textSlot(slot) + QStringLiteral(": ") + value; };
    const QStringList expected{row(ProfileText::ColumnChainage, QStringLiteral("1300.0")),
                               row(ProfileText::ColumnElevation, QStringLiteral("76.00")),
                               row(ProfileText::ColumnHgl, formatFixed(hgl, 2)),
                               row(ProfileText::ColumnPressure, formatFixed(*point->pressure, 2)),
                               row(ProfileText::ColumnChecks, textSlot(ProfileText::CheckClass))};
    QCOMPARE(tip, expected.join(QLatin1Char('\n')));

    // Ground interpolated where both nodes give it; nothing beyond the line's ends.
    QCOMPARE(*linePointAt(line, &profile, 500)->ground, 91.5);
    QVERIFY(lineTipText(line, &profile, -1).isEmpty());
    QVERIFY(lineTipText(line, &profile, 4000.5).isEmpty());
    // Without a profile, the line's own values only.
    QCOMPARE(lineTipText(line, nullptr, 1300).count(QLatin1Char('\n')), 1);
}

void TestLineChart::tooltipAtThePointer()
{
    const Line line = sampleLine();
    const LineProfile profile = sampleProfile(line, std::nullopt);
    LineChart chart;
    chart.resize(800, 500);
    chart.showLine(line, profile);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    const QRectF area = chart.chart()->plotArea();
    const QPoint middle = chart.mapFromScene(chart.chart()->mapToScene(area.center()));
    const double chainage = chart.chart()->mapToValue(chart.chart()->mapFromScene(chart.mapToScene(middle))).x();
    QTest::mouseMove(chart.viewport(), middle);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), lineTipText(line, &profile, chainage));
    // The toolkit's own tooltip request once the pointer rests: the scene has no tip and would
    // hide this one.
    QHelpEvent rest(QEvent::ToolTip, middle, chart.viewport()->mapToGlobal(middle));
    QApplication::sendEvent(chart.viewport(), &rest);
    QTest::qWait(500); // a tip is hidden after a short delay
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), lineTipText(line, &profile, chainage));
}

void TestLineChart::busyMark()
{
    const Line line = sampleLine();
    LineChart chart;
    chart.resize(600, 400);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    auto *mark = chart.findChild<QLabel *>(QStringLiteral("LabelBusyLine"));
    QVERIFY(mark);
    QVERIFY(!mark->isVisible());
    chart.setBusy(true);
    QVERIFY(chart.isBusy());
    QVERIFY(mark->isVisible());
    QCOMPARE(mark->text(), textSlot(LineChartText::Busy));
    QVERIFY(chart.rect().contains(mark->geometry()));
    // The transient's result ends it.
    chart.showLine(line, sampleProfile(line, 5));
    QVERIFY(!chart.isBusy());
    QVERIFY(!mark->isVisible());
    chart.setBusy(true);
    chart.setBusy(false);
    QVERIFY(!mark->isVisible());
    // Read with the pointer, never a stop of the keyboard.
    QCOMPARE(chart.focusPolicy(), Qt::NoFocus);
}

void TestLineChart::legendShowsEachLineStyle()
{
    const Line line = sampleLine(2);
    LineChart chart;
    chart.showLine(line, sampleProfile(line, 5));
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    std::set<std::tuple<int, qreal, QList<qreal>>> looks;
    for (const char *name : AllSeries) {
        const QList<QLegendMarker *> markers = visibleMarkers(chart, name);
        QCOMPARE(markers.size(), 1);
        const QLegend::MarkerShape shape = markers.first()->shape() == QLegend::MarkerShapeDefault
                                               ? chart.chart()->legend()->markerShape()
                                               : markers.first()->shape();
        QCOMPARE(shape, QLegend::MarkerShapeFromSeries);
        QVERIFY(!markers.first()->label().isEmpty());
        const QPen pen = visibleSeriesNamed(chart, name).first()->pen();
        looks.insert(
            {int(pen.style()), pen.widthF(), pen.style() == Qt::CustomDashLine ? pen.dashPattern() : QList<qreal>{}});
    }
    QCOMPARE(looks.size(), std::size(AllSeries));
}

void TestLineChart::readableOnLightAndDark()
{
    const Line line = sampleLine(2);
    const LineProfile profile = sampleProfile(line, 5);
    QPalette dark(QColor(0xf0, 0xf0, 0xf0), QColor(0x32, 0x32, 0x32));
    dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    QPalette light(Qt::black, Qt::white);
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    for (const QPalette &palette : {light, dark, light}) {
        LineChart chart;
        chart.showLine(line, profile);
        chart.setPalette(palette);
        const QColor ground = palette.color(QPalette::Base);
        QCOMPARE(chart.chart()->backgroundBrush().color(), ground);
        QVERIFY(contrastRatio(chart.chart()->legend()->labelColor(), ground) >= ReadableContrast);
        for (const char *name : AllSeries) {
            const QColor colour = visibleSeriesNamed(chart, name).first()->pen().color();
            QVERIFY2(contrastRatio(colour, ground) >= ControlContrast, name);
        }
        QCOMPARE(visibleSeriesNamed(chart, "SeriesFailingLine").first()->pen().color(), warningInk(ground));
    }
}

void TestLineChart::emptyLineSaysWhatToDo()
{
    LineChart chart;
    const Line line = sampleLine();
    chart.showLine(line, sampleProfile(line, 5));
    Line one;
    one.nodes = {line.nodes.front()};
    chart.showLine(one, std::nullopt);
    QCOMPARE(chart.chart()->title(), textSlot(LineChartText::ChartEmpty));
    for (const char *name : AllSeries)
        QVERIFY2(visibleSeriesNamed(chart, name).isEmpty(), name);
    // A profile that belongs to another line is not drawn over this one.
    Line shorter = line;
    shorter.nodes.pop_back();
    shorter.segments.pop_back();
    chart.showLine(shorter, sampleProfile(line, 5));
    QCOMPARE(chart.chart()->title(), QString());
    QVERIFY(visibleSeriesNamed(chart, "SeriesGradeLine").isEmpty());
    QCOMPARE(visibleSeriesNamed(chart, "SeriesPipeAxisLine").size(), 1);
}

void TestLineChart::fittingsTable()
{
    std::set<std::string_view> ids;
    std::set<int> names;
    for (const FittingType &type : FittingTable) {
        QVERIFY2(ids.insert(type.id).second, type.id.data());
        QVERIFY(names.insert(type.nameSlot).second);
        QVERIFY(type.k > 0 && type.k < 10);
        QVERIFY(type.nameSlot >= LineChartText::First && type.nameSlot < LineChartText::End);
        QVERIFY(!textSlot(type.nameSlot).isEmpty());
        const int source = FittingSourceSlots.at(static_cast<std::size_t>(type.source));
        QVERIFY(source >= LineChartText::SourceEpanet && source <= LineChartText::SourceMunson);
        QVERIFY(findFitting(fittingId(type)) == &type);
    }
    QVERIFY(!findFitting(u"elbow"));
    // Kept in list files: the ids a saved line may hold.
    for (const char *kept : {"entrance_sharp", "exit", "elbow_90", "gate_valve", "butterfly_valve", "reducer"})
        QVERIFY2(findFitting(QString::fromLatin1(kept)), kept);
}

void TestLineChart::sumOfFittings_data()
{
    QTest::addColumn<std::vector<LineFitting>>("fittings");
    QTest::addColumn<double>("sumK");
    QTest::addColumn<QStringList>("unknown");
    const auto f = [](const char *id, int count) { return LineFitting{QString::fromLatin1(id), count}; };
    QTest::newRow("none") << std::vector<LineFitting>{} << 0.0 << QStringList{};
    QTest::newRow("counts multiply") << std::vector{f("entrance_sharp", 1), f("elbow_90", 3), f("exit", 1)}
                                     << 0.5 + 3 * 0.9 + 1.0 << QStringList{};
    QTest::newRow("same kind twice adds")
        << std::vector{f("gate_valve", 1), f("gate_valve", 2)} << 0.6 << QStringList{};
    QTest::newRow("unknown named once, not counted")
        << std::vector{f("tee_run", 2), f("globe", 1), f("globe", 4), f("Exit", 1)} << 1.2
        << QStringList{QStringLiteral("globe"), QStringLiteral("Exit")};
    QTest::newRow("no count adds nothing")
        << std::vector{f("tee_branch", 0), f("tee_branch", -3)} << 0.0 << QStringList{};
}

void TestLineChart::sumOfFittings()
{
    QFETCH(std::vector<LineFitting>, fittings);
    QFETCH(double, sumK);
    QFETCH(QStringList, unknown);
    const FittingsSum sum = sumFittings(fittings);
    QVERIFY(qAbs(sum.sumK - sumK) < 1e-12);
    QCOMPARE(sum.unknownIds, unknown);
}

void TestLineChart::dialogSumsLive()
{
    FittingsDialog dialog({{QStringLiteral("exit"), 1}});
    QCOMPARE(dialog.objectName(), QStringLiteral("FormFittings"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("LabelSumKFittings"));
    QVERIFY(label);
    QCOMPARE(label->text(), textSlot(LineChartText::SumK).arg(QStringLiteral("1")));
    // By keyboard: the first row's count has the focus, Tab goes on to the next row's.
    auto *first = dialog.findChild<QSpinBox *>(QStringLiteral("SpinBoxFitting_entrance_sharp"));
    QVERIFY(first);
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Up);
    QCOMPARE(label->text(), textSlot(LineChartText::SumK).arg(QStringLiteral("1.5")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto *second = dialog.findChild<QSpinBox *>(QStringLiteral("SpinBoxFitting_entrance_bellmouth"));
    QCOMPARE(QApplication::focusWidget(), second);
    // Three 90° elbows typed in.
    auto *elbows = dialog.findChild<QSpinBox *>(QStringLiteral("SpinBoxFitting_elbow_90"));
    elbows->setFocus();
    QTest::keyClick(elbows, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(elbows, QStringLiteral("3"));
    QVERIFY(qAbs(dialog.sumK() - (1.5 + 2.7)) < 1e-12);
    QCOMPARE(label->text(), textSlot(LineChartText::SumK).arg(formatGeneral(dialog.sumK())));
    // Every row shows where its K comes from.
    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("TableFittings"));
    for (int row = 0; row < table->rowCount(); ++row)
        QVERIFY(!table->item(row, 2)->text().isEmpty());
}

void TestLineChart::dialogReportsUnknownIds()
{
    FittingsDialog known({{QStringLiteral("exit"), 1}});
    QVERIFY(known.findChild<QLabel *>(QStringLiteral("LabelUnknownFittings"))->isHidden());
    FittingsDialog dialog({{QStringLiteral("gate_valve"), 2}, {QStringLiteral("sluice"), 3}});
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("LabelUnknownFittings"));
    QVERIFY(!label->isHidden());
    QCOMPARE(label->text(), textSlot(LineChartText::UnknownFittings).arg(QStringLiteral("sluice")));
    QVERIFY(qAbs(dialog.sumK() - 0.4) < 1e-12);
    // Given back as read, so saving the line again keeps it.
    QCOMPARE(dialog.fittings(),
             (std::vector<LineFitting>{{QStringLiteral("gate_valve"), 2}, {QStringLiteral("sluice"), 3}}));
}

void TestLineChart::dialogOkReturnsCounts()
{
    FittingsDialog dialog({{QStringLiteral("swing_check_valve"), 1}, {QStringLiteral("entrance_sharp"), 1}});
    const int result = execWith(dialog, [&dialog] {
        dialog.findChild<QSpinBox *>(QStringLiteral("SpinBoxFitting_tee_branch"))->setValue(2);
        dialog.findChild<QSpinBox *>(QStringLiteral("SpinBoxFitting_entrance_sharp"))->setValue(0);
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // In the table's order, those with no count left out.
    QCOMPARE(dialog.fittings(),
             (std::vector<LineFitting>{{QStringLiteral("tee_branch"), 2}, {QStringLiteral("swing_check_valve"), 1}}));
    QVERIFY(qAbs(dialog.sumK() - (2 * 1.8 + 2.5)) < 1e-12);
}

void TestLineChart::dialogCancelReturnsNothing()
{
    FittingsDialog dialog({{QStringLiteral("exit"), 1}});
    const int result = execWith(dialog, [&dialog] {
        dialog.findChild<QSpinBox *>(QStringLiteral("SpinBoxFitting_elbow_45"))->setValue(4);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QCOMPARE(result, int(QDialog::Rejected));
}

void TestLineChart::ticksOnRoundNumbers_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("step");
    // An even split of 0 to 4100 m in four would tick at 1025, 2050, ...
    QTest::newRow("chainage split in four") << 0.0 << 4100.0 << 4 << 0.0 << 2000.0;
    QTest::newRow("chainage split in eight") << 0.0 << 4100.0 << 8 << 0.0 << 1000.0;
    QTest::newRow("quarters of a thousand") << 0.0 << 1000.0 << 4 << 0.0 << 250.0;
    QTest::newRow("exact split keeps its step") << 0.0 << 500.0 << 5 << 0.0 << 100.0;
    QTest::newRow("first tick above an odd start") << 1234.0 << 5678.0 << 5 << 2000.0 << 1000.0;
    QTest::newRow("start on a tick") << 2000.0 << 2600.0 << 6 << 2000.0 << 100.0;
    QTest::newRow("elevations") << 37.2 << 121.9 << 6 << 40.0 << 20.0;
    QTest::newRow("below zero") << -12.5 << 3.0 << 4 << -10.0 << 5.0;
    QTest::newRow("tenths") << 0.1 << 0.35 << 5 << 0.1 << 0.05;
    QTest::newRow("two and a half tenths") << 0.0 << 0.9 << 4 << 0.0 << 0.25;
    QTest::newRow("no span") << 5.0 << 5.0 << 4 << 5.0 << 1.0;
    QTest::newRow("no count") << 0.0 << 100.0 << 0 << 0.0 << 1.0;
}

void TestLineChart::ticksOnRoundNumbers()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, count);
    const AxisTicks ticks = niceTicks(low, high, count);
    QTEST(ticks.first, "first");
    QTEST(ticks.step, "step");
    QCOMPARE(niceStep(high - low, count), ticks.step);
}

void TestLineChart::axesTickWhereTheReaderExpects_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QSize>("size");
    QTest::newRow("4.1 km, small") << 0.0 << 4100.0 << QSize(420, 260);
    QTest::newRow("4.1 km, wide") << 0.0 << 4100.0 << QSize(1100, 560);
    QTest::newRow("odd ends") << 1234.5 << 5678.9 << QSize(700, 420);
    QTest::newRow("long chainages") << 98765.0 << 123456.0 << QSize(520, 320);
    QTest::newRow("short line") << 0.0 << 150.5 << QSize(700, 420);
}

// The window's axes tick on round numbers, start on a tick, and have room for every label.
void TestLineChart::axesTickWhereTheReaderExpects()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QSize, size);
    Line line = sampleLine();
    const double chainages[] = {low, low + (high - low) * 0.3, low + (high - low) * 0.55, high};
    const double elevations[] = {121.9, 80, 37.2, 64.3};
    for (std::size_t i = 0; i < line.nodes.size(); ++i) {
        line.nodes[i].chainage = chainages[i];
        line.nodes[i].elevation = elevations[i];
    }
    LineChart chart;
    chart.resize(size);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    chart.showLine(line, std::nullopt);
    QCoreApplication::processEvents();
    const QRectF plot = chart.chart()->plotArea();
    const auto *across = qobject_cast<QValueAxis *>(chart.chart()->axes(Qt::Horizontal).value(0));
    const auto *up = qobject_cast<QValueAxis *>(chart.chart()->axes(Qt::Vertical).value(0));
    QVERIFY(across && up);
    for (const QValueAxis *axis : {across, up}) {
        QCOMPARE(axis->tickType(), QValueAxis::TicksDynamic);
        QVERIFY2(isRoundStep(axis->tickInterval()), qPrintable(QString::number(axis->tickInterval())));
        QVERIFY2(onTick(axis->tickAnchor(), axis->tickInterval()), qPrintable(QString::number(axis->tickAnchor())));
        // At least two labels.
        QVERIFY(axis->max() - axis->min() >= axis->tickInterval() * (1 - 1e-9));
    }
    // The chainage scale is the line's; its first tick the first round one on it.
    QCOMPARE(across->min(), low);
    QCOMPARE(across->max(), high);
    QVERIFY(across->tickAnchor() >= low - 1e-9 && across->tickAnchor() < low + across->tickInterval());
    // The elevation scale ends on ticks and holds the whole pipe.
    QVERIFY(onTick(up->min(), up->tickInterval()) && onTick(up->max(), up->tickInterval()));
    QVERIFY(up->min() <= 37.2 && up->max() >= 121.9);

    // Labels side by side leave room between them; stacked ones do not touch.
    const QFontMetricsF acrossMetrics(across->labelsFont());
    qreal widest = 0;
    for (double v = across->tickAnchor(); v <= high; v += across->tickInterval())
        widest = std::max(widest, acrossMetrics.horizontalAdvance(QString::asprintf("%g", v)));
    const qreal apart = plot.width() * across->tickInterval() / (high - low);
    QVERIFY2(apart > widest, qPrintable(QStringLiteral("%1 px apart, labels %2 px").arg(apart).arg(widest)));
    const qreal rows = plot.height() * up->tickInterval() / (up->max() - up->min());
    QVERIFY2(rows > QFontMetricsF(up->labelsFont()).height(), qPrintable(QString::number(rows)));
}

QTEST_MAIN(TestLineChart)
#include "test_linechart.moc"
