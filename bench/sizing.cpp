// One keystroke in the sizing window with all seven families and every pipe shown: the table's
// model alone, the window's whole change handler (table, count, chart), and that with the repaint.
#include "bench/windowbenchmain.h"
#include "main/mainunit.h"
#include "sizing/sizingchart.h"
#include "sizing/sizingmodel.h"
#include "sizing/sizingunit.h"

#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

// Two flows, so every change really changes the numbers.
const QString Flows[2] = {QStringLiteral("31.5"), QStringLiteral("31.25")};

TFormSizing *openWindow()
{
    if (!FormSizing) {
        MainForm->ToolButtonSizing->click();
        for (QCheckBox *box : FormSizing->CheckBoxFamilySizing)
            box->setChecked(true);
        FormSizing->CheckBoxPassingSizing->setChecked(false);
        FormSizing->EditLengthSizing->setText(QStringLiteral("1000"));
        FormSizing->EditFlowSizing->setText(Flows[0]);
        // A chosen row, so the chart is redrawn too.
        FormSizing->TableSizing->selectRow(40);
        QApplication::processEvents();
    }
    return FormSizing;
}

// A timing of a table that stayed empty would look fast; refuse it.
void requireRows(benchmark::State &state, const SizingModel &model)
{
    if (model.rowCount() < 5000 || !model.result(model.entryOf(0)))
        state.SkipWithError("the table is not the whole catalogue with results");
    state.counters["rows"] = double(model.rowCount());
}

// The model's share: both formulas for the catalogue, the limits, the rows and dataChanged.
void BM_SizingModelUpdate(benchmark::State &state)
{
    TFormSizing *form = openWindow();
    SizingModel model(form->Model->entries(), nullptr);
    SizingInput in = form->currentInput();
    int i = 0;
    for (auto _ : state) {
        in.flow = (i ^= 1) ? 31.5 : 31.25;
        model.setInput(in);
    }
    requireRows(state, model);
}
BENCHMARK(BM_SizingModelUpdate)->Unit(benchmark::kMicrosecond);

// setText fires the field's change handler: the inputs read, the table updated with its view
// attached, the selection kept, the count and the chart's curves.
void BM_SizingFlowChange(benchmark::State &state)
{
    TFormSizing *form = openWindow();
    int i = 0;
    for (auto _ : state)
        form->EditFlowSizing->setText(Flows[i ^= 1]);
    requireRows(state, *form->Model);
    if (form->selectedEntry() < 0)
        state.SkipWithError("no row stayed chosen");
}
BENCHMARK(BM_SizingFlowChange)->Unit(benchmark::kMicrosecond);

// The same with the table and the chart painted at once, as the next frame would.
void BM_SizingFlowChangeAndPaint(benchmark::State &state)
{
    TFormSizing *form = openWindow();
    int i = 0;
    for (auto _ : state) {
        form->EditFlowSizing->setText(Flows[i ^= 1]);
        form->TableSizing->viewport()->repaint();
        form->ChartSizing->viewport()->repaint();
    }
    requireRows(state, *form->Model);
}
BENCHMARK(BM_SizingFlowChangeAndPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char *argv[])
{
    return runWindowBenchmarks(argc, argv);
}
