// The start-up order: texts, then the windows, main window first.
#include "app/startup.h"

#include "main/mainunit.h"
#include "settings/settingsunit.h"
#include "texts/cs.h"
#include "ui/programstyle.h"
#include "windows/aboutunit.h"
#include "windows/helpunit.h"
#include "windows/splashunit.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The toolkit's own words (a field's context menu, message-box buttons) in the language of the program's texts,
// not the user's locale's.
void loadToolkitTranslations()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    const QString language = EnglishTexts ? QStringLiteral("en") : QStringLiteral("tr");
    if (translator->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // not installed: the toolkit keeps its English words
}

} // namespace

void startUp()
{
    initTexts();
    loadToolkitTranslations();
    Q_INIT_RESOURCE(icons);
    QApplication::setStyle(new ProgramStyle);

    // The splash is on the screen while the other windows are built.
    FormSplash = new TFormSplash;
    FormSplash->show();
    QApplication::processEvents();
    FormSplash->waitUntilOnScreen();
    FormSplash->repaint();
    QApplication::processEvents();

    MainForm = new TMainForm;
    FormSettings = new TFormSettings(MainForm);
    FormHelp = new TFormHelp(MainForm);
    FormAbout = new TFormAbout(MainForm);

    FormSplash->close();
    delete FormSplash;
    FormSplash = nullptr;
    MainForm->show();
}
