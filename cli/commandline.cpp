// Reading the command line: QCommandLineParser splits it, the checks here give each fault one line.
#include "cli/commandline.h"

#include "catalogue/entries.h"
#include "cli/clitexts.h"
#include "core/hydraulicprefs.h"
#include "core/linefile.h"
#include "core/numbertext.h"
#include "core/plainnumber.h"
#include "core/pumpcurve.h"
#include "texts/cs.h"
#include "texts/profiletexts.h"
#include "texts/slotnames.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cmath>
#include <iterator>

static_assert(CliText::End <= TextSlotCount, "the command line's slots lie beyond the text table");
static_assert(ProfileText::End <= TextSlotCount, "the profile's slots lie beyond the text table");

namespace clicmd {

namespace {

enum CommandBit : unsigned { OnCatalogue = 1, OnCalc = 2, OnSize = 4, OnProfile = 8, OnAny = 15 };

enum class Check {
    Flag,
    Text,
    Positive,
    ZeroOrMore,
    Finite,
    Roughness,
    Temperature,
    Families,
    Format,
    Formula,
    Language,
    Pump,
    Support
};

// Where a help line takes its default from.
enum class Default { None, Text, FamilyValue, Preferences, MinVelocity, MaxVelocity, NoLimit, Hw, Joints };

struct OptionSpec {
    const char *name;
    const char *valueName; // nullptr: a switch
    unsigned commands;
    Check check;
    int helpSlot;
    Default shown = Default::None;
};

constexpr OptionSpec Options[] = {
    {"family", "LIST", OnCatalogue | OnCalc | OnSize, Check::Families, CliText::HelpFamily},
    {"format", "text|csv|json", OnAny, Check::Format, CliText::HelpFormat, Default::Text},
    {"language", "tr|en", OnAny, Check::Language, slot::HelpOptionLanguage},
    {"pipe", "ID", OnCalc, Check::Text, CliText::HelpPipe},
    {"diameter", "MM", OnCalc, Check::Positive, CliText::HelpDiameter},
    {"flow", "LPS", OnCalc | OnSize | OnProfile, Check::Positive, CliText::HelpFlow},
    {"flows", "FILE", OnCalc | OnSize, Check::Text, CliText::HelpFlows},
    {"length", "M", OnCalc | OnSize, Check::ZeroOrMore, CliText::HelpLength},
    {"c", "C", OnCalc, Check::Positive, CliText::HelpCoefficient, Default::FamilyValue},
    {"roughness", "MM", OnCalc, Check::Roughness, CliText::HelpRoughness, Default::Preferences},
    {"temperature", "DEGC", OnCalc | OnProfile, Check::Temperature, CliText::HelpTemperature, Default::Preferences},
    {"viscosity", "M2S", OnCalc | OnProfile, Check::Positive, CliText::HelpViscosity},
    {"min-velocity", "MPS", OnSize | OnProfile, Check::ZeroOrMore, CliText::HelpMinVelocity, Default::MinVelocity},
    {"max-velocity", "MPS", OnSize | OnProfile, Check::Positive, CliText::HelpMaxVelocity, Default::MaxVelocity},
    {"max-gradient", "M_PER_KM", OnSize, Check::ZeroOrMore, CliText::HelpMaxGradient, Default::NoLimit},
    {"min-pressure", "BAR", OnSize, Check::ZeroOrMore, CliText::HelpMinPressure},
    {"formula", "hw|dw", OnSize | OnProfile, Check::Formula, CliText::HelpFormula, Default::Hw},
    {"head-start", "M", OnProfile, Check::Finite, ProfileText::HelpHeadStart},
    {"pump", "POINTS", OnProfile, Check::Pump, ProfileText::HelpPump},
    {"sump-level", "M", OnProfile, Check::Finite, ProfileText::HelpSumpLevel},
    {"head-end", "M", OnProfile, Check::Finite, ProfileText::HelpHeadEnd},
    {"closure-time", "S", OnProfile, Check::ZeroOrMore, ProfileText::HelpClosureTime},
    {"support", "joints|anchored-one-end|anchored", OnProfile, Check::Support, ProfileText::HelpSupport,
     Default::Joints},
    {"bulk-modulus", "GPA", OnProfile, Check::Positive, ProfileText::HelpBulkModulus},
    {"all", nullptr, OnSize, Check::Flag, CliText::HelpAll},
    {"per-bore", nullptr, OnSize, Check::Flag, SizingText::CliHelpPerBore},
    {"help", nullptr, OnAny, Check::Flag, CliText::HelpHelp},
    {"version", nullptr, OnAny, Check::Flag, CliText::HelpVersion},
};

struct CommandSpec {
    const char *name;
    CliCommand command;
    unsigned bit;
    int helpSlot;
};

constexpr CommandSpec Commands[] = {
    {"catalogue", CliCommand::Catalogue, OnCatalogue, CliText::HelpCatalogue},
    {"calc", CliCommand::Calc, OnCalc, CliText::HelpCalc},
    {"size", CliCommand::Size, OnSize, CliText::HelpSize},
    {"profile", CliCommand::Profile, OnProfile, ProfileText::HelpProfile},
};

const OptionSpec *findOption(QStringView name)
{
    if (name == u"h")
        name = u"help";
    for (const OptionSpec &o : Options)
        if (name == QLatin1String(o.name))
            return &o;
    return nullptr;
}

QString dashed(const char *name)
{
    return QStringLiteral("--") + QLatin1String(name);
}

QString text(int slot)
{
    return textSlot(slot);
}

// An option as written, split as QCommandLineParser splits it.
struct WrittenOption {
    QString argument;         // "--flow=2" or "--flow"
    QString spelled;          // "--flow"
    const OptionSpec *option; // null when unknown
    bool inlineValue;         // written with "="
    const QString *apart;     // the argument after it, or null at the end
};

// The first answer visit gives for the options before "--", in argument order; the value of an option
// written apart is skipped whatever it looks like, so it is never taken for an option.
template <typename Visit> std::optional<QString> firstAnswer(const QStringList &arguments, Visit visit)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == QStringLiteral("--"))
            break;
        if (!arg.startsWith(u'-') || arg.size() == 1)
            continue;
        const QString spelled = arg.section(u'=', 0, 0);
        const QStringView name = QStringView(spelled).mid(spelled.startsWith(QStringLiteral("--")) ? 2 : 1);
        const WrittenOption written{arg, spelled, findOption(name), arg.contains(u'='),
                                    i + 1 < arguments.size() ? &arguments[i + 1] : nullptr};
        if (std::optional<QString> answer = visit(written))
            return answer;
        if (written.option && written.option->valueName && !written.inlineValue)
            ++i;
    }
    return std::nullopt;
}

