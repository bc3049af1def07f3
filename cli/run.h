// The command line as a function of its arguments and surroundings, so tests run it in-process.
#pragma once

#include "core/coefficients.h"
#include "core/hydraulicprefs.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

struct CliEnvironment {
    Coefficients coefficients = DefaultRoughnessCoefficients; // C in force
    HydraulicPrefs prefs;                                     // k per family and the water temperature
    std::optional<QString> languageVariable;                  // PIPELOSS_LANGUAGE
    std::optional<QString> keptLanguage;                      // the window's choice, as kept
};

// The coefficient file read as the window reads it, but never written, re-permissioned or
// waited on: only a regular file, at most its first 64 KiB; the factory values without it.
Coefficients peekCoefficientFile(const QString &name);

// rf3.dat in the working directory, the preferences of the program's store and the language
// variable.
CliEnvironment loadCliEnvironment();

struct CliResult {
    int exitCode = 0; // 0, or 2 for a command line that cannot be run
    QByteArray out;   // standard output; empty on an error
    QByteArray err;   // standard error: one line on an error
};

inline constexpr int CliUsageError = 2;

// arguments as main() gets them, the program first. "--flows -" reads standard input. The texts
// are those of the language chosen by --language, else the environment's (texts/language.h).
CliResult runCli(const QStringList &arguments, const CliEnvironment &environment);
