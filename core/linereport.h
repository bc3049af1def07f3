// The report's section for the line: its profile for the chart, the ends, the nodes and segments
// tables with the checks, and the formulas with their sources.
#pragma once

#include "core/coefficients.h"
#include "core/hydraulicprefs.h"
#include "core/line.h"
#include "core/linedocument.h"
#include "core/reporttable.h"

#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

// The chart's legend, in the order the chart draws its lines.
enum LineChartSeries {
    SeriesGround,
    SeriesAxis,
    SeriesGrade,
    SeriesStatic,
    SeriesEnvelope,
    SeriesRating,
    SeriesSurgeRating,
    LineChartSeriesCount
};

struct LineReport {
    QString heading;
    Line line;
    LineProfile profile;
    QString chartCaption;
    std::array<QString, LineChartSeriesCount> legend;
    QString endsHeading;
    std::vector<std::pair<QString, QString>> ends; // label and value
    QString nodesHeading;
    ReportTable nodes;
    QString segmentsHeading;
    ReportTable segments;
    QString verdict;
    QString formulasHeading;
    QString waveSpeed;
    QString surge;
};

// The section when the typed line gives a profile; none for a line that is empty or not usable yet.
// The top of a profile chart's scale: the water's and the pipe's lines set it; a rating far
// above them would flatten every other line, so the rating lines take at most half as much
// again and run off the top beyond it.
double profileChartTop(double low, double high, double ratingHigh);

std::optional<LineReport> buildLineReport(const LineDocument &document, const Coefficients &coefficients,
                                          const HydraulicPrefs &hydraulics, const SizingPrefs &sizing);
