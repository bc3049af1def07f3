// The start-up order: texts, then the windows, main window first.
#include "app/startup.h"

#include "main/mainunit.h"
#include "settings/settingsunit.h"
#include "texts/cs.h"
#include "windows/aboutunit.h"
#include "windows/helpunit.h"
#include "windows/splashunit.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

#include <fontconfig/fontconfig.h>

#include <system_error>
#include <thread>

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

// Fontconfig's configuration and font caches are the largest part of the first text's cost; loaded
// here while the texts are deciphered and the splash is shown. Fontconfig alone, no program state;
// fontconfig builds its configuration under an atomic swap, so this is safe beside any caller.
void warmFontConfiguration()
{
    if (!FcInit())
        return;
    // The program's two faces: the value fields' and the labels'.
    for (const char *name : {"Consolas,DejaVu Sans Mono:bold:pixelsize=16", "Segoe UI,sans-serif:pixelsize=13"}) {
        FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(name));
        if (!pattern)
            continue;
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern *match = FcFontMatch(nullptr, pattern, &result))
            FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
}

std::jthread startFontWarmUp()
{
    try {
        return std::jthread(warmFontConfiguration);
    } catch (const std::system_error &) {
        return {}; // no thread: the toolkit loads the configuration itself
    }
}

} // namespace

void startUp()
{
    std::jthread fontWarmUp = startFontWarmUp();
    initTexts();
    loadToolkitTranslations();
    Q_INIT_RESOURCE(icons);
    // One style everywhere: the layout is placed in pixels.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // The splash is on the screen while the other windows are built.
    FormSplash = new TFormSplash;
    FormSplash->show();
    QApplication::processEvents();
    FormSplash->repaint();
    QApplication::processEvents();

    // Done before the first text, so the toolkit never builds a second configuration beside it.
    if (fontWarmUp.joinable())
        fontWarmUp.join();
    MainForm = new TMainForm;
    FormSettings = new TFormSettings(MainForm);
    FormHelp = new TFormHelp(MainForm);
    FormAbout = new TFormAbout(MainForm);

    FormSplash->close();
    delete FormSplash;
    FormSplash = nullptr;
    MainForm->show();
}
