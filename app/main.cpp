// pipeloss: head loss of water-supply pipes by Hazen–Williams.
#include "app/commandline.h"
#include "app/startup.h"
#include "main/mainunit.h"
#include "texts/cs.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Before the application object: --help and --version need no display.
    const CommandLine commandLine = parseCommandLine(programArguments(argc, argv));
    if (commandLine.action != CommandLine::Action::Run) {
        initTexts();
        const QString text = commandLine.action == CommandLine::Action::Help ? helpText() : versionText();
        std::fputs(text.toUtf8().constData(), stdout);
        return 0;
    }

    // The toolkit sees the program name alone, so none of its own options (-reverse,
    // -qwindowtitle, -style ...) changes the program.
    char fallbackName[] = "pipeloss";
    int toolkitArgc = 1;
    char *toolkitArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    QApplication app(toolkitArgc, toolkitArgv);
    startUp();
    // Opened like any other: a refused file is told and the window starts with an empty list.
    if (!commandLine.listFile.isEmpty())
        MainForm->openListFile(commandLine.listFile);
    const int status = QApplication::exec();
    // The dialogs are the main window's children and go with it.
    delete MainForm;
    MainForm = nullptr;
    return status;
}
