// The three commands on the engine: the catalogue, one pipe's hydraulics and the sizing sweep.
#include "cli/run.h"

#include "catalogue/entries.h"
#include "cli/clitexts.h"
#include "cli/commandline.h"
#include "cli/flows.h"
#include "cli/output.h"
#include "cli/profileoutput.h"
#include "core/coefficientfile.h"
#include "core/linefile.h"
#include "core/materials.h"
#include "core/plainnumber.h"
#include "core/sizing.h"
#include "core/water.h"
#include "texts/cs.h"
#include "texts/language.h"
#include "texts/profiletexts.h"
#include "texts/slotnames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <optional>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using clicmd::errorLine;
using clicmd::helpText;
using clicmd::languageArgument;
using clicmd::parseCommandLine;

namespace {

constexpr qint64 CoefficientFileLimit = qint64(64) * 1024;
constexpr qint64 InputFileLimit = qint64(64) * 1024 * 1024;

struct Failure {
    QString line;
};

// A flow with where it came from, for a message about it.
struct Flow {
    double value = 0;
    QString subject; // "--flow 5" or "--flows f.csv: line 3"
};

std::optional<QByteArray> readAll(QFile &file)
{
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return bytes;
        bytes.append(buffer, n);
        if (bytes.size() > InputFileLimit)
            return std::nullopt;
    }
}

// A file named on the command line, "-" for standard input; none when it cannot be read or is
// larger than the limit.
std::optional<QByteArray> readInputFile(const QString &name)
{
    QFile file;
    const bool opened = name == QStringLiteral("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                    : (file.setFileName(name), file.open(QIODevice::ReadOnly));
    if (!opened || QFileInfo(name).isDir())
        return std::nullopt;
    return readAll(file);
}

// The flows asked for, each with the words that name it in a message; a failure line otherwise.
std::variant<std::vector<Flow>, Failure> requestedFlows(const CliRequest &r)
{
    std::vector<Flow> flows;
    if (r.flow) {
        flows.push_back({*r.flow, QStringLiteral("--flow ") + r.typed.value(QStringLiteral("flow"))});
        return flows;
    }
    const QString subject = QStringLiteral("--flows ") + *r.flowsFile;
    const std::optional<QByteArray> bytes = readInputFile(*r.flowsFile);
    if (!bytes)
        return Failure{errorLine(subject, textSlot(CliText::CannotRead))};
    const FlowsFile file = readFlows(*bytes);
    if (!file.fault.isEmpty())
        return Failure{errorLine(subject, file.fault)};
    for (const FileFlow &f : file.flows)
        flows.push_back({f.flow, subject + QStringLiteral(": ") + textSlot(CliText::Line) + QString::number(f.line)});
    return flows;
}

std::variant<std::vector<ResultRow>, Failure> calc(const CliRequest &r, const CliEnvironment &env,
                                                   const std::vector<CatalogueEntry> &entries)
{
    ResultRow base;
    int family = r.families.empty() ? FamilyNone : r.families.front();
    QString pipeSubject;
    if (r.pipeId) {
        pipeSubject = QStringLiteral("--pipe ") + *r.pipeId;
        base.pipe = findCatalogueEntry(entries, *r.pipeId);
        if (!base.pipe)
            return Failure{errorLine(pipeSubject, textSlot(CliText::UnknownPipe))};
        family = base.pipe->family;
        base.innerDiameter = base.pipe->innerDiameter;
    } else {
        base.innerDiameter = *r.diameter;
        pipeSubject = QStringLiteral("--diameter ") + r.typed.value(QStringLiteral("diameter"));
    }
    const bool known = family >= 0 && family < FamilyCount;
    // Without a family the command line has required both.
    base.parameters.coefficient = r.coefficient.value_or(known ? env.coefficients[std::size_t(family)] : 0);
    base.parameters.roughness = r.roughness.value_or(known ? env.prefs.roughness[std::size_t(family)] : 0);
    if (r.viscosity) {
        base.parameters.viscosity = *r.viscosity;
    } else {
        base.temperature = r.temperature.value_or(env.prefs.temperature);
        base.parameters.viscosity = waterKinematicViscosity(*base.temperature).value_or(0);
    }
    base.length = r.length;
    if (base.parameters.roughness >= base.innerDiameter) {
        if (r.roughness)
            return Failure{errorLine(QStringLiteral("--roughness ") + r.typed.value(QStringLiteral("roughness")),
                                     textSlot(CliText::BelowInnerDiameter) +
                                         QString::fromLatin1(shortestText(base.innerDiameter)) +
                                         textSlot(CliText::UnitMillimetre))};
        return Failure{errorLine(pipeSubject, textSlot(CliText::NoFiniteResult))};
    }

    const auto flows = requestedFlows(r);
    if (const Failure *f = std::get_if<Failure>(&flows))
        return *f;
    std::vector<ResultRow> rows;
    for (const Flow &flow : std::get<std::vector<Flow>>(flows)) {
        ResultRow row = base;
        row.flow = flow.value;
        const std::optional<PipeResult> result = pipeResult(row.innerDiameter, row.flow, row.length, row.parameters);
        if (!result)
            return Failure{errorLine(flow.subject, textSlot(CliText::NoFiniteResult))};
        row.result = *result;
        rows.push_back(row);
    }
    return rows;
}

std::variant<std::vector<ResultRow>, Failure> size(const CliRequest &r, const CliEnvironment &env,
                                                   const std::vector<CatalogueEntry> &entries)
{
    const auto flows = requestedFlows(r);
    if (const Failure *f = std::get_if<Failure>(&flows))
        return *f;

    FamilyParameters parameters;
    const double temperature = env.prefs.temperature;
    for (int f = 0; f < FamilyCount; ++f)
        parameters[std::size_t(f)] = {double(env.coefficients[std::size_t(f)]), env.prefs.roughness[std::size_t(f)],
                                      waterKinematicViscosity(temperature).value_or(0)};
    std::vector<SweepPipe> pipes;
    pipes.reserve(entries.size());
    for (const CatalogueEntry &e : entries)
        pipes.push_back({e.innerDiameter, e.family});
    const CatalogueSweep sweep(pipes);
    const std::vector<std::size_t> order = byInnerDiameter(pipes);

    std::vector<ResultRow> rows;
    std::vector<std::optional<PipeResult>> results;
    for (const Flow &flow : std::get<std::vector<Flow>>(flows)) {
        sweep.run(flow.value, r.length, parameters, results);
        std::vector<BorePipe> judged;
        judged.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!results[i])
                return Failure{errorLine(flow.subject, textSlot(CliText::NoFiniteResult))};
            const CatalogueEntry &e = entries[i];
            judged.push_back(
                {e.family, e.innerDiameter, e.pressure, meetsCriteria(*results[i], e.pressure, r.criteria)});
        }
        const std::vector<bool> kept = r.perBore ? onePerBore(judged) : std::vector<bool>(entries.size(), true);
        for (const std::size_t i : order) {
            const CatalogueEntry &e = entries[i];
            const bool pass = judged[i].passes;
            if ((!pass && !r.all) || !kept[i])
                continue;
            ResultRow row;
            row.pipe = &e;
            row.innerDiameter = e.innerDiameter;
            row.flow = flow.value;
            row.length = r.length;
            row.parameters = parameters[std::size_t(e.family)];
            row.temperature = temperature;
            row.result = *results[i];
            if (r.all)
                row.pass = pass;
            rows.push_back(row);
        }
    }
    return rows;
}

