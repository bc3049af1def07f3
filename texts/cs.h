// The text table and the two pictures, deciphered once at start-up.
#pragma once

#include <QString>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr int TextSlotCount = 463;
inline constexpr bool EnglishTexts = PIPELOSS_ENGLISH_TEXTS;

using TByteArr = std::span<std::uint8_t>;

extern std::vector<std::string> TextTable;
extern TByteArr AboutImageBytes;
extern TByteArr SplashImageBytes;

// Fills TextTable from the stored forms, deciphers it and unscrambles the
// pictures; runs once per process, later calls do nothing.
void initTexts();

void decipherTexts();
void xorBytes(TByteArr bytes, std::uint8_t key);

// Slot i as a QString (UTF-8).
inline QString textSlot(int i)
{
    return QString::fromStdString(TextTable.at(static_cast<std::size_t>(i)));
}
