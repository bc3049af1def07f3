// The start-up order: texts, then the windows, main window first.
#include "app/startup.h"

#include "main/mainunit.h"
#include "texts/cs.h"

#include <QApplication>
#include <QStyleFactory>

void startUp()
{
    initTexts();
    Q_INIT_RESOURCE(icons);
    // One style everywhere: the layout is placed in pixels.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    MainForm = new TMainForm;
    MainForm->show();
}
