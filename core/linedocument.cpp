// Reading a typed line into the engine's line and conditions, every unusable cell named.
#include "core/linedocument.h"

#include "core/plainnumber.h"
#include "core/pumpcurve.h"
#include "texts/cs.h"
#include "texts/linetexts.h"
#include "texts/profiletexts.h"

#include <algorithm>
#include <cmath>

namespace {

bool rowIsEmpty(const LineDocumentRow &row)
{
    return row.fittings.empty() && std::all_of(row.cells.begin(), row.cells.end(),
                                               [](const QString &cell) { return cell.trimmed().isEmpty(); });
}

class ConditionReader {
public:
    explicit ConditionReader(std::vector<LineDocumentFault> &faults) : faults_(faults) {}

    // A finite number; empty is a fault when required, else none.
    std::optional<double> number(LineField field, int row, const QString &text, bool required)
    {
        if (text.trimmed().isEmpty()) {
            if (required)
                fault(field, row, ProfileText::ValueRequired);
            return std::nullopt;
        }
        const std::optional<double> x = parsePlainNumber(text.trimmed());
        if (!x) {
            fault(field, row, ProfileText::NotANumber);
            return std::nullopt;
        }
        if (!std::isfinite(*x)) {
            fault(field, row, ProfileText::NotFinite);
            return std::nullopt;
        }
        return x;
    }
    std::optional<double> zeroOrMore(LineField field, const QString &text, bool required)
    {
        const std::optional<double> x = number(field, -1, text, required);
        if (x && *x < 0) {
            fault(field, -1, ProfileText::NotZeroOrMore);
            return std::nullopt;
        }
        return x;
    }
    void fault(LineField field, int row, int slot) { faults_.push_back({field, row, -1, textSlot(slot)}); }
    bool any() const { return faults_.size() != start_; }

private:
    std::vector<LineDocumentFault> &faults_;
    std::size_t start_ = faults_.size();
};

} // namespace

