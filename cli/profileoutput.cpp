// The profile as text tables, CSV blocks and JSON: each record's fields are listed once, here, and
// every form walks the same list.
#include "cli/profileoutput.h"

#include "cli/clitexts.h"
#include "cli/formats.h"
#include "core/numbertext.h"
#include "texts/cs.h"
#include "texts/profiletexts.h"
#include "texts/slotnames.h"

#include <variant>

namespace {

constexpr int PipeSlot = 191, FlowSlot = 193, VelocitySlot = 194;

QString text(int slot)
{
    return textSlot(slot);
}

using Value = std::variant<std::optional<double>, QString, QStringList>; // number or null, text, list of names

struct Field {
    const char *key;
    Value value;
};

QStringList checkNames(unsigned checks)
{
    QStringList names;
    for (int i = 0; i < LineCheckCount; ++i)
        if (checks & (1u << i))
            names << QLatin1String(LineCheckNames[i]);
    return names;
}

std::vector<Field> nodeFields(const LineNode &n, const NodeResult &r)
{
    return {{"name", n.name},
            {"chainage_m", n.chainage},
            {"elevation_m", n.elevation},
            {"ground_m", n.ground},
            {"hgl_m", r.hgl},
            {"pressure_head_m", r.pressureHead},
            {"pressure_bar", r.pressure},
            {"static_head_m", r.staticHead},
            {"max_head_m", r.maxHead},
            {"min_head_m", r.minHead},
            {"max_time_s", r.maxTime},
            {"min_time_s", r.minTime},
            {"max_pressure_bar", r.maxPressure},
            {"min_pressure_head_m", r.minPressureHead}};
}

std::vector<Field> segmentFields(const LineNode &from, const LineNode &to, const LineSegment &s, const SegmentResult &r)
{
    return {{"from_chainage_m", from.chainage},
            {"to_chainage_m", to.chainage},
            {"length_m", to.chainage - from.chainage},
            {"pipe", s.pipeId.isEmpty() ? Value(std::optional<double>()) : Value(s.pipeId)},
            {"inner_diameter_mm", s.innerDiameter},
            {"flow_lps", r.flow},
            {"velocity_mps", r.velocity},
            {"friction_loss_m", r.frictionLoss},
            {"minor_loss_m", r.minorLoss},
            {"head_loss_m", r.headLoss},
            {"wave_speed_mps", r.waveSpeed},
            {"rating_bar", r.rating},
            {"allowable_surge_bar", r.allowableSurge},
            {"max_pressure_bar", r.maxPressure},
            {"test_pressure_bar", r.testPressure},
            {"checks", checkNames(r.checks)}};
}

std::vector<Field> pointFields(const SurgePoint &p)
{
    return {{"chainage_m", p.chainage},
            {"max_head_m", p.maxHead},
            {"min_head_m", p.minHead},
            {"max_time_s", p.maxTime},
            {"min_time_s", p.minTime}};
}

const char *formulaCode(SizingFormula formula)
{
    return formula == SizingFormula::DarcyWeisbach ? "dw" : "hw";
}

bool pumped(const LineProfile &p)
{
    return p.upstreamKind == UpstreamKind::Pump;
}

std::vector<Field> topFields(const LineProfile &p)
{
    return {{"formula", QString::fromLatin1(formulaCode(p.formula))},
            {"flow_lps", p.flow},
            {"density_kg_per_m3", p.density},
            {"gravity_m_per_s2", p.gravity},
            {"bulk_modulus_gpa", p.bulkModulus},
            {"vapour_head_m", p.vapourHead}};
}

std::vector<Field> upstreamFields(const LineProfile &p)
{
    return {{"kind", pumped(p) ? QStringLiteral("pump") : QStringLiteral("reservoir")},
            {"head_m", p.upstreamHead},
            {"sump_level_m", p.sumpLevel},
            {"pump_head_m", p.pumpHead},
            {"shutoff_head_m", p.shutoffHead}};
}

std::vector<Field> downstreamFields(const LineProfile &p)
{
    return {{"kind", p.downstreamKind == DownstreamKind::Tank ? QStringLiteral("tank") : QStringLiteral("outlet")},
            {"head_m", p.downstreamHead}};
}

// The surge's own numbers, without its points.
std::vector<Field> surgeFields(const SurgeResult &s)
{
    return {{"closure_time_s", s.closureTime}, {"round_trip_s", s.roundTrip},
            {"joukowsky_m", s.joukowsky},      {"michaud_m", s.michaud},
            {"time_step_s", s.timeStep},       {"wave_speed_adjustment", s.waveSpeedAdjustment},
            {"max_head_m", s.maxHead},         {"min_head_m", s.minHead}};
}

// ---- JSON

void jsonFields(JsonWriter &json, const std::vector<Field> &fields)
{
    for (const Field &f : fields) {
        if (const auto *x = std::get_if<std::optional<double>>(&f.value)) {
            json.number(f.key, *x);
        } else if (const auto *s = std::get_if<QString>(&f.value)) {
            json.string(f.key, *s);
        } else {
            json.beginArray(f.key);
            for (const QString &name : std::get<QStringList>(f.value))
                json.string(nullptr, name);
            json.endArray();
        }
    }
}

void jsonObject(JsonWriter &json, const char *key, const std::vector<Field> &fields)
{
    json.beginObject(key);
    jsonFields(json, fields);
    json.endObject();
}

QByteArray json(const Line &line, const LineProfile &p)
{
    JsonWriter json;
    json.beginObject();
    jsonFields(json, topFields(p));
    jsonObject(json, "upstream", upstreamFields(p));
    jsonObject(json, "downstream", downstreamFields(p));
    json.beginArray("nodes");
    for (std::size_t i = 0; i < p.nodes.size(); ++i)
        jsonObject(json, nullptr, nodeFields(line.nodes[i], p.nodes[i]));
    json.endArray();
    json.beginArray("segments");
    for (std::size_t i = 0; i < p.segments.size(); ++i)
        jsonObject(json, nullptr, segmentFields(line.nodes[i], line.nodes[i + 1], line.segments[i], p.segments[i]));
    json.endArray();
    if (p.surge) {
        json.beginObject("surge");
        jsonFields(json, surgeFields(*p.surge));
        json.beginArray("points");
        for (const SurgePoint &pt : p.surge->points)
            jsonObject(json, nullptr, pointFields(pt));
        json.endArray();
        json.endObject();
    } else {
        json.null("surge");
    }
    json.endObject();
    return json.finish();
}

// ---- CSV

QByteArray csvValue(const Value &v)
{
    if (const auto *x = std::get_if<std::optional<double>>(&v))
        return csvNumber(*x);
    if (const auto *s = std::get_if<QString>(&v))
        return csvField(*s);
    return csvField(std::get<QStringList>(v).join(u' '));
}

// A block: the header from the first record's keys (the fields do not depend on the values).
QByteArray csvBlock(const std::vector<std::vector<Field>> &records, const std::vector<Field> &shape)
{
    QByteArrayList header;
    for (const Field &f : shape)
        header << f.key;
    QByteArray out = header.join(',') + '\n';
    for (const std::vector<Field> &record : records) {
        QByteArrayList cells;
        for (const Field &f : record)
            cells << csvValue(f.value);
        out += cells.join(',') + '\n';
    }
    return out;
}

void csvKeys(QByteArray &out, const QByteArray &prefix, const std::vector<Field> &fields)
{
    for (const Field &f : fields)
        out += prefix + f.key + ',' + csvValue(f.value) + '\n';
}

QByteArray csv(const Line &line, const LineProfile &p)
{
    std::vector<std::vector<Field>> nodes, segments, points;
    for (std::size_t i = 0; i < p.nodes.size(); ++i)
        nodes.push_back(nodeFields(line.nodes[i], p.nodes[i]));
    for (std::size_t i = 0; i < p.segments.size(); ++i)
        segments.push_back(segmentFields(line.nodes[i], line.nodes[i + 1], line.segments[i], p.segments[i]));
    QByteArray out = csvBlock(nodes, nodeFields({}, {})) + '\n';
    out += csvBlock(segments, segmentFields({}, {}, {}, {})) + '\n';
    if (p.surge) {
        for (const SurgePoint &pt : p.surge->points)
            points.push_back(pointFields(pt));
        out += csvBlock(points, pointFields({})) + '\n';
    }
    out += "key,value\n";
    csvKeys(out, {}, topFields(p));
    csvKeys(out, "upstream.", upstreamFields(p));
    csvKeys(out, "downstream.", downstreamFields(p));
    if (p.surge)
        csvKeys(out, "surge.", surgeFields(*p.surge));
    else
        out += "surge,\n";
    return out;
}

// ---- Text

QString checksText(unsigned checks)
{
    static constexpr int Slots[LineCheckCount] = {ProfileText::CheckClass, ProfileText::CheckSurgeClass,
                                                  ProfileText::CheckSubAtmospheric, ProfileText::CheckColumnSeparation,
                                                  ProfileText::CheckVelocity};
    QStringList names;
    for (int i = 0; i < LineCheckCount; ++i)
        if (checks & (1u << i))
            names << text(Slots[i]);
    return names.join(QStringLiteral(", "));
}

QString plain(const LineProfile &p, const Line &line)
{
    std::vector<QStringList> facts;
    facts.push_back({text(ProfileText::LabelFormula),
                     text(p.formula == SizingFormula::DarcyWeisbach ? SizingText::SeriesDarcyWeisbach
                                                                    : SizingText::SeriesHazenWilliams)});
    facts.push_back({text(ProfileText::LabelFlowIn), formatFixed(p.flow, 2)});
    facts.push_back({text(ProfileText::LabelUpstream),
                     text(pumped(p) ? ProfileText::Pump : ProfileText::Reservoir) + formatFixed(p.upstreamHead, 2)});
    if (pumped(p)) {
        facts.push_back({text(ProfileText::LabelSumpLevel), fixed(p.sumpLevel, 2)});
        facts.push_back({text(ProfileText::LabelPumpHead), fixed(p.pumpHead, 2)});
        facts.push_back({text(ProfileText::LabelShutoffHead), fixed(p.shutoffHead, 2)});
    }
    facts.push_back({text(ProfileText::LabelDownstream), p.downstreamKind == DownstreamKind::Tank
                                                             ? text(ProfileText::Tank) + fixed(p.downstreamHead, 2)
                                                             : text(ProfileText::Outlet)});
    facts.push_back({text(ProfileText::LabelWater), formatFixed(p.density, 1) + QStringLiteral(", ") +
                                                        formatGeneral(p.gravity) + QStringLiteral(", ") +
                                                        formatFixed(p.vapourHead, 2)});
    QString out = labelledLines(facts) + u'\n';

    const bool surge = p.surge.has_value();
    std::vector<Column> nodeColumns{{text(ProfileText::ColumnName), false}, {text(ProfileText::ColumnChainage)},
                                    {text(ProfileText::ColumnElevation)},   {text(ProfileText::ColumnGround)},
                                    {text(ProfileText::ColumnHgl)},         {text(ProfileText::ColumnPressureHead)},
                                    {text(ProfileText::ColumnPressure)},    {text(ProfileText::ColumnStaticHead)}};
    if (surge)
        nodeColumns.insert(nodeColumns.end(), {{text(ProfileText::ColumnMaxHead)},
                                               {text(ProfileText::ColumnMinHead)},
                                               {text(ProfileText::ColumnMaxPressure)},
                                               {text(ProfileText::ColumnMinPressureHead)}});
    std::vector<QStringList> rows;
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        const LineNode &n = line.nodes[i];
        const NodeResult &r = p.nodes[i];
        QStringList row{n.name,
                        formatGeneral(n.chainage),
                        formatFixed(n.elevation, 2),
                        fixed(n.ground, 2),
                        formatFixed(r.hgl, 2),
                        formatFixed(r.pressureHead, 2),
                        formatFixed(r.pressure, 2),
                        fixed(r.staticHead, 2)};
        if (surge)
            row << fixed(r.maxHead, 2) << fixed(r.minHead, 2) << fixed(r.maxPressure, 2) << fixed(r.minPressureHead, 2);
        rows.push_back(row);
    }
    out += alignedTable(nodeColumns, rows) + u'\n';

