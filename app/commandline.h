// The program's own command line, read before the application object exists.
#pragma once

#include <QString>
#include <QStringList>

struct CommandLine {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
};

// The arguments after the program name: the first of --help and --version decides;
// anything else, the toolkit's own options among them, is ignored.
CommandLine parseCommandLine(const QStringList &arguments);

// argv[1] onwards as text.
QStringList programArguments(int argc, const char *const *argv);

// The texts that --help and --version print, each ending with a line break; they need the text table.
QString helpText();
QString versionText();
