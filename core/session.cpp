// Session files and the lock that tells a running program's file from one left behind.
#include "core/session.h"

#include "core/listfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <algorithm>

namespace {

const QString Prefix = QStringLiteral("session-");

QString lockPath(const QString &sessionPath)
{
    QString path = sessionPath;
    path.chop(qsizetype(sizeof ListFileSuffix)); // "." and the suffix
    return path + QStringLiteral(".lock");
}

// A lock never goes stale by age alone: the program may run for days.
std::unique_ptr<QLockFile> makeLock(const QString &sessionPath)
{
    auto lock = std::make_unique<QLockFile>(lockPath(sessionPath));
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

QString sessionFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/pipeloss");
}

SessionFile::SessionFile(const QString &folder, qint64 pid, qint64 startMs)
    : path_(QDir(folder).filePath(Prefix + QString::number(pid) + QLatin1Char('-') + QString::number(startMs) +
                                  QLatin1Char('.') + QLatin1String(ListFileSuffix)))
{
}

SessionFile::~SessionFile() = default;

SaveResult SessionFile::write(const QByteArray &bytes)
{
    if (!lock_) {
        QDir().mkpath(QFileInfo(path_).absolutePath());
        lock_ = makeLock(path_);
        // Without the lock the file would look left behind to another run, which offers it
        // as the last list; the list itself is still worth keeping.
        lock_->tryLock(0);
    }
    return writeFileAtomically(path_, bytes);
}

void SessionFile::remove()
{
    QFile::remove(path_);
}

QString lastSessionFile(const QString &folder, const QString &own, int keep)
{
    const QDir dir(folder);
    QFileInfoList left;
    const QString pattern = Prefix + QStringLiteral("*.") + QLatin1String(ListFileSuffix);
    for (const QFileInfo &info : dir.entryInfoList({pattern}, QDir::Files)) {
        if (info.absoluteFilePath() == QFileInfo(own).absoluteFilePath())
            continue;
        const std::unique_ptr<QLockFile> lock = makeLock(info.absoluteFilePath());
        // Taken: its program has gone (a stale lock is cleared on the way). Refused: it runs.
        if (!lock->tryLock(0))
            continue;
        lock->unlock();
        left << info;
    }
    std::sort(left.begin(), left.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() > b.lastModified(); });
    for (qsizetype i = std::max(keep, 1); i < left.size(); ++i)
        QFile::remove(left[i].absoluteFilePath());
    return left.isEmpty() ? QString() : left.front().absoluteFilePath();
}