    const std::vector<Column> segmentColumns{{text(ProfileText::ColumnFrom)},
                                             {text(ProfileText::ColumnTo)},
                                             {text(PipeSlot), false},
                                             {text(CliText::HeaderInnerDiameter)},
                                             {text(FlowSlot)},
                                             {text(VelocitySlot)},
                                             {text(ProfileText::ColumnFrictionLoss)},
                                             {text(ProfileText::ColumnMinorLoss)},
                                             {text(ProfileText::ColumnHeadLoss)},
                                             {text(ProfileText::ColumnWaveSpeed)},
                                             {text(ProfileText::ColumnRating)},
                                             {text(ProfileText::ColumnAllowableSurge)},
                                             {text(ProfileText::ColumnMaxPressure)},
                                             {text(ProfileText::ColumnTestPressure)},
                                             {text(ProfileText::ColumnChecks), false}};
    rows.clear();
    for (std::size_t i = 0; i < p.segments.size(); ++i) {
        const LineSegment &s = line.segments[i];
        const SegmentResult &r = p.segments[i];
        rows.push_back({formatGeneral(line.nodes[i].chainage), formatGeneral(line.nodes[i + 1].chainage), s.pipeId,
                        formatGeneral(s.innerDiameter), formatFixed(r.flow, 2), formatFixed(r.velocity, 2),
                        formatFixed(r.frictionLoss, 2), formatFixed(r.minorLoss, 2), formatFixed(r.headLoss, 2),
                        fixed(r.waveSpeed, 0), general(r.rating), fixed(r.allowableSurge, 2),
                        formatFixed(r.maxPressure, 2), formatFixed(r.testPressure, 2), checksText(r.checks)});
    }
    out += alignedTable(segmentColumns, rows);

