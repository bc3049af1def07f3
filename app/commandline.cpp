// The program's own command-line options.
#include "app/commandline.h"

#include "texts/cs.h"
#include "texts/language.h"
#include "texts/slotnames.h"

#include <QLatin1String>
#include <algorithm>

namespace appcmd {
namespace {

constexpr QLatin1String HelpOption("--help");
constexpr QLatin1String VersionOption("--version");
constexpr QLatin1String LanguageOption("--language");
constexpr QLatin1String LanguageValues("tr|en");

struct Option {
    QLatin1String name;
    CommandLine::Action action;
};

constexpr Option Options[] = {
    {HelpOption, CommandLine::Action::Help},
    {VersionOption, CommandLine::Action::Version},
};

// The toolkit's options that take the next argument as their value (with one dash or two).
constexpr QLatin1String ToolkitOptionsWithValue[] = {
    QLatin1String("platform"),
    QLatin1String("platformpluginpath"),
    QLatin1String("platformtheme"),
    QLatin1String("plugin"),
    QLatin1String("qwindowgeometry"),
    QLatin1String("geometry"),
    QLatin1String("qwindowicon"),
    QLatin1String("icon"),
    QLatin1String("qwindowtitle"),
    QLatin1String("title"),
    QLatin1String("style"),
    QLatin1String("stylesheet"),
    QLatin1String("session"),
    QLatin1String("display"),
    QLatin1String("name"),
};

bool takesValue(const QString &argument)
{
    QStringView name(argument);
    name = name.sliced(name.startsWith(u"--") ? 2 : 1);
    for (const QLatin1String option : ToolkitOptionsWithValue)
        if (name == option)
            return true;
    return false;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    bool optionsEnd = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (!optionsEnd && argument == QLatin1String("--")) {
            optionsEnd = true;
        } else if (!optionsEnd && argument == LanguageOption) {
            const QString value = i + 1 < arguments.size() ? arguments[++i] : QString();
            line.language = line.language.value_or(value);
        } else if (!optionsEnd && argument.startsWith(LanguageOption + u'=')) {
            line.language = line.language.value_or(argument.sliced(LanguageOption.size() + 1));
        } else if (!optionsEnd && argument.startsWith(u'-') && argument.size() > 1) {
            i += takesValue(argument) ? 1 : 0;
        } else if (!argument.isEmpty() && line.listFile.isEmpty()) {
            line.listFile = argument;
        }
    }
    for (const QString &argument : arguments)
        for (const Option &option : Options)
            if (argument == option.name) {
                line.action = option.action;
                line.listFile.clear();
                return line;
            }
    return line;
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
    const QString file = textSlot(slot::HelpFilePlaceholder);
    const QString language = LanguageOption + u' ' + LanguageValues;
    // The names are padded to one width so that the descriptions line up.
    const qsizetype width = std::max({VersionOption.size(), language.size(), file.size()}) + 2;
    const auto option = [&](const QString &name, int descriptionSlot) {
        return QStringLiteral("  ") + name.leftJustified(width) + textSlot(descriptionSlot) + newLine;
    };
    return textSlot(slot::HelpUsage) + QStringLiteral(" ") + textSlot(slot::ProgramName) + QStringLiteral(" ") +
           textSlot(slot::HelpOptionPlaceholder) + QStringLiteral(" ") + file + newLine + textSlot(slot::HelpSummary) +
           newLine + newLine + textSlot(slot::HelpOptionsTitle) + newLine + option(HelpOption, slot::HelpOptionHelp) +
           option(VersionOption, slot::HelpOptionVersion) + option(language, slot::HelpOptionLanguage) +
           option(file, slot::HelpFile);
}

QString versionText()
{
    return textSlot(slot::ProgramName) + QStringLiteral(" ") + QString::fromLatin1(PIPELOSS_VERSION) +
           QStringLiteral("\n");
}

} // namespace appcmd
