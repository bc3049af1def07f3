// Fuzz target: deciphering any stored form gives one byte per ciphertext byte, or nothing.
#include "tests/fuzz/fuzzcheck.h"
#include "texts/storedform.h"
#include "texts/storedtexts.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The build's own key, so the seeds can be real stored forms.
    static const textcipher::Key key = textcipher::deriveKey(TextPassPhrase);
    static const textcipher::Block iv = textcipher::startingVector(key);

    const std::string_view stored(reinterpret_cast<const char *>(data), size);
    const std::string plain = textcipher::decipherStoredForm(key, iv, stored);
    const std::optional<textcipher::Bytes> cipher = textcipher::base64Decode(stored);
    if (!cipher) {
        FUZZ_CHECK(plain.empty());
        return 0;
    }
    FUZZ_CHECK(plain.size() == cipher->size());
    // Only canonical Base64 decodes, and CFB8 is a bijection: enciphering gives the input back.
    FUZZ_CHECK(textcipher::encipherText(key, iv, plain) == stored);
    return 0;
}
