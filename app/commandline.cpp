// The program's own command-line options.
#include "app/commandline.h"

#include "texts/cs.h"
#include "texts/slotnames.h"

#include <QLatin1String>

namespace {

constexpr int ProgramNameSlot = 214;
constexpr QLatin1String HelpOption("--help");
constexpr QLatin1String VersionOption("--version");

struct Option {
    QLatin1String name;
    CommandLine::Action action;
};

constexpr Option Options[] = {
    {HelpOption, CommandLine::Action::Help},
    {VersionOption, CommandLine::Action::Version},
};

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    for (const QString &argument : arguments)
        for (const Option &option : Options)
            if (argument == option.name)
                return {option.action};
    return {};
}

QStringList programArguments(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 1; i < argc && argv[i]; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QString helpText()
{
    const QString newLine = QStringLiteral("\n");
    // The names are padded to one width so that the descriptions line up.
    const auto option = [&](QLatin1String name, int descriptionSlot) {
        return QStringLiteral("  ") + QString(name).leftJustified(VersionOption.size() + 2) +
               textSlot(descriptionSlot) + newLine;
    };
    return textSlot(slot::HelpUsage) + QStringLiteral(" ") + textSlot(ProgramNameSlot) + QStringLiteral(" ") +
           textSlot(slot::HelpOptionPlaceholder) + newLine + textSlot(slot::HelpSummary) + newLine + newLine +
           textSlot(slot::HelpOptionsTitle) + newLine + option(HelpOption, slot::HelpOptionHelp) +
           option(VersionOption, slot::HelpOptionVersion);
}

QString versionText()
{
    return textSlot(ProgramNameSlot) + QStringLiteral(" ") + QString::fromLatin1(PIPELOSS_VERSION) +
           QStringLiteral("\n");
}
