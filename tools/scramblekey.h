// The build's picture key (IMAGE_SCRAMBLE_KEY), read alike by both generators.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// "0" to "255" or "0x00" to "0xFF".
inline std::uint8_t parseScrambleKey(const std::string &text)
{
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    const std::string digits = hex ? text.substr(2) : text;
    const std::string_view allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
    const std::string notAByte = "scramble key '" + text + "' is not a byte: write 0 to 255 or 0x00 to 0xFF";
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of(allowed) != std::string::npos)
        throw std::runtime_error(notAByte);
    const unsigned long value = std::stoul(digits, nullptr, hex ? 16 : 10);
    if (value > 0xFF)
        throw std::runtime_error(notAByte);
    return static_cast<std::uint8_t>(value);
}
