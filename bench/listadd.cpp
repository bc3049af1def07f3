// Adding a row to a long pipe list: the grid, the sum and the session file's copy for its thread.
#include "bench/windowbenchmain.h"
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

// The Add button's click: the row, the grid, the sum and the session file's copy of the list.
void BM_AddRowTo20000Rows(benchmark::State &state)
{
    if (!openLongList(benchmarkFolder())) {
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
    if (!openLongList(benchmarkFolder())) {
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
    return runWindowBenchmarks(argc, argv);
}
