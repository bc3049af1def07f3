// Text slots the settings add after the original table; renumbering touches only this file.
#pragma once

namespace SettingsSlot {

inline constexpr int SaveFailureTitle = 219;
inline constexpr int SaveFailureHeadline = 220;
inline constexpr int SaveFailureFile = 221;
inline constexpr int SaveFailureReason = 222;
inline constexpr int SaveFailureStayInForce = 223;
inline constexpr int ReasonPermissionDenied = 224;
inline constexpr int ReasonReadOnlyFileSystem = 225;
inline constexpr int ReasonNoSpace = 226;
inline constexpr int ReasonIsDirectory = 227;
inline constexpr int ReasonNoSuchDirectory = 228;
inline constexpr int ReasonNotRegularFile = 229;
inline constexpr int ReasonOther = 230;

} // namespace SettingsSlot
