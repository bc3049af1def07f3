// The coefficient file: what a file's bytes load, the exact bytes written, and the file on disk.
#include "core/coefficientfile.h"
#include "core/coefficientstore.h"
#include "core/savemessage.h"
#include "texts/cs.h"
#include "texts/slotnames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(Coefficients)
Q_DECLARE_METATYPE(SaveFailure)

namespace {

const QByteArray FactoryFile = "[Po]\r\n150\r\n[Di]\r\n140\r\n[St]\r\n130\r\n[Pe]\r\n150\r\n[Pu]\r\n150\r\n"
                               "[Fr]\r\n150\r\n[Ac]\r\n140\r\n";
constexpr Coefficients Custom{160, 111, 85, 120, 999, 131, 150};

QByteArray bytesOf(const std::string &s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// Owner, group and other bits; the "user" bits say what this process may do, and root may do all.
constexpr QFileDevice::Permissions ReadOnlyForAll =
    QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

QFileDevice::Permissions modeOf(const QString &name)
{
    return QFile::permissions(name) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

QByteArray readAll(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeRaw(const QString &name, const QByteArray &bytes)
{
    QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Mode bits and inode of the entry itself (a link is not followed).
struct stat entryOf(const QString &name)
{
    struct stat entry {};
    ::lstat(QFile::encodeName(name).constData(), &entry);
    return entry;
}

mode_t modeBits(const QString &name)
{
    return entryOf(name).st_mode & 07777;
}

bool runs(const QString &program, const QStringList &arguments)
{
    return QProcess::execute(program, arguments) == 0;
}

// For one test, a folder that refuses new files or a file that refuses writes: mode bits for a
// user (folders only: a user may always give write permission back to their own file), the
// immutable flag for root, who ignores mode bits.
class Refusal {
public:
    explicit Refusal(const QString &path) : path(path)
    {
        if (geteuid() == 0)
            active = runs(QStringLiteral("chattr"), {QStringLiteral("+i"), path});
        else if (QFileInfo(path).isDir())
            active = ::chmod(QFile::encodeName(path).constData(), 0555) == 0;
    }
    ~Refusal()
    {
        if (active && geteuid() == 0)
            runs(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        else if (active)
            ::chmod(QFile::encodeName(path).constData(), 0755);
    }
    Refusal(const Refusal &) = delete;
    Refusal &operator=(const Refusal &) = delete;
    bool active = false;

private:
    QString path;
};

// A small file system of its own (root only), to make full or read-only.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const QString &path) : path(path)
    {
        mounted = geteuid() == 0 &&
                  runs(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                 QStringLiteral("size=64k"), QStringLiteral("pipeloss-test"), path});
    }
    ~SmallFileSystem()
    {
        if (mounted)
            runs(QStringLiteral("umount"), {QStringLiteral("-l"), path});
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;
    bool makeReadOnly()
    {
        return runs(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), path});
    }
    // A filler file takes every block left.
    bool fill()
    {
        QFile filler(path + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        return true;
    }
    bool mounted = false;

private:
    QString path;
};

// The largest resident set so far, in KiB.
long peakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Entries of the folder other than those a test made: no temporary copy may be left behind.
QStringList strays(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
    names.removeAll(QStringLiteral("rf3.dat"));
    names.removeAll(QStringLiteral("filler"));
    names.removeAll(QStringLiteral("target"));
    return names;
}

} // namespace

class TestCoefficientFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initTexts(); }
    void load_data();
    void load();
    void writesFactoryFileExactly();
    void roundTrip();
    void missingFileKeepsFactoryValuesAndCreatesNothing();
    void readLeavesFileReadOnly();
    void saveOverReadOnlyFile();
    void saveWhereTheFileCanBeWritten_data();
    void saveWhereTheFileCanBeWritten();
    void failedSave_data();
    void failedSave();
    void readTouchesOnlyItsOwnFile_data();
    void readTouchesOnlyItsOwnFile();
    void saveThroughLink_data();
    void saveThroughLink();
    void boundedRead_data();
    void boundedRead();
    void failureMessage_data();
    void failureMessage();
    void failureTextsDiffer();
    void pathOfRemovedFolder();

private:
    QTemporaryDir dir;
};

void TestCoefficientFile::load_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Coefficients>("expected");

