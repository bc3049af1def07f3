// AES-256-CFB8 and Base64 of the text table, shared by the generator and the program.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace textcipher {

using Bytes = std::vector<std::uint8_t>;
using Key = std::array<std::uint8_t, 32>;
using Block = std::array<std::uint8_t, 16>;

Key deriveKey(std::string_view passPhrase); // SHA-256 of the phrase's bytes
Block startingVector(const Key &key);       // AES-256 of 16 zero bytes
Bytes cfb8Encrypt(const Key &key, const Block &iv, std::span<const std::uint8_t> plain);
Bytes cfb8Decrypt(const Key &key, const Block &iv, std::span<const std::uint8_t> cipher);
std::string base64Encode(std::span<const std::uint8_t> bytes);
std::optional<Bytes> base64Decode(std::string_view text); // nullopt: not valid Base64

} // namespace textcipher
