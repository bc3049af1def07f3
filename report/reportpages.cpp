// Report layout: one pass measures the pages, a second paints them with "page n / m".
#include "report/reportpages.h"

#include "report/linechartpaint.h"
#include "texts/cs.h"
#include "texts/slotnames.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace {

QFont reportFont(double points, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    // Any letter spacing turns the ligatures off, so "ffi" stays three letters for whoever
    // searches or copies the PDF's text.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
    return font;
}

// Walks the report top to bottom; draws only when a painter is given, so the first walk
// counts the pages.
class Layout {
public:
    Layout(const Report &report, QPagedPaintDevice *device, QPainter *painter, int pages)
        : report(report), device(device), painter(painter), pages(pages), width(device->width()),
          bottom(device->height() - lineHeight(footerFont()) * 1.8), gap(lineHeight(textFont()) * 0.6)
    {
    }

    int run()
    {
        heading();
        paragraph(report.hwHeading, sectionFont());
        paragraph(report.hwFormula, formulaFont());
        paragraph(report.hwSymbols, smallFont());
        space();
        paragraph(report.coefficientsHeading, sectionFont());
        table(report.constants, width * 0.45);
        paragraph(report.coefficientNote, smallFont());
        if (!report.dwHeading.isEmpty()) {
            space();
            paragraph(report.dwHeading, sectionFont());
            paragraph(report.dwFormula, formulaFont());
            paragraph(report.dwSymbols, smallFont());
            for (const auto &[label, value] : report.dwConstants)
                paragraph(label + QStringLiteral(": ") + value, textFont());
        }
        space();
        paragraph(report.pipesHeading, sectionFont());
        if (report.pipes.rows.empty())
            paragraph(report.noPipes, textFont());
        else
            table(report.pipes, width);
        if (!report.dwTotalMissing.isEmpty())
            paragraph(report.dwTotalMissing, smallFont());
        if (report.line)
            lineSection(*report.line);
        footer();
        return page;
    }

private:
    const Report &report;
    QPagedPaintDevice *device;
    QPainter *painter;
    int pages;
    qreal width;
    qreal bottom;
    qreal gap;
    qreal y = 0;
    int page = 1;
    std::function<void()> onNewPage; // a table repeats its titles

    static QFont titleFont() { return reportFont(16, true); }
    static QFont sectionFont() { return reportFont(11, true); }
    static QFont textFont() { return reportFont(9.5); }
    static QFont boldFont() { return reportFont(9.5, true); }
    static QFont formulaFont() { return reportFont(10); }
    static QFont smallFont() { return reportFont(8.5); }
    static QFont cellFont() { return reportFont(8); }
    static QFont cellBoldFont() { return reportFont(8, true); }
    static QFont footerFont() { return reportFont(8); }

    QFontMetricsF metrics(const QFont &font) const { return {font, device}; }
    qreal lineHeight(const QFont &font) const { return metrics(font).lineSpacing(); }

    qreal textHeight(const QString &text, const QFont &font, qreal w) const
    {
        return metrics(font).boundingRect(QRectF(0, 0, w, 1e9), Qt::TextWordWrap, text).height();
    }

    void draw(const QRectF &rect, int flags, const QString &text, const QFont &font)
    {
        if (!painter)
            return;
        painter->setFont(font);
        painter->drawText(rect, flags, text);
    }

    void footer()
    {
        if (!painter)
            return;
        const QFont font = footerFont();
        const qreal h = lineHeight(font);
        const QRectF line(0, device->height() - h, width, h);
        painter->setPen(QPen(Qt::black, 0));
        draw(line, Qt::AlignLeft | Qt::AlignVCenter, textSlot(slot::ProgramName) + QLatin1Char(' ') + report.heading,
             font);
        draw(line, Qt::AlignRight | Qt::AlignVCenter,
             textSlot(slot::ReportPage) + QLatin1Char(' ') + QString::number(page) + QStringLiteral(" / ") +
                 QString::number(pages),
             font);
    }

    // Room for h more, or a new page.
    void need(qreal h)
    {
        if (y + h <= bottom || y == 0)
            return;
        footer();
        if (painter)
            device->newPage();
        ++page;
        y = 0;
        if (onNewPage)
            onNewPage();
    }

    void space() { y += gap; }

