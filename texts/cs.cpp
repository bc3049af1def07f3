// The text table and the two pictures: filled, deciphered and unscrambled once at start-up.
#include "texts/cs.h"

#include "texts/storedform.h"
#include "texts/storedtexts.h"

#include <exception>
#include <optional>

std::vector<std::string> TextTable;

void xorBytes(TByteArr bytes, std::uint8_t key)
{
    for (std::uint8_t &b : bytes)
        b ^= key;
}

void decipherTexts()
{
    std::size_t done = 0;
    try {
        const textcipher::Key key = textcipher::deriveKey(TextPassPhrase);
        const textcipher::Block iv = textcipher::startingVector(key);
        for (; done < TextTable.size(); ++done)
            TextTable[done] = textcipher::decipherStoredForm(key, iv, TextTable[done]);
    } catch (const std::exception &) {
        // Start-up goes on; a slot left undeciphered is shown empty, never as its stored form.
        for (; done < TextTable.size(); ++done)
            TextTable[done].clear();
    }
}

void initTexts()
{
    static bool picturesUnscrambled = false;
    if (!picturesUnscrambled) {
        picturesUnscrambled = true;
        xorBytes(AboutImageBytes, ImageScrambleKey);
        xorBytes(SplashImageBytes, ImageScrambleKey);
    }
    // Only the table in force is deciphered, so the other language costs start-up nothing.
    static std::optional<Language> filled;
    if (filled == textLanguage())
        return;
    filled = textLanguage();
    const auto &stored = storedForms(*filled);
    TextTable.assign(stored.begin(), stored.end());
    if (TextsEnciphered)
        decipherTexts();
}
