// Text slots added after the first table, by name, so that renumbering them touches this file alone.
#pragma once

namespace slot {

// The command line's --help text: "Usage:", the option placeholder, what the program does,
// the options' title, and what each option does.
inline constexpr int HelpUsage = 219;
inline constexpr int HelpOptionPlaceholder = 220;
inline constexpr int HelpSummary = 221;
inline constexpr int HelpOptionsTitle = 222;
inline constexpr int HelpOptionHelp = 223;
inline constexpr int HelpOptionVersion = 224;

// The message when the coefficients cannot be saved: its title, what failed, "File:",
// "Reason:", that the new values stay in force, and the reasons by kind.
inline constexpr int SaveFailureTitle = 225;
inline constexpr int SaveFailureHeadline = 226;
inline constexpr int SaveFailureFile = 227;
inline constexpr int SaveFailureReason = 228;
inline constexpr int SaveFailureStayInForce = 229;
inline constexpr int ReasonPermissionDenied = 230;
inline constexpr int ReasonReadOnlyFileSystem = 231;
inline constexpr int ReasonNoSpace = 232;
inline constexpr int ReasonIsDirectory = 233;
inline constexpr int ReasonNoSuchDirectory = 234;
inline constexpr int ReasonNotRegularFile = 235;
inline constexpr int ReasonOther = 236;

// 237 and on: the command line's headings and messages, named in cli/clitexts.h.

} // namespace slot

// The sizing window, its tool button and the help page "Formulas": one block, renumbered by
// changing First alone.
namespace SizingText {

inline constexpr int First = 315; // after the command line's block (cli/clitexts.h)

inline constexpr int ToolHint = First + 0;
inline constexpr int WindowTitle = First + 1;
inline constexpr int GroupInputs = First + 2;
inline constexpr int LabelMinVelocity = First + 3;
inline constexpr int LabelMaxVelocity = First + 4;
inline constexpr int LabelMaxGradient = First + 5;
inline constexpr int LabelMinPressure = First + 6;
inline constexpr int LabelTemperature = First + 7;
inline constexpr int GroupFamilies = First + 8;
inline constexpr int PassingOnly = First + 9;
inline constexpr int ButtonAdd = First + 10;
inline constexpr int ButtonAddHint = First + 11;
inline constexpr int ButtonCopy = First + 12;
inline constexpr int ButtonCopyHint = First + 13;
inline constexpr int TableHint = First + 14;
inline constexpr int Count = First + 15;
inline constexpr int NoLimitHint = First + 16;
// The table's titles in column order (sizing/sizingmodel.h): the mark, family, pipe, rating,
// bore, velocity, and gradient and head loss by each formula, their difference.
inline constexpr int ColumnMark = First + 17;
inline constexpr int PassMark = First + 28;
inline constexpr int AxisGradient = First + 29;
inline constexpr int SeriesHazenWilliams = First + 30;
inline constexpr int SeriesDarcyWeisbach = First + 31;
inline constexpr int DesignFlow = First + 32;
inline constexpr int VelocityPrefix = First + 33;
inline constexpr int VelocityUnit = First + 34;
inline constexpr int ChartEmpty = First + 35;
// The help page: its list item, header, and three sections each followed by its lines.
inline constexpr int HelpItem = First + 36;
inline constexpr int HelpHeader = First + 37;
inline constexpr int HelpHazenWilliams = First + 38; // then 6 lines
inline constexpr int HelpDarcyWeisbach = First + 45; // then 9 lines
inline constexpr int HelpWindow = First + 55;        // then 10 lines

inline constexpr int End = First + 66;

// Existing slots the window shows too: the tabs' captions (one per family, in family order),
// and the main window's flow and length captions.
inline constexpr int FamilyNames = 67;
inline constexpr int LabelFlow = 6;
inline constexpr int LabelLength = 7;

} // namespace SizingText
