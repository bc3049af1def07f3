// AES-256-CFB8, SHA-256 and Base64 of the text table on Nettle: small, and nothing to initialise at start-up.
#include "texts/cipher.h"

#include <nettle/aes.h>
#include <nettle/base64.h>
#include <nettle/cfb.h>
#include <nettle/sha2.h>

namespace textcipher {
namespace {

void aes256Encrypt(const void *ctx, std::size_t length, std::uint8_t *dst, const std::uint8_t *src)
{
    aes256_encrypt(static_cast<const aes256_ctx *>(ctx), length, dst, src);
}

aes256_ctx encryptionKey(const Key &key)
{
    aes256_ctx ctx{};
    aes256_set_encrypt_key(&ctx, key.data());
    return ctx;
}

int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

Key deriveKey(std::string_view passPhrase)
{
    sha256_ctx ctx{};
    sha256_init(&ctx);
    sha256_update(&ctx, passPhrase.size(), reinterpret_cast<const std::uint8_t *>(passPhrase.data()));
    Key key{};
    sha256_digest(&ctx, key.size(), key.data());
    return key;
}

Block startingVector(const Key &key)
{
    const aes256_ctx ctx = encryptionKey(key);
    const Block zero{};
    Block block{};
    aes256_encrypt(&ctx, block.size(), block.data(), zero.data());
    return block;
}

// CFB runs the block cipher forwards both ways; the vector is a copy because Nettle advances it.
Bytes cfb8Encrypt(const Key &key, const Block &iv, std::span<const std::uint8_t> plain)
{
    const aes256_ctx ctx = encryptionKey(key);
    Block vector = iv;
    Bytes out(plain.size());
    if (!plain.empty())
        cfb8_encrypt(&ctx, aes256Encrypt, AES_BLOCK_SIZE, vector.data(), plain.size(), out.data(), plain.data());
    return out;
}

Bytes cfb8Decrypt(const Key &key, const Block &iv, std::span<const std::uint8_t> cipher)
{
    const aes256_ctx ctx = encryptionKey(key);
    Block vector = iv;
    Bytes out(cipher.size());
    if (!cipher.empty())
        cfb8_decrypt(&ctx, aes256Encrypt, AES_BLOCK_SIZE, vector.data(), cipher.size(), out.data(), cipher.data());
    return out;
}

std::string base64Encode(std::span<const std::uint8_t> bytes)
{
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    if (!bytes.empty())
        base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

std::optional<Bytes> base64Decode(std::string_view text)
{
    // Nettle's decoder skips blanks and accepts text without padding, so only the canonical
    // form is let through to it.
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    for (std::size_t i = 0; i < text.size() - padding; ++i)
        if (base64Value(text[i]) < 0)
            return std::nullopt;
    // Bits below the last encoded byte must be zero.
    if (padding > 0) {
        const int last = base64Value(text[text.size() - padding - 1]);
        if ((padding == 2 && (last & 0x0F) != 0) || (padding == 1 && (last & 0x03) != 0))
            return std::nullopt;
    }
    if (text.empty())
        return Bytes{};
    const std::size_t expected = text.size() / 4 * 3 - padding;
    Bytes bytes(BASE64_DECODE_LENGTH(text.size()));
    base64_decode_ctx ctx{};
    base64_decode_init(&ctx);
    std::size_t written = 0;
    if (base64_decode_update(&ctx, &written, bytes.data(), text.size(), text.data()) != 1 ||
        base64_decode_final(&ctx) != 1 || written != expected)
        return std::nullopt;
    bytes.resize(written);
    return bytes;
}

} // namespace textcipher
