// The line's report section, in the terms and units of the profile command.
#include "core/linereport.h"

#include "catalogue/entries.h"
#include "core/linedocument.h"
#include "core/materials.h"
#include "core/numbertext.h"
#include "texts/cs.h"
#include "texts/keptlinetexts.h"
#include "texts/linecharttexts.h"
#include "texts/profiletexts.h"
#include "texts/slotnames.h"

namespace {

// The window's chart names its lines; the report says the same, and its two envelopes in one entry.
constexpr std::array<int, LineChartSeriesCount> LegendSlots = [] {
    std::array<int, LineChartSeriesCount> bySeries{};
    bySeries[SeriesGround] = LineChartText::SeriesGround;
    bySeries[SeriesAxis] = LineChartText::SeriesPipeAxis;
    bySeries[SeriesGrade] = LineChartText::SeriesGrade;
    bySeries[SeriesStatic] = LineChartText::SeriesStatic;
    bySeries[SeriesEnvelope] = slot::ReportLineLegendEnvelope;
    bySeries[SeriesRating] = LineChartText::SeriesRating;
    bySeries[SeriesSurgeRating] = LineChartText::SeriesSurgeRating;
    return bySeries;
}();

QString fixed(double x, int decimals)
{
    return formatFixed(x, decimals);
}

QString fixed(const std::optional<double> &x, int decimals)
{
    return x ? formatFixed(*x, decimals) : QString();
}

// The failing checks by their words, or nothing.
QString failedChecks(unsigned checks)
{
    QStringList names;
    for (int i = 0; i < LineCheckCount; ++i)
        if (checks & (1u << i))
            names << textSlot(ProfileText::CheckClass + i);
    return names.join(QStringLiteral(", "));
}

QString verdict(const LineProfile &profile)
{
    QStringList failing;
    for (std::size_t i = 0; i < profile.segments.size(); ++i)
        if (profile.segments[i].checks != 0)
            failing << QString::number(i + 1);
    return failing.isEmpty() ? textSlot(slot::ReportLineAllPass)
                             : textSlot(slot::ReportLineSomeFail) + failing.join(QStringLiteral(", "));
}

std::vector<std::pair<QString, QString>> ends(const LineDocument &document, const LineProfile &profile)
{
    std::vector<std::pair<QString, QString>> facts;
    const QString upstream = profile.upstreamKind == UpstreamKind::Reservoir
                                 ? textSlot(ProfileText::Reservoir) + fixed(profile.upstreamHead, 2)
                                 : textSlot(ProfileText::Pump) + fixed(profile.pumpHead, 2);
    facts.emplace_back(textSlot(ProfileText::LabelUpstream), upstream);
    if (profile.sumpLevel)
        facts.emplace_back(textSlot(ProfileText::LabelSumpLevel), fixed(profile.sumpLevel, 2));
    if (profile.shutoffHead)
        facts.emplace_back(textSlot(ProfileText::LabelShutoffHead), fixed(profile.shutoffHead, 2));
    facts.emplace_back(textSlot(ProfileText::LabelDownstream),
                       profile.downstreamKind == DownstreamKind::Outlet
                           ? textSlot(ProfileText::Outlet)
                           : textSlot(ProfileText::Tank) + fixed(profile.downstreamHead, 2));
    facts.emplace_back(textSlot(ProfileText::LabelFlowIn), fixed(profile.flow, 2));
    facts.emplace_back(textSlot(ProfileText::LabelFormula),
                       textSlot(profile.formula == SizingFormula::HazenWilliams ? SizingText::SeriesHazenWilliams
                                                                                : SizingText::SeriesDarcyWeisbach));
    facts.emplace_back(textSlot(slot::ReportLineSupport),
                       textSlot(slot::ReportLineSupportJoints + int(document.support)));
    facts.emplace_back(textSlot(ProfileText::LabelWater), fixed(profile.density, 1) + QStringLiteral(", ") +
                                                              fixed(profile.gravity, 5) + QStringLiteral(", ") +
                                                              fixed(profile.vapourHead, 2));
    if (const std::optional<SurgeResult> &surge = profile.surge) {
        facts.emplace_back(textSlot(ProfileText::LabelClosureTime), formatGeneral(surge->closureTime));
        facts.emplace_back(textSlot(ProfileText::LabelRoundTrip), fixed(surge->roundTrip, 2));
        facts.emplace_back(textSlot(ProfileText::LabelJoukowsky), fixed(surge->joukowsky, 2));
        facts.emplace_back(textSlot(ProfileText::LabelMichaud),
                           surge->michaud ? fixed(surge->michaud, 2) : textSlot(ProfileText::NotApplicable));
        facts.emplace_back(textSlot(ProfileText::LabelMaxHead), fixed(surge->maxHead, 2));
        facts.emplace_back(textSlot(ProfileText::LabelMinHead), fixed(surge->minHead, 2));
    }
    return facts;
}

ReportTable nodesTable(const Line &line, const LineProfile &profile)
{
    ReportTable t;
    const bool surge = profile.surge.has_value();
    for (const int s : {ProfileText::ColumnName, ProfileText::ColumnChainage, ProfileText::ColumnElevation,
                        ProfileText::ColumnGround, ProfileText::ColumnHgl, ProfileText::ColumnPressureHead,
                        ProfileText::ColumnPressure, ProfileText::ColumnStaticHead})
        t.headers << textSlot(s);
    if (surge)
        t.headers << textSlot(ProfileText::ColumnMaxHead) << textSlot(ProfileText::ColumnMinHead)
                  << textSlot(ProfileText::ColumnMaxPressure);
    t.numeric.assign(std::size_t(t.headers.size()), true);
    t.numeric[0] = false;
    t.minTextShare = 0;
    for (std::size_t i = 0; i < line.nodes.size() && i < profile.nodes.size(); ++i) {
        const LineNode &node = line.nodes[i];
        const NodeResult &r = profile.nodes[i];
        QStringList row{node.name.isEmpty() ? QString::number(i + 1) : node.name,
                        formatGeneral(node.chainage),
                        fixed(node.elevation, 2),
                        fixed(node.ground, 2),
                        fixed(r.hgl, 2),
                        fixed(r.pressureHead, 2),
                        fixed(r.pressure, 2),
                        fixed(r.staticHead, 2)};
        if (surge)
            row << fixed(r.maxHead, 2) << fixed(r.minHead, 2) << fixed(r.maxPressure, 2);
        t.rows.push_back(row);
    }
    return t;
}

ReportTable segmentsTable(const Line &line, const LineProfile &profile)
{
    ReportTable t;
    t.headers << QString() << textSlot(ProfileText::ColumnChainage) << textSlot(slot::ReportLinePipeColumn)
              << textSlot(slot::ReportLineFlowColumn) << textSlot(slot::ReportLineVelocityColumn)
              << textSlot(ProfileText::ColumnHeadLoss) << textSlot(ProfileText::ColumnWaveSpeed)
              << textSlot(ProfileText::ColumnRating) << textSlot(ProfileText::ColumnMaxPressure)
              << textSlot(ProfileText::ColumnAllowableSurge) << textSlot(ProfileText::ColumnTestPressure)
              << textSlot(ProfileText::ColumnChecks);
    t.numeric.assign(std::size_t(t.headers.size()), true);
    t.numeric[2] = false;
    t.numeric.back() = false;
    t.minTextShare = 0;
    for (std::size_t i = 0; i < line.segments.size() && i < profile.segments.size(); ++i) {
        const LineSegment &s = line.segments[i];
        const SegmentResult &r = profile.segments[i];
        const QString pipe = s.pipeId.isEmpty()
                                 ? QStringLiteral(u"Ø ") + formatGeneral(s.innerDiameter) + QStringLiteral(" mm")
                                 : s.pipeId;
        t.rows.push_back(
            {QString::number(i + 1),
             formatGeneral(line.nodes[i].chainage) + QStringLiteral(u"–") + formatGeneral(line.nodes[i + 1].chainage),
             pipe, fixed(r.flow, 2), fixed(r.velocity, 2), fixed(r.headLoss, 2), fixed(r.waveSpeed, 0),
             fixed(r.rating, 1), fixed(r.maxPressure, 2), fixed(r.allowableSurge, 1), fixed(r.testPressure, 1),
             failedChecks(r.checks)});
    }
    return t;
}

} // namespace

