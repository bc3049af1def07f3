// pipeloss: head loss of water-supply pipes by Hazen–Williams.
#include "app/startup.h"
#include "main/mainunit.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    startUp();
    const int status = QApplication::exec();
    // The dialogs are the main window's children and go with it.
    delete MainForm;
    MainForm = nullptr;
    return status;
}
