// Reading and writing "rf3.dat" in the working directory.
#pragma once

#include "core/coefficients.h"

#include <QString>

// The working directory exists and name is an existing file (links followed), not a directory.
bool fileExistsEx(const QString &name);

// The coefficients in force after reading the file: the factory values when it is
// missing, unreadable or unusable. Leaves an existing file read-only for everyone.
Coefficients readCoefficientFile(const QString &name);

// Replaces the file whole (never half-written) and leaves it read-only for everyone;
// false with the system's reason in error when it cannot.
bool writeCoefficientFile(const QString &name, const Coefficients &values, QString *error);
