// Text tables, CSV and JSON of catalogue entries and results.
#include "cli/output.h"

#include "cli/clitexts.h"
#include "cli/formats.h"
#include "core/numbertext.h"
#include "core/plainnumber.h"
#include "texts/cs.h"

#include <QStringList>
#include <vector>

namespace {

constexpr int PipeSlot = 191, LengthSlot = 192, FlowSlot = 193, VelocitySlot = 194, CoefficientSlot = 218;

QString text(int slot)
{
    return textSlot(slot);
}

// ν has many digits and no rounding in the window; four significant ones read well.
QString viscosityText(double nu)
{
    return QString::number(nu, 'g', 4);
}

void entryFields(JsonWriter &json, const CatalogueEntry &e)
{
    json.string("id", e.id);
    json.string("family", familyCode(e.family));
    json.string("description", e.description);
    json.number("pressure_bar", e.pressure);
    json.number("nominal_diameter", e.nominalDiameter);
    json.number("outer_diameter_mm", e.outerDiameter);
    json.number("wall_thickness_mm", e.wallThickness);
    json.number("inner_diameter_mm", e.innerDiameter);
}

const char *const EntryCsvHeader =
    "id,family,description,pressure_bar,nominal_diameter,outer_diameter_mm,wall_thickness_mm,inner_diameter_mm";
const char *const ResultCsvHeader =
    "flow_lps,length_m,velocity_mps,hw_c,hw_gradient_m_per_m,hw_head_loss_m,dw_roughness_mm,dw_temperature_c,"
    "dw_kinematic_viscosity_m2_per_s,dw_reynolds,dw_friction_factor,dw_gradient_m_per_m,dw_head_loss_m";

QList<QByteArray> entryCsv(const CatalogueEntry &e)
{
    return {csvField(e.id),
            csvField(familyCode(e.family)),
            csvField(e.description),
            csvNumber(e.pressure),
            csvNumber(e.nominalDiameter),
            csvNumber(e.outerDiameter),
            csvNumber(e.wallThickness),
            csvNumber(e.innerDiameter)};
}

QList<QByteArray> resultCsv(const ResultRow &r)
{
    const PipeResult &x = r.result;
    return {csvNumber(r.flow),
            csvNumber(r.length),
            csvNumber(x.velocity),
            csvNumber(r.parameters.coefficient),
            csvNumber(x.hwGradient),
            csvNumber(x.hwHeadLoss),
            csvNumber(r.parameters.roughness),
            csvNumber(r.temperature),
            csvNumber(r.parameters.viscosity),
            csvNumber(x.dw.reynolds),
            csvNumber(x.dw.frictionFactor),
            csvNumber(x.dw.gradient),
            csvNumber(x.dw.headLoss)};
}

void resultJson(JsonWriter &json, const ResultRow &r)
{
    const PipeResult &x = r.result;
    json.beginObject();
    json.number("inner_diameter_mm", r.innerDiameter);
    json.number("flow_lps", r.flow);
    json.number("length_m", r.length);
    json.number("velocity_mps", x.velocity);
    json.beginObject("hazen_williams");
    json.number("c", r.parameters.coefficient);
    json.number("gradient_m_per_m", x.hwGradient);
    json.number("head_loss_m", x.hwHeadLoss);
    json.endObject();
    json.beginObject("darcy_weisbach");
    json.number("roughness_mm", r.parameters.roughness);
    json.number("temperature_c", r.temperature);
    json.number("kinematic_viscosity_m2_per_s", r.parameters.viscosity);
    json.number("reynolds", x.dw.reynolds);
    json.number("friction_factor", x.dw.frictionFactor);
    json.number("gradient_m_per_m", x.dw.gradient);
    json.number("head_loss_m", x.dw.headLoss);
    json.endObject();
    if (r.pipe) {
        json.beginObject("pipe");
        entryFields(json, *r.pipe);
        json.endObject();
    }
    if (r.pass)
        json.boolean("pass", *r.pass);
    json.endObject();
}

QByteArray resultsCsv(std::span<const ResultRow> rows, bool withPipe, bool withPass)
{
    QByteArray out = withPipe ? QByteArray(EntryCsvHeader) : QByteArray("inner_diameter_mm");
    out += QByteArray(",") + ResultCsvHeader + (withPass ? ",pass" : "") + '\n';
    for (const ResultRow &r : rows) {
        QList<QByteArray> fields =
            withPipe && r.pipe ? entryCsv(*r.pipe) : QList<QByteArray>{csvNumber(r.innerDiameter)};
        fields += resultCsv(r);
        if (withPass)
            fields << (r.pass.value_or(false) ? "true" : "false");
        out += fields.join(',') + '\n';
    }
    return out;
}

// The results' own columns in a text table: flow, length, velocity and both formulas.
void resultColumns(std::vector<Column> &columns, bool withLength)
{
    columns.push_back({text(FlowSlot)});
    if (withLength)
        columns.push_back({text(LengthSlot)});
    columns.push_back({text(VelocitySlot)});
    columns.push_back({text(CliText::HeaderHwGradient)});
    if (withLength)
        columns.push_back({text(CliText::HeaderHwHeadLoss)});
    columns.push_back({text(CliText::HeaderDwGradient)});
    if (withLength)
        columns.push_back({text(CliText::HeaderDwHeadLoss)});
}

QStringList resultCells(const ResultRow &r, bool withLength)
{
    const PipeResult &x = r.result;
    QStringList cells{formatGeneral(r.flow)};
    if (withLength)
        cells << general(r.length);
    cells << formatFixed(x.velocity, 2) << formatFixed(x.hwGradient, 6);
    if (withLength)
        cells << fixed(x.hwHeadLoss, 2);
    cells << formatFixed(x.dw.gradient, 6);
    if (withLength)
        cells << fixed(x.dw.headLoss, 2);
    return cells;
}

bool anyLength(std::span<const ResultRow> rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const ResultRow &r) { return r.length.has_value(); });
}

} // namespace

