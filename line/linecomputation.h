// The line's profile as the window shows it: the steady one at once, the transient on a thread
// of its own, one at a time, whose result counts only if no edit came after it was asked for.
#pragma once

#include "core/line.h"

#include <QObject>
#include <optional>

class QThread;

class LineComputation : public QObject {
    Q_OBJECT

public:
    explicit LineComputation(QObject *parent = nullptr);
    ~LineComputation() override;

    // A new line supersedes whatever was asked before: its steady outcome comes back at once,
    // and with a closure time the transient follows through transientReady.
    LineOutcome compute(const Line &line, const LineConditions &conditions);
    // Nothing to compute: a transient under way is for a line no longer shown.
    void supersede();
    bool isRunning() const { return worker_ != nullptr; }
    // The worker's thread is computing now, not only waiting to hand its result over.
    bool isComputing() const;
    // Until the transient of the latest line is in (tests and closing).
    void waitForTransient();

signals:
    // The full outcome for the latest line; never for a line an edit has since replaced.
    void transientReady(const LineOutcome &outcome);

private:
    void startWorker();
    void workerDone(quint64 generation, const LineOutcome &outcome);

    quint64 generation_ = 0;
    QThread *worker_ = nullptr;
    // Asked for while a worker runs: started when it ends.
    std::optional<std::pair<Line, LineConditions>> pending_;
};
