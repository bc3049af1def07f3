// Strict number reading and shortest writing with the C++ library's locale-free conversions.
#include "core/plainnumber.h"

#include <charconv>
#include <limits>
#include <string>

std::optional<double> parsePlainNumber(QStringView text)
{
    std::string ascii;
    ascii.reserve(std::size_t(text.size()));
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || u == u'.' || u == u'e' || u == u'E' || u == u'+' || u == u'-'))
            return std::nullopt;
        ascii.push_back(char(u));
    }
    // from_chars takes no "+" of its own.
    std::size_t start = !ascii.empty() && ascii.front() == '+' ? 1 : 0;
    if (start == 1 && ascii.size() > 1 && ascii[1] == '-')
        return std::nullopt;
    double value = 0;
    const char *first = ascii.data() + start;
    const char *last = ascii.data() + ascii.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (end != last || first == last)
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return std::numeric_limits<double>::quiet_NaN();
    if (error != std::errc())
        return std::nullopt;
    return value;
}

QByteArray shortestText(double x)
{
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x);
    if (error != std::errc())
        return {};
    return {buffer, int(end - buffer)};
}