// The option a profile fault without a row is about, as typed.
QString conditionSubject(const CliRequest &r, LineFaultKind kind)
{
    const auto option = [&](const char *name) {
        return QStringLiteral("--") + QLatin1String(name) + u' ' + r.typed.value(QLatin1String(name));
    };
    switch (kind) {
    case LineFaultKind::TankNotBelowReservoir:
    case LineFaultKind::CapacityBelowOfftakes:
        return option("head-end");
    case LineFaultKind::PumpCurveNotFalling:
    case LineFaultKind::PumpCurveNoFit:
    case LineFaultKind::OffPumpCurve:
        return option("pump");
    case LineFaultKind::ClosureTooSlow:
        return option("closure-time");
    case LineFaultKind::OfftakesExceedFlow:
        return r.flow ? option("flow") : QString();
    default:
        return {};
    }
}

std::variant<QByteArray, Failure> profile(const CliRequest &r, const CliEnvironment &env)
{
    const QString name = *r.lineFile;
    const std::optional<QByteArray> bytes = readInputFile(name);
    if (!bytes)
        return Failure{errorLine(name, textSlot(CliText::CannotRead))};
    const std::vector<CatalogueEntry> catalogue = catalogueEntries();
    const LineFile file =
        readLineFile(*bytes, lineDefaults(env.coefficients, env.prefs), catalogue, r.criteria.formula);
    const auto fileFault = [&](const LineFileFault &f) {
        const QString where = lineFileFaultSubject(f);
        return Failure{errorLine(where.isEmpty() ? name : name + QStringLiteral(": ") + where, f.reason)};
    };
    if (file.fault)
        return fileFault(*file.fault);

    LineConditions c;
    if (r.pump.empty()) {
        c.upstream.level = *r.headStart;
    } else {
        c.upstream.kind = UpstreamKind::Pump;
        c.upstream.level = *r.sumpLevel;
        c.upstream.pump = r.pump;
    }
    if (r.flow) {
        c.downstream.flow = *r.flow;
    } else {
        c.downstream.kind = DownstreamKind::Tank;
        c.downstream.level = *r.headEnd;
    }
    c.formula = r.criteria.formula;
    c.closureTime = r.closureTime;
    c.support = r.support;
    c.temperature = r.temperature.value_or(env.prefs.temperature);
    c.viscosity = r.viscosity;
    c.bulkModulus = r.bulkModulus;
    c.minVelocity = r.criteria.minVelocity;
    c.maxVelocity = r.criteria.maxVelocity;
    const LineOutcome outcome = profileLine(file.line, c);
    if (!outcome.profile) {
        const LineFileFault f = lineFileFault(file, outcome.fault);
        if (f.line > 0)
            return fileFault(f);
        const QString subject = conditionSubject(r, outcome.fault.kind);
        return Failure{errorLine(subject.isEmpty() ? name : subject, f.reason)};
    }
    return profileOutput(file.line, *outcome.profile, r.format);
}

} // namespace

