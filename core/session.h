// The running list kept on disk after every change, one file per running program, so that a
// crash or a killed process loses nothing; the newest file left behind is offered again.
#pragma once

#include "core/coefficientstore.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QLockFile;

// GenericDataLocation/pipeloss (~/.local/share/pipeloss): the same for the program and its tests.
QString sessionFolder();

class SessionFile {
public:
    // A name no other run takes: the process ID and the start time.
    SessionFile(const QString &folder, qint64 pid, qint64 startMs);
    ~SessionFile();
    SessionFile(const SessionFile &) = delete;
    SessionFile &operator=(const SessionFile &) = delete;

    QString path() const { return path_; }
    // Replaces the file whole; the first write also marks this run as alive beside it.
    SaveResult write(const QByteArray &bytes);
    // Nothing left to offer again: the file goes.
    void remove();

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

// The newest session file in folder whose program no longer runs, other than own; empty when
// there is none. Of those left behind, all but the newest `keep` are deleted.
QString lastSessionFile(const QString &folder, const QString &own, int keep = 8);
