// The line window's chart, coloured from the widget's palette so it reads in light and dark themes.
#include "line/linechart.h"

#include "core/chartscale.h"
#include "core/linereport.h"
#include "core/numbertext.h"
#include "texts/cs.h"
#include "texts/linecharttexts.h"
#include "texts/profiletexts.h"
#include "ui/palettes.h"

#include <QChart>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPen>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr double PascalsPerBar = 1e5;

// How each kind of line is drawn: besides its colour a pen style or width of its own, so the
// legend's entries can be told apart without colour.
struct LineLook {
    const char *objectName;
    int nameSlot;
    Qt::PenStyle style;
    std::array<qreal, 4> dashes; // for Qt::CustomDashLine, in pen widths
    qreal width;
    QRgb colour; // on light ground; mixed towards the ink until it stands out on any ground
};

enum Kind { Ground, PipeAxis, Failing, Static, Grade, MaxHead, MinHead, Rating, SurgeRating, KindCount };

constexpr std::array<LineLook, KindCount> Looks = {{
    {"SeriesGroundLine", LineChartText::SeriesGround, Qt::DotLine, {}, 2, qRgb(130, 85, 30)},
    {"SeriesPipeAxisLine", LineChartText::SeriesPipeAxis, Qt::SolidLine, {}, 4, qRgb(110, 110, 110)},
    // Stripes over the pipe: the failing stretch still shows the pipe beneath.
    {"SeriesFailingLine", LineChartText::SeriesFailing, Qt::CustomDashLine, {1, 1, 0, 0}, 4, 0}, // warningInk
    {"SeriesStaticLine", LineChartText::SeriesStatic, Qt::DashDotDotLine, {}, 1.5, qRgb(0, 120, 120)},
    {"SeriesGradeLine", LineChartText::SeriesGrade, Qt::SolidLine, {}, 2.5, qRgb(0, 90, 190)},
    {"SeriesMaxHeadLine", LineChartText::SeriesMaxHead, Qt::DashLine, {}, 1.5, qRgb(200, 60, 0)},
    {"SeriesMinHeadLine", LineChartText::SeriesMinHead, Qt::DashDotLine, {}, 1.5, qRgb(130, 40, 170)},
    // The rating plain, the rating with surge dashed, in one colour: the same limit twice.
    {"SeriesRatingLine", LineChartText::SeriesRating, Qt::SolidLine, {}, 1.5, qRgb(0, 130, 50)},
    {"SeriesSurgeRatingLine",
     LineChartText::SeriesSurgeRating,
     Qt::CustomDashLine,
     {5, 3, 0, 0},
     1.5,
     qRgb(0, 130, 50)},
}};

QPen lookPen(const LineLook &look, const QColor &colour)
{
    QPen pen(colour);
    pen.setWidthF(look.width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setStyle(look.style);
    if (look.style == Qt::CustomDashLine) {
        QList<qreal> dashes;
        for (const qreal d : look.dashes)
            if (d > 0)
                dashes << d;
        pen.setDashPattern(dashes);
    }
    return pen;
}

// Rating pieces and failing marks break where a segment has none; each run is one series.
using Run = QList<QPointF>;

double headOfBar(double bar, const LineProfile &profile)
{
    return bar * PascalsPerBar / (profile.density * profile.gravity);
}

bool fits(const Line &line, const LineProfile *profile)
{
    return profile && line.nodes.size() >= 2 && profile->nodes.size() == line.nodes.size() &&
           profile->segments.size() == line.nodes.size() - 1;
}

// For each segment with a value, the pipe axis raised by it; consecutive segments join.
template <typename Value> std::vector<Run> runsAlongAxis(const Line &line, Value value)
{
    std::vector<Run> runs;
    bool open = false;
    for (std::size_t i = 0; i + 1 < line.nodes.size(); ++i) {
        const std::optional<double> v = value(i);
        if (!v || !std::isfinite(*v)) {
            open = false;
            continue;
        }
        if (!open)
            runs.emplace_back();
        open = true;
        runs.back() << QPointF(line.nodes[i].chainage, line.nodes[i].elevation + *v)
                    << QPointF(line.nodes[i + 1].chainage, line.nodes[i + 1].elevation + *v);
    }
    return runs;
}

} // namespace

