// pipeloss: head loss of water-supply pipes by Hazen–Williams.
#include "app/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    startUp();
    return QApplication::exec();
}
