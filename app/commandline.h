// The program's own command line, read before the application object exists.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Apart from the command line's own (cli/commandline.h), whose functions have the same names.
namespace appcmd {

struct CommandLine {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    QString listFile;                // a list file to open once the window is up; empty: none
    std::optional<QString> language; // the value of the first --language, as typed ("" when it has none)
};

// The arguments after the program name: the first of --help and --version decides. "--language
// CODE" or "--language=CODE" may stand anywhere before "--". The first argument that is not an
// option (or any after "--") is the list file; the toolkit's own options, and the values of those
// that take one, are skipped; everything else is ignored.
CommandLine parseCommandLine(const QStringList &arguments);

// argv[1] onwards as text.
QStringList programArguments(int argc, const char *const *argv);

// The texts that --help and --version print, each ending with a line break; they need the text table.
QString helpText();
QString versionText();

} // namespace appcmd