    const Coefficients factory = DefaultRoughnessCoefficients;
    QTest::newRow("factory file") << FactoryFile << factory;
    QTest::newRow("custom values") << bytesOf(coefficientFileText(Custom)) << Custom;
    QTest::newRow("all on one line") << QByteArray("[Po]160[Di]111[St]85[Pe]120[Pu]999[Fr]131[Ac]150") << Custom;
    QTest::newRow("any line breaks, empty lines")
        << QByteArray("\n\n[Po\n]16\r0\r\n\r\n[Di]111\n[St]\r85[Pe]120\n\n[Pu]99\n9[Fr]131[Ac]150\n") << Custom;
    QTest::newRow("leading zero") << QByteArray(FactoryFile).replace("[Po]\r\n150", "[Po]\r\n0160")
                                  << Coefficients{160, 140, 130, 150, 150, 150, 140};
    QTest::newRow("text after the seventh value ignored") << FactoryFile + "[Po]\r\nxyz\r\n" << factory;
    QTest::newRow("value 0: all factory")
        << bytesOf(coefficientFileText(Custom)).replace("[Ac]\r\n150", "[Ac]\r\n000") << factory;
    QTest::newRow("keys out of order: all factory")
        << QByteArray("[Di]111[Po]160[St]85[Pe]120[Pu]999[Fr]131[Ac]150") << factory;
    QTest::newRow("lower-case key: all factory")
        << bytesOf(coefficientFileText(Custom)).replace("[Po]", "[po]") << factory;
    QTest::newRow("trailing space: all factory")
        << bytesOf(coefficientFileText(Custom)).replace("[St]\r\n85", "[St]\r\n85 ") << factory;
    QTest::newRow("byte-order mark: all factory") << "\xEF\xBB\xBF" + bytesOf(coefficientFileText(Custom)) << factory;
    QTest::newRow("sign: all factory") << bytesOf(coefficientFileText(Custom)).replace("[Di]\r\n111", "[Di]\r\n+111")
                                       << factory;
    QTest::newRow("letter after key: all factory")
        << bytesOf(coefficientFileText(Custom)).replace("[Fr]\r\n131", "[Fr]\r\nx131") << factory;
    QTest::newRow("file ends after a key: all factory")
        << QByteArray("[Po]160[Di]111[St]85[Pe]120[Pu]999[Fr]131[Ac]") << factory;
    QTest::newRow("2147483647 taken") << QByteArray("[Po]2147483647[Di]1[St]1[Pe]1[Pu]1[Fr]1[Ac]1")
                                      << Coefficients{2147483647, 1, 1, 1, 1, 1, 1};
    QTest::newRow("2147483648: all factory") << QByteArray("[Po]2147483648[Di]1[St]1[Pe]1[Pu]1[Fr]1[Ac]1") << factory;
    QTest::newRow("huge digit run: all factory") << "[Po]" + QByteArray(5000, '9') + "[Di]1" << factory;
    QTest::newRow("0x1A ends the text: all factory")
        << bytesOf(coefficientFileText(Custom)).replace("[Pu]", "\x1A[Pu]") << factory;
    QTest::newRow("0x1A after the values") << bytesOf(coefficientFileText(Custom)) + "\x1A[Po]1" << Custom;
    QTest::newRow("only line ends") << QByteArray("\r\n\r\n\n") << factory;
    QTest::newRow("empty") << QByteArray() << factory;
    QTest::newRow("NUL bytes") << QByteArray(16, '\0') << factory;
}

void TestCoefficientFile::load()
{
    QFETCH(QByteArray, file);
    QTEST(coefficientsFromFile(std::string_view(file.constData(), static_cast<std::size_t>(file.size()))), "expected");
}

