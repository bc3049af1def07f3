// One keystroke in the line window's nodes table with a line of 200 segments, while the water hammer
// of an earlier edit is computed beside it: the model's edit as the cell's editor commits it, and
// the Return key in the editor with the events that follow and the repaint.
#include "bench/windowbenchmain.h"
#include "core/coefficients.h"
#include "core/hydraulicprefs.h"
#include "core/linefile.h"
#include "core/materials.h"
#include "line/linechart.h"
#include "line/linecomputation.h"
#include "line/linenodesmodel.h"
#include "line/lineresultsmodel.h"
#include "line/lineunit.h"
#include "main/mainunit.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

constexpr int Segments = 200;
// The node whose elevation is typed, mid-line, and the two values it takes in turn.
constexpr int EditedRow = Segments / 2;
const QString Elevations[2] = {QStringLiteral("50.25"), QStringLiteral("50.75")};

// A rolling route of DN 300 ductile iron, 20 km below a reservoir, an off-take at every fifth node:
// the survey as a spreadsheet copies it, pasted into the table.
QString surveyBlock()
{
    const QChar decimal = QLocale::system().decimalPoint().front();
    const auto number = [decimal](double x) { return QString::number(x, 'f', 2).replace(u'.', decimal); };
    QString block;
    double chainage = 0;
    for (int i = 0; i <= Segments; ++i) {
        // Surveyed stations 60 to 140 m apart, as a route's bends and crossings place them.
        if (i > 0)
            chainage += 100 + 10 * ((i * 37) % 9 - 4);
        const double elevation = 80 - 60.0 * i / Segments + 6 * ((i * 7) % 5);
        const bool offtake = i > 0 && i < Segments && i % 5 == 0;
        const QStringList cells{QStringLiteral("N%1").arg(i),
                                number(chainage),
                                number(elevation),
                                number(elevation + 1.5),
                                offtake ? number(0.5) : QString(),
                                i > 0 ? QStringLiteral("di-K9-300") : QString()};
        block += cells.join(u'\t') + QStringLiteral("\r\n");
    }
    return block;
}

LineComputation *computation()
{
    return FormLine->findChild<LineComputation *>();
}

// The window opened by its button, the survey pasted, the ends and a closure time typed, once; the
// latest edit's transient waited for. Null with the reason when the line gives no full profile.
TFormLine *openLine(QString &why)
{
    if (!FormLine) {
        MainForm->ToolButtonLine->click();
        if (!FormLine) {
            why = QStringLiteral("the line window did not open");
            return nullptr;
        }
        FormLine->show();
        FormLine->activateWindow();
        QTableView *table = FormLine->TableLineNodes;
        QGuiApplication::clipboard()->setText(surveyBlock());
        table->setCurrentIndex(table->model()->index(0, 0));
        table->setFocus();
        QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
        FormLine->EditHeadStartLine->setText(QStringLiteral("150"));
        FormLine->EditFlowLine->setText(QStringLiteral("60"));
        FormLine->EditClosureTimeLine->setText(QStringLiteral("5"));
    }
    FormLine->waitForTransient();
    QApplication::processEvents();
    const auto &profile = FormLine->profile();
    if (FormLine->document().rows.size() != std::size_t(Segments + 1) || !profile ||
        profile->segments.size() != std::size_t(Segments) || !profile->surge) {
        why = QStringLiteral("the pasted line gave no full profile");
        return nullptr;
    }
    for (const SegmentResult &s : profile->segments)
        if (!s.waveSpeed || !s.rating || !s.allowableSurge) {
            why = QStringLiteral("a segment's checks were not all computed");
            return nullptr;
        }
    return FormLine;
}

// Runs the benchmark's loop only on a line that computes, a transient of an earlier edit under way.
TFormLine *prepare(benchmark::State &state)
{
    QString why;
    TFormLine *form = openLine(why);
    if (!form) {
        state.SkipWithError(why.toUtf8().constData());
        return nullptr;
    }
    // The transient alone, for scale: the keystrokes below come far faster than it.
    QElapsedTimer clock;
    clock.start();
    const LineOutcome outcome = profileLine(*form->resolution().line, form->resolution().conditions);
    state.counters["transient_ms"] = double(clock.nsecsElapsed()) / 1e6;
    if (!outcome.profile || !outcome.profile->surge)
        state.SkipWithError("the line gave no transient");
    // A transient under way before the first keystroke; the loops start from the other value, so
    // their first keystroke changes the line too.
    const QModelIndex cell = form->NodesModel->index(EditedRow, LineColumn::Elevation);
    form->NodesModel->setData(cell, QStringLiteral("50"), Qt::EditRole);
    form->NodesModel->setData(cell, Elevations[1], Qt::EditRole);
    return form;
}

// The keystroke really went through: the typed elevation is in the resolved line, the steady
// profile was computed for it and the chart shows a transient under way; and before it, the
// transient of an earlier edit was being computed.
struct Checks {
    int missed = 0;
    int alone = 0;

    // As the event loop would between two keys: a worker that finished hands over to the transient
    // asked for since, so one is always being computed when the next key comes.
    void before()
    {
        LineComputation *c = computation();
        QApplication::processEvents();
        // Finished but not yet handed over: its result is on its way to the event loop.
        for (int tries = 0; tries < 100 && c->isRunning() && !c->isComputing(); ++tries)
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        if (!c->isComputing())
            ++alone;
    }

