// The sizing window's chart, coloured from the widget's palette so it reads in light and dark themes.
#include "sizing/sizingchart.h"

#include "core/chartscale.h"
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
    // The view's own chart: one set in its place would only be released by the view, never deleted.
    chart_ = chart();
    chart_->setObjectName(QStringLiteral("ChartSizingChart"));
    setRenderHint(QPainter::Antialiasing);
    chart_->legend()->setAlignment(Qt::AlignBottom);
    // Each entry drawn as its own line: the three marks differ only by their dashes.
    chart_->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart_->setMargins(QMargins(4, 4, 4, 4));
    axisX_ = new QValueAxis(chart_);
    axisY_ = new QValueAxis(chart_);
    axisX_->setTickType(QValueAxis::TicksDynamic);
    axisX_->setTickAnchor(0);
    axisX_->setLabelFormat(QStringLiteral("%g"));
    axisY_->setLabelFormat(QStringLiteral("%g"));
    axisX_->setObjectName(QStringLiteral("AxisFlowSizing"));
    axisY_->setObjectName(QStringLiteral("AxisGradientSizing"));
    axisX_->setTitleText(textSlot(SizingText::LabelFlow));
    axisY_->setTitleText(textSlot(SizingText::AxisGradient));
    chart_->addAxis(axisX_, Qt::AlignBottom);
    chart_->addAxis(axisY_, Qt::AlignLeft);
    hazenWilliams_ = addSeries("SeriesHwSizing", textSlot(SizingText::SeriesHazenWilliams), Qt::SolidLine, 2.5);
    darcyWeisbach_ = addSeries("SeriesDwSizing", textSlot(SizingText::SeriesDarcyWeisbach), Qt::SolidLine, 2.5);
    designFlow_ = addSeries("MarkerDesignFlowSizing", textSlot(SizingText::DesignFlow), Qt::SolidLine, 1.5);
    minVelocity_ = addSeries("MarkerMinVelocitySizing", QString(), Qt::DashLine, 1.5);
    maxVelocity_ = addSeries("MarkerMaxVelocitySizing", QString(), Qt::DotLine, 1.5);
    onPaletteChange(this, [this] { applyPalette(); });
    applyPalette();
    showCurves(std::nullopt);
}

QLineSeries *SizingChart::addSeries(const char *name, const QString &label, Qt::PenStyle style, qreal width)
{
    auto *series = new QLineSeries(chart_);
    series->setObjectName(QString::fromLatin1(name));
    series->setName(label);
    chart_->addSeries(series);
    series->attachAxis(axisX_);
    series->attachAxis(axisY_);
    QPen pen = series->pen();
    pen.setStyle(style);
    pen.setWidthF(width);
    series->setPen(pen);
    return series;
}

void SizingChart::showCurves(const std::optional<CurveInput> &input)
{
    const Curve curve = input ? pipeCurves(*input, CurveSteps) : Curve{};
    const bool drawn = curve.hazenWilliams.size() >= 2;
    chart_->setTitle(input ? input->title : textSlot(SizingText::ChartEmpty));
    axisX_->setVisible(drawn);
    axisY_->setVisible(drawn);
    if (!drawn) {
        for (QLineSeries *series : {hazenWilliams_, darcyWeisbach_, designFlow_, minVelocity_, maxVelocity_}) {
            series->clear();
            series->setVisible(false);
        }
        return;
    }

    double top = 0;
    for (const QList<QPointF> *points : {&curve.hazenWilliams, &curve.darcyWeisbach})
        for (const QPointF &p : *points)
            top = std::max(top, p.y());
    // The flows end at twice the design flow, ticks at round steps from zero.
    axisX_->setRange(0, 2 * input->flow);
    axisX_->setTickInterval(niceStep(2 * input->flow, 5));
    axisY_->setRange(0, top > 0 ? top * 1.05 : 1);
    axisY_->applyNiceNumbers();
    top = axisY_->max();
    hazenWilliams_->replace(curve.hazenWilliams);
    darcyWeisbach_->replace(curve.darcyWeisbach);

    const auto mark = [top](QLineSeries *series, double flow, bool shown) {
        series->setVisible(shown);
        if (shown)
            series->replace(QList<QPointF>{{flow, 0}, {flow, top}});
        else
            series->clear();
    };
    const auto velocityLabel = [](double v) {
        return textSlot(SizingText::VelocityPrefix) + formatGeneral(v) + textSlot(SizingText::VelocityUnit);
    };
    // A band end beyond the drawn flows has no line; the table still judges by it.
    const double xMax = axisX_->max();
    const double low = flowAtVelocity(input->innerDiameter, input->minVelocity);
    const double high = flowAtVelocity(input->innerDiameter, input->maxVelocity);
    hazenWilliams_->setVisible(true);
    darcyWeisbach_->setVisible(true);
    mark(designFlow_, input->flow, true);
    mark(minVelocity_, low, low > 0 && low <= xMax);
    mark(maxVelocity_, high, high > 0 && high <= xMax);
    minVelocity_->setName(velocityLabel(input->minVelocity));
    maxVelocity_->setName(velocityLabel(input->maxVelocity));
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
    const auto colour = [](QLineSeries *series, const QColor &c) {
        QPen pen = series->pen();
        pen.setColor(c);
        series->setPen(pen);
    };
    colour(hazenWilliams_, hw);
    colour(darcyWeisbach_, dw);
    for (QLineSeries *series : {designFlow_, minVelocity_, maxVelocity_})
        colour(series, marks);
}
