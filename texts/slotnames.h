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