    void heading()
    {
        const qreal h = lineHeight(titleFont());
        draw(QRectF(0, y, width, h), Qt::AlignLeft | Qt::AlignVCenter, report.heading, titleFont());
        y += h * 1.3;
        facts(report.facts);
        if (painter) {
            painter->setPen(QPen(Qt::black, 0));
            painter->drawLine(QPointF(0, y + gap / 2), QPointF(width, y + gap / 2));
        }
        y += gap * 1.5;
    }

    // The line on a page of its own: the chart first, then what it was drawn from.
    void lineSection(const LineReport &line)
    {
        need(bottom * 2);
        paragraph(line.heading, sectionFont());
        const qreal chartHeight = std::min(width * 0.62, bottom * 0.55);
        need(chartHeight);
        if (painter)
            paintLineChart(*painter, QRectF(0, y, width, chartHeight), line, smallFont());
        y += chartHeight + gap;
        paragraph(line.endsHeading, sectionFont());
        facts(line.ends);
        space();
        // A table's heading goes to the next page with its titles and first rows.
        const qreal tableStart =
            lineHeight(sectionFont()) * 1.5 + lineHeight(cellBoldFont()) * 3 + lineHeight(cellFont()) * 3;
        need(tableStart);
        paragraph(line.nodesHeading, sectionFont());
        table(line.nodes, width);
        need(tableStart);
        paragraph(line.segmentsHeading, sectionFont());
        table(line.segments, width);
        paragraph(line.verdict, boldFont());
        space();
        paragraph(line.formulasHeading, sectionFont());
        paragraph(line.waveSpeed, smallFont());
        paragraph(line.surge, smallFont());
    }

    // Labels in bold, values beside them wrapping in what is left of the width.
    void facts(const std::vector<std::pair<QString, QString>> &list)
    {
        qreal labelWidth = 0;
        for (const auto &fact : list)
            labelWidth = std::max(labelWidth, metrics(boldFont()).horizontalAdvance(fact.first));
        labelWidth += gap;
        for (const auto &[label, value] : list) {
            const qreal valueHeight = textHeight(value, textFont(), width - labelWidth);
            const qreal rowHeight = std::max(lineHeight(textFont()), valueHeight);
            need(rowHeight);
            draw(QRectF(0, y, labelWidth, rowHeight), Qt::AlignLeft | Qt::AlignTop, label, boldFont());
            draw(QRectF(labelWidth, y, width - labelWidth, rowHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                 value, textFont());
            y += rowHeight;
        }
    }

    void paragraph(const QString &text, const QFont &font)
    {
        if (text.isEmpty())
            return;
        const qreal h = textHeight(text, font, width) + gap / 3;
        need(h + (font == sectionFont() ? lineHeight(textFont()) * 2 : 0)); // a heading keeps company
        draw(QRectF(0, y, width, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text, font);
        y += h;
    }

    // Column widths: numbers and short texts as wide as they need, the first wordy column takes
    // what is left of `available` (and wraps).
    std::vector<qreal> columnWidths(const ReportTable &t, qreal available) const
    {
        const QFontMetricsF cell = metrics(cellFont());
        const QFontMetricsF bold = metrics(cellBoldFont());
        const qreal pad = cell.averageCharWidth() * 1.2;
        std::vector<qreal> widths(std::size_t(t.headers.size()), 0);
        int flexible = -1;
        for (qsizetype c = 0; c < t.headers.size(); ++c) {
            qreal w = columnTitleWidth(t.headers[c], bold);
            for (const QStringList &row : t.rows)
                w = std::max(w, cell.horizontalAdvance(row.value(c)));
            w = std::max(w, bold.horizontalAdvance(t.total.value(c)));
            widths[std::size_t(c)] = w + 2 * pad;
            if (flexible < 0 && !t.numeric[std::size_t(c)])
                flexible = int(c);
        }
        const qreal total = std::accumulate(widths.begin(), widths.end(), qreal(0));
        if (flexible >= 0) {
            const qreal others = total - widths[std::size_t(flexible)];
            const qreal least = t.minTextShare > 0 ? available * t.minTextShare : widths[std::size_t(flexible)];
            widths[std::size_t(flexible)] = std::max(available - others, least);
        }
        // Still too wide: every column gives way in proportion, and the texts wrap.
        const qreal sum = std::accumulate(widths.begin(), widths.end(), qreal(0));
        if (sum > available)
            for (qreal &w : widths)
                w *= available / sum;
        return widths;
    }

    qreal rowHeight(const QStringList &cells, const std::vector<qreal> &widths, const QFont &font, qreal pad) const
    {
        qreal h = lineHeight(font);
        for (std::size_t c = 0; c < widths.size(); ++c)
            h = std::max(h, textHeight(cells.value(qsizetype(c)), font, widths[c] - 2 * pad));
        return h + pad;
    }

    void drawRow(const QStringList &cells, const ReportTable &t, const std::vector<qreal> &widths, const QFont &font,
                 qreal pad, qreal h, bool shaded, bool header)
    {
        if (!painter)
            return;
        const qreal tableWidth = std::accumulate(widths.begin(), widths.end(), qreal(0));
        if (shaded)
            painter->fillRect(QRectF(0, y, tableWidth, h), QColor(238, 242, 246));
        qreal x = 0;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const bool number = t.numeric[c];
            int flags = Qt::TextWordWrap | (header ? Qt::AlignBottom : Qt::AlignVCenter);
            flags |= number ? Qt::AlignRight : Qt::AlignLeft;
            if (header && number)
                flags = (flags & ~Qt::AlignRight) | Qt::AlignHCenter;
            draw(QRectF(x + pad, y + pad / 2, widths[c] - 2 * pad, h - pad), flags, cells.value(qsizetype(c)), font);
            x += widths[c];
        }
    }

    void rule(qreal tableWidth, qreal thickness)
    {
        if (!painter)
            return;
        painter->setPen(QPen(Qt::black, thickness * device->logicalDpiX() / 300.0));
        painter->drawLine(QPointF(0, y), QPointF(tableWidth, y));
    }

    void table(const ReportTable &t, qreal available)
    {
        const std::vector<qreal> widths = columnWidths(t, available);
        const qreal tableWidth = std::accumulate(widths.begin(), widths.end(), qreal(0));
        const qreal pad = metrics(cellFont()).averageCharWidth() * 0.6;
        const qreal headerHeight = rowHeight(t.headers, widths, cellBoldFont(), pad);
        const auto header = [&] {
            drawRow(t.headers, t, widths, cellBoldFont(), pad, headerHeight, false, true);
            y += headerHeight;
            rule(tableWidth, 1.5);
        };
        need(headerHeight + lineHeight(cellFont()) * 2);
        header();
        onNewPage = header;
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            const qreal h = rowHeight(t.rows[r], widths, cellFont(), pad);
            need(h);
            drawRow(t.rows[r], t, widths, cellFont(), pad, h, r % 2 == 1, false);
            y += h;
        }
        onNewPage = nullptr;
        rule(tableWidth, 1);
        if (!t.total.isEmpty()) {
            const qreal h = rowHeight(t.total, widths, cellBoldFont(), pad);
            need(h);
            drawRow(t.total, t, widths, cellBoldFont(), pad, h, false, false);
            y += h;
        }
        y += gap;
    }
};

} // namespace

