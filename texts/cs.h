// The text table and the two pictures, deciphered once at start-up.
#pragma once

#include "texts/slotcount.h"

#include <QString>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

using TByteArr = std::span<std::uint8_t>;

extern std::vector<std::string> TextTable;
extern TByteArr AboutImageBytes;
extern TByteArr SplashImageBytes;

// Fills TextTable from the stored forms of the language in force (texts/language.h) and deciphers
// it; unscrambles the pictures once per process. Later calls do nothing unless the language changed.
void initTexts();

void decipherTexts();
void xorBytes(TByteArr bytes, std::uint8_t key);

// Slot i as a QString (UTF-8).
inline QString textSlot(int i)
{
    return QString::fromStdString(TextTable.at(static_cast<std::size_t>(i)));
}
