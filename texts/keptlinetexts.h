// The slots of the line as the list file keeps it and the report prints it, in one place so
// they can be renumbered.
#pragma once

namespace slot {

inline constexpr int KeptLineFirst = 640; // after the line chart's block
inline constexpr int ListReasonLineInvalid = KeptLineFirst + 0;
inline constexpr int ListReasonLineUnknownChoice = KeptLineFirst + 1;
inline constexpr int ListReasonLineFitting = KeptLineFirst + 2;
inline constexpr int ReportLineHeading = KeptLineFirst + 3;
inline constexpr int ReportLineEnds = KeptLineFirst + 4;
inline constexpr int ReportLineNodes = KeptLineFirst + 5;
inline constexpr int ReportLineSegments = KeptLineFirst + 6;
inline constexpr int ReportLineFormulas = KeptLineFirst + 7;
inline constexpr int ReportLineWaveSpeed = KeptLineFirst + 8;
inline constexpr int ReportLineSurge = KeptLineFirst + 9;
inline constexpr int ReportLineChart = KeptLineFirst + 10;
inline constexpr int ReportLineLegendEnvelope = KeptLineFirst + 11;
inline constexpr int ReportLineAllPass = KeptLineFirst + 12;
inline constexpr int ReportLineSomeFail = KeptLineFirst + 13;
inline constexpr int ReportLineFlowColumn = KeptLineFirst + 14;
inline constexpr int ReportLineVelocityColumn = KeptLineFirst + 15;
inline constexpr int ReportLinePipeColumn = KeptLineFirst + 16;
inline constexpr int ReportLineSupport = KeptLineFirst + 17;
inline constexpr int ReportLineSupportJoints = KeptLineFirst + 18; // then one per PipeSupport, in its order
inline constexpr int KeptLineEnd = KeptLineFirst + 21;

} // namespace slot