qreal columnTitleWidth(const QString &title, const QFontMetricsF &metrics)
{
    // The narrowest split at a blank into two lines; a unit such as "(m/m)" stays whole because
    // every line is as wide as its words. The small margin keeps rounding from wrapping again.
    const QStringList words = title.split(u' ', Qt::SkipEmptyParts);
    qreal best = metrics.horizontalAdvance(words.join(u' '));
    for (qsizetype k = 1; k < words.size(); ++k) {
        const qreal first = metrics.horizontalAdvance(words.first(k).join(u' '));
        const qreal second = metrics.horizontalAdvance(words.sliced(k).join(u' '));
        best = std::min(best, std::max(first, second));
    }
    return std::ceil(best) + 1;
}

bool wideReport(const Report &report)
{
    return !report.dwHeading.isEmpty() || report.line.has_value();
}

void setUpReportPage(QPagedPaintDevice *device, bool wide)
{
    const QPageLayout layout(QPageSize(QPageSize::A4), wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    device->setPageLayout(layout);
}

int paintReport(const Report &report, QPagedPaintDevice *device)
{
    const int pages = Layout(report, device, nullptr, 0).run();
    QPainter painter;
    if (!painter.begin(device))
        return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    Layout(report, device, &painter, pages).run();
    return painter.end() ? pages : 0;
}

QByteArray reportPdf(const Report &report, bool wide)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(report.heading);
    writer.setCreator(textSlot(slot::ProgramName) + QLatin1Char(' ') + QLatin1String(PIPELOSS_VERSION));
    writer.setResolution(600);
    setUpReportPage(&writer, wide);
    if (paintReport(report, &writer) == 0)
        return {};
    buffer.close();
    return bytes;
}
