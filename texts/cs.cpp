// The text table and the two pictures: filled, deciphered and unscrambled once at start-up.
#include "texts/cs.h"

#include "texts/storedform.h"
#include "texts/storedtexts.h"

#include <exception>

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
    static bool initialised = false;
    if (initialised)
        return;
    initialised = true;

    TextTable.assign(TextSlotCount, std::string());
    for (std::size_t i = 0; i < StoredForms.size(); ++i)
        TextTable[i] = StoredForms[i];
    if (TextsEnciphered)
        decipherTexts();
    xorBytes(AboutImageBytes, ImageScrambleKey);
    xorBytes(SplashImageBytes, ImageScrambleKey);
}
