// A slot's text and its stored form, both ways.
#include "texts/storedform.h"

namespace textcipher {
namespace {

std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t *>(text.data()), text.size()};
}

} // namespace

std::string encipherText(const Key &key, const Block &iv, std::string_view plain)
{
    return base64Encode(cfb8Encrypt(key, iv, bytesOf(plain)));
}

std::string decipherStoredForm(const Key &key, const Block &iv, std::string_view stored)
{
    const std::optional<Bytes> cipher = base64Decode(stored);
    if (!cipher)
        return {};
    const Bytes plain = cfb8Decrypt(key, iv, *cipher);
    return {plain.begin(), plain.end()};
}

} // namespace textcipher
