// The transient beside the window: one worker at a time, a generation to drop stale results.
#include "line/linecomputation.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

LineComputation::LineComputation(QObject *parent) : QObject(parent)
{
}

LineComputation::~LineComputation()
{
    // The engine cannot be interrupted; the worker's result has nowhere to go, so wait it out.
    pending_.reset();
    if (worker_) {
        worker_->wait();
        delete worker_;
    }
}

LineOutcome LineComputation::compute(const Line &line, const LineConditions &conditions)
{
    ++generation_;
    LineConditions steady = conditions;
    steady.closureTime.reset();
    LineOutcome outcome = profileLine(line, steady);
    pending_.reset();
    if (outcome.profile && conditions.closureTime) {
        pending_.emplace(line, conditions);
        if (!worker_)
            startWorker();
    }
    return outcome;
}

void LineComputation::supersede()
{
    ++generation_;
    pending_.reset();
}

void LineComputation::startWorker()
{
    auto [line, conditions] = std::move(*pending_);
    pending_.reset();
    const quint64 generation = generation_;
    worker_ = QThread::create([this, line = std::move(line), conditions = conditions, generation] {
        LineOutcome outcome = profileLine(line, conditions);
        QMetaObject::invokeMethod(
            this, [this, generation, outcome = std::move(outcome)] { workerDone(generation, outcome); },
            Qt::QueuedConnection);
    });
    worker_->start(QThread::LowPriority);
}

void LineComputation::workerDone(quint64 generation, const LineOutcome &outcome)
{
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
    if (pending_)
        startWorker();
    else if (generation == generation_)
        emit transientReady(outcome);
}

bool LineComputation::isComputing() const
{
    return worker_ && worker_->isRunning();
}

void LineComputation::waitForTransient()
{
    while (worker_)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