// The first fault of a command line QCommandLineParser refused.
QString tokenFault(const QStringList &arguments)
{
    return firstAnswer(arguments,
                       [](const WrittenOption &w) -> std::optional<QString> {
                           if (!w.option)
                               return errorLine(w.spelled, text(CliText::UnknownOption));
                           if (w.option->valueName && !w.inlineValue && !w.apart)
                               return errorLine(dashed(w.option->name), text(CliText::ValueMissing));
                           if (!w.option->valueName && w.inlineValue)
                               return errorLine(dashed(w.option->name) + u' ' + w.argument.section(u'=', 1),
                                                text(CliText::TakesNoValue));
                           return std::nullopt;
                       })
        .value_or(QString());
}

QString subject(const OptionSpec &option, const QString &value)
{
    return dashed(option.name) + u' ' + (value.isEmpty() ? QStringLiteral("\"\"") : value);
}

QString numberText(double x)
{
    return QString::fromLatin1(shortestText(x));
}

QString rangeText(double low, double high, int unitSlot)
{
    return text(CliText::AcceptedRange) + numberText(low) + QStringLiteral("–") + numberText(high) + text(unitSlot);
}

// "Q:H,Q:H,…" into points; false when the text is not such pairs of finite numbers, or when the
// curve they give is refused (points then holds them).
bool pumpPoints(const QString &value, std::vector<PumpPoint> &points)
{
    points.clear();
    for (const QString &pair : value.split(u',')) {
        const QStringList parts = pair.split(u':');
        const std::optional<double> q = parts.size() == 2 ? parsePlainNumber(parts[0]) : std::nullopt;
        const std::optional<double> h = parts.size() == 2 ? parsePlainNumber(parts[1]) : std::nullopt;
        if (!q || !h || !std::isfinite(*q) || !std::isfinite(*h)) {
            points.clear();
            return false;
        }
        points.push_back({*q, *h});
    }
    return PumpCurve::check(points) == PumpCurveFault::None;
}

