// Session files and the lock that tells a running program's file from one left behind.
#include "core/session.h"

#include "core/listfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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

// How often a list kept back while the thread writes is looked at again, ms.
constexpr int RetryMs = 20;

// The writers with a list on its way to disk, which a signal that ends the program waits for.
std::mutex liveMutex;
std::vector<SessionFile *> live;
int signalPipe[2] = {-1, -1};

void onEndingSignal(int signal)
{
    const char byte = char(signal);
    // Nothing else is safe in a signal handler; the thread below does the rest.
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// SIGTERM (logging out, kill), SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal closed) end
// the program as before, but only once the lists on their way to disk are written. A thread of its
// own waits for them, so a busy or blocked window does not hold the ending up. A signal someone
// else handles or ignores (nohup) stays theirs.
void flushOnEndingSignals()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (::pipe2(signalPipe, O_CLOEXEC) != 0)
            return;
        std::thread([] {
            char byte = 0;
            while (::read(signalPipe[0], &byte, 1) != 1) {
            }
            {
                const std::lock_guard guard(liveMutex);
                for (SessionFile *file : live)
                    file->flushFromAnyThread();
            }
            std::signal(byte, SIG_DFL);
            std::raise(byte);
        }).detach();
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            struct sigaction old {};
            if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler != SIG_DFL)
                continue;
            struct sigaction action {};
            action.sa_handler = onEndingSignal;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            ::sigaction(signal, &action, nullptr);
        }
    });
}

} // namespace

// One list waiting and at most one being written; the thread starts with the first list.
struct SessionFile::Writer {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<ListDocument> waiting;
    // Lists replaced before their turn: a long one takes as long to free as to copy, so the
    // thread frees them, not the window.
    std::vector<ListDocument> replaced;
    bool busy = false;
    bool stop = false;
    std::thread thread;

    explicit Writer(const QString &path) : thread([this, path] { run(path); }) {}

    ~Writer()
    {
        {
            const std::lock_guard guard(mutex);
            stop = true;
        }
        changed.notify_all();
        thread.join();
    }

    void run(const QString &path)
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stop || waiting || !replaced.empty(); });
            if (!waiting && replaced.empty())
                return;
            std::optional<ListDocument> document = std::exchange(waiting, std::nullopt);
            std::vector<ListDocument> old = std::exchange(replaced, {});
            busy = true;
            lock.unlock();
            old.clear();
            // A failed write costs only the safety net; the list itself is untouched.
            if (document)
                writeFileAtomically(path, listFileBytes(*document));
            document.reset();
            lock.lock();
            busy = false;
            changed.notify_all();
        }
    }

    void waitIdle(std::unique_lock<std::mutex> &lock)
    {
        changed.wait(lock, [this] { return !waiting && replaced.empty() && !busy; });
    }
};

QString sessionFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/pipeloss");
}

SessionFile::SessionFile(const QString &folder, qint64 pid, qint64 startMs)
    : path_(QDir(folder).filePath(Prefix + QString::number(pid) + QLatin1Char('-') + QString::number(startMs) +
                                  QLatin1Char('.') + QLatin1String(ListFileSuffix)))
{
}

SessionFile::~SessionFile()
{
    {
        const std::lock_guard guard(liveMutex);
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
    }
    // Joins the thread once the list waiting is written.
    flush();
    writer_.reset();
}

void SessionFile::holdLock()
{
    if (lock_)
        return;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    lock_ = makeLock(path_);
    // Without the lock the file would look left behind to another run, which offers it
    // as the last list; the list itself is still worth keeping.
    lock_->tryLock(0);
}

SaveResult SessionFile::write(const QByteArray &bytes)
{
    flush();
    holdLock();
    return writeFileAtomically(path_, bytes);
}

void SessionFile::writeLater(ListDocument document)
{
    holdLock();
    if (!writer_) {
        flushOnEndingSignals();
        writer_ = std::make_unique<Writer>(path_);
        retry_ = std::make_unique<QTimer>();
        retry_->setInterval(RetryMs);
        QObject::connect(retry_.get(), &QTimer::timeout, retry_.get(), [this] {
            if (later_ && !writing())
                writeLater(std::exchange(later_, {}));
            if (!later_)
                retry_->stop();
        });
        const std::lock_guard guard(liveMutex);
        live.push_back(this);
    }
    {
        const std::lock_guard guard(writer_->mutex);
        if (writer_->waiting)
            writer_->replaced.push_back(std::move(*writer_->waiting));
        writer_->waiting = std::move(document);
    }
    writer_->changed.notify_all();
}

void SessionFile::writeLater(std::function<ListDocument()> snapshot)
{
    if (!writing()) {
        later_ = {};
        if (retry_)
            retry_->stop();
        writeLater(snapshot());
        return;
    }
    later_ = std::move(snapshot);
    retry_->start();
}

bool SessionFile::writing() const
{
    if (!writer_)
        return false;
    const std::lock_guard guard(writer_->mutex);
    return writer_->waiting || writer_->busy;
}

void SessionFile::flush()
{
    if (later_) {
        waitForWrites();
        writeLater(std::exchange(later_, {}));
    }
    waitForWrites();
}

void SessionFile::flushFromAnyThread()
{
    if (!retry_)
        return;
    // A list kept back is copied on the window's thread, which may be busy or stopped: it is given
    // a moment, then what was handed over is written anyway.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> copied = done->get_future();
    QMetaObject::invokeMethod(
        retry_.get(),
        [this, done] {
            if (later_) {
                waitForWrites();
                writeLater(std::exchange(later_, {}));
            }
            done->set_value();
        },
        Qt::QueuedConnection);
    copied.wait_for(std::chrono::seconds(2));
    waitForWrites();
}

void SessionFile::waitForWrites()
{
    if (!writer_)
        return;
    std::unique_lock lock(writer_->mutex);
    writer_->waitIdle(lock);
}

void SessionFile::remove()
{
    later_ = {};
    if (writer_) {
        std::unique_lock lock(writer_->mutex);
        if (writer_->waiting)
            writer_->replaced.push_back(std::move(*std::exchange(writer_->waiting, std::nullopt)));
        writer_->changed.notify_all();
        writer_->waitIdle(lock);
    }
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
