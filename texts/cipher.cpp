// AES-256-CFB8, SHA-256 and Base64 of the text table on OpenSSL's EVP API.
#include "texts/cipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>

namespace textcipher {
namespace {

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

[[noreturn]] void fail(const char *what)
{
    throw std::runtime_error(std::string("OpenSSL: ") + what);
}

int checkedLength(std::size_t n)
{
    if (n > static_cast<std::size_t>(INT_MAX / 2))
        fail("input too long");
    return static_cast<int>(n);
}

// A stream mode: the output has exactly as many bytes as the input.
Bytes runCipher(const EVP_CIPHER *cipher, bool encrypt, const Key &key, const std::uint8_t *iv,
                std::span<const std::uint8_t> in)
{
    Bytes out(in.size() + EVP_MAX_BLOCK_LENGTH);
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        fail("cannot create a cipher context");
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv, encrypt ? 1 : 0) != 1)
        fail("cannot initialise AES-256");
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    int written = 0;
    int finalWritten = 0;
    if (!in.empty() && EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(), checkedLength(in.size())) != 1)
        fail("AES-256 failed");
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &finalWritten) != 1)
        fail("AES-256 failed to finish");
    out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
    return out;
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
    Key key{};
    unsigned int length = 0;
    if (EVP_Digest(passPhrase.data(), passPhrase.size(), key.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != key.size())
        fail("SHA-256 failed");
    return key;
}

Block startingVector(const Key &key)
{
    const Block zero{};
    const Bytes encrypted = runCipher(EVP_aes_256_ecb(), true, key, nullptr, zero);
    if (encrypted.size() != zero.size())
        fail("AES-256 block encryption gave a wrong length");
    Block block{};
    std::copy(encrypted.begin(), encrypted.end(), block.begin());
    return block;
}

Bytes cfb8Encrypt(const Key &key, const Block &iv, std::span<const std::uint8_t> plain)
{
    return runCipher(EVP_aes_256_cfb8(), true, key, iv.data(), plain);
}

Bytes cfb8Decrypt(const Key &key, const Block &iv, std::span<const std::uint8_t> cipher)
{
    return runCipher(EVP_aes_256_cfb8(), false, key, iv.data(), cipher);
}

std::string base64Encode(std::span<const std::uint8_t> bytes)
{
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0'); // + the terminator EVP writes
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char *>(text.data()), bytes.data(), checkedLength(bytes.size()));
    text.resize(static_cast<std::size_t>(n));
    return text;
}

std::optional<Bytes> base64Decode(std::string_view text)
{
    // EVP_DecodeBlock skips blanks, ignores what follows padding and counts the padding
    // as output, so the text is checked here and the padding bytes are dropped after.
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    for (std::size_t i = 0; i < text.size() - padding; ++i)
        if (base64Value(text[i]) < 0)
            return std::nullopt;
    // Only the canonical form: bits below the last encoded byte must be zero.
    if (padding > 0) {
        const int last = base64Value(text[text.size() - padding - 1]);
        if ((padding == 2 && (last & 0x0F) != 0) || (padding == 1 && (last & 0x03) != 0))
            return std::nullopt;
    }
    Bytes bytes(text.size() / 4 * 3);
    if (text.empty())
        return bytes;
    const int n =
        EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char *>(text.data()), checkedLength(text.size()));
    if (n < 0 || static_cast<std::size_t>(n) != bytes.size())
        return std::nullopt;
    bytes.resize(bytes.size() - padding);
    return bytes;
}

} // namespace textcipher
