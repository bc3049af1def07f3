// Per-keystroke cost in the real main window: the flow field's change handler and what it calls.
#include "bench/windowbenchmain.h"
#include "core/hazenwilliams.h"
#include "main/mainunit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

// Two flows, so every setText really changes the text and fires the handler.
const QString Flows[2] = {QStringLiteral("12.5"), QStringLiteral("13.75")};

// A timing of a path that stopped early would look fast; refuse it.
void requireResults(benchmark::State &state)
{
    if (MainForm->EditHeadLoss->text().isEmpty() || MainForm->EditTotalHeadLoss->text().isEmpty() ||
        MainForm->EditVelocity->text().isEmpty() || !MainForm->ButtonAdd->isEnabled())
        state.SkipWithError("the results stayed empty: the handler did not run its whole path");
}

void prepareFields()
{
    MainForm->EditLength->setText(QStringLiteral("1000"));
    MainForm->EditFlow->setText(Flows[0]);
}

// setText fires textChanged, which runs TMainForm::EditFlowChange: parse, calculate, three
// result texts, the Add button.
void BM_EditFlowChange(benchmark::State &state)
{
    prepareFields();
    int i = 0;
    for (auto _ : state)
        MainForm->EditFlow->setText(Flows[i ^= 1]);
    requireResults(state);
}
BENCHMARK(BM_EditFlowChange);

// As a user types: a digit, then Backspace, each one key event through the field's key
// filters, QLineEdit's editing and the change handler.
void BM_KeyPressInEditFlow(benchmark::State &state)
{
    prepareFields();
    MainForm->EditFlow->setFocus();
    MainForm->EditFlow->end(false);
    int i = 0;
    for (auto _ : state)
        QTest::keyClick(MainForm->EditFlow, (i ^= 1) ? Qt::Key_5 : Qt::Key_Backspace);
    requireResults(state);
}
BENCHMARK(BM_KeyPressInEditFlow);

// The same inputs each time: the three result fields keep their texts.
void BM_Calculate(benchmark::State &state)
{
    prepareFields();
    for (auto _ : state)
        MainForm->calculate();
    requireResults(state);
}
BENCHMARK(BM_Calculate);

// A new flow each time, so all three result texts change: calculate() alone, without the field's
// parsing and editing.
void BM_CalculateNewResults(benchmark::State &state)
{
    prepareFields();
    int i = 0;
    for (auto _ : state) {
        Flow = (i ^= 1) ? 13.75 : 12.5;
        MainForm->calculate();
    }
    requireResults(state);
    prepareFields();
}
BENCHMARK(BM_CalculateNewResults);

// The formula and the three texts, without a widget.
void BM_ResultTexts(benchmark::State &state)
{
    CalculationInput in;
    in.innerDiameter = 96.8;
    in.flow = 12.5;
    in.flowInvalid = false;
    in.length = 1000;
    in.lengthInvalid = false;
    in.coefficient = 150;
    for (auto _ : state) {
        in.flow = in.flow == 12.5 ? 13.75 : 12.5;
        benchmark::DoNotOptimize(resultTexts(in));
    }
}
BENCHMARK(BM_ResultTexts);

} // namespace

int main(int argc, char *argv[])
{
    return runWindowBenchmarks(argc, argv);
}
