// The typed line read as the line file it would be written as, so that both give the same line.
#include "core/lineresolve_report.h"

#include "core/numbertext.h"

#include <algorithm>
#include <cmath>

namespace {

QByteArray csvField(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return '"' + quoted.toUtf8() + '"';
}

// The rows as a "," line file; a row with nothing typed is no node.
QByteArray lineFileText(const LineDocument &document)
{
    QByteArrayList header;
    for (const char *column : LineFileColumns)
        header << column;
    QByteArray text = header.join(',') + '\n';
    for (const LineDocumentRow &row : document.rows) {
        if (std::all_of(row.cells.begin(), row.cells.end(),
                        [](const QString &cell) { return cell.trimmed().isEmpty(); }))
            continue;
        QByteArrayList fields;
        for (const QString &cell : row.cells)
            fields << csvField(cell.trimmed());
        text += fields.join(',') + '\n';
    }
    return text;
}

std::optional<double> number(const QString &text)
{
    const std::optional<double> x = parseDecimal(text.trimmed());
    return x && std::isfinite(*x) ? x : std::nullopt;
}

} // namespace

LineResolution resolveLineDocument(const LineDocument &document, const LineDefaults &defaults,
                                   std::span<const CatalogueEntry> catalogue, const HydraulicPrefs &hydraulics,
                                   const SizingPrefs &sizing)
{
    LineResolution resolution;
    LineConditions &c = resolution.conditions;
    c.formula = document.formula;
    c.support = document.support;
    c.temperature = hydraulics.temperature;
    c.minVelocity = sizing.minVelocity;
    c.maxVelocity = sizing.maxVelocity;
    c.upstream.kind = document.upstream;
    c.downstream.kind = document.downstream;
    bool usable = true;
    const auto take = [&usable](const QString &text, double &into) {
        const std::optional<double> x = number(text);
        usable = usable && x.has_value();
        into = x.value_or(0);
    };
    if (document.upstream == UpstreamKind::Reservoir) {
        take(document.headStart, c.upstream.level);
    } else {
        take(document.sumpLevel, c.upstream.level);
        for (const LinePumpPointText &point : document.pump) {
            if (point.flow.trimmed().isEmpty() && point.head.trimmed().isEmpty())
                continue;
            PumpPoint p;
            take(point.flow, p.flow);
            take(point.head, p.head);
            c.upstream.pump.push_back(p);
        }
    }
    if (document.downstream == DownstreamKind::Outlet)
        take(document.flow, c.downstream.flow);
    else
        take(document.headEnd, c.downstream.level);
    if (!document.closureTime.trimmed().isEmpty()) {
        c.closureTime = number(document.closureTime);
        usable = usable && c.closureTime.has_value();
    }

    LineFile file = readLineFile(lineFileText(document), defaults, catalogue, document.formula);
    resolution.fault = file.fault;
    if (usable && !file.fault)
        resolution.line = std::move(file.line);
    return resolution;
}
