// A slot's text and its stored form (Base64 of the AES-256-CFB8 ciphertext), both ways.
#pragma once

#include "texts/cipher.h"

#include <string>
#include <string_view>

namespace textcipher {

// Every slot starts from the same starting vector, so a slot never depends on another.
std::string encipherText(const Key &key, const Block &iv, std::string_view plain);

// An empty text for a stored form that is not valid Base64.
std::string decipherStoredForm(const Key &key, const Block &iv, std::string_view stored);

} // namespace textcipher
