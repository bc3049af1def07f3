#include "bench/windowbenchmain.h"

#include "app/startup.h"
#include "main/mainunit.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QTemporaryDir *folder = nullptr;

} // namespace

const QTemporaryDir &benchmarkFolder()
{
    return *folder;
}

int runWindowBenchmarks(int argc, char *argv[], const std::function<void()> &beforeExit)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    folder = &dir;
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    QApplication app(argc, argv);
    startUp();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeExit)
        beforeExit();
    delete MainForm;
    MainForm = nullptr;
    folder = nullptr;
    return 0;
}