std::optional<LinePoint> linePointAt(const Line &line, const LineProfile *profile, double chainage)
{
    const std::vector<LineNode> &nodes = line.nodes;
    if (nodes.size() < 2 || !std::isfinite(chainage) || chainage < nodes.front().chainage ||
        chainage > nodes.back().chainage)
        return std::nullopt;
    std::size_t i = 0;
    while (i + 2 < nodes.size() && chainage > nodes[i + 1].chainage)
        ++i;
    const LineNode &a = nodes[i], &b = nodes[i + 1];
    const double span = b.chainage - a.chainage;
    if (!(span > 0))
        return std::nullopt;
    const double t = (chainage - a.chainage) / span;
    const auto along = [t](double x, double y) { return x + t * (y - x); };
    LinePoint point;
    point.chainage = chainage;
    point.segment = static_cast<int>(i);
    point.elevation = along(a.elevation, b.elevation);
    if (a.ground && b.ground)
        point.ground = along(*a.ground, *b.ground);
    if (fits(line, profile)) {
        // Head and elevation both run straight between nodes, so the pressure does too.
        point.hgl = along(profile->nodes[i].hgl, profile->nodes[i + 1].hgl);
        point.pressure = along(profile->nodes[i].pressure, profile->nodes[i + 1].pressure);
    }
    return point;
}

QString lineTipText(const Line &line, const LineProfile *profile, double chainage)
{
    const std::optional<LinePoint> point = linePointAt(line, profile, chainage);
    if (!point)
        return {};
    QStringList lines;
    const auto add = [&lines](int slot, const QString &value) {
        lines << textSlot(slot) + QStringLiteral(": ") + value;
    };
    add(ProfileText::ColumnChainage, formatFixed(point->chainage, 1));
    add(ProfileText::ColumnElevation, formatFixed(point->elevation, 2));
    if (point->ground)
        add(ProfileText::ColumnGround, formatFixed(*point->ground, 2));
    if (point->hgl)
        add(ProfileText::ColumnHgl, formatFixed(*point->hgl, 2));
    if (point->pressure)
        add(ProfileText::ColumnPressure, formatFixed(*point->pressure, 2));
    if (fits(line, profile)) {
        constexpr std::array<int, LineCheckCount> checkSlots = {
            ProfileText::CheckClass, ProfileText::CheckSurgeClass, ProfileText::CheckSubAtmospheric,
            ProfileText::CheckColumnSeparation, ProfileText::CheckVelocity};
        QStringList failing;
        const unsigned checks = profile->segments[static_cast<std::size_t>(point->segment)].checks;
        for (int c = 0; c < LineCheckCount; ++c)
            if (checks & (1u << c))
                failing << textSlot(checkSlots[static_cast<std::size_t>(c)]);
        if (!failing.isEmpty())
            add(ProfileText::ColumnChecks, failing.join(QStringLiteral(", ")));
    }
    return lines.join(QLatin1Char('\n'));
}

struct LineChart::Parts {
    QChart *chart = nullptr;
    QValueAxis *axisX = nullptr, *axisY = nullptr;
    // Every kind's series; the first of each is named in the legend, later runs of the same kind
    // are not. Kept and refilled, as building series costs far more than refilling them.
    std::array<std::vector<QLineSeries *>, KindCount> series;
    QLabel *busyMark = nullptr;
    bool busy = false;
    Line line;
    std::optional<LineProfile> profile;
    // What the lines span; the elevation scale widens to its round ticks.
    double chainageLow = 0, chainageHigh = 1, elevationLow = 0, elevationHigh = 1;
    bool placingTicks = false;
};

