// Catalogue lookups without widgets: list items, preselections and pipe dimensions from list positions.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

// Po: per material class, the series column that reaches the selected pressure class, or -1.
using TMaterialColumns = std::array<std::int32_t, 5>;

// The items of a selection list and the position selected after filling (-1: none).
struct ListFill {
    QStringList items;
    int selected = -1;
};

// A pipe's dimensions (mm) and, for St, its operating pressure (bar); 0 where unknown.
struct PipeDimensions {
    double outer = 0;
    double inner = 0;
    double wall = 0;
    double lining = 0;
    double pressure = 0;
};

// Index of the first of row[0..lastIndex] whose general text form equals text, or -1.
std::int32_t getMaterialColumnPo(std::span<const double> row, int lastIndex, const QString &text);
TMaterialColumns materialColumnsPo(int pressure, int coefficient);
// The series column read back from the material list position; -1 when it names none.
int seriesColumnPo(const TMaterialColumns &columns, int pressure, int coefficient, int material);

ListFill stiffnessListFr();
ListFill pressureListPo();
ListFill pressureListDi();
ListFill pressureListPe();
ListFill pressureListPu();
ListFill pressureListFr();
ListFill pressureListAc();
ListFill designCoefficientListPo();
ListFill materialListPo(const TMaterialColumns &columns, int coefficient);
ListFill diameterListPo(int series);
ListFill diameterListDi(int pressure);
// separator: text slot 216, between the nominal diameter and the series.
ListFill diameterListSt(const QString &separator);
ListFill thicknessListSt(int diameter);
// prefix: text slot 215, before the grade number.
ListFill gradeListSt(const QString &prefix);
ListFill diameterListPe(int pressure);
ListFill diameterListPu(int pressure);
ListFill diameterListFr();
ListFill diameterListAc(int pressure);

// The series label of a steel diameter: number and slot 213, in the order of the text language.
QString seriesCaptionSt(int diameter, const QString &seriesText, bool english);

// diameterItem is the selected item of the Po diameter list, whose number is the outer diameter.
PipeDimensions dimensionsPo(const TMaterialColumns &columns, int pressure, int coefficient, int material, int diameter,
                            QStringView diameterItem);
PipeDimensions dimensionsDi(int pressure, int diameter);
// The operating pressure shown for a Di class and diameter position; empty when there is none.
QString operatingPressureDi(int pressure, int diameter);
PipeDimensions dimensionsSt(int diameter, int thickness, int grade, bool lined);
PipeDimensions dimensionsPe(int pressure, int diameter);
PipeDimensions dimensionsPu(int pressure, int diameter);
PipeDimensions dimensionsFr(int stiffness, int pressure, int diameter);
PipeDimensions dimensionsAc(int pressure, int diameter);

// The steel lining thickness v checked against the selected diameter's accepted range.
struct CoatingCheck {
    bool invalid = true;
    std::optional<double> replacement; // above twice the standard lining: the standard lining
};
CoatingCheck coatingCheckSt(int diameter, double thickness);