void TestCoefficientFile::writesFactoryFileExactly()
{
    const QByteArray written = bytesOf(coefficientFileText(DefaultRoughnessCoefficients));
    QCOMPARE(written.size(), 77);
    QCOMPARE(written, FactoryFile);
}

void TestCoefficientFile::roundTrip()
{
    QCOMPARE(coefficientsFromFile(coefficientFileText(Custom)), Custom);
}

void TestCoefficientFile::missingFileKeepsFactoryValuesAndCreatesNothing()
{
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    QFile::remove(QStringLiteral("rf3.dat"));
    QCOMPARE(readCoefficientFile(QStringLiteral("rf3.dat")), DefaultRoughnessCoefficients);
    QVERIFY(!QFile::exists(QStringLiteral("rf3.dat")));
    QVERIFY(!fileExistsEx(QStringLiteral("rf3.dat")));
    QDir().mkdir(QStringLiteral("adir"));
    QVERIFY(!fileExistsEx(QStringLiteral("adir")));
}

void TestCoefficientFile::readLeavesFileReadOnly()
{
    QVERIFY(QDir::setCurrent(dir.path()));
    writeRaw(QStringLiteral("rf3.dat"), bytesOf(coefficientFileText(Custom)));
    QCOMPARE(readCoefficientFile(QStringLiteral("rf3.dat")), Custom);
    QCOMPARE(modeOf(QStringLiteral("rf3.dat")), ReadOnlyForAll);
}

void TestCoefficientFile::saveOverReadOnlyFile()
{
    QVERIFY(QDir::setCurrent(dir.path()));
    writeRaw(QStringLiteral("rf3.dat"), "old");
    QFile::setPermissions(QStringLiteral("rf3.dat"), QFileDevice::ReadOwner | QFileDevice::ReadOther);
    QVERIFY(writeCoefficientFile(QStringLiteral("rf3.dat"), Custom));
    QCOMPARE(readAll(QStringLiteral("rf3.dat")), bytesOf(coefficientFileText(Custom)));
    QCOMPARE(modeOf(QStringLiteral("rf3.dat")), ReadOnlyForAll);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files) == QStringList{QStringLiteral("rf3.dat")}); // no temporary left
}

enum class Place { Writable, RefusesNewFiles, Full };

// Over a file the program made read-only: replaced whole where the folder allows a new file
// beside it, otherwise rewritten in place.
void TestCoefficientFile::saveWhereTheFileCanBeWritten_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("folder allows new files: replaced whole") << int(Place::Writable) << false;
    QTest::newRow("folder refuses new files: rewritten in place") << int(Place::RefusesNewFiles) << true;
    QTest::newRow("no room for a second copy: rewritten in place") << int(Place::Full) << true;
}

void TestCoefficientFile::saveWhereTheFileCanBeWritten()
{
    QFETCH(int, place);
    QFETCH(bool, inPlace);
    QTemporaryDir folder;
    std::optional<SmallFileSystem> small;
    if (Place(place) == Place::Full) {
        small.emplace(folder.path());
        if (!small->mounted)
            QSKIP("a full file system needs root and tmpfs");
    }
    QVERIFY(QDir::setCurrent(folder.path()));
    QVERIFY(writeCoefficientFile(QStringLiteral("rf3.dat"), DefaultRoughnessCoefficients));
    QCOMPARE(modeOf(QStringLiteral("rf3.dat")), ReadOnlyForAll);
    const ino_t before = entryOf(QStringLiteral("rf3.dat")).st_ino;

    std::optional<Refusal> refusal;
    if (Place(place) == Place::RefusesNewFiles) {
        refusal.emplace(folder.path());
        if (!refusal->active)
            QSKIP("no way here to make a folder refuse new files");
    }
    if (small)
        QVERIFY(small->fill());

    const SaveResult saved = writeCoefficientFile(QStringLiteral("rf3.dat"), Custom);
    QVERIFY2(saved, qPrintable(saved.systemReason));
    QCOMPARE(readAll(QStringLiteral("rf3.dat")), bytesOf(coefficientFileText(Custom)));
    QCOMPARE(modeOf(QStringLiteral("rf3.dat")), ReadOnlyForAll);
    QCOMPARE(entryOf(QStringLiteral("rf3.dat")).st_ino == before, inPlace);
    refusal.reset();
    QCOMPARE(strays(folder.path()), QStringList());
    QVERIFY(QDir::setCurrent(dir.path()));
}

