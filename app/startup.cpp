// The start-up order: texts, then the windows, main window first.
#include "app/startup.h"

#include "main/mainunit.h"
#include "settings/settingsunit.h"
#include "texts/cs.h"
#include "windows/aboutunit.h"
#include "windows/helpunit.h"
#include "windows/splashunit.h"

#include <QApplication>
#include <QStyleFactory>

void startUp()
{
    initTexts();
    Q_INIT_RESOURCE(icons);
    // One style everywhere: the layout is placed in pixels.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // The splash is on the screen while the other windows are built.
    FormSplash = new TFormSplash;
    FormSplash->show();
    QApplication::processEvents();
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
