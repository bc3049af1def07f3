// Pipe families: the index every per-family table, control row and loop follows.
//
// An eighth family touches, in this order:
//   core/family.h          Family, FamilyCount, FamilyCodes (also the coefficient file's keys)
//   core/coefficients.h    default, minimum and maximum C
//   core/roughness.h       default roughness k
//   catalogue/tables.h     its dimension tables (constexpr, one line naming units and index)
//   catalogue/lookup.*     its list builders and dimensionsXx
//   catalogue/selection.*  its lists in tab order, SelectionListCounts and the refill rules
//   core/pipelist.cpp      its description slots and list count
//   texts/texts_*.txt      tab caption, group titles, labels, description pieces (new slots)
//   main/mainunit.h        TSheetXx, group boxes, labels, lists and fields, handlers
//   main/mainform.cpp      FieldRows and FamilyPages
//   main/selectionlists.cpp, main/properties.cpp  list handlers, get/showPropertiesXx
//   settings/settingsunit.cpp  its row of the dialog
#pragma once

#include <array>

enum Family : int { FamilyPo = 0, FamilyDi, FamilySt, FamilyPe, FamilyPu, FamilyFr, FamilyAc, FamilyNone };

inline constexpr int FamilyCount = 7;
inline constexpr std::array<const char *, FamilyCount> FamilyCodes{"Po", "Di", "St", "Pe", "Pu", "Fr", "Ac"};
