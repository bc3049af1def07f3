// The line chart's and the fittings dialog's slots in the text table, in one place so they can be
// renumbered.
#pragma once

namespace LineChartText {

inline constexpr int First = 605; // after the profile command's block

inline constexpr int SeriesGround = First + 0;
inline constexpr int SeriesPipeAxis = First + 1;
inline constexpr int SeriesStatic = First + 2;
inline constexpr int SeriesGrade = First + 3;
inline constexpr int SeriesMaxHead = First + 4;
inline constexpr int SeriesMinHead = First + 5;
inline constexpr int SeriesRating = First + 6;
inline constexpr int SeriesSurgeRating = First + 7;
inline constexpr int SeriesFailing = First + 8;
inline constexpr int Busy = First + 9;
inline constexpr int ChartEmpty = First + 10;
inline constexpr int FittingsTitle = First + 11;
inline constexpr int ColumnFitting = First + 12;
inline constexpr int ColumnK = First + 13;
inline constexpr int ColumnSource = First + 14;
inline constexpr int ColumnCount = First + 15;
inline constexpr int SumK = First + 16;
inline constexpr int UnknownFittings = First + 17;
// The fittings' names, in the fittings table's order.
inline constexpr int FittingEntranceSharp = First + 18;
inline constexpr int FittingEntranceBellMouth = First + 19;
inline constexpr int FittingExit = First + 20;
inline constexpr int FittingElbow90 = First + 21;
inline constexpr int FittingElbow90Long = First + 22;
inline constexpr int FittingElbow45 = First + 23;
inline constexpr int FittingElbow45Long = First + 24;
inline constexpr int FittingTeeRun = First + 25;
inline constexpr int FittingTeeBranch = First + 26;
inline constexpr int FittingGateValve = First + 27;
inline constexpr int FittingButterflyValve = First + 28;
inline constexpr int FittingSwingCheckValve = First + 29;
inline constexpr int FittingReducer = First + 30;
inline constexpr int FittingEnlarger = First + 31;
// Where the coefficients come from.
inline constexpr int SourceEpanet = First + 32;
inline constexpr int SourceCrane = First + 33;
inline constexpr int SourceMunson = First + 34;

inline constexpr int End = First + 35;

} // namespace LineChartText
