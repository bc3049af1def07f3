// Catalogue lookups: every position is bounds-checked, so a list without a selection gives no pipe.
#include "catalogue/lookup.h"

#include "catalogue/tables.h"
#include "core/numbertext.h"

#include <iterator>
#include <utility>

namespace {

// Leading zero entries of each WallThicknessesPo row, which the diameter list skips.
constexpr int DiameterShiftPo[] = {3, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
static_assert(std::size(DiameterShiftPo) == WallThicknessesPo.size());

// Po rows at or below this are pipes that are not made.
constexpr double AbsentWall = 1e-10;

// Pu class 4 is made only from diameter index 3 (110) on.
constexpr int SlicedClassPu = 4;
constexpr int SliceStartPu = 3;

template <typename Table> bool inRange(const Table &table, int i)
{
    return i >= 0 && static_cast<std::size_t>(i) < std::size(table);
}

template <typename Table> auto at(const Table &table, int i)
{
    return table[static_cast<std::size_t>(i)];
}

QString number(std::int32_t value)
{
    return QString::number(value);
}

QString number(double value)
{
    return formatGeneral(value);
}

QString item(const QString &text)
{
    return QLatin1Char(' ') + text;
}

template <typename Table> QStringList items(const Table &table)
{
    QStringList list;
    for (const auto value : table)
        list << item(number(value));
    return list;
}

// A list selects `position` after filling, or nothing while it is empty.
ListFill filled(QStringList list, int position)
{
    const int selected = list.isEmpty() ? -1 : position;
    return {std::move(list), selected};
}

double innerDiameter(double outer, double wall, double lining)
{
    return outer - 2 * (wall + lining);
}

} // namespace

std::int32_t getMaterialColumnPo(std::span<const double> row, int lastIndex, const QString &text)
{
    for (int i = 0; i <= lastIndex && inRange(row, i); ++i)
        if (formatGeneral(at(row, i)) == text)
            return i;
    return -1;
}

TMaterialColumns materialColumnsPo(int pressure, int coefficient)
{
    TMaterialColumns columns;
    columns.fill(-1);
    if (!inRange(PressureClassesPo, pressure) || !inRange(SeriesPressuresPo, coefficient))
        return columns;
    // Compared as texts, as the pressure list shows them.
    const QString pressureText = formatGeneral(at(PressureClassesPo, pressure));
    const TPoC &classes = at(SeriesPressuresPo, coefficient);
    for (std::size_t m = 0; m < columns.size(); ++m)
        columns[m] = getMaterialColumnPo(classes[m], int(classes[m].size()) - 1, pressureText);
    return columns;
}

int seriesColumnPo(const TMaterialColumns &columns, int pressure, int coefficient, int material)
{
    // Under 1.4 only classes 450 and 500 are made; under 2.0 at 25 bar, 315 and 355 are not.
    int index = 0;
    switch (coefficient) {
    case 0:
        index = material + 3;
        break;
    case 1:
        index = material;
        break;
    case 2:
        index = pressure == 4 ? material + 2 : material;
        break;
    default:
        return 0;
    }
    if (material < 0 || !inRange(columns, index))
        return -1;
    return at(columns, index);
}

ListFill stiffnessListFr()
{
    return filled(items(StiffnessClassesFr), 0);
}
ListFill pressureListPo()
{
    return filled(items(PressureClassesPo), 0);
}
ListFill pressureListPe()
{
    return filled(items(PressureClassesPe), 0);
}
ListFill pressureListPu()
{
    return filled(items(PressureClassesPu), 0);
}
ListFill pressureListFr()
{
    return filled(items(PressureClassesFr), 0);
}
ListFill pressureListAc()
{
    return filled(items(PressureClassesAc), 0);
}
ListFill diameterListFr()
{
    return filled(items(DiametersFr), 0);
}

ListFill pressureListDi()
{
    // Class 0 is a thickness class (K9); the others are pressure classes (C20 ...).
    QStringList list;
    for (int c = 0; c < int(std::size(PressureClassesDi)); ++c)
        list << (c == 0 ? QStringLiteral(" K") : QStringLiteral(" C")) + number(at(PressureClassesDi, c));
    return filled(list, 1);
}

ListFill designCoefficientListPo()
{
    QStringList list;
    for (const double coefficient : DesignCoefficientsPo)
        list << item(formatFixed(coefficient, 1));
    return filled(list, 1);
}

ListFill materialListPo(const TMaterialColumns &columns, int coefficient)
{
    QStringList list;
    int position450 = -1, position500 = -1;
    for (int m = 0; m < int(columns.size()); ++m) {
        if (at(columns, m) == -1)
            continue;
        if (m == 3)
            position450 = int(list.size());
        if (m == 4)
            position500 = int(list.size());
        list << item(number(at(MaterialClassesPo, m)));
    }
    int selected = 0;
    if (coefficient == 0 && position500 != -1)
        selected = position500;
    else if ((coefficient == 1 || coefficient == 2) && position450 != -1)
        selected = position450;
    return filled(list, selected);
}

ListFill diameterListPo(int series)
{
    QStringList list;
    if (inRange(WallThicknessesPo, series)) {
        const std::span<const double> walls = at(WallThicknessesPo, series);
        for (int k = 0; k < int(walls.size()); ++k)
            if (at(walls, k) > AbsentWall)
                list << item(number(at(DiametersPo, k)));
    }
    return filled(list, 0);
}

ListFill diameterListDi(int pressure)
{
    QStringList list;
    if (inRange(WallThicknessesDi, pressure)) {
        const int first = at(FirstDiameterDi, pressure);
        for (int i = 0; i < int(at(WallThicknessesDi, pressure).size()); ++i)
            list << item(number(at(DiametersDi, i + first)));
    }
    return filled(list, 0);
}

ListFill diameterListSt(const QString &separator)
{
    QStringList list;
    for (int d = 0; d < int(std::size(DiametersSt)); ++d) {
        // Two-, three- and four-digit diameters: the series numbers line up in a fixed-pitch font.
        const int spaces = d < 2 ? 2 : d < 20 ? 1 : 0;
        list << item(number(at(DiametersSt, d))) + separator + QString(spaces, QLatin1Char(' ')) +
                    number(at(SeriesSt, d));
    }
    return filled(list, 0);
}

ListFill thicknessListSt(int diameter)
{
    if (!inRange(WallThicknessRangesSt, diameter))
        return {};
    const TThicknessRange range = at(WallThicknessRangesSt, diameter);
    QStringList list;
    for (int t = range.FirstIndex; t <= range.LastIndex; ++t)
        list << item(number(at(WallThicknessesSt, t)));
    return filled(list, range.DefaultIndex - range.FirstIndex);
}

ListFill gradeListSt(const QString &prefix)
{
    QStringList list;
    for (const std::int32_t grade : SteelGradesSt)
        list << item(prefix + number(grade));
    return filled(list, 1);
}

ListFill diameterListPe(int pressure)
{
    QStringList list;
    if (inRange(WallThicknessesPe, pressure))
        for (int d = 0; d < int(at(WallThicknessesPe, pressure).size()); ++d)
            list << item(number(at(DiametersPe, d)));
    return filled(list, 0);
}

ListFill diameterListPu(int pressure)
{
    QStringList list;
    if (pressure >= 0 && pressure < SlicedClassPu) {
        list = items(DiametersPu);
    } else if (pressure == SlicedClassPu) {
        for (int i = 0; i < int(at(WallThicknessesPu, pressure).size()); ++i)
            list << item(number(at(DiametersPu, SliceStartPu + i)));
    }
    return filled(list, 0);
}

ListFill diameterListAc(int pressure)
{
    if (!inRange(DiametersAc, pressure))
        return {};
    return filled(items(at(DiametersAc, pressure)), 0);
}

QString seriesCaptionSt(int diameter, const QString &seriesText, bool english)
{
    if (!inRange(SeriesSt, diameter))
        return {};
    const QString series = number(at(SeriesSt, diameter));
    return english ? seriesText + series : series + seriesText;
}

PipeDimensions dimensionsPo(const TMaterialColumns &columns, int pressure, int coefficient, int material, int diameter,
                            QStringView diameterItem)
{
    const int series = seriesColumnPo(columns, pressure, coefficient, material);
    if (!inRange(WallThicknessesPo, series) || diameter < 0)
        return {};
    const std::span<const double> walls = at(WallThicknessesPo, series);
    const int k = diameter + at(DiameterShiftPo, series);
    bool isNumber = false;
    const int outer = diameterItem.trimmed().toInt(&isNumber);
    if (!inRange(walls, k) || !isNumber)
        return {};
    PipeDimensions pipe;
    pipe.wall = at(walls, k);
    pipe.outer = outer;
    pipe.inner = pipe.outer - 2 * pipe.wall;
    return pipe;
}

PipeDimensions dimensionsDi(int pressure, int diameter)
{
    PipeDimensions pipe;
    const int offset = inRange(FirstDiameterDi, pressure) ? at(FirstDiameterDi, pressure) : 0;
    if (diameter >= 0 && inRange(DiametersDi, diameter + offset)) {
        pipe.lining = at(LiningThicknessesDi, diameter + offset);
        pipe.outer = at(OuterDiametersDi, diameter + offset);
    }
    if (inRange(WallThicknessesDi, pressure) && inRange(at(WallThicknessesDi, pressure), diameter))
        pipe.wall = at(at(WallThicknessesDi, pressure), diameter);
    pipe.inner = innerDiameter(pipe.outer, pipe.wall, pipe.lining);
    return pipe;
}

QString operatingPressureDi(int pressure, int diameter)
{
    if (pressure == 0)
        return inRange(AllowablePressuresDi, diameter) ? number(at(AllowablePressuresDi, diameter)) : QString();
    return inRange(ClassPressuresDi, pressure - 1) ? number(at(ClassPressuresDi, pressure - 1)) : QString();
}

PipeDimensions dimensionsSt(int diameter, int thickness, int grade, bool lined)
{
    if (!inRange(DiametersSt, diameter))
        return {};
    PipeDimensions pipe;
    pipe.outer = at(OuterDiametersSt, diameter);
    const TThicknessRange range = at(WallThicknessRangesSt, diameter);
    const bool wallKnown = thickness >= 0 && thickness <= range.LastIndex - range.FirstIndex;
    if (wallKnown)
        pipe.wall = at(WallThicknessesSt, range.FirstIndex + thickness);
    if (lined)
        pipe.lining = at(LiningThicknessesSt, diameter);
    pipe.inner = innerDiameter(pipe.outer, pipe.wall, pipe.lining);
    if (wallKnown && inRange(YieldStrengthsSt, grade)) {
        // Wall less 0.35 and 1.0 mm of deductions; sigma in kgf/cm2, g = 9.80665; result in bar.
        const double sigma = at(YieldStrengthsSt, grade);
        pipe.pressure = (pipe.wall - 0.35 - 1.0) * (140.0 * sigma * 9.80665 * 0.001) / (1.6 * pipe.outer);
    }
    return pipe;
}

PipeDimensions dimensionsPe(int pressure, int diameter)
{
    PipeDimensions pipe;
    if (inRange(DiametersPe, diameter))
        pipe.outer = at(DiametersPe, diameter);
    if (inRange(WallThicknessesPe, pressure) && inRange(at(WallThicknessesPe, pressure), diameter))
        pipe.wall = at(at(WallThicknessesPe, pressure), diameter);
    pipe.inner = pipe.outer - 2 * pipe.wall;
    return pipe;
}

PipeDimensions dimensionsPu(int pressure, int diameter)
{
    PipeDimensions pipe;
    const int offset = pressure == SlicedClassPu ? SliceStartPu : 0;
    if (diameter >= 0 && inRange(DiametersPu, diameter + offset))
        pipe.outer = at(DiametersPu, diameter + offset);
    if (inRange(WallThicknessesPu, pressure) && inRange(at(WallThicknessesPu, pressure), diameter))
        pipe.wall = at(at(WallThicknessesPu, pressure), diameter);
    pipe.inner = pipe.outer - 2 * pipe.wall;
    return pipe;
}

PipeDimensions dimensionsFr(int stiffness, int pressure, int diameter)
{
    PipeDimensions pipe;
    if (inRange(OuterDiametersFr, diameter))
        pipe.outer = at(OuterDiametersFr, diameter);
    if (inRange(WallThicknessesFr, stiffness) && inRange(at(WallThicknessesFr, stiffness), pressure)) {
        const std::span<const double> walls = at(at(WallThicknessesFr, stiffness), pressure);
        if (inRange(walls, diameter))
            pipe.wall = at(walls, diameter);
    }
    pipe.inner = pipe.outer - 2 * pipe.wall;
    return pipe;
}

PipeDimensions dimensionsAc(int pressure, int diameter)
{
    PipeDimensions pipe;
    if (inRange(DiametersAc, pressure) && inRange(at(DiametersAc, pressure), diameter))
        pipe.inner = at(at(DiametersAc, pressure), diameter);
    return pipe;
}

CoatingCheck coatingCheckSt(int diameter, double thickness)
{
    const double standard = inRange(LiningThicknessesSt, diameter) ? at(LiningThicknessesSt, diameter) : 0;
    const double minimum = inRange(MinLiningThicknessesSt, diameter) ? at(MinLiningThicknessesSt, diameter) : 0;
    CoatingCheck check;
    check.invalid = minimum > thickness || thickness > 2 * standard;
    if (thickness > 2 * standard)
        check.replacement = standard;
    return check;
}
