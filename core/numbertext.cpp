// Locale-independent number texts.
#include "core/numbertext.h"

#include <QRegularExpression>

#include <charconv>
#include <string>

QString formatGeneral(double x)
{
    return QString::number(x, 'g', 15);
}

QString formatFixed(double x, int decimals)
{
    QString text = QString::number(x, 'f', decimals);
    // A value that rounds to zero is written without a sign ("-0.00" reads as a loss).
    if (text.startsWith(u'-') && !text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        text.remove(0, 1);
    return text;
}

std::optional<double> parseDecimal(QStringView text)
{
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(text.size()));
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            ascii.push_back('-');
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
        ascii.push_back(static_cast<char>(c));
    }
    if (!digits)
        return std::nullopt;
    // from_chars reads any number of digits, rounding to the nearest double.
    double value = 0;
    const auto [end, error] =
        std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}