LineChart::LineChart(QWidget *parent) : QChartView(parent), parts_(new Parts)
{
    Parts &p = *parts_;
    p.chart = chart();
    p.chart->setObjectName(QStringLiteral("ChartLineChart"));
    setRenderHint(QPainter::Antialiasing);
    // The window's fields keep the keyboard; the chart is read with the pointer.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setMouseTracking(true);
    // Beside the plot, where every name has room in either language.
    p.chart->legend()->setAlignment(Qt::AlignRight);
    p.chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    p.chart->setMargins(QMargins(4, 4, 4, 4));
    p.axisX = new QValueAxis(p.chart);
    p.axisY = new QValueAxis(p.chart);
    p.axisX->setObjectName(QStringLiteral("AxisChainageLine"));
    p.axisY->setObjectName(QStringLiteral("AxisElevationLine"));
    for (QValueAxis *axis : {p.axisX, p.axisY}) {
        axis->setLabelFormat(QStringLiteral("%g"));
        axis->setTickType(QValueAxis::TicksDynamic);
    }
    // How many ticks fit depends on the plot's size, which the labels' width changes in turn.
    connect(p.chart, &QChart::plotAreaChanged, this, [this] { placeTicks(); });
    p.axisX->setTitleText(textSlot(ProfileText::ColumnChainage));
    p.axisY->setTitleText(textSlot(ProfileText::ColumnElevation));
    p.chart->addAxis(p.axisX, Qt::AlignBottom);
    p.chart->addAxis(p.axisY, Qt::AlignLeft);
    p.busyMark = new QLabel(textSlot(LineChartText::Busy), this);
    p.busyMark->setObjectName(QStringLiteral("LabelBusyLine"));
    p.busyMark->setAutoFillBackground(true);
    p.busyMark->setMargin(4);
    p.busyMark->hide();
    onPaletteChange(this, [this] { applyPalette(); });
    showLine(Line{}, std::nullopt);
}

LineChart::~LineChart()
{
    delete parts_;
}