QString pumpFault(const std::vector<PumpPoint> &points)
{
    switch (PumpCurve::check(points)) {
    case PumpCurveFault::NotFalling:
        return text(ProfileText::PumpNotFalling);
    case PumpCurveFault::NoFit:
        return text(ProfileText::PumpNoFit);
    case PumpCurveFault::None:
    case PumpCurveFault::NoPoints:
        break;
    }
    return text(ProfileText::NotPumpPoints);
}

// Checks one option's value into the request; an error line when it does not pass.
QString take(const OptionSpec &option, const QString &value, CliCommand command, CliRequest &r)
{
    const QString about = subject(option, value);
    const auto number = [&](bool zeroAllowed, std::optional<double> &into) -> QString {
        const std::optional<double> x = parsePlainNumber(value);
        if (!x)
            return errorLine(about, text(CliText::NotANumber));
        if (!std::isfinite(*x) || *x < 0 || (*x == 0 && !zeroAllowed))
            return errorLine(about, text(zeroAllowed ? CliText::NotZeroOrMore : CliText::NotPositive));
        into = *x;
        return {};
    };
    const QString name = QLatin1String(option.name);
    std::optional<double> x;
    switch (option.check) {
    case Check::Flag:
        r.all = r.all || name == QLatin1String("all");
        r.perBore = r.perBore || name == QLatin1String("per-bore");
        return {};
    case Check::Text:
        if (name == QLatin1String("pipe"))
            r.pipeId = value;
        else
            r.flowsFile = value;
        return {};
    case Check::Positive:
    case Check::ZeroOrMore:
        if (QString e = number(option.check == Check::ZeroOrMore, x); !e.isEmpty())
            return e;
        if (name == QLatin1String("diameter"))
            r.diameter = x;
        else if (name == QLatin1String("flow"))
            r.flow = x;
        else if (name == QLatin1String("length"))
            r.length = x;
        else if (name == QLatin1String("c"))
            r.coefficient = x;
        else if (name == QLatin1String("viscosity"))
            r.viscosity = x;
        else if (name == QLatin1String("min-velocity"))
            r.criteria.minVelocity = *x;
        else if (name == QLatin1String("max-velocity"))
            r.criteria.maxVelocity = *x;
        else if (name == QLatin1String("max-gradient"))
            r.criteria.maxGradient = x;
        else if (name == QLatin1String("min-pressure"))
            r.criteria.minPressure = x;
        else if (name == QLatin1String("closure-time"))
            r.closureTime = x;
        else if (name == QLatin1String("bulk-modulus"))
            r.bulkModulus = x;
        return {};
    case Check::Finite: {
        const std::optional<double> y = parsePlainNumber(value);
        if (!y)
            return errorLine(about, text(CliText::NotANumber));
        if (!std::isfinite(*y))
            return errorLine(about, text(ProfileText::NotFinite));
        if (name == QLatin1String("head-start"))
            r.headStart = y;
        else if (name == QLatin1String("sump-level"))
            r.sumpLevel = y;
        else
            r.headEnd = y;
        return {};
    }
    case Check::Pump:
        return pumpPoints(value, r.pump) ? QString() : errorLine(about, pumpFault(r.pump));
    case Check::Support:
        if (value == QLatin1String("joints"))
            r.support = PipeSupport::ExpansionJoints;
        else if (value == QLatin1String("anchored-one-end"))
            r.support = PipeSupport::AnchoredOneEnd;
        else if (value == QLatin1String("anchored"))
            r.support = PipeSupport::Anchored;
        else
            return errorLine(about, text(ProfileText::UnknownSupport));
        return {};
    case Check::Roughness:
    case Check::Temperature: {
        const bool roughness = option.check == Check::Roughness;
        const std::optional<double> y = parsePlainNumber(value);
        if (!y)
            return errorLine(about, text(CliText::NotANumber));
        if (roughness ? !validRoughness(*y) : !validTemperature(*y))
            return errorLine(about, roughness
                                        ? rangeText(0, MaxRoughness, CliText::UnitMillimetre)
                                        : rangeText(MinWaterTemperature, MaxWaterTemperature, CliText::UnitCelsius));
        (roughness ? r.roughness : r.temperature) = y;
        return {};
    }
    case Check::Families: {
        r.families.clear();
        for (const QString &code : value.split(u',')) {
            const std::optional<Family> family = familyFromCode(code);
            if (!family)
                return errorLine(about, text(CliText::UnknownFamily));
            if (std::find(r.families.begin(), r.families.end(), *family) == r.families.end())
                r.families.push_back(*family);
        }
        if (command == CliCommand::Calc && r.families.size() > 1)
            return errorLine(about, text(CliText::OneFamilyOnly));
        std::sort(r.families.begin(), r.families.end());
        return {};
    }
    case Check::Format:
        if (value == QLatin1String("text"))
            r.format = OutputFormat::Text;
        else if (value == QLatin1String("csv"))
            r.format = OutputFormat::Csv;
        else if (value == QLatin1String("json"))
            r.format = OutputFormat::Json;
        else
            return errorLine(about, text(CliText::UnknownFormat));
        return {};
    case Check::Language:
        return {}; // read and checked by languageArgument() before the texts
    case Check::Formula:
        if (value == QLatin1String("hw"))
            r.criteria.formula = SizingFormula::HazenWilliams;
        else if (value == QLatin1String("dw"))
            r.criteria.formula = SizingFormula::DarcyWeisbach;
        else
            return errorLine(about, text(CliText::UnknownFormula));
        return {};
    }
    return {};
}