enum class Obstacle {
    FolderRefusesNewFiles,
    FileRefusesWrites,
    ReadOnlyFileSystem,
    FullFileSystem,
    FolderRemoved,
    Directory,
    LinkToDirectory,
    Fifo,
};

// The reason of a failed save, and nothing changed: an old file keeps its bytes, and no
// permission of anything but the program's own regular file is touched.
void TestCoefficientFile::failedSave_data()
{
    QTest::addColumn<int>("obstacle");
    QTest::addColumn<SaveFailure>("failure");
    QTest::newRow("new file, folder refuses new files")
        << int(Obstacle::FolderRefusesNewFiles) << SaveFailure::PermissionDenied;
    QTest::newRow("file refuses writes") << int(Obstacle::FileRefusesWrites) << SaveFailure::PermissionDenied;
    QTest::newRow("read-only file system") << int(Obstacle::ReadOnlyFileSystem) << SaveFailure::ReadOnlyFileSystem;
    QTest::newRow("full file system, no file yet") << int(Obstacle::FullFileSystem) << SaveFailure::NoSpace;
    QTest::newRow("working folder removed") << int(Obstacle::FolderRemoved) << SaveFailure::NoSuchDirectory;
    QTest::newRow("rf3.dat is a directory") << int(Obstacle::Directory) << SaveFailure::IsDirectory;
    QTest::newRow("rf3.dat links to a directory") << int(Obstacle::LinkToDirectory) << SaveFailure::IsDirectory;
    QTest::newRow("rf3.dat is a FIFO") << int(Obstacle::Fifo) << SaveFailure::NotRegularFile;
}

void TestCoefficientFile::failedSave()
{
    QFETCH(int, obstacle);
    QFETCH(SaveFailure, failure);
    QTemporaryDir folder;
    QVERIFY(QDir::setCurrent(folder.path()));
    const QString name = QStringLiteral("rf3.dat");
    // What the entry named rf3.dat leads to, whose mode must stay.
    QString kept = name;
    std::optional<SmallFileSystem> small;
    std::optional<Refusal> refusal;
    switch (Obstacle(obstacle)) {
    case Obstacle::FolderRefusesNewFiles:
        refusal.emplace(folder.path());
        break;
    case Obstacle::FileRefusesWrites:
        if (geteuid() != 0)
            QSKIP("only root can make a file of its own refuse writes");
        writeRaw(name, FactoryFile);
        QVERIFY(::chmod("rf3.dat", 0444) == 0);
        refusal.emplace(name);
        break;
    case Obstacle::ReadOnlyFileSystem:
        small.emplace(folder.path());
        if (!small->mounted)
            QSKIP("a read-only file system needs root and tmpfs");
        QVERIFY(QDir::setCurrent(folder.path())); // onto the mounted file system
        writeRaw(name, FactoryFile);
        QVERIFY(::chmod("rf3.dat", 0444) == 0);
        QVERIFY(small->makeReadOnly());
        break;
    case Obstacle::FullFileSystem:
        small.emplace(folder.path());
        if (!small->mounted)
            QSKIP("a full file system needs root and tmpfs");
        QVERIFY(QDir::setCurrent(folder.path()));
        QVERIFY(small->fill());
        break;
    case Obstacle::FolderRemoved: {
        QTemporaryDir doomed;
        QVERIFY(QDir::setCurrent(doomed.path()));
        QVERIFY(QDir().rmdir(doomed.path()));
        break;
    }
    case Obstacle::Directory:
        QVERIFY(QDir().mkdir(name));
        QVERIFY(::chmod("rf3.dat", 0750) == 0);
        break;
    case Obstacle::LinkToDirectory:
        QVERIFY(QDir().mkdir(QStringLiteral("target")));
        QVERIFY(::chmod("target", 0750) == 0);
        QVERIFY(QFile::link(QStringLiteral("target"), name));
        kept = QStringLiteral("target");
        break;
    case Obstacle::Fifo:
        QVERIFY(::mkfifo("rf3.dat", 0640) == 0);
        break;
    }
    if (refusal && !refusal->active)
        QSKIP("no way here to make it refuse writes");
    const struct stat before = entryOf(kept);
    // Opening a FIFO to compare it would block.
    const bool regular = QFileInfo(name).isFile();
    const QByteArray bytesBefore = regular ? readAll(name) : QByteArray();

    const SaveResult saved = writeCoefficientFile(name, Custom);

    const struct stat after = entryOf(kept);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(QFileInfo(name).isSymLink(), Obstacle(obstacle) == Obstacle::LinkToDirectory);
    if (regular)
        QCOMPARE(readAll(name), bytesBefore);
    QCOMPARE(saved.failure, failure);
    QCOMPARE(saved.systemReason.isEmpty(), failure == SaveFailure::NotRegularFile);
    refusal.reset();
    if (Obstacle(obstacle) != Obstacle::FolderRemoved)
        QCOMPARE(strays(folder.path()), QStringList());
    QVERIFY(QDir::setCurrent(dir.path()));
}

