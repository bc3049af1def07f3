// The help's two pages on the line window and its model, in one block so it can be renumbered.
#pragma once

namespace HelpLineText {

inline constexpr int HelpLineFirst = 722; // after the line window's block (texts/linetexts.h)

inline constexpr int WindowItem = HelpLineFirst + 0;
inline constexpr int WindowHeader = HelpLineFirst + 1;
// Each section: its title, then as many lines as noted.
inline constexpr int Window = HelpLineFirst + 2;   // then 4 lines
inline constexpr int Nodes = HelpLineFirst + 7;    // then 17 lines
inline constexpr int Ends = HelpLineFirst + 25;    // then 9 lines
inline constexpr int Chart = HelpLineFirst + 35;   // then 6 lines
inline constexpr int Results = HelpLineFirst + 42; // then 12 lines

inline constexpr int ModelItem = HelpLineFirst + 55;
inline constexpr int ModelHeader = HelpLineFirst + 56;
inline constexpr int Steady = HelpLineFirst + 57;      // then 8 lines
inline constexpr int Hammer = HelpLineFirst + 66;      // then 6 lines
inline constexpr int WaveSpeed = HelpLineFirst + 73;   // then 8 lines
inline constexpr int NotModelled = HelpLineFirst + 82; // then 6 lines

inline constexpr int End = HelpLineFirst + 89;

} // namespace HelpLineText