    void after(const TFormLine &form, const QString &typed)
    {
        const auto &line = form.resolution().line;
        const auto &profile = form.profile();
        const double elevation = typed.toDouble();
        if (!line || line->nodes[EditedRow].elevation != elevation || !profile ||
            profile->nodes.size() != std::size_t(Segments + 1) ||
            std::abs(profile->nodes[EditedRow].hgl - profile->nodes[EditedRow].pressureHead - elevation) > 1e-6 ||
            form.ResultsModel->rowCount() != Segments || !form.ChartLine->isBusy())
            ++missed;
    }

    void report(benchmark::State &state) const
    {
        if (missed > 0)
            state.SkipWithError("a keystroke was not followed by the window's recompute");
        else if (alone > 0)
            state.SkipWithError("a keystroke was timed with no transient computed beside it");
        state.counters["segments"] = Segments;
    }
};

// Counts the paints of the widgets it watches, so a timing without them is refused.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(std::initializer_list<QWidget *> widgets)
    {
        for (QWidget *w : widgets)
            w->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// The window's steady share of an edit: its typed line read and resolved as it resolves it, and
// the steady profile, without the transient.
void BM_LineWindowSteadyProfile(benchmark::State &state)
{
    QString why;
    TFormLine *form = openLine(why);
    if (!form) {
        state.SkipWithError(why.toUtf8().constData());
        return;
    }
    const std::vector<CatalogueEntry> catalogue = catalogueEntries();
    const HydraulicPrefs hydraulic = loadHydraulicPrefs();
    const SizingPrefs sizing = loadSizingPrefs();
    LineOutcome outcome;
    for (auto _ : state) {
        const LineDefaults defaults = lineDefaults(RoughnessCoefficients, hydraulic);
        const LineResolution resolution = resolveLineDocument(form->document(), defaults, catalogue, hydraulic, sizing);
        if (!resolution.usable())
            break;
        LineConditions steady = resolution.conditions;
        steady.closureTime.reset();
        outcome = profileLine(*resolution.line, steady);
        benchmark::DoNotOptimize(outcome);
    }
    if (!outcome.profile || outcome.profile->segments.size() != std::size_t(Segments))
        state.SkipWithError("the typed line gave no steady profile");
    state.counters["segments"] = Segments;
}
BENCHMARK(BM_LineWindowSteadyProfile)->Unit(benchmark::kMicrosecond);

// The model's edit as the delegate commits it: the document and the main window's copy, the line
// resolved, the steady profile, both tables, the chart and the verdict.
void BM_LineElevationSetData(benchmark::State &state)
{
    TFormLine *form = prepare(state);
    if (!form)
        return;
    const QModelIndex cell = form->NodesModel->index(EditedRow, LineColumn::Elevation);
    Checks checks;
    int i = 1;
    for (auto _ : state) {
        state.PauseTiming();
        const QString &typed = Elevations[i ^= 1];
        checks.before();
        state.ResumeTiming();
        form->NodesModel->setData(cell, typed, Qt::EditRole);
        state.PauseTiming();
        checks.after(*form, typed);
        state.ResumeTiming();
    }
    checks.report(state);
}
BENCHMARK(BM_LineElevationSetData)->Unit(benchmark::kMicrosecond);

// As the user makes it: the elevation typed into the cell's editor, then Return (timed from here)
// commits it and closes the editor, and the events that follow run, the window's repaint among
// them, until the next key could come.
void BM_LineElevationReturnAndPaint(benchmark::State &state)
{
    TFormLine *form = prepare(state);
    if (!form)
        return;
    QTableView *table = form->TableLineNodes;
    const QModelIndex cell = form->NodesModel->index(EditedRow, LineColumn::Elevation);
    table->setFocus();
    table->scrollTo(cell);
    PaintCounter chart{form->ChartLine->viewport()}, tables{table->viewport(), form->TableLineResults->viewport()};
    Checks checks;
    int unpainted = 0;
    int i = 1;
    for (auto _ : state) {
        state.PauseTiming();
        const QString &typed = Elevations[i ^= 1];
        table->setCurrentIndex(cell);
        table->edit(cell);
        auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(cell));
        if (!editor) {
            state.SkipWithError("the elevation cell opened no line editor");
            break;
        }
        editor->setText(typed);
        checks.before();
        chart.paints = tables.paints = 0;
        state.ResumeTiming();
        QTest::keyClick(editor, Qt::Key_Return);
        // The chart's scene asks for its paint only once the tables' have run: rounds of events
        // until one paints nothing more.
        for (int round = 0, seen = -1; round < 10 && chart.paints + tables.paints != seen; ++round) {
            seen = chart.paints + tables.paints;
            QApplication::processEvents();
        }
        state.PauseTiming();
        checks.after(*form, typed);
        unpainted += chart.paints == 0 || tables.paints == 0;
        state.ResumeTiming();
    }
    checks.report(state);
    if (unpainted > 0)
        state.SkipWithError("a keystroke was timed without the chart and the tables painted");
}
BENCHMARK(BM_LineElevationReturnAndPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char *argv[])
{
    // The last transient ends before the program does.
    return runWindowBenchmarks(argc, argv, [] {
        if (FormLine)
            FormLine->waitForTransient();
    });
}