void LineChart::showLine(const Line &line, const std::optional<LineProfile> &profile, bool busy)
{
    Parts &p = *parts_;
    p.line = line;
    p.profile = profile;
    // Set once: a mark hidden and shown again would have the plot under it painted once more.
    setBusy(busy);

    const std::vector<LineNode> &nodes = line.nodes;
    const auto chainages = [&nodes] {
        double lo = INFINITY, hi = -INFINITY;
        for (const LineNode &n : nodes) {
            lo = std::min(lo, n.chainage);
            hi = std::max(hi, n.chainage);
        }
        return std::pair{lo, hi};
    }();
    const bool drawn = nodes.size() >= 2 && std::isfinite(chainages.first) && std::isfinite(chainages.second) &&
                       chainages.second > chainages.first;
    const LineProfile *result = drawn && fits(line, profile ? &*profile : nullptr) ? &*profile : nullptr;

    std::array<std::vector<Run>, KindCount> runs;
    if (drawn) {
        Run ground, axis;
        for (const LineNode &n : nodes) {
            axis << QPointF(n.chainage, n.elevation);
            if (n.ground)
                ground << QPointF(n.chainage, *n.ground);
        }
        runs[PipeAxis] = {axis};
        if (ground.size() >= 2)
            runs[Ground] = {ground};
    }
    if (result) {
        Run grade, still;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            grade << QPointF(nodes[i].chainage, result->nodes[i].hgl);
            if (result->nodes[i].staticHead)
                still << QPointF(nodes[i].chainage, *result->nodes[i].staticHead);
        }
        runs[Grade] = {grade};
        if (still.size() >= 2)
            runs[Static] = {still};
        if (result->surge && result->surge->points.size() >= 2) {
            Run high, low;
            for (const SurgePoint &point : result->surge->points) {
                high << QPointF(point.chainage, point.maxHead);
                low << QPointF(point.chainage, point.minHead);
            }
            runs[MaxHead] = {high};
            runs[MinHead] = {low};
        }
        const auto asHead = [result](const std::optional<double> &bar) -> std::optional<double> {
            if (!bar)
                return std::nullopt;
            return headOfBar(*bar, *result);
        };
        runs[Rating] = runsAlongAxis(line, [&](std::size_t i) { return asHead(result->segments[i].rating); });
        runs[SurgeRating] =
            runsAlongAxis(line, [&](std::size_t i) { return asHead(result->segments[i].allowableSurge); });
        runs[Failing] = runsAlongAxis(
            line, [&](std::size_t i) { return result->segments[i].checks ? std::optional<double>(0) : std::nullopt; });
    }

    double lo = INFINITY, hi = -INFINITY, ratingHi = -INFINITY;
    bool added = false;
    for (int kind = 0; kind < KindCount; ++kind) {
        std::vector<QLineSeries *> &pool = p.series[static_cast<std::size_t>(kind)];
        const std::vector<Run> &wanted = runs[static_cast<std::size_t>(kind)];
        while (pool.size() < std::max<std::size_t>(wanted.size(), 1)) {
            auto *series = new QLineSeries(p.chart);
            series->setObjectName(QString::fromLatin1(Looks[static_cast<std::size_t>(kind)].objectName));
            series->setName(textSlot(Looks[static_cast<std::size_t>(kind)].nameSlot));
            p.chart->addSeries(series);
            series->attachAxis(p.axisX);
            series->attachAxis(p.axisY);
            pool.push_back(series);
            added = true;
        }
        for (std::size_t r = 0; r < pool.size(); ++r) {
            QLineSeries *series = pool[r];
            const bool shown = r < wanted.size();
            if (shown) {
                // A series replaced, even by the same points, is laid out and drawn again.
                if (series->points() != wanted[r])
                    series->replace(wanted[r]);
                for (const QPointF &point : wanted[r]) {
                    if (kind == Rating || kind == SurgeRating) {
                        ratingHi = std::max(ratingHi, point.y());
                        continue;
                    }
                    lo = std::min(lo, point.y());
                    hi = std::max(hi, point.y());
                }
            } else if (series->count() > 0) {
                series->clear();
            }
            series->setVisible(shown);
            // One entry per kind, however many runs it is drawn in.
            for (QLegendMarker *marker : p.chart->legend()->markers(series))
                marker->setVisible(shown && r == 0);
        }
    }
    // The colours stay with the series; new ones take theirs.
    if (added)
        applyPalette();

    // Set again, even unchanged, the title lays the whole chart out once more.
    if (const QString title = drawn ? QString() : textSlot(LineChartText::ChartEmpty); p.chart->title() != title)
        p.chart->setTitle(title);
    p.axisX->setVisible(drawn);
    p.axisY->setVisible(drawn);
    if (!drawn)
        return;
    hi = profileChartTop(lo, hi, ratingHi);
    if (!(hi > lo)) {
        lo -= 1;
        hi += 1;
    }
    p.chainageLow = chainages.first;
    p.chainageHigh = chainages.second;
    // No margin beyond the round ticks: one would reach below zero for a pipe that never does.
    p.elevationLow = lo;
    p.elevationHigh = hi;
    placeTicks();
}

void LineChart::placeTicks()
{
    Parts &p = *parts_;
    if (p.placingTicks || !p.axisX->isVisible())
        return;
    p.placingTicks = true;
    // Before the first layout the plot has no size yet: most of the view stands in for it.
    QRectF plot = p.chart->plotArea();
    if (plot.width() < 20 || plot.height() < 20)
        plot = QRectF(0, 0, width() * 0.6, height() * 0.7);
    const auto label = [](double v) { return QString::asprintf("%g", v); };

    // Across: as many steps as leave each label two characters' room beside the next.
    const QFontMetricsF across(p.axisX->labelsFont());
    const double xSpan = p.chainageHigh - p.chainageLow;
    AxisTicks x;
    for (int count = std::clamp(int(plot.width() / across.horizontalAdvance(QStringLiteral("0000"))), 1, 12);;
         --count) {
        x = niceTicks(p.chainageLow, p.chainageHigh, count);
        qreal widest = 0;
        // Counted, not summed up: a step below the chainages' precision would never get past them.
        for (int i = 0; i <= count + 1 && x.first + i * x.step <= p.chainageHigh + x.step * 1e-9; ++i)
            widest = std::max(widest, across.horizontalAdvance(label(x.first + i * x.step)));
        if (count == 1 || plot.width() * x.step / xSpan >= widest + 2 * across.averageCharWidth())
            break;
    }
    p.axisX->setRange(p.chainageLow, p.chainageHigh);
    p.axisX->setTickAnchor(x.first);
    p.axisX->setTickInterval(x.step);

    // Up: a label's height and as much again between labels; the scale ends on ticks.
    const QFontMetricsF up(p.axisY->labelsFont());
    const int count = std::clamp(int(plot.height() / (2 * up.height())), 1, 10);
    const AxisTicks y = niceTicks(p.elevationLow, p.elevationHigh, count);
    const double top = std::ceil(p.elevationHigh / y.step - 1e-9) * y.step;
    const double bottom = y.first > p.elevationLow ? y.first - y.step : y.first;
    p.axisY->setRange(bottom, top);
    p.axisY->setTickAnchor(bottom);
    p.axisY->setTickInterval(y.step);
    p.placingTicks = false;
}

