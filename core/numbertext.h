// The program's number texts: "." as decimal separator, no grouping, whatever the user's locale.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Shortest form with at most 15 significant digits: 10 -> "10", 12.5 -> "12.5".
QString formatGeneral(double x);
QString formatFixed(double x, int decimals);

// Optional sign, digits, an optional "." and digits ("0." and ".5" are numbers);
// nothing else, so "1,5", " 1", "1e3" and "" are not.
std::optional<double> parseDecimal(QStringView text);