LineResolution resolveLineDocument(const LineDocument &document, const LineDefaults &defaults,
                                   std::span<const CatalogueEntry> catalogue, const HydraulicPrefs &hydraulic,
                                   const SizingPrefs &sizing)
{
    initTexts();
    LineResolution out;
    Line line;
    const LineRowRules rules{defaults, catalogue, document.formula, u'.'};
    bool rowsUsable = true;
    std::optional<double> previousChainage;
    bool first = true;
    for (int r = 0; r < int(document.rows.size()); ++r) {
        const LineDocumentRow &row = document.rows[std::size_t(r)];
        if (rowIsEmpty(row))
            continue;
        std::array<QString, LineFileColumnCount> cells;
        for (std::size_t c = 0; c < cells.size(); ++c)
            cells[c] = row.cells[c].trimmed();
        LineRowRead read = readLineRow(cells, rules, first, previousChainage);
        first = false;
        for (const LineCellFault &f : read.faults)
            out.faults.push_back({LineField::Cell, r, f.column, f.reason});
        if (!read.faults.empty()) {
            rowsUsable = false;
            // A row at fault still places the next one when its chainage is usable.
            if (std::none_of(read.faults.begin(), read.faults.end(),
                             [](const LineCellFault &f) { return f.column == LineColumn::Chainage; }))
                previousChainage = read.node.chainage;
            continue;
        }
        previousChainage = read.node.chainage;
        line.nodes.push_back(read.node);
        if (read.segment)
            line.segments.push_back(*read.segment);
        out.nodeRows.push_back(r);
    }
    if (rowsUsable && !line.nodes.empty() && line.nodes.back().offtake != 0) {
        out.faults.push_back(
            {LineField::Cell, out.nodeRows.back(), LineColumn::Offtake, textSlot(ProfileText::OfftakeAtEnd)});
        rowsUsable = false;
    }
    if (rowsUsable && line.nodes.size() < 2) {
        out.faults.push_back(
            {LineField::Cell, out.nodeRows.empty() ? -1 : out.nodeRows.back(), -1, textSlot(ProfileText::TooFewNodes)});
        rowsUsable = false;
    }
    if (rowsUsable)
        out.line = std::move(line);

    LineConditions &c = out.conditions;
    ConditionReader read(out.faults);
    c.upstream.kind = document.upstream;
    if (document.upstream == UpstreamKind::Reservoir) {
        c.upstream.level = read.number(LineField::HeadStart, -1, document.headStart, true).value_or(0);
    } else {
        c.upstream.level = read.number(LineField::SumpLevel, -1, document.sumpLevel, true).value_or(0);
        bool pointsUsable = true;
        for (int p = 0; p < int(document.pump.size()); ++p) {
            const LinePumpPointText &point = document.pump[std::size_t(p)];
            if (point.flow.trimmed().isEmpty() && point.head.trimmed().isEmpty())
                continue;
            const std::optional<double> q = read.number(LineField::PumpFlow, p, point.flow, true);
            const std::optional<double> h = read.number(LineField::PumpHead, p, point.head, true);
            if (q && h)
                c.upstream.pump.push_back({*q, *h});
            else
                pointsUsable = false;
        }
        if (pointsUsable) {
            switch (PumpCurve::check(c.upstream.pump)) {
            case PumpCurveFault::None:
                break;
            case PumpCurveFault::NoPoints:
                read.fault(LineField::PumpFlow, -1, ProfileText::NotPumpPoints);
                break;
            case PumpCurveFault::NotFalling:
                read.fault(LineField::PumpHead, -1, ProfileText::PumpNotFalling);
                break;
            case PumpCurveFault::NoFit:
                read.fault(LineField::PumpHead, -1, ProfileText::PumpNoFit);
                break;
            }
        }
    }
    c.downstream.kind = document.downstream;
    if (document.downstream == DownstreamKind::Outlet)
        c.downstream.flow = read.zeroOrMore(LineField::Flow, document.flow, true).value_or(0);
    else
        c.downstream.level = read.number(LineField::HeadEnd, -1, document.headEnd, true).value_or(0);
    c.formula = document.formula;
    c.closureTime = read.zeroOrMore(LineField::ClosureTime, document.closureTime, false);
    c.support = document.support;
    c.temperature = hydraulic.temperature;
    c.minVelocity = sizing.minVelocity;
    c.maxVelocity = sizing.maxVelocity;
    out.conditionsUsable = !read.any();
    return out;
}

LineDocumentFault lineDocumentFault(const LineResolution &resolution, const LineFault &fault)
{
    LineDocumentFault out;
    out.reason = fault.kind == LineFaultKind::NoWaveSpeed
                     ? textSlot(LineText::NoWaveSpeed)
                           .arg(textSlot(LineText::ColumnFamily), textSlot(LineText::ColumnWall),
                                textSlot(LineText::ColumnYoungs), textSlot(LineText::CheckBoxMoreColumns))
                     : lineFaultReason(fault.kind);
    switch (fault.kind) {
    case LineFaultKind::TankNotBelowReservoir:
    case LineFaultKind::CapacityBelowOfftakes:
        out.field = LineField::HeadEnd;
        return out;
    case LineFaultKind::PumpCurveNotFalling:
    case LineFaultKind::PumpCurveNoFit:
    case LineFaultKind::OffPumpCurve:
        out.field = LineField::PumpHead;
        return out;
    case LineFaultKind::ClosureTooSlow:
        out.field = LineField::ClosureTime;
        return out;
    default:
        break;
    }
    if (!resolution.line)
        return out;
    const LineFaultCell cell = lineFaultCell(*resolution.line, fault);
    if (cell.node >= 0 && std::size_t(cell.node) < resolution.nodeRows.size()) {
        out.row = resolution.nodeRows[std::size_t(cell.node)];
        out.column = cell.column;
    } else if (fault.kind == LineFaultKind::OfftakesExceedFlow || fault.kind == LineFaultKind::BadConditions) {
        out.field = LineField::Flow;
    }
    return out;
}