QByteArray catalogueOutput(std::span<const CatalogueEntry> entries, OutputFormat format)
{
    switch (format) {
    case OutputFormat::Text: {
        const std::vector<Column> columns{{text(CliText::HeaderId), false},
                                          {text(CliText::HeaderPressure)},
                                          {text(CliText::HeaderNominalDiameter)},
                                          {text(CliText::HeaderOuterDiameter)},
                                          {text(CliText::HeaderWallThickness)},
                                          {text(CliText::HeaderInnerDiameter)},
                                          {text(PipeSlot), false}};
        std::vector<QStringList> rows;
        rows.reserve(entries.size());
        for (const CatalogueEntry &e : entries)
            rows.push_back({e.id, general(e.pressure), general(e.nominalDiameter), general(e.outerDiameter),
                            general(e.wallThickness), formatGeneral(e.innerDiameter), e.description});
        return alignedTable(columns, rows).toUtf8();
    }
    case OutputFormat::Csv: {
        QByteArray out = QByteArray(EntryCsvHeader) + '\n';
        for (const CatalogueEntry &e : entries)
            out += entryCsv(e).join(',') + '\n';
        return out;
    }
    case OutputFormat::Json: {
        JsonWriter json;
        json.beginArray();
        for (const CatalogueEntry &e : entries) {
            json.beginObject();
            entryFields(json, e);
            json.endObject();
        }
        json.endArray();
        return json.finish();
    }
    }
    return {};
}

QByteArray calcOutput(std::span<const ResultRow> rows, OutputFormat format, bool asArray)
{
    if (rows.empty())
        return {};
    const ResultRow &first = rows.front();
    switch (format) {
    case OutputFormat::Text: {
        // What every row shares, as labelled lines, then one table row per flow.
        std::vector<QStringList> facts;
        if (first.pipe)
            facts.push_back({text(PipeSlot), first.pipe->description + QStringLiteral(" (") + first.pipe->id + u')'});
        facts.push_back({text(CliText::HeaderInnerDiameter), formatGeneral(first.innerDiameter)});
        facts.push_back({text(CoefficientSlot), formatGeneral(first.parameters.coefficient)});
        facts.push_back({text(CliText::LabelRoughness), formatGeneral(first.parameters.roughness)});
        if (first.temperature)
            facts.push_back({text(CliText::LabelTemperature), formatGeneral(*first.temperature)});
        facts.push_back({text(CliText::LabelViscosity), viscosityText(first.parameters.viscosity)});
        const QString out = labelledLines(facts) + u'\n';

        const bool withLength = anyLength(rows);
        std::vector<Column> columns;
        resultColumns(columns, withLength);
        columns.push_back({text(CliText::HeaderReynolds)});
        columns.push_back({text(CliText::HeaderFrictionFactor)});
        std::vector<QStringList> cells;
        for (const ResultRow &r : rows)
            cells.push_back(resultCells(r, withLength)
                            << formatFixed(r.result.dw.reynolds, 0) << formatFixed(r.result.dw.frictionFactor, 6));
        return (out + alignedTable(columns, cells)).toUtf8();
    }
    case OutputFormat::Csv:
        return resultsCsv(rows, first.pipe != nullptr, false);
    case OutputFormat::Json: {
        JsonWriter json;
        if (asArray)
            json.beginArray();
        for (const ResultRow &r : rows)
            resultJson(json, r);
        if (asArray)
            json.endArray();
        return json.finish();
    }
    }
    return {};
}

QByteArray sizeOutput(std::span<const ResultRow> rows, OutputFormat format, bool withPass)
{
    switch (format) {
    case OutputFormat::Text: {
        const bool withLength = anyLength(rows);
        std::vector<Column> columns{
            {text(CliText::HeaderId), false}, {text(CliText::HeaderInnerDiameter)}, {text(CliText::HeaderPressure)}};
        resultColumns(columns, withLength);
        if (withPass)
            columns.push_back({text(CliText::HeaderSuitable), false});
        std::vector<QStringList> cells;
        cells.reserve(rows.size());
        for (const ResultRow &r : rows) {
            QStringList row{r.pipe ? r.pipe->id : QString(), formatGeneral(r.innerDiameter),
                            r.pipe ? general(r.pipe->pressure) : QString()};
            row += resultCells(r, withLength);
            if (withPass)
                row << text(r.pass.value_or(false) ? CliText::Yes : CliText::No);
            cells.push_back(row);
        }
        return alignedTable(columns, cells).toUtf8();
    }
    case OutputFormat::Csv:
        return resultsCsv(rows, true, withPass);
    case OutputFormat::Json: {
        JsonWriter json;
        json.beginArray();
        for (const ResultRow &r : rows)
            resultJson(json, r);
        json.endArray();
        return json.finish();
    }
    }
    return {};
}
