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

} // namespace slot
