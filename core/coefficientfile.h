// The coefficient file "rf3.dat" as bytes: lenient reading, exact writing.
#pragma once

#include "core/coefficients.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::array<const char *, FamilyCount> CoefficientFileKeys = FamilyCodes;
inline constexpr const char *CoefficientFileName = "rf3.dat";

// The file's text with every line end removed; a 0x1A byte ends it.
std::string joinLines(std::string_view bytes);

// Takes key ("[Po]") and the digit run after it from the front of text.
// 0 when the key is not there, no digit follows or the run exceeds 2147483647:
// the value is unusable either way.
std::int32_t parseFactor(std::string &text, std::string_view key);

// The seven values in the file, or the factory values when any is unusable.
Coefficients coefficientsFromFile(std::string_view bytes);

// "[Po]\r\n150\r\n" ... for all seven.
std::string coefficientFileText(const Coefficients &values);
