// The sizing window's chart, coloured from the widget's palette so it reads in light and dark themes.
#include "sizing/sizingchart.h"

#include "core/hazenwilliams.h"
#include "core/numbertext.h"
#include "texts/cs.h"
#include "texts/slotnames.h"
#include "ui/palettes.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int CurveSteps = 120;

// The curves' own colours, darker on light ground and lighter on dark, each kept readable.
QColor curveColour(const QColor &light, const QColor &dark, const QColor &ground)
{
    return contrastRatio(light, ground) >= contrastRatio(dark, ground) ? light : dark;
}

// The flow at which a bore of `diameter` mm carries `velocity` m/s, L/s.
double flowAtVelocity(double diameter, double velocity)
{
    const double d = diameter / 1000;
    return velocity * std::numbers::pi / 4 * d * d * 1000;
}

} // namespace

Curve pipeCurves(const CurveInput &input, int steps)
{
    Curve curve;
    if (!(input.flow > 0) || !(input.innerDiameter > 0) || steps < 1)
        return curve;
    const double top = 2 * input.flow;
    curve.hazenWilliams << QPointF(0, 0);
    curve.darcyWeisbach << QPointF(0, 0);
    for (int i = 1; i <= steps; ++i) {
        const double q = top * i / steps;
        if (const std::optional<PipeResult> r = pipeResult(input.innerDiameter, q, std::nullopt, input.parameters)) {
            curve.hazenWilliams << QPointF(q, r->hwGradient * 1000);
            curve.darcyWeisbach << QPointF(q, r->dw.gradient * 1000);
        }
    }
    return curve;
}

SizingChart::SizingChart(QWidget *parent) : QChartView(parent)
{
    chart_ = new QChart;
    chart_->setObjectName(QStringLiteral("ChartSizingChart"));
    setChart(chart_);
    setRenderHint(QPainter::Antialiasing);
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->setMargins(QMargins(4, 4, 4, 4));
    axisX_ = new QValueAxis(chart_);
    axisY_ = new QValueAxis(chart_);
    axisX_->setObjectName(QStringLiteral("AxisFlowSizing"));
    axisY_->setObjectName(QStringLiteral("AxisGradientSizing"));
    axisX_->setTitleText(textSlot(SizingText::LabelFlow));
    axisY_->setTitleText(textSlot(SizingText::AxisGradient));
    chart_->addAxis(axisX_, Qt::AlignBottom);
    chart_->addAxis(axisY_, Qt::AlignLeft);
    onPaletteChange(this, [this] { applyPalette(); });
    showCurves(std::nullopt);
}

QLineSeries *SizingChart::marker(const char *name, double flow, double top, const QString &label, Qt::PenStyle style)
{
    auto *series = new QLineSeries(chart_);
    series->setObjectName(QString::fromLatin1(name));
    series->setName(label);
    series->append(flow, 0);
    series->append(flow, top);
    chart_->addSeries(series);
    series->attachAxis(axisX_);
    series->attachAxis(axisY_);
    QPen pen = series->pen();
    pen.setStyle(style);
    pen.setWidthF(1.5);
    series->setPen(pen);
    return series;
}

void SizingChart::showCurves(const std::optional<CurveInput> &input)
{
    shown_ = input;
    chart_->removeAllSeries();
    const Curve curve = input ? pipeCurves(*input, CurveSteps) : Curve{};
    if (!input || curve.hazenWilliams.size() < 2) {
        chart_->setTitle(input ? input->title : textSlot(SizingText::ChartEmpty));
        axisX_->setRange(0, 1);
        axisY_->setRange(0, 1);
        axisX_->setVisible(false);
        axisY_->setVisible(false);
        applyPalette();
        return;
    }
    chart_->setTitle(input->title);
    axisX_->setVisible(true);
    axisY_->setVisible(true);

    double top = 0;
    for (const QList<QPointF> *points : {&curve.hazenWilliams, &curve.darcyWeisbach})
        for (const QPointF &p : *points)
            top = std::max(top, p.y());
    top = top > 0 ? top * 1.05 : 1;
    axisX_->setRange(0, 2 * input->flow);
    axisY_->setRange(0, top);
    axisX_->applyNiceNumbers();
    axisY_->applyNiceNumbers();
    top = axisY_->max();

    const auto addCurve = [&](const char *name, int slot, const QList<QPointF> &points) {
        auto *series = new QLineSeries(chart_);
        series->setObjectName(QString::fromLatin1(name));
        series->setName(textSlot(slot));
        series->replace(points);
        chart_->addSeries(series);
        series->attachAxis(axisX_);
        series->attachAxis(axisY_);
    };
    addCurve("SeriesHwSizing", SizingText::SeriesHazenWilliams, curve.hazenWilliams);
    addCurve("SeriesDwSizing", SizingText::SeriesDarcyWeisbach, curve.darcyWeisbach);

    marker("MarkerDesignFlowSizing", input->flow, top, textSlot(SizingText::DesignFlow), Qt::SolidLine);
    const auto velocityLabel = [](double v) {
        return textSlot(SizingText::VelocityPrefix) + formatGeneral(v) + textSlot(SizingText::VelocityUnit);
    };
    // A band end beyond the drawn flows has no line; the table still judges by it.
    const double xMax = axisX_->max();
    const double low = flowAtVelocity(input->innerDiameter, input->minVelocity);
    const double high = flowAtVelocity(input->innerDiameter, input->maxVelocity);
    if (low > 0 && low <= xMax)
        marker("MarkerMinVelocitySizing", low, top, velocityLabel(input->minVelocity), Qt::DashLine);
    if (high > 0 && high <= xMax)
        marker("MarkerMaxVelocitySizing", high, top, velocityLabel(input->maxVelocity), Qt::DotLine);
    applyPalette();
}

void SizingChart::applyPalette()
{
    const QPalette p = palette();
    const QColor ground = p.color(QPalette::Base);
    const QColor ink = p.color(QPalette::Text);
    const QColor grid = mixColours(ink, ground, 0.18);
    chart_->setBackgroundBrush(ground);
    chart_->setBackgroundPen(QPen(mixColours(ink, ground, 0.35)));
    chart_->setPlotAreaBackgroundVisible(false);
    chart_->setTitleBrush(ink);
    chart_->legend()->setLabelColor(ink);
    for (QValueAxis *axis : {axisX_, axisY_}) {
        axis->setLabelsBrush(ink);
        axis->setTitleBrush(ink);
        axis->setLinePenColor(mixColours(ink, ground, 0.5));
        axis->setGridLineColor(grid);
        axis->setMinorGridLineColor(grid);
    }
    const QColor hw = curveColour(QColor(0, 90, 190), QColor(120, 180, 255), ground);
    const QColor dw = curveColour(QColor(190, 80, 0), QColor(255, 170, 90), ground);
    const QColor marks = mixColours(ink, ground, 0.7);
    for (QAbstractSeries *series : chart_->series()) {
        auto *line = qobject_cast<QLineSeries *>(series);
        if (!line)
            continue;
        QPen pen = line->pen();
        const QString name = line->objectName();
        if (name == QLatin1String("SeriesHwSizing")) {
            pen.setColor(hw);
            pen.setWidthF(2.5);
        } else if (name == QLatin1String("SeriesDwSizing")) {
            pen.setColor(dw);
            pen.setWidthF(2.5);
        } else {
            pen.setColor(marks);
        }
        line->setPen(pen);
    }
}