enum class Entry { OwnFile, Directory, LinkToDirectory, LinkToFile };

// Reading changes the mode of the program's own regular file only: never a directory, never
// what a link points to.
void TestCoefficientFile::readTouchesOnlyItsOwnFile_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<Coefficients>("expected");
    QTest::addColumn<bool>("madeReadOnly");
    QTest::newRow("own file") << int(Entry::OwnFile) << Custom << true;
    QTest::newRow("directory") << int(Entry::Directory) << DefaultRoughnessCoefficients << false;
    QTest::newRow("link to a directory") << int(Entry::LinkToDirectory) << DefaultRoughnessCoefficients << false;
    QTest::newRow("link to a file: read through") << int(Entry::LinkToFile) << Custom << false;
}

void TestCoefficientFile::readTouchesOnlyItsOwnFile()
{
    QFETCH(int, entry);
    QFETCH(bool, madeReadOnly);
    QTemporaryDir folder;
    QVERIFY(QDir::setCurrent(folder.path()));
    QString kept = QStringLiteral("rf3.dat");
    switch (Entry(entry)) {
    case Entry::OwnFile:
        writeRaw(kept, bytesOf(coefficientFileText(Custom)));
        break;
    case Entry::Directory:
        QVERIFY(QDir().mkdir(kept));
        break;
    case Entry::LinkToDirectory:
        kept = QStringLiteral("target");
        QVERIFY(QDir().mkdir(kept));
        QVERIFY(QFile::link(kept, QStringLiteral("rf3.dat")));
        break;
    case Entry::LinkToFile:
        kept = QStringLiteral("target");
        writeRaw(kept, bytesOf(coefficientFileText(Custom)));
        QVERIFY(QFile::link(kept, QStringLiteral("rf3.dat")));
        break;
    }
    QVERIFY(::chmod(QFile::encodeName(kept).constData(), 0640) == 0);

    QTEST(readCoefficientFile(QStringLiteral("rf3.dat")), "expected");
    QCOMPARE(modeBits(kept), madeReadOnly ? mode_t(0444) : mode_t(0640));
    QVERIFY(QDir::setCurrent(dir.path()));
}

// A link to a file elsewhere is the user's arrangement: the save writes the file it names and
// leaves the link a link and the file's mode as it was, usable by whoever set it up.
void TestCoefficientFile::saveThroughLink_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("link to a file") << true;
    QTest::newRow("link to a file not made yet") << false;
}