// Options that exclude each other or need each other, once every value has passed.
QString combinationFault(const CliRequest &r, const QCommandLineParser &parser)
{
    const auto given = [&](const char *name) { return parser.isSet(QLatin1String(name)); };
    const auto conflict = [&](const char *first, const char *second) {
        return errorLine(dashed(second) + u' ' + parser.value(QLatin1String(second)),
                         text(CliText::CannotCombine) + dashed(first));
    };
    const auto oneOf = [&](const char *first, const char *second) {
        return errorLine(dashed(first) + QStringLiteral(", ") + dashed(second), text(CliText::OneRequired));
    };
    if (r.command == CliCommand::Calc || r.command == CliCommand::Size) {
        if (given("flow") && given("flows"))
            return conflict("flow", "flows");
        if (!given("flow") && !given("flows"))
            return oneOf("flow", "flows");
    }
    if (r.command == CliCommand::Calc) {
        if (given("pipe") && given("diameter"))
            return conflict("pipe", "diameter");
        if (!given("pipe") && !given("diameter"))
            return oneOf("pipe", "diameter");
        if (given("pipe") && given("family"))
            return conflict("pipe", "family");
        if (given("temperature") && given("viscosity"))
            return conflict("temperature", "viscosity");
        if (given("diameter") && !given("family")) {
            for (const char *needed : {"c", "roughness"})
                if (!given(needed))
                    return errorLine(dashed(needed), text(CliText::RequiredWithoutFamily));
        }
    }
    if (r.command == CliCommand::Profile) {
        if (given("head-start") && given("pump"))
            return conflict("head-start", "pump");
        if (!given("head-start") && !given("pump"))
            return oneOf("head-start", "pump");
        if (given("flow") && given("head-end"))
            return conflict("flow", "head-end");
        if (!given("flow") && !given("head-end"))
            return oneOf("flow", "head-end");
        if (given("pump") && !given("sump-level"))
            return errorLine(subject(*findOption(u"pump"), parser.value(QStringLiteral("pump"))),
                             text(ProfileText::NeedsOption) + dashed("sump-level"));
        if (given("sump-level") && !given("pump"))
            return conflict("head-start", "sump-level");
        if (given("temperature") && given("viscosity"))
            return conflict("temperature", "viscosity");
    }
    if ((r.command == CliCommand::Size || r.command == CliCommand::Profile) &&
        r.criteria.minVelocity > r.criteria.maxVelocity)
        return errorLine(subject(*findOption(u"min-velocity"), parser.value(QStringLiteral("min-velocity"))),
                         text(CliText::AboveUpperBound) + dashed("max-velocity") + u' ' +
                             numberText(r.criteria.maxVelocity));
    return {};
}

} // namespace

QString errorLine(const QString &subject, const QString &reason)
{
    const QString separator = QStringLiteral(": ");
    return QLatin1String(CliProgramName) + separator + (subject.isEmpty() ? QString() : subject + separator) + reason;
}

