// The report's content.
#include "core/report.h"

#include "core/darcyweisbach.h"
#include "core/numbertext.h"
#include "core/water.h"
#include "texts/cs.h"
#include "texts/slotnames.h"

#include <cmath>

namespace {

constexpr int FamilyNameSlots[FamilyCount] = {67, 68, 69, 70, 71, 72, 73};
constexpr int PipesHeadingSlot = 198;
constexpr int CoefficientSlot = 218;

} // namespace

DarcyWeisbachTexts darcyWeisbachTexts(const PipeRow &row, double roughness, double temperature)
{
    const std::optional<double> viscosity = waterKinematicViscosity(temperature);
    if (!viscosity)
        return {};
    const std::optional<DarcyWeisbach> r =
        darcyWeisbach({row.innerDiameter, row.flow, roughness, *viscosity, row.length});
    if (!r || !r->headLoss)
        return {};
    return {formatFixed(r->gradient, 6), formatFixed(*r->headLoss, 2), formatFixed(r->reynolds, 0),
            formatFixed(r->frictionFactor, 6)};
}

Report buildReport(const ReportInput &in)
{
    Report report;
    report.heading = textSlot(slot::ReportHeading);
    if (!in.title.isEmpty())
        report.facts.emplace_back(textSlot(slot::ReportProject), in.title);
    if (!in.listFile.isEmpty())
        report.facts.emplace_back(textSlot(slot::ReportListFile), in.listFile);
    report.facts.emplace_back(textSlot(slot::ReportDate), in.date);
    report.facts.emplace_back(textSlot(slot::ReportProgram),
                              textSlot(slot::ProgramName) + QLatin1Char(' ') + QLatin1String(PIPELOSS_VERSION));

    report.hwHeading = textSlot(slot::ReportHwHeading);
    report.hwFormula = textSlot(slot::ReportHwFormula);
    report.hwSymbols = textSlot(slot::ReportHwSymbols);
    report.coefficientsHeading = textSlot(slot::ReportCoefficientsHeading);
    report.constants.headers = {textSlot(slot::ReportFamily), textSlot(CoefficientSlot)};
    report.constants.numeric = {false, true};
    if (in.darcyWeisbach) {
        report.constants.headers << textSlot(slot::ReportRoughness);
        report.constants.numeric.push_back(true);
    }
    for (int f = 0; f < FamilyCount; ++f) {
        QStringList row{textSlot(FamilyNameSlots[f]), QString::number(in.coefficients[std::size_t(f)])};
        if (in.darcyWeisbach)
            row << formatGeneral(in.prefs.roughness[std::size_t(f)]);
        report.constants.rows.push_back(row);
    }
    report.coefficientNote = textSlot(slot::ReportRowCoefficientNote);

    if (in.darcyWeisbach) {
        report.dwHeading = textSlot(slot::ReportDwHeading);
        report.dwFormula = textSlot(slot::ReportDwFormula);
        report.dwSymbols = textSlot(slot::ReportDwSymbols);
        report.dwConstants.emplace_back(textSlot(slot::ReportTemperature), formatGeneral(in.prefs.temperature));
        const std::optional<double> viscosity = waterKinematicViscosity(in.prefs.temperature);
        report.dwConstants.emplace_back(textSlot(slot::ReportViscosity),
                                        viscosity ? QString::number(*viscosity, 'e', 4) : QString());
        report.dwConstants.emplace_back(textSlot(slot::ReportGravity), formatGeneral(StandardGravity));
    }

    if (in.line != nullptr && !in.line->isEmpty())
        report.line = buildLineReport(*in.line, in.coefficients, in.prefs, in.sizing);

    report.pipesHeading = textSlot(PipesHeadingSlot);
    const PipeCells titles = PipeList::titles();
    ReportTable &pipes = report.pipes;
    pipes.headers << QString();
    pipes.numeric.push_back(true);
    for (std::size_t c = 0; c < titles.size(); ++c) {
        pipes.headers << titles[c];
        pipes.numeric.push_back(c != ColumnDescription);
    }
    if (in.darcyWeisbach) {
        pipes.headers << textSlot(slot::ReportDwGradient) << textSlot(slot::ReportDwHeadLoss)
                      << textSlot(slot::ReportReynolds) << textSlot(slot::ReportFriction);
        pipes.numeric.insert(pipes.numeric.end(), 4, true);
    }
    if (in.list == nullptr || in.list->isEmpty()) {
        report.noPipes = textSlot(slot::ReportNoPipes);
        return report;
    }
    // The Darcy–Weisbach total adds the shown values too, like the list's own sum; a row without
    // one leaves no total rather than a smaller one.
    double dwSum = 0;
    QStringList withoutDw;
    int n = 0;
    for (const PipeRow &row : in.list->rows()) {
        QStringList cells{QString::number(++n)};
        for (const QString &cell : row.cells)
            cells << cell;
        if (in.darcyWeisbach) {
            const int family = row.selection.family;
            const double k =
                family >= 0 && family < FamilyCount ? in.prefs.roughness[std::size_t(family)] : std::nan("");
            const DarcyWeisbachTexts dw = darcyWeisbachTexts(row, k, in.prefs.temperature);
            cells << dw.gradient << dw.headLoss << dw.reynolds << dw.frictionFactor;
            if (const std::optional<double> loss = parseDecimal(dw.headLoss))
                dwSum += *loss;
            else
                withoutDw << cells.front();
        }
        pipes.rows.push_back(cells);
    }
    const PipeCells sum = in.list->sumCells();
    pipes.total << QString();
    for (const QString &cell : sum)
        pipes.total << cell;
    if (in.darcyWeisbach) {
        pipes.total << QString() << (withoutDw.isEmpty() ? formatFixed(dwSum, 2) : QString()) << QString() << QString();
        if (!withoutDw.isEmpty())
            report.dwTotalMissing = textSlot(slot::ReportDwTotalMissing).arg(withoutDw.join(QStringLiteral(", ")));
    }
    return report;
}
