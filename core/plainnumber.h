// Numbers for machines (the command line, the line file): read in one form whatever the locale,
// written in the shortest form that reads back to the same double.
#pragma once

#include <QByteArray>
#include <QStringView>
#include <optional>

// Digits with an optional sign, "." and exponent ("2", "-0.5", ".5", "1e-6"); nothing else, so
// "1,5", " 1", "inf" and "0x10" are not numbers. A number beyond the doubles reads as NaN.
std::optional<double> parsePlainNumber(QStringView text);

// std::to_chars' shortest round-trip form: 10 -> "10", 0.1 -> "0.1", 1e-06 -> "1e-06".
QByteArray shortestText(double x);