void LineChart::setBusy(bool busy)
{
    Parts &p = *parts_;
    if (busy == p.busy)
        return;
    p.busy = busy;
    p.busyMark->setVisible(busy);
    if (busy) {
        placeBusyMark();
        p.busyMark->raise();
    }
}

bool LineChart::isBusy() const
{
    return parts_->busy;
}

bool LineChart::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        showTip(help->pos(), help->globalPos());
        return true;
    }
    return QChartView::viewportEvent(event);
}

void LineChart::mouseMoveEvent(QMouseEvent *event)
{
    QChartView::mouseMoveEvent(event);
    showTip(event->position().toPoint(), event->globalPosition().toPoint());
}

void LineChart::showTip(QPoint atViewport, QPoint atScreen)
{
    const Parts &p = *parts_;
    const QPointF inChart = p.chart->mapFromScene(mapToScene(atViewport));
    QString text;
    if (p.axisX->isVisible() && p.chart->plotArea().contains(inChart)) {
        const double chainage = p.chart->mapToValue(inChart).x();
        text = lineTipText(p.line, p.profile ? &*p.profile : nullptr, chainage);
    }
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(atScreen, text, this);
}

void LineChart::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    placeBusyMark();
}

void LineChart::placeBusyMark()
{
    QLabel *mark = parts_->busyMark;
    mark->adjustSize();
    mark->move(std::max(0, width() - mark->width() - 8), 8);
}

void LineChart::applyPalette()
{
    Parts &p = *parts_;
    const QPalette palette = this->palette();
    const QColor ground = palette.color(QPalette::Base);
    const QColor ink = palette.color(QPalette::Text);
    const QColor grid = mixColours(ink, ground, 0.18);
    p.chart->setBackgroundBrush(ground);
    p.chart->setBackgroundPen(QPen(mixColours(ink, ground, 0.35)));
    p.chart->setPlotAreaBackgroundVisible(false);
    p.chart->setTitleBrush(ink);
    p.chart->legend()->setLabelColor(ink);
    for (QValueAxis *axis : {p.axisX, p.axisY}) {
        axis->setLabelsBrush(ink);
        axis->setTitleBrush(ink);
        axis->setLinePenColor(mixColours(ink, ground, 0.5));
        axis->setGridLineColor(grid);
        axis->setMinorGridLineColor(grid);
    }
    for (std::size_t kind = 0; kind < KindCount; ++kind) {
        // Failing stretches in the ink the tables mark unusable and failing cells with.
        const QColor colour = kind == Failing ? warningInk(ground)
                                              : standingOut(QColor(Looks[kind].colour), ink, {ground}, ControlContrast);
        for (QLineSeries *series : p.series[kind])
            series->setPen(lookPen(Looks[kind], colour));
    }
    QPalette markPalette = p.busyMark->palette();
    markPalette.setColor(QPalette::Window, mixColours(ink, ground, 0.08));
    markPalette.setColor(QPalette::WindowText, ink);
    p.busyMark->setPalette(markPalette);
}