double profileChartTop(double low, double high, double ratingHigh)
{
    return ratingHigh > high ? std::min(ratingHigh, high + 0.5 * std::max(high - low, 1.0)) : high;
}

std::optional<LineReport> buildLineReport(const LineDocument &document, const Coefficients &coefficients,
                                          const HydraulicPrefs &hydraulics, const SizingPrefs &sizing)
{
    static const std::vector<CatalogueEntry> catalogue = catalogueEntries();
    const LineResolution resolved =
        resolveLineDocument(document, lineDefaults(coefficients, hydraulics), catalogue, hydraulics, sizing);
    if (!resolved.usable())
        return std::nullopt;
    LineOutcome outcome = profileLine(*resolved.line, resolved.conditions);
    if (!outcome.profile)
        return std::nullopt;

    LineReport report;
    report.line = *resolved.line;
    report.profile = std::move(*outcome.profile);
    report.heading = textSlot(slot::ReportLineHeading);
    report.chartCaption = textSlot(slot::ReportLineChart);
    for (int s = 0; s < LineChartSeriesCount; ++s)
        report.legend[std::size_t(s)] = textSlot(LegendSlots[std::size_t(s)]);
    report.endsHeading = textSlot(slot::ReportLineEnds);
    report.ends = ends(document, report.profile);
    report.nodesHeading = textSlot(slot::ReportLineNodes);
    report.nodes = nodesTable(report.line, report.profile);
    report.segmentsHeading = textSlot(slot::ReportLineSegments);
    report.segments = segmentsTable(report.line, report.profile);
    report.verdict = verdict(report.profile);
    report.formulasHeading = textSlot(slot::ReportLineFormulas);
    report.waveSpeed = textSlot(slot::ReportLineWaveSpeed);
    report.surge = textSlot(slot::ReportLineSurge);
    return report;
}
