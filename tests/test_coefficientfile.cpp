// The coefficient file: what a file's bytes load, the exact bytes written, and the file on disk.
#include "core/coefficientfile.h"
#include "core/coefficientstore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

Q_DECLARE_METATYPE(Coefficients)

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

} // namespace

class TestCoefficientFile : public QObject {
    Q_OBJECT

private slots:
    void load_data();
    void load();
    void writesFactoryFileExactly();
    void roundTrip();
    void missingFileKeepsFactoryValuesAndCreatesNothing();
    void readLeavesFileReadOnly();
    void saveOverReadOnlyFile();
    void failedSaveKeepsOldFile();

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
    QString error;
    QVERIFY(writeCoefficientFile(QStringLiteral("rf3.dat"), Custom, &error));
    QCOMPARE(readAll(QStringLiteral("rf3.dat")), bytesOf(coefficientFileText(Custom)));
    QCOMPARE(modeOf(QStringLiteral("rf3.dat")), ReadOnlyForAll);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files) == QStringList{QStringLiteral("rf3.dat")}); // no temporary left
}

// A directory nothing can be written to: mode 0555, or for root (which ignores modes) the immutable flag.
void TestCoefficientFile::failedSaveKeepsOldFile()
{
    QTemporaryDir locked;
    QVERIFY(QDir::setCurrent(locked.path()));
    writeRaw(QStringLiteral("rf3.dat"), FactoryFile);
    const bool root = geteuid() == 0;
    if (root) {
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), locked.path()}) != 0)
            QSKIP("running as root on a file system without the immutable flag: no unwritable directory to test");
    } else {
        QFile::setPermissions(locked.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    QString error;
    const bool written = writeCoefficientFile(QStringLiteral("rf3.dat"), Custom, &error);
    if (root)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), locked.path()});
    else
        QFile::setPermissions(locked.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    QCOMPARE(readAll(QStringLiteral("rf3.dat")), FactoryFile);
    QVERIFY(QDir::setCurrent(dir.path()));
}

QTEST_GUILESS_MAIN(TestCoefficientFile)
#include "test_coefficientfile.moc"
