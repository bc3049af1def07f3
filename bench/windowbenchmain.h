// The main of every benchmark that drives the program's own windows.
#pragma once

#include <functional>

class QTemporaryDir;

// Runs the benchmarks the command line names with the program started as it starts (offscreen
// unless QT_QPA_PLATFORM says otherwise), its settings, lists and session file in a folder of the
// run's own. `beforeExit` settles what still runs before the main window goes, which waits for the
// session file's last write.
int runWindowBenchmarks(int argc, char *argv[], const std::function<void()> &beforeExit = {});

// The run's folder, while the benchmarks run.
const QTemporaryDir &benchmarkFolder();