std::optional<QString> languageArgument(const QStringList &arguments)
{
    return firstAnswer(arguments, [](const WrittenOption &w) -> std::optional<QString> {
        if (!w.option || w.option->check != Check::Language)
            return std::nullopt;
        if (w.inlineValue)
            return w.argument.section(u'=', 1);
        return w.apart ? std::optional<QString>(*w.apart) : std::nullopt;
    });
}

ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    initTexts();
    QCommandLineParser parser;
    // "-flow" is --flow, not -f -l -o -w.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionSpec &o : Options) {
        QStringList names{QLatin1String(o.name)};
        if (QLatin1String(o.name) == QLatin1String("help"))
            names.prepend(QStringLiteral("h"));
        parser.addOption(o.valueName ? QCommandLineOption(names, QString(), QLatin1String(o.valueName))
                                     : QCommandLineOption(names));
    }
    ParsedCommandLine parsed;
    if (!parser.parse(arguments)) {
        parsed.error = tokenFault(arguments);
        if (parsed.error.isEmpty())
            parsed.error = errorLine(arguments.mid(1).join(u' '), text(CliText::UnexpectedArgument));
        return parsed;
    }
    CliRequest r;
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"))) {
        r.command = parser.isSet(QStringLiteral("help")) ? CliCommand::Help : CliCommand::Version;
        parsed.request = r;
        return parsed;
    }

    const QStringList positional = parser.positionalArguments();
    QStringList commandNames;
    for (const CommandSpec &c : Commands)
        commandNames << QLatin1String(c.name);
    if (positional.isEmpty()) {
        parsed.error = errorLine(QString(), text(CliText::CommandMissing) + commandNames.join(QStringLiteral(", ")));
        return parsed;
    }
    const auto command = std::find_if(std::begin(Commands), std::end(Commands), [&](const CommandSpec &c) {
        return positional.front() == QLatin1String(c.name);
    });
    if (command == std::end(Commands)) {
        parsed.error = errorLine(positional.front(), text(CliText::UnknownCommand));
        return parsed;
    }
    // profile takes its file; the others nothing more.
    const qsizetype taken = command->command == CliCommand::Profile ? 2 : 1;
    if (positional.size() > taken) {
        parsed.error = errorLine(positional[taken], text(CliText::UnexpectedArgument));
        return parsed;
    }
    if (positional.size() < taken) {
        parsed.error = errorLine(positional.front(), text(ProfileText::FileRequired));
        return parsed;
    }
    r.command = command->command;
    if (r.command == CliCommand::Profile)
        r.lineFile = positional[1];
    if (r.command == CliCommand::Catalogue || r.command == CliCommand::Size)
        for (int f = 0; f < FamilyCount; ++f)
            r.families.push_back(Family(f));

    // In the order typed, so the first fault is the one reported.
    for (const QString &name : parser.optionNames()) {
        const OptionSpec *option = findOption(name);
        if (!option)
            continue;
        const QString canonical = QLatin1String(option->name);
        const QStringList values = parser.values(canonical);
        const QString value = values.value(0);
        if (!(option->commands & command->bit)) {
            parsed.error = errorLine(option->valueName ? subject(*option, value) : dashed(option->name),
                                     text(CliText::NotForCommand));
            return parsed;
        }
        if (values.size() > 1 || parser.optionNames().count(name) > 1) {
            parsed.error = errorLine(dashed(option->name), text(CliText::GivenTwice));
            return parsed;
        }
        r.typed.insert(canonical, value);
        if (QString e = take(*option, value, r.command, r); !e.isEmpty()) {
            parsed.error = e;
            return parsed;
        }
    }
    if (QString e = combinationFault(r, parser); !e.isEmpty()) {
        parsed.error = e;
        return parsed;
    }
    parsed.request = r;
    return parsed;
}

