// The build's stored forms, pass phrase and picture key, defined in a source written by pipeloss_textgen.
#pragma once

#include "texts/cs.h"
#include "texts/language.h"

#include <array>
#include <cstdint>
#include <string_view>

extern const bool TextsEnciphered; // off: the stored forms are the plain texts
extern const std::string_view TextPassPhrase;
extern const std::uint8_t ImageScrambleKey;
extern const std::array<std::string_view, TextSlotCount> StoredFormsTurkish;
extern const std::array<std::string_view, TextSlotCount> StoredFormsEnglish;

inline const std::array<std::string_view, TextSlotCount> &storedForms(Language language)
{
    return language == Language::English ? StoredFormsEnglish : StoredFormsTurkish;
}
