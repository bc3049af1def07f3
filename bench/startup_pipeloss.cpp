// pipeloss's own start-up (every window built), timed to the event loop's first turn.
#include "app/startup.h"
#include "bench/startupprobe.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    startUp();
    reportOnFirstTurn();
    return QApplication::exec();
}
