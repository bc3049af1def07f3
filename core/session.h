// The running list kept on disk after every change, one file per running program, so that a
// crash or a killed process loses nothing; the newest file left behind is offered again.
#pragma once

#include "core/coefficientstore.h"
#include "core/listfile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QLockFile;
class QTimer;

// GenericDataLocation/pipeloss (~/.local/share/pipeloss): the same for the program and its tests.
QString sessionFolder();

class SessionFile {
public:
    // A name no other run takes: the process ID and the start time.
    SessionFile(const QString &folder, qint64 pid, qint64 startMs);
    // Waits for the list handed over last to be on disk, then leaves the file to the next run.
    ~SessionFile();
    SessionFile(const SessionFile &) = delete;
    SessionFile &operator=(const SessionFile &) = delete;

    QString path() const { return path_; }
    // Replaces the file whole; the first write also marks this run as alive beside it.
    SaveResult write(const QByteArray &bytes);
    // Returns at once and writes the list on a thread of its own. A list still waiting there is
    // replaced by the newer one, so a burst of changes costs one write after the one under way.
    void writeLater(ListDocument document);
    // The same, with the list copied by snapshot only once the thread is free (on this thread, from
    // its event loop, or at flush): a burst of changes costs one copy and one write. A newer
    // snapshot replaces one kept back.
    void writeLater(std::function<ListDocument()> snapshot);
    // Returns once the list handed over or kept back last is written (or its write failed).
    void flush();
    // Returns once what was handed over is written; safe from any thread.
    void waitForWrites();
    // From another thread (a signal's): has the list kept back copied by this object's thread if it
    // answers within two seconds, then waits for the writes.
    void flushFromAnyThread();
    // Nothing left to offer again: what waits is dropped and the file goes.
    void remove();

private:
    struct Writer;
    void holdLock();
    bool writing() const;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<Writer> writer_;
    std::function<ListDocument()> later_; // kept back while the thread writes
    std::unique_ptr<QTimer> retry_;
};

// The newest session file in folder whose program no longer runs, other than own; empty when
// there is none. Of those left behind, all but the newest `keep` are deleted.
QString lastSessionFile(const QString &folder, const QString &own, int keep = 8);
