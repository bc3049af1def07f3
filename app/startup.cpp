// The start-up order: texts, then the windows, main window first.
#include "app/startup.h"

#include "main/mainunit.h"
#include "settings/settingsunit.h"
#include "texts/cs.h"
#include "texts/language.h"
#include "texts/slotnames.h"
#include "ui/programstyle.h"
#include "windows/aboutunit.h"
#include "windows/helpunit.h"
#include "windows/splashunit.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

namespace {

// The toolkit's own words (a field's context menu, message-box buttons) in the language of the program's texts,
// not the user's locale's.
void loadToolkitTranslations()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_") + languageCode(textLanguage()),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // not installed: the toolkit keeps its English words
}

// Over the main window, without holding up start-up.
void tellLanguageFault(const LanguageChoice &choice)
{
    auto *box = new QMessageBox(QMessageBox::Warning, textSlot(slot::ProgramName),
                                languageFaultSubject(choice) + QStringLiteral(": ") + textSlot(slot::LanguageUnknown) +
                                    QStringLiteral("\n") + textSlot(slot::LanguageStartedTurkish),
                                QMessageBox::Ok, MainForm);
    box->setObjectName(QStringLiteral("MessageBoxLanguage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace

void startUp()
{
    startUp(std::nullopt);
}

void startUp(const std::optional<QString> &languageOption)
{
    const LanguageChoice language = runLanguage(languageOption);
    applyLanguage(language);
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
    if (language.fault != LanguageSource::None)
        tellLanguageFault(language);
}
