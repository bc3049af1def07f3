// The help's two pages on the line window and its model, in one block so it can be renumbered.
#pragma once

namespace HelpLineText {

inline constexpr int First = 727; // after the line window's block (texts/linetexts.h)

inline constexpr int WindowItem = First + 0;
inline constexpr int WindowHeader = First + 1;
// Each section: its title, then as many lines as noted.
inline constexpr int Window = First + 2;   // then 4 lines
inline constexpr int Nodes = First + 7;    // then 17 lines
inline constexpr int Ends = First + 25;    // then 9 lines
inline constexpr int Chart = First + 35;   // then 6 lines
inline constexpr int Results = First + 42; // then 12 lines

inline constexpr int ModelItem = First + 55;
inline constexpr int ModelHeader = First + 56;
inline constexpr int Steady = First + 57;      // then 8 lines
inline constexpr int Hammer = First + 66;      // then 6 lines
inline constexpr int WaveSpeed = First + 73;   // then 8 lines
inline constexpr int NotModelled = First + 82; // then 6 lines

inline constexpr int End = First + 89;

} // namespace HelpLineText