    if (surge) {
        const SurgeResult &s = *p.surge;
        const QString none = text(ProfileText::NotApplicable);
        out += u'\n' + text(ProfileText::TitleSurge) + u'\n';
        out += labelledLines({{text(ProfileText::LabelClosureTime), formatGeneral(s.closureTime)},
                              {text(ProfileText::LabelRoundTrip), formatFixed(s.roundTrip, 2)},
                              {text(ProfileText::LabelJoukowsky), formatFixed(s.joukowsky, 2)},
                              {text(ProfileText::LabelMichaud), s.michaud ? formatFixed(*s.michaud, 2) : none},
                              {text(ProfileText::LabelTimeStep), formatFixed(s.timeStep, 4)},
                              {text(ProfileText::LabelAdjustment), formatFixed(100 * s.waveSpeedAdjustment, 2)},
                              {text(ProfileText::LabelMaxHead), formatFixed(s.maxHead, 2)},
                              {text(ProfileText::LabelMinHead), formatFixed(s.minHead, 2)}});
    }
    return out;
}

} // namespace

QByteArray profileOutput(const Line &line, const LineProfile &profile, OutputFormat format)
{
    switch (format) {
    case OutputFormat::Text:
        return plain(profile, line).toUtf8();
    case OutputFormat::Csv:
        return csv(line, profile);
    case OutputFormat::Json:
        return json(line, profile);
    }
    return {};
}
