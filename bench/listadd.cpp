// Adding a row to a long pipe list: the grid, the sum and the session file's copy for its thread.
#include "app/startup.h"
#include "core/listfile.h"
#include "main/mainunit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int ListRows = 20000;

// The list opened from a file, as a user with a long list has it: one real row, repeated.
bool openLongList(const QTemporaryDir &dir)
{
    if (MainForm->Pipes.rows().size() >= std::size_t(ListRows))
        return true;
    MainForm->PControlPipes->setCurrentWidget(MainForm->TSheetPe);
    MainForm->EditLength->setText(QStringLiteral("1000"));
    MainForm->EditFlow->setText(QStringLiteral("12.5"));
    MainForm->ButtonAdd->click();
    if (MainForm->Pipes.isEmpty())
        return false;
    ListDocument document;
    for (int i = 0; i < ListRows; ++i)
        document.list.add(MainForm->Pipes.rows()[0]);
    const QString path = dir.filePath(QStringLiteral("long.pipeloss"));
    // Saved first, so opening the long list asks nothing about the one row.
    return MainForm->saveListFile(dir.filePath(QStringLiteral("one.pipeloss"))) &&
           writeFileAtomically(path, listFileBytes(document)) && MainForm->openListFile(path);
}

// A timing of a click that added nothing would look fast; refuse it.
void requireRows(benchmark::State &state, std::size_t before)
{
    const std::size_t after = MainForm->Pipes.rows().size();
    if (after != before + std::size_t(state.iterations()) || MainForm->StringGridPipes->rowCount() != int(after) + 1)
        state.SkipWithError("the clicks did not each add a row");
    state.counters["rows"] = double(after);
}

QTemporaryDir *folder = nullptr;

// The Add button's click: the row, the grid, the sum and the session file's copy of the list.
void BM_AddRowTo20000Rows(benchmark::State &state)
{
    if (!openLongList(*folder)) {
        state.SkipWithError("the long list did not open");
        return;
    }
    const std::size_t before = MainForm->Pipes.rows().size();
    for (auto _ : state)
        MainForm->ButtonAdd->click();
    requireRows(state, before);
}
BENCHMARK(BM_AddRowTo20000Rows)->Unit(benchmark::kMillisecond);

// The same with the events that follow (among them the session file's copy of the list, once its
// thread is free) and the grid repainted, as between two clicks.
void BM_AddRowTo20000RowsAndPaint(benchmark::State &state)
{
    if (!openLongList(*folder)) {
        state.SkipWithError("the long list did not open");
        return;
    }
    const std::size_t before = MainForm->Pipes.rows().size();
    for (auto _ : state) {
        MainForm->ButtonAdd->click();
        QApplication::processEvents();
        MainForm->StringGridPipes->viewport()->repaint();
    }
    requireRows(state, before);
}
BENCHMARK(BM_AddRowTo20000RowsAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The session file, the lists and the settings go to a folder of the run's own.
    QTemporaryDir dir;
    folder = &dir;
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    QApplication app(argc, argv);
    startUp();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Waits for the session file's last write before the folder goes.
    delete MainForm;
    MainForm = nullptr;
    return 0;
}
