// The profile chart on paper: one scale for every line, strokes that print in black and white.
#include "report/linechartpaint.h"

#include "core/chartscale.h"
#include "core/numbertext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

struct Stroke {
    QColor colour;
    qreal width; // in points
    Qt::PenStyle style;
};

// Told apart by width and dash as well as colour.
constexpr std::array<Stroke, LineChartSeriesCount> Strokes{{
    {QColor(120, 85, 40), 1.0, Qt::SolidLine},     // ground
    {QColor(0, 0, 0), 1.6, Qt::SolidLine},         // pipe axis
    {QColor(0, 70, 180), 1.4, Qt::SolidLine},      // grade line
    {QColor(90, 90, 90), 0.9, Qt::DashDotLine},    // static line
    {QColor(200, 30, 30), 0.9, Qt::DotLine},       // highest and lowest head
    {QColor(0, 130, 60), 1.0, Qt::DashDotDotLine}, // rating
    {QColor(0, 130, 60), 1.0, Qt::DashLine},       // rating with surge allowance
}};

} // namespace

void paintLineChart(QPainter &painter, const QRectF &area, const LineReport &report, const QFont &font)
{
    const Line &line = report.line;
    const LineProfile &profile = report.profile;
    if (line.nodes.size() < 2 || profile.nodes.size() != line.nodes.size())
        return;
    // Bar to metres of water on this line's water.
    const double barHead = 1e5 / (profile.density * profile.gravity);

    using Polyline = std::vector<QPointF>; // chainage, elevation
    std::array<std::vector<Polyline>, LineChartSeriesCount> series;
    Polyline ground, axis, grade, statics;
    for (std::size_t i = 0; i < line.nodes.size(); ++i) {
        const LineNode &n = line.nodes[i];
        const NodeResult &r = profile.nodes[i];
        axis.emplace_back(n.chainage, n.elevation);
        grade.emplace_back(n.chainage, r.hgl);
        if (n.ground)
            ground.emplace_back(n.chainage, *n.ground);
        if (r.staticHead)
            statics.emplace_back(n.chainage, *r.staticHead);
    }
    series[SeriesGround] = {ground};
    series[SeriesAxis] = {axis};
    series[SeriesGrade] = {grade};
    series[SeriesStatic] = {statics};
    if (profile.surge) {
        Polyline top, low;
        for (const SurgePoint &p : profile.surge->points) {
            top.emplace_back(p.chainage, p.maxHead);
            low.emplace_back(p.chainage, p.minHead);
        }
        series[SeriesEnvelope] = {top, low};
    }
    for (std::size_t i = 0; i < line.segments.size() && i < profile.segments.size(); ++i) {
        const SegmentResult &s = profile.segments[i];
        const LineNode &a = line.nodes[i];
        const LineNode &b = line.nodes[i + 1];
        if (s.rating)
            series[SeriesRating].push_back(
                {{a.chainage, a.elevation + *s.rating * barHead}, {b.chainage, b.elevation + *s.rating * barHead}});
        if (s.allowableSurge)
            series[SeriesSurgeRating].push_back({{a.chainage, a.elevation + *s.allowableSurge * barHead},
                                                 {b.chainage, b.elevation + *s.allowableSurge * barHead}});
    }

    double xMin = line.nodes.front().chainage, xMax = line.nodes.back().chainage;
    // The rating lines may run off the top (profileChartTop).
    double yMin = HUGE_VAL, yMax = -HUGE_VAL, ratingMax = -HUGE_VAL;
    for (int s = 0; s < LineChartSeriesCount; ++s)
        for (const Polyline &l : series[std::size_t(s)])
            for (const QPointF &p : l) {
                if (s == SeriesRating || s == SeriesSurgeRating) {
                    ratingMax = std::max(ratingMax, p.y());
                    continue;
                }
                yMin = std::min(yMin, p.y());
                yMax = std::max(yMax, p.y());
            }
    if (!(xMax > xMin) || !std::isfinite(yMin) || !std::isfinite(yMax))
        return;
    yMax = profileChartTop(yMin, yMax, ratingMax);
    if (yMax - yMin < 1) {
        yMin -= 0.5;
        yMax += 0.5;
    }
    const double yStep = niceStep(yMax - yMin, 6);
    yMin = std::floor(yMin / yStep) * yStep;
    yMax = std::ceil(yMax / yStep) * yStep;
    const AxisTicks xTicks = niceTicks(xMin, xMax, 8);
    const double xStep = xTicks.step;

    painter.save();
    painter.setFont(font);
    const QFontMetricsF m(font, painter.device());
    const qreal point = painter.device()->logicalDpiY() / 72.0;
    const qreal textH = m.height();
    // The legend below the plot, in as many rows as it needs.
    const qreal sample = 10 * m.averageCharWidth();
    std::vector<std::pair<int, QPointF>> legendItems;
    {
        qreal x = 0, y = 0;
        for (int s = 0; s < LineChartSeriesCount; ++s) {
            if (series[std::size_t(s)].empty())
                continue;
            const qreal w = sample + m.averageCharWidth() + m.horizontalAdvance(report.legend[std::size_t(s)]) +
                            2 * m.averageCharWidth();
            if (x > 0 && x + w > area.width()) {
                x = 0;
                y += textH * 1.2;
            }
            legendItems.emplace_back(s, QPointF(x, y));
            x += w;
        }
    }
    const qreal legendH = legendItems.empty() ? 0 : legendItems.back().second.y() + textH * 1.4;
    qreal labelW = 0;
    for (double v = yMin; v <= yMax + yStep / 2; v += yStep)
        labelW = std::max(labelW, m.horizontalAdvance(formatGeneral(std::round(v / yStep) * yStep)));
    const QRectF plot(area.left() + labelW + m.averageCharWidth() * 2, area.top() + textH * 0.5,
                      area.width() - labelW - m.averageCharWidth() * 3,
                      area.height() - legendH - textH * 3.2 - textH * 0.5);
    const auto map = [&](const QPointF &p) {
        return QPointF(plot.left() + (p.x() - xMin) / (xMax - xMin) * plot.width(),
                       plot.bottom() - (p.y() - yMin) / (yMax - yMin) * plot.height());
    };

    // Grid and scales.
    painter.setPen(QPen(QColor(215, 215, 215), 0.4 * point));
    for (double v = yMin; v <= yMax + yStep / 2; v += yStep) {
        const qreal y = map({xMin, v}).y();
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    const double xFirst = xTicks.first;
    for (double v = xFirst; v <= xMax + xStep / 1e6; v += xStep) {
        const qreal x = map({v, yMin}).x();
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    painter.setPen(QPen(Qt::black, 0.6 * point));
    painter.drawRect(plot);
    for (double v = yMin; v <= yMax + yStep / 2; v += yStep) {
        const qreal y = map({xMin, v}).y();
        painter.drawText(QRectF(area.left(), y - textH / 2, labelW, textH), Qt::AlignRight | Qt::AlignVCenter,
                         formatGeneral(std::round(v / yStep) * yStep));
    }
    for (double v = xFirst; v <= xMax + xStep / 1e6; v += xStep) {
        const qreal x = map({v, yMin}).x();
        const QString label = formatGeneral(std::round(v / xStep) * xStep);
        const qreal w = m.horizontalAdvance(label);
        painter.drawText(QRectF(x - w / 2 - 1, plot.bottom() + textH * 0.2, w + 2, textH), Qt::AlignCenter, label);
    }
    painter.drawText(QRectF(plot.left(), plot.bottom() + textH * 1.3, plot.width(), textH), Qt::AlignCenter,
                     report.chartCaption);

    // The lines, clipped to the plot.
    painter.save();
    painter.setClipRect(plot);
    for (int s = 0; s < LineChartSeriesCount; ++s) {
        const Stroke &stroke = Strokes[std::size_t(s)];
        QPen pen(stroke.colour, stroke.width * point, stroke.style, Qt::FlatCap, Qt::RoundJoin);
        painter.setPen(pen);
        for (const Polyline &l : series[std::size_t(s)]) {
            QPainterPath path;
            for (std::size_t i = 0; i < l.size(); ++i)
                i == 0 ? path.moveTo(map(l[i])) : path.lineTo(map(l[i]));
            painter.drawPath(path);
        }
    }
    // Segments failing a check: their axis marked in red beneath the plot's lines.
    painter.setPen(QPen(QColor(200, 30, 30), 3.5 * point, Qt::SolidLine, Qt::FlatCap));
    for (std::size_t i = 0; i < line.segments.size() && i < profile.segments.size(); ++i)
        if (profile.segments[i].checks != 0)
            painter.drawLine(QPointF(map({line.nodes[i].chainage, yMin}).x(), plot.bottom() - 2 * point),
                             QPointF(map({line.nodes[i + 1].chainage, yMin}).x(), plot.bottom() - 2 * point));
    painter.restore();

    // The legend.
    const qreal legendTop = plot.bottom() + textH * 2.8;
    for (const auto &[s, at] : legendItems) {
        const Stroke &stroke = Strokes[std::size_t(s)];
        const qreal y = legendTop + at.y() + textH / 2;
        painter.setPen(QPen(stroke.colour, stroke.width * point, stroke.style, Qt::FlatCap));
        painter.drawLine(QPointF(area.left() + at.x(), y), QPointF(area.left() + at.x() + sample, y));
        painter.setPen(QPen(Qt::black, 0));
        painter.drawText(
            QRectF(area.left() + at.x() + sample + m.averageCharWidth(), legendTop + at.y(), area.width(), textH),
            Qt::AlignLeft | Qt::AlignVCenter, report.legend[std::size_t(s)]);
    }
    painter.restore();
}
