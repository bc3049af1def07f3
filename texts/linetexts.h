// The line window's texts, one block: renumbering it changes First alone.
#pragma once

namespace LineText {

inline constexpr int First = 661; // after the kept line's block (texts/keptlinetexts.h)

inline constexpr int WindowTitle = First + 0;
inline constexpr int ToolHint = First + 1;
inline constexpr int ColumnOfftake = First + 2;
inline constexpr int ColumnPipe = First + 3;
inline constexpr int ColumnFamily = First + 4;
inline constexpr int ColumnDiameter = First + 5;
inline constexpr int ColumnC = First + 6;
inline constexpr int ColumnRoughness = First + 7;
inline constexpr int ColumnWall = First + 8;
inline constexpr int ColumnYoungs = First + 9;
inline constexpr int ColumnPoisson = First + 10;
inline constexpr int ColumnAllowance = First + 11;
inline constexpr int ColumnMinorK = First + 12;
inline constexpr int ColumnFlow = First + 13;
inline constexpr int ColumnVelocity = First + 14;
inline constexpr int ColumnSegment = First + 15;
inline constexpr int LabelUpstream = First + 16;
inline constexpr int UpstreamReservoir = First + 17;
inline constexpr int UpstreamPump = First + 18;
inline constexpr int LabelHeadStart = First + 19;
inline constexpr int LabelSumpLevel = First + 20;
inline constexpr int LabelPump = First + 21;
inline constexpr int LabelDownstream = First + 22;
inline constexpr int DownstreamFlow = First + 23;
inline constexpr int DownstreamTank = First + 24;
inline constexpr int LabelFlow = First + 25;
inline constexpr int LabelHeadEnd = First + 26;
inline constexpr int LabelFormula = First + 27;
inline constexpr int LabelClosureTime = First + 28;
inline constexpr int ClosureHint = First + 29;
inline constexpr int LabelSupport = First + 30;
inline constexpr int SupportJoints = First + 31;
inline constexpr int SupportAnchoredOneEnd = First + 32;
inline constexpr int SupportAnchored = First + 33;
inline constexpr int PumpFlow = First + 34;
inline constexpr int PumpHead = First + 35;
inline constexpr int ButtonInsert = First + 36;
inline constexpr int ButtonDelete = First + 37;
inline constexpr int ButtonFittings = First + 38;
inline constexpr int ButtonFromList = First + 39;
inline constexpr int ButtonImport = First + 40;
inline constexpr int ButtonExport = First + 41;
inline constexpr int CheckBoxMoreColumns = First + 42;
inline constexpr int VerdictPass = First + 43;
inline constexpr int VerdictFail = First + 44;
inline constexpr int VerdictCheck = First + 45;
inline constexpr int VerdictNoProfile = First + 46;
inline constexpr int VerdictIncomplete = First + 47;
inline constexpr int FromListQuestion = First + 48;
inline constexpr int FromListEmpty = First + 49;
inline constexpr int ImportCaption = First + 50;
inline constexpr int ExportCaption = First + 51;
inline constexpr int FilterLineFiles = First + 52;
inline constexpr int ImportFailure = First + 53;
inline constexpr int ExportFailure = First + 54;
inline constexpr int ExportNeedsLine = First + 55;
inline constexpr int ReplaceQuestionTitle = First + 56;
inline constexpr int AnyPipe = First + 57;
inline constexpr int ModuleHeadline = First + 58;
inline constexpr int MissingColumnsHint = First + 59;
// The wave speed's fault in the window's own words: the line file's and the command line's name
// columns and options the window does not show.
inline constexpr int NoWaveSpeed = First + 60;

inline constexpr int End = First + 61;

} // namespace LineText
