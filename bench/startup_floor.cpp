// The floor: what any start-up of this program must pay, timed like pipeloss. A bare window of the main
// window's size with one label and one field in the program's two fonts, the program's own splash shown and
// destroyed as start-up does it, and the toolkit's translation the program loads.
#include "bench/startupprobe.h"
#include "texts/cs.h"
#include "texts/language.h"
#include "texts/storedtexts.h"
#include "ui/fonts.h"
#include "windows/splashunit.h"

#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QTranslator>
#include <QWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    // The splash's share of initTexts: its picture unscrambled, no text deciphered (that is the program's own
    // cost, not the floor's). Done here, not through xorBytes, so the cipher and libcrypto stay unlinked.
    for (std::uint8_t &b : SplashImageBytes)
        b ^= ImageScrambleKey;

    // As app/startup.cpp: the toolkit's words in the language of the run's texts, here as the environment
    // gives it (the program's own choice, which may read its store, is its cost, not the floor's).
    const Language language = languageFromCode(qEnvironmentVariable(LanguageVariable)).value_or(Language::Turkish);
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_") + languageCode(language),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;

    // The program's splash, shown as start-up shows it while the windows are built.
    FormSplash = new TFormSplash;
    // A floor without the picture would look cheap; refuse it.
    if (FormSplash->Image1->pixmap().isNull()) {
        std::fputs("bench_startup_floor: the splash has no picture\n", stderr);
        return 2;
    }
    FormSplash->show();
    QApplication::processEvents();
    FormSplash->waitUntilOnScreen();
    FormSplash->repaint();
    QApplication::processEvents();

    QWidget window;
    window.setFixedSize(790, 676);
    auto *label = new QLabel(QStringLiteral("1000 m"), &window);
    label->setFont(labelFont());
    label->setGeometry(16, 16, 120, 20);
    auto *field = new QLineEdit(QStringLiteral("12.5"), &window);
    field->setFont(valueFont());
    field->setGeometry(16, 40, 120, 26);

    FormSplash->close();
    delete FormSplash;
    FormSplash = nullptr;
    window.show();
    reportOnFirstTurn();
    return QApplication::exec();
}