void TestCoefficientFile::saveThroughLink()
{
    QFETCH(bool, targetExists);
    QTemporaryDir folder;
    QVERIFY(QDir::setCurrent(folder.path()));
    QVERIFY(QDir().mkdir(QStringLiteral("elsewhere")));
    const QString target = QStringLiteral("elsewhere/target");
    if (targetExists) {
        writeRaw(target, FactoryFile);
        QVERIFY(::chmod("elsewhere/target", 0640) == 0);
    }
    QVERIFY(QFile::link(target, QStringLiteral("rf3.dat")));

    const SaveResult saved = writeCoefficientFile(QStringLiteral("rf3.dat"), Custom);
    QVERIFY2(saved, qPrintable(saved.systemReason));
    QVERIFY(QFileInfo(QStringLiteral("rf3.dat")).isSymLink());
    QCOMPARE(readAll(target), bytesOf(coefficientFileText(Custom)));
    if (targetExists)
        QCOMPARE(modeBits(target), mode_t(0640));
    else
        QVERIFY(modeBits(target) & S_IWUSR);
    QCOMPARE(readCoefficientFile(QStringLiteral("rf3.dat")), Custom);
    QVERIFY(QDir::setCurrent(dir.path()));
}

enum class Large { AtLimit, OverLimit, Sparse, Fifo, LinkToDevZero, LinkToFifo };

// A file over the limit is unusable and never read whole; what is not a regular file is not
// opened at all, so a FIFO without a writer cannot block start-up.
void TestCoefficientFile::boundedRead_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Coefficients>("expected");
    QTest::newRow("exactly 64 KiB: read") << int(Large::AtLimit) << Custom;
    QTest::newRow("64 KiB and one byte: factory values") << int(Large::OverLimit) << DefaultRoughnessCoefficients;
    QTest::newRow("sparse 5 GiB: factory values") << int(Large::Sparse) << DefaultRoughnessCoefficients;
    QTest::newRow("FIFO without a writer") << int(Large::Fifo) << DefaultRoughnessCoefficients;
    QTest::newRow("link to /dev/zero") << int(Large::LinkToDevZero) << DefaultRoughnessCoefficients;
    QTest::newRow("link to a FIFO") << int(Large::LinkToFifo) << DefaultRoughnessCoefficients;
}

void TestCoefficientFile::boundedRead()
{
    QFETCH(int, kind);
    QTemporaryDir folder;
    QVERIFY(QDir::setCurrent(folder.path()));
    const QString name = QStringLiteral("rf3.dat");
    // Valid values first, then text after the seventh value, which a reader ignores.
    const QByteArray valid = bytesOf(coefficientFileText(Custom));
    switch (Large(kind)) {
    case Large::AtLimit:
        writeRaw(name, valid + QByteArray(CoefficientFileMaxSize - valid.size(), '\n'));
        break;
    case Large::OverLimit:
        writeRaw(name, valid + QByteArray(CoefficientFileMaxSize + 1 - valid.size(), '\n'));
        break;
    case Large::Sparse: {
        writeRaw(name, valid);
        QFile file(name);
        QVERIFY(file.resize(qint64(5) << 30));
        break;
    }
    case Large::Fifo:
        QVERIFY(::mkfifo("rf3.dat", 0600) == 0);
        break;
    case Large::LinkToDevZero:
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), name));
        break;
    case Large::LinkToFifo:
        QVERIFY(::mkfifo("fifo", 0600) == 0);
        QVERIFY(QFile::link(QStringLiteral("fifo"), name));
        break;
    }

    const long memoryBefore = peakMemory();
    std::future<Coefficients> read = std::async(std::launch::async, [&] { return readCoefficientFile(name); });
    if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // Unblock a reader stuck in open() on the FIFO, then fail.
        const int writer = ::open("rf3.dat", O_WRONLY | O_NONBLOCK);
        read.wait();
        if (writer >= 0)
            ::close(writer);
        QFAIL("reading rf3.dat did not return");
    }
    QTEST(read.get(), "expected");
    QVERIFY2(peakMemory() - memoryBefore < 32 * 1024, "read more than a bounded prefix");
    QVERIFY(QDir::setCurrent(dir.path()));
}