namespace {

// The line file's columns as the help lists them, the required ones marked.
QString lineFileHelp()
{
    const QString nl = QStringLiteral("\n");
    QStringList nodeColumns, segmentColumns;
    for (int c = 0; c < LineFileColumnCount; ++c) {
        const QString name = QLatin1String(LineFileColumns[c]);
        (c < FirstSegmentColumn ? nodeColumns : segmentColumns) << name;
    }
    for (QString &name : nodeColumns)
        if (name == QLatin1String("chainage_m") || name == QLatin1String("elevation_m"))
            name += text(ProfileText::HelpFileRequired);
    QString help = text(ProfileText::HelpFileTitle) + nl;
    help += QStringLiteral("  ") + text(ProfileText::HelpFileForm) + nl;
    help += QStringLiteral("  ") + text(ProfileText::HelpFileNode) + nodeColumns.join(QStringLiteral(", ")) + nl;
    help += QStringLiteral("  ") + text(ProfileText::HelpFileSegment) + segmentColumns.join(QStringLiteral(", ")) + nl;
    help += nl + text(ProfileText::HelpSources) + nl;
    return help;
}

} // namespace

QString helpText()
{
    initTexts();
    const QString nl = QStringLiteral("\n");
    const QString program = QLatin1String(CliProgramName);
    QString help = text(CliText::HelpUsage) + nl;
    help += QStringLiteral("  ") + program + QStringLiteral(" catalogue [--family LIST] [--format text|csv|json]\n");
    help += QStringLiteral("  ") + program +
            QStringLiteral(" calc (--pipe ID | --diameter MM [--family F]) (--flow LPS | --flows FILE)\n"
                           "      [--length M] [--c C] [--roughness MM] [--temperature DEGC | --viscosity M2S]\n"
                           "      [--format text|csv|json]\n");
    help += QStringLiteral("  ") + program +
            QStringLiteral(" size (--flow LPS | --flows FILE) [--length M] [--family LIST]\n"
                           "      [--min-velocity MPS] [--max-velocity MPS] [--max-gradient M_PER_KM]\n"
                           "      [--min-pressure BAR] [--formula hw|dw] [--all] [--per-bore]\n"
                           "      [--format text|csv|json]\n");
    help += QStringLiteral("  ") + program +
            QStringLiteral(" profile FILE (--head-start M | --pump POINTS --sump-level M) (--flow LPS | --head-end M)\n"
                           "      [--formula hw|dw] [--closure-time S] [--support joints|anchored-one-end|anchored]\n"
                           "      [--bulk-modulus GPA] [--min-velocity MPS] [--max-velocity MPS]\n"
                           "      [--temperature DEGC | --viscosity M2S] [--format text|csv|json]\n");
    help += QStringLiteral("  ") + program + QStringLiteral(" --help | --version\n\n");

    help += text(CliText::HelpCommands) + nl;
    for (const CommandSpec &c : Commands)
        help += QStringLiteral("  ") + QString::fromLatin1(c.name).leftJustified(11) + text(c.helpSlot) + nl;
    help += nl + text(CliText::HelpOptions) + nl;
    for (const OptionSpec &o : Options) {
        QString left =
            (QLatin1String(o.name) == QLatin1String("help") ? QStringLiteral("-h, ") : QString()) + dashed(o.name);
        if (o.valueName)
            left += u' ' + QLatin1String(o.valueName);
        // A long value list gets a line of its own, the text under the others.
        constexpr qsizetype Width = 26;
        QString line = QStringLiteral("  ") +
                       (left.size() < Width ? left.leftJustified(Width) : left + nl + QString(Width + 2, u' ')) +
                       text(o.helpSlot);
        if (o.check == Check::Families)
            line += QStringLiteral(": ") + familyCodeList();
        QString shown;
        switch (o.shown) {
        case Default::None:
            break;
        case Default::Text:
            shown = QStringLiteral("text");
            break;
        case Default::FamilyValue:
            shown = text(CliText::HelpFamilyValue);
            break;
        case Default::Preferences:
            shown = text(CliText::HelpPreferences);
            break;
        case Default::MinVelocity:
            shown = numberText(DefaultMinVelocity);
            break;
        case Default::MaxVelocity:
            shown = numberText(DefaultMaxVelocity);
            break;
        case Default::NoLimit:
            shown = text(CliText::HelpNoLimit);
            break;
        case Default::Hw:
            shown = QStringLiteral("hw");
            break;
        case Default::Joints:
            shown = QStringLiteral("joints");
            break;
        }
        if (!shown.isEmpty())
            line += QStringLiteral(" (") + text(CliText::HelpDefault) + shown + u')';
        help += line + nl;
    }
    help += nl + text(CliText::HelpNumbers) + nl;
    help += nl + lineFileHelp();
    return help;
}

} // namespace clicmd
