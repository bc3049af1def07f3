// The selection cascade of the family tabs without widgets: what each list holds, what a pick
// refills below it, the pipe a selection names, and every pipe the tabs let a user pick.
#pragma once

#include "catalogue/lookup.h"
#include "core/family.h"
#include "core/hazenwilliams.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The selection lists of each tab, in tab order (top to bottom).
enum : int { ListPressurePo, ListDesignCoefficientPo, ListMaterialPo, ListDiameterPo };
enum : int { ListPressureDi, ListDiameterDi };
enum : int { ListDiameterSt, ListWallThicknessSt, ListGradeSt };
enum : int { ListPressurePe, ListDiameterPe };
enum : int { ListPressurePu, ListDiameterPu };
enum : int { ListStiffnessFr, ListPressureFr, ListDiameterFr };
enum : int { ListPressureAc, ListDiameterAc };

inline constexpr std::array<int, FamilyCount> SelectionListCounts{4, 2, 3, 2, 2, 3, 2};

// One tab's selections: its lists (items and current position each) and what the tab derives from them.
struct SelectionState {
    Family family = FamilyNone;
    std::vector<ListFill> lists;
    TMaterialColumns materialColumns{-1, -1, -1, -1, -1}; // Po: from its pressure and design coefficient
    bool lined = false;                                   // St: the concrete lining switched on
    double lining = 0;                                    // St: the lining thickness in use, mm
    bool liningInvalid = true; // St: that thickness lies outside the diameter's accepted range

    // -1 when the list has no selection or does not exist.
    int position(int list) const;
    // The selected item's text as the list shows it; empty when there is none.
    QString item(int list) const;
};

// The lists as the main window's creation fills and preselects them.
SelectionState startSelection(Family family);
// A tab's lists as they stand (say, read from its widgets), with the values derived from them recomputed;
// a lined steel selection gets its standard lining.
SelectionState selectionFromLists(Family family, std::vector<ListFill> lists, bool lined = false);
// List `list` as it fills from the positions of the lists above it, with its preselection.
// The steel diameter and grade items carry text slots 216 and 215; the text table is set up if needed.
ListFill fillList(const SelectionState &state, int list);
// The user picks `position` in `list` (a position outside the list selects nothing, as a drop-down does).
// Refills the lists below it that this pick resets and returns their indexes in tab order.
QList<int> choose(SelectionState &state, int list, int position);
// St: the lining switch; on, the diameter's standard lining; off, none.
void chooseLining(SelectionState &state, bool lined);
// St: a lining thickness typed while the lining is on, through the coating rule (a thickness above
// twice the standard one is replaced by it). Ignored while the lining is off.
CoatingCheck typeLining(SelectionState &state, double thickness);

// The selected pipe; for steel with the lining in use.
PipeDimensions pipeDimensions(const SelectionState &state);
// The pipe's part of a calculation: its inner diameter and whether a steel lining withholds the results.
// Flow, length and the roughness coefficient stay for the caller.
CalculationInput calculationInput(const SelectionState &state);

// One pipe a tab lets a user pick and compute.
struct SelectablePipe {
    QList<int> positions; // per list, tab order
    QStringList items;    // the selected item texts, trimmed
    bool lined = false;   // St: with its standard lining
    PipeDimensions dimensions;
};

// Every pipe of a family in the order of a depth-first walk over its lists in tab order, each list through
// every position it offers after the picks above it (steel unlined, then with its standard lining).
// A combination is left out when a list is empty or the pipe has no inner diameter, since the window then
// shows no result; with the catalogue's tables none is.
std::vector<SelectablePipe> selectablePipes(Family family);
