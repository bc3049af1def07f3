// The command line read into a request, or the one line that says what is wrong with it.
#pragma once

#include "core/family.h"
#include "core/line.h"
#include "core/sizing.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

enum class CliCommand { Help, Version, Catalogue, Calc, Size, Profile };
enum class OutputFormat { Text, Csv, Json };

struct CliRequest {
    CliCommand command = CliCommand::Help;
    OutputFormat format = OutputFormat::Text;
    std::vector<Family> families;     // catalogue, size: those listed (all without --family); calc: --family or none
    std::optional<QString> pipeId;    // calc --pipe
    std::optional<double> diameter;   // calc --diameter, mm
    std::optional<double> flow;       // --flow, L/s
    std::optional<QString> flowsFile; // --flows
    std::optional<double> length;     // m
    std::optional<double> coefficient;
    std::optional<double> roughness;   // mm
    std::optional<double> temperature; // °C
    std::optional<double> viscosity;   // m²/s
    SizingCriteria criteria;
    bool all = false;
    bool perBore = false; // size: each family's bore once, at its lowest passing rating
    // profile
    std::optional<QString> lineFile;   // FILE, "-" for standard input
    std::optional<double> headStart;   // m, the upstream reservoir's level
    std::vector<PumpPoint> pump;       // --pump, as given
    std::optional<double> sumpLevel;   // m
    std::optional<double> headEnd;     // m, the downstream tank's level
    std::optional<double> closureTime; // s
    PipeSupport support = PipeSupport::ExpansionJoints;
    std::optional<double> bulkModulus; // GPa
    QMap<QString, QString> typed;      // each option's value as typed ("flow" -> "5"), for messages
};

struct ParsedCommandLine {
    std::optional<CliRequest> request;
    QString error; // when there is no request
};

inline constexpr char CliProgramName[] = "pipeloss-cli";

// Apart from the window's command line (app/commandline.h), whose functions have the same names.
namespace clicmd {

// arguments as main() gets them, the program first. The texts must be in force already, in the
// language languageArgument() read.
ParsedCommandLine parseCommandLine(const QStringList &arguments);

// The value of --language wherever it stands (before "--", and not as another option's value), so
// that the language is chosen before any text is read; none when it is not given or has no value.
std::optional<QString> languageArgument(const QStringList &arguments);

// "pipeloss-cli: <subject>: <reason>", or "pipeloss-cli: <reason>" without a subject.
QString errorLine(const QString &subject, const QString &reason);

// The usage, commands and options, from the text table.
QString helpText();

} // namespace clicmd
