// The coefficient file on disk; its content is parsed and built in coefficientfile.cpp.
// System calls rather than QFile/QSaveFile: the save must know why it failed, fall back to
// an in-place write when the folder refuses new files for any reason, and never open a FIFO
// or follow a link into a directory; Qt's classes answer none of these.
#include "core/coefficientstore.h"

#include "core/coefficientfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr mode_t Writable = S_IRUSR | S_IWUSR;
constexpr mode_t ReadOnly = S_IRUSR | S_IRGRP | S_IROTH;
constexpr mode_t KeepMode = ~mode_t(0);
// Our code for an entry that is neither a directory nor a regular file; errno values are positive.
constexpr int NotRegular = -1;

// Closed on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd; }
    bool valid() const { return fd >= 0; }
    // Some file systems report a failed write only here.
    bool close() { return ::close(std::exchange(fd, -1)) == 0; }

private:
    int fd;
};

bool isRegular(int fd)
{
    struct stat entry {};
    return ::fstat(fd, &entry) == 0 && S_ISREG(entry.st_mode);
}

// What the program keeps read-only is its own regular file, never a link's target or a directory.
void setModeOfRegularFile(const char *path, mode_t mode)
{
    struct stat entry {};
    if (::lstat(path, &entry) == 0 && S_ISREG(entry.st_mode))
        ::chmod(path, mode);
}

// At most limit bytes from the start; false when reading fails.
bool readPrefix(int fd, qsizetype limit, QByteArray &bytes)
{
    bytes.resize(limit);
    qsizetype got = 0;
    while (got < limit) {
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<std::size_t>(limit - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += n;
    }
    bytes.resize(got);
    return true;
}

// 0, or the errno of the step that failed.
int writeWhole(int fd, std::string_view text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += static_cast<std::size_t>(n);
    }
    if (::ftruncate(fd, static_cast<off_t>(text.size())) != 0 || ::fsync(fd) != 0)
        return errno;
    return 0;
}

// A new file written beside path and renamed over it, so path never holds half a file.
int replaceWhole(const QByteArray &path, std::string_view text)
{
    QByteArray temporary = path + ".XXXXXX";
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid())
        return errno;
    int error = writeWhole(file.get(), text);
    if (error == 0 && ::fchmod(file.get(), ReadOnly) != 0)
        error = errno;
    if (!file.close() && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), path.constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.constData());
    return error;
}

// The same file overwritten: its inode, owner and links stay.
int rewriteInPlace(const QByteArray &path, std::string_view text, int flags, mode_t mode)
{
    // O_NONBLOCK: a FIFO put in the file's place must not block the open.
    Descriptor file(::open(path.constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | flags, 0666));
    if (!file.valid())
        return errno;
    if (!isRegular(file.get()))
        return NotRegular;
    int error = writeWhole(file.get(), text);
    if (error == 0 && mode != KeepMode && ::fchmod(file.get(), mode) != 0)
        error = errno;
    if (!file.close() && error == 0)
        error = errno;
    return error;
}

SaveResult resultOf(int error)
{
    if (error == 0)
        return {};
    return {saveFailureOf(error), error > 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString()};
}

} // namespace

bool fileExistsEx(const QString &name)
{
    return QDir::current().exists() && QFileInfo(name).isFile();
}

Coefficients readCoefficientFile(const QString &name)
{
    const QByteArray path = QFile::encodeName(name);
    struct stat entry {};
    if (::lstat(path.constData(), &entry) != 0)
        return DefaultRoughnessCoefficients;
    const bool link = S_ISLNK(entry.st_mode);
    if (link && ::stat(path.constData(), &entry) != 0)
        return DefaultRoughnessCoefficients;
    // Directories, FIFOs and devices are never opened.
    if (!S_ISREG(entry.st_mode))
        return DefaultRoughnessCoefficients;
    // Permission changes may fail (a file of another user); reading decides.
    if (!link)
        ::chmod(path.constData(), Writable);
    QByteArray bytes;
    bool usable = false;
    {
        Descriptor file(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (link ? 0 : O_NOFOLLOW)));
        // One byte past the limit tells a file at the limit from a longer one, even where the size lies (/proc).
        usable = file.valid() && isRegular(file.get()) && entry.st_size <= CoefficientFileMaxSize &&
                 readPrefix(file.get(), CoefficientFileMaxSize + 1, bytes) && bytes.size() <= CoefficientFileMaxSize;
    }
    if (!link)
        setModeOfRegularFile(path.constData(), ReadOnly);
    if (!usable)
        return DefaultRoughnessCoefficients;
    return coefficientsFromFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

SaveFailure saveFailureOf(int error)
{
    switch (error) {
    case 0:
        return SaveFailure::None;
    case EACCES:
    case EPERM:
        return SaveFailure::PermissionDenied;
    case EROFS:
        return SaveFailure::ReadOnlyFileSystem;
    case ENOSPC:
    case EDQUOT:
        return SaveFailure::NoSpace;
    case EISDIR:
        return SaveFailure::IsDirectory;
    case ENOENT:
    case ENOTDIR:
        return SaveFailure::NoSuchDirectory;
    case NotRegular:
        return SaveFailure::NotRegularFile;
    default:
        return SaveFailure::Other;
    }
}

SaveResult writeCoefficientFile(const QString &name, const Coefficients &values)
{
    const std::string text = coefficientFileText(values);
    const QByteArray path = QFile::encodeName(name);
    struct stat entry {};
    if (::lstat(path.constData(), &entry) != 0)
        return resultOf(errno == ENOENT ? replaceWhole(path, text) : errno);
    if (S_ISLNK(entry.st_mode)) {
        // The link and the file it names are the user's arrangement: written through, left as they are.
        // A link to nothing yet creates its target.
        if (::stat(path.constData(), &entry) == 0 && !S_ISREG(entry.st_mode))
            return resultOf(S_ISDIR(entry.st_mode) ? EISDIR : NotRegular);
        return resultOf(rewriteInPlace(path, text, O_CREAT, KeepMode));
    }
    if (S_ISDIR(entry.st_mode))
        return resultOf(EISDIR);
    if (!S_ISREG(entry.st_mode))
        return resultOf(NotRegular);
    ::chmod(path.constData(), Writable);
    int error = replaceWhole(path, text);
    // The folder may refuse a new file, or room for a second copy, while the file itself can be written.
    if (error != 0)
        error = rewriteInPlace(path, text, O_NOFOLLOW, ReadOnly);
    if (error != 0)
        setModeOfRegularFile(path.constData(), ReadOnly);
    return resultOf(error);
}