// What failed, where and why in the program's language; the system's words only where no
// reason of the program's own fits.
void TestCoefficientFile::failureMessage_data()
{
    QTest::addColumn<SaveFailure>("failure");
    QTest::addColumn<int>("reasonSlot");
    QTest::addColumn<QString>("systemReason");
    QTest::addColumn<QString>("shownReason");
    const QString io = QStringLiteral("Input/output error");
    QTest::newRow("permission denied") << SaveFailure::PermissionDenied << slot::ReasonPermissionDenied
                                       << QStringLiteral("Permission denied") << QString();
    QTest::newRow("read-only file system") << SaveFailure::ReadOnlyFileSystem << slot::ReasonReadOnlyFileSystem
                                           << QStringLiteral("Read-only file system") << QString();
    QTest::newRow("no space") << SaveFailure::NoSpace << slot::ReasonNoSpace
                              << QStringLiteral("No space left on device") << QString();
    QTest::newRow("is a directory") << SaveFailure::IsDirectory << slot::ReasonIsDirectory
                                    << QStringLiteral("Is a directory") << QString();
    QTest::newRow("no such directory") << SaveFailure::NoSuchDirectory << slot::ReasonNoSuchDirectory
                                       << QStringLiteral("No such file or directory") << QString();
    QTest::newRow("not a regular file") << SaveFailure::NotRegularFile << slot::ReasonNotRegularFile << QString()
                                        << QString();
    QTest::newRow("other, with the system's words")
        << SaveFailure::Other << slot::ReasonOther << io << QStringLiteral(" (") + io + QStringLiteral(")");
    QTest::newRow("other, without") << SaveFailure::Other << slot::ReasonOther << QString() << QString();
}

void TestCoefficientFile::failureMessage()
{
    QFETCH(SaveFailure, failure);
    QFETCH(int, reasonSlot);
    QFETCH(QString, systemReason);
    QFETCH(QString, shownReason);
    const QString path = QStringLiteral("/home/ayşe/proje/rf3.dat");
    const QStringList lines = saveFailureMessage(failure, path, systemReason).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[0], textSlot(slot::SaveFailureHeadline));
    QCOMPARE(lines[1], QString());
    QCOMPARE(lines[2], textSlot(slot::SaveFailureFile) + QStringLiteral(" ") + path);
    QCOMPARE(lines[3], textSlot(slot::SaveFailureReason) + QStringLiteral(" ") + textSlot(reasonSlot) + shownReason);
    QCOMPARE(lines[4], QString());
    QCOMPARE(lines[5], textSlot(slot::SaveFailureStayInForce));
    QCOMPARE(saveFailureTitle(), textSlot(slot::SaveFailureTitle));
}

// Each reason says something of its own; no slot of the message is left empty.
void TestCoefficientFile::failureTextsDiffer()
{
    QStringList texts;
    for (int slot = slot::SaveFailureTitle; slot <= slot::ReasonOther; ++slot) {
        QVERIFY2(!textSlot(slot).trimmed().isEmpty(), qPrintable(QString::number(slot)));
        texts << textSlot(slot);
    }
    texts.removeDuplicates();
    QCOMPARE(texts.size(), slot::ReasonOther - slot::SaveFailureTitle + 1);
}

// The message names where the file was even when its folder has gone.
void TestCoefficientFile::pathOfRemovedFolder()
{
    QTemporaryDir doomed;
    const QString where = QFileInfo(doomed.path()).canonicalFilePath();
    QVERIFY(QDir::setCurrent(doomed.path()));
    QCOMPARE(coefficientFilePath(QStringLiteral("rf3.dat")), where + QStringLiteral("/rf3.dat"));
    QVERIFY(QDir().rmdir(doomed.path()));
    QCOMPARE(coefficientFilePath(QStringLiteral("rf3.dat")), where + QStringLiteral("/rf3.dat"));
    QVERIFY(QDir::setCurrent(dir.path()));
}

QTEST_GUILESS_MAIN(TestCoefficientFile)
#include "test_coefficientfile.moc"
