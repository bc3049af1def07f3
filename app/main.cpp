// pipeloss: head loss of water-supply pipes by Hazen–Williams.
#include "app/commandline.h"
#include "app/startup.h"
#include "main/mainunit.h"
#include "texts/cs.h"
#include "texts/language.h"
#include "texts/slotnames.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Before the application object: --help and --version need no display.
    const appcmd::CommandLine commandLine = appcmd::parseCommandLine(appcmd::programArguments(argc, argv));
    if (commandLine.action != appcmd::CommandLine::Action::Run) {
        const LanguageChoice language = runLanguage(commandLine.language);
        applyLanguage(language);
        initTexts();
        if (language.fault != LanguageSource::None) {
            const QString line = textSlot(slot::ProgramName) + QStringLiteral(": ") + languageFaultSubject(language) +
                                 QStringLiteral(": ") + textSlot(slot::LanguageUnknown) + QStringLiteral("\n");
            std::fputs(line.toUtf8().constData(), stderr);
            return 2;
        }
        const QString text =
            commandLine.action == appcmd::CommandLine::Action::Help ? appcmd::helpText() : appcmd::versionText();
        std::fputs(text.toUtf8().constData(), stdout);
        return 0;
    }

    // The toolkit sees the program name alone, so none of its own options (-reverse,
    // -qwindowtitle, -style ...) changes the program.
    char fallbackName[] = "pipeloss";
    int toolkitArgc = 1;
    char *toolkitArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    QApplication app(toolkitArgc, toolkitArgv);
    startUp(commandLine.language);
    // Opened like any other: a refused file is told and the window starts with an empty list.
    if (!commandLine.listFile.isEmpty())
        MainForm->openListFile(commandLine.listFile);
    const int status = QApplication::exec();
    // The dialogs are the main window's children and go with it.
    delete MainForm;
    MainForm = nullptr;
    return status;
}
