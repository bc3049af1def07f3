// Parsing and writing the coefficient file.
#include "core/coefficientfile.h"

#include <charconv>

std::string joinLines(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        if (c == '\x1A')
            break;
        if (c != '\r' && c != '\n')
            text.push_back(c);
    }
    return text;
}

std::int32_t parseFactor(std::string &text, std::string_view key)
{
    if (!text.starts_with(key))
        return 0;
    text.erase(0, key.size());
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    std::int32_t value = 0;
    const bool usable = digits > 0 && std::from_chars(text.data(), text.data() + digits, value).ec == std::errc();
    text.erase(0, digits);
    return usable ? value : 0;
}

Coefficients coefficientsFromFile(std::string_view bytes)
{
    std::string text = joinLines(bytes);
    if (text.empty())
        return DefaultRoughnessCoefficients;
    Coefficients values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string key = std::string("[") + CoefficientFileKeys[i] + "]";
        values[i] = parseFactor(text, key);
        if (values[i] == 0)
            return DefaultRoughnessCoefficients;
    }
    return values;
}

std::string coefficientFileText(const Coefficients &values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i)
        text += std::string("[") + CoefficientFileKeys[i] + "]\r\n" + std::to_string(values[i]) + "\r\n";
    return text;
}