Coefficients peekCoefficientFile(const QString &name)
{
    if (!QDir::current().exists())
        return DefaultRoughnessCoefficients;
    // Opened without blocking (a FIFO under that name must not stall) and checked on the open file.
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return DefaultRoughnessCoefficients;
    struct stat status {};
    std::string bytes;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.resize(std::size_t(CoefficientFileLimit));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0) {
                got = 0;
                break;
            }
            if (n == 0)
                break;
            got += std::size_t(n);
        }
        bytes.resize(got);
    }
    ::close(fd);
    return bytes.empty() ? DefaultRoughnessCoefficients : coefficientsFromFile(bytes);
}

CliEnvironment loadCliEnvironment()
{
    CliEnvironment env;
    env.coefficients = peekCoefficientFile(QLatin1String(CoefficientFileName));
    env.prefs = loadHydraulicPrefs();
    env.languageVariable = languageVariableValue();
    env.keptLanguage = keptLanguageValue();
    return env;
}

CliResult runCli(const QStringList &arguments, const CliEnvironment &environment)
{
    const LanguageChoice language =
        chooseLanguage(languageArgument(arguments), environment.languageVariable, environment.keptLanguage);
    applyLanguage(language);
    initTexts();
    CliResult result;
    if (language.fault != LanguageSource::None) {
        result.exitCode = CliUsageError;
        result.err = errorLine(languageFaultSubject(language), textSlot(slot::LanguageUnknown)).toUtf8() + '\n';
        return result;
    }
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (!parsed.request) {
        result.exitCode = CliUsageError;
        result.err = parsed.error.toUtf8() + '\n';
        return result;
    }
    const CliRequest &r = *parsed.request;
    switch (r.command) {
    case CliCommand::Help:
        result.out = helpText().toUtf8();
        return result;
    case CliCommand::Version:
        result.out = QByteArray(CliProgramName) + ' ' + PIPELOSS_VERSION + '\n';
        return result;
    case CliCommand::Catalogue:
        result.out = catalogueOutput(catalogueEntries(r.families), r.format);
        return result;
    case CliCommand::Profile: {
        const auto done = profile(r, environment);
        if (const Failure *f = std::get_if<Failure>(&done)) {
            result.exitCode = CliUsageError;
            result.err = f->line.toUtf8() + '\n';
        } else {
            result.out = std::get<QByteArray>(done);
        }
        return result;
    }
    case CliCommand::Calc:
    case CliCommand::Size:
        break;
    }
    const bool calculating = r.command == CliCommand::Calc;
    // calc --pipe looks in the whole catalogue; calc --diameter needs none of it.
    const std::vector<CatalogueEntry> entries =
        calculating ? (r.pipeId ? catalogueEntries() : std::vector<CatalogueEntry>{}) : catalogueEntries(r.families);
    const auto rows = calculating ? calc(r, environment, entries) : size(r, environment, entries);
    if (const Failure *f = std::get_if<Failure>(&rows)) {
        result.exitCode = CliUsageError;
        result.err = f->line.toUtf8() + '\n';
        return result;
    }
    const auto &done = std::get<std::vector<ResultRow>>(rows);
    result.out = calculating ? calcOutput(done, r.format, r.flowsFile.has_value()) : sizeOutput(done, r.format, r.all);
    return result;
}
