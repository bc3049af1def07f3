// Baseline: a bare Qt Widgets program showing one empty window, timed like pipeloss.
#include "bench/startupprobe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    reportOnFirstTurn();
    return QApplication::exec();
}
