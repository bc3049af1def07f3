// pipeloss-cli as a program: exit codes and streams, the same bytes in every locale, and the
// coefficient file and preferences only ever read.
#include "core/coefficientfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out, err;
};

const QByteArray CustomFile = "[Po]\r\n160\r\n[Di]\r\n111\r\n[St]\r\n85\r\n[Pe]\r\n120\r\n[Pu]\r\n159\r\n"
                              "[Fr]\r\n131\r\n[Ac]\r\n150\r\n";

// Everything a file's owner could see change.
struct FileState {
    bool exists = false;
    QFile::Permissions permissions;
    QDateTime modified;
    QByteArray bytes;
    bool operator==(const FileState &) const = default;
};

FileState stateOf(const QString &path)
{
    FileState s;
    const QFileInfo info(path);
    s.exists = info.exists();
    if (!s.exists)
        return s;
    s.permissions = info.permissions();
    s.modified = info.lastModified();
    if (info.isFile()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            s.bytes = file.readAll();
    }
    return s;
}

} // namespace

class TestCliProcess : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void errorsThroughTheProgram_data();
    void errorsThroughTheProgram();
    void sameBytesInEveryLocale_data();
    void sameBytesInEveryLocale();
    void coefficientFileIsOnlyRead_data();
    void coefficientFileIsOnlyRead();
    void preferencesAreOnlyRead();
    void flowsFromStandardInput();
    void lineFileFromStandardInput();

private:
    Run run(const QStringList &args, const QString &workingDirectory = {}, const QStringList &environment = {},
            const QByteArray &input = {});
    double poCoefficient(const QString &workingDirectory);

    QTemporaryDir home;
    QString locales; // LOCPATH with the locales generated here, empty when localedef is missing
};

void TestCliProcess::initTestCase()
{
    QVERIFY(QFileInfo(QStringLiteral(PIPELOSS_CLI)).isExecutable());
    QVERIFY(home.isValid());
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("cwd")));
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("config")));
    // The system may hold only C locales; glibc takes generated ones from LOCPATH.
    const QString dir = home.filePath(QStringLiteral("locales"));
    QDir().mkpath(dir);
    bool generated = true;
    for (const char *name : {"tr_TR", "de_DE"}) {
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QLatin1String(name), QStringLiteral("-f"),
                                                      QStringLiteral("UTF-8"), dir + u'/' + name + ".UTF-8"});
        generated = generated && localedef.waitForFinished(60000) && localedef.exitStatus() == QProcess::NormalExit &&
                    QFileInfo::exists(dir + u'/' + name + ".UTF-8");
    }
    if (generated)
        locales = dir;
    else
        qWarning("localedef could not generate tr_TR and de_DE; only Qt's own locale data changes");
}

Run TestCliProcess::run(const QStringList &args, const QString &workingDirectory, const QStringList &environment,
                        const QByteArray &input)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    if (!locales.isEmpty())
        env.insert(QStringLiteral("LOCPATH"), locales);
    for (const QString &setting : environment)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(workingDirectory.isEmpty() ? home.filePath(QStringLiteral("cwd")) : workingDirectory);
    p.start(QStringLiteral(PIPELOSS_CLI), args);
    if (!p.waitForStarted())
        return {};
    p.write(input);
    p.closeWriteChannel();
    Run r;
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// C of PVC-O as the program takes it from the working directory.
double TestCliProcess::poCoefficient(const QString &workingDirectory)
{
    const Run r =
        run({"calc", "--diameter", "100", "--family", "po", "--flow", "5", "--format", "json"}, workingDirectory);
    if (r.exitCode != 0)
        return -1;
    return QJsonDocument::fromJson(r.out).object()["hazen_williams"].toObject()["c"].toDouble();
}

void TestCliProcess::errorsThroughTheProgram_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("named");
    QTest::newRow("no command") << QStringList{} << "calc";
    QTest::newRow("unknown command") << QStringList{"sizes"} << "sizes";
    QTest::newRow("malformed flow") << QStringList{"size", "--flow", "1,5"} << "--flow 1,5";
    QTest::newRow("value missing") << QStringList{"size", "--flow"} << "--flow";
    QTest::newRow("unknown pipe") << QStringList{"calc", "--pipe", "st-1", "--flow", "1"} << "--pipe st-1";
    QTest::newRow("flows file missing") << QStringList{"size", "--flows", "/nonexistent/flows"}
                                        << "--flows /nonexistent/flows";
}

void TestCliProcess::errorsThroughTheProgram()
{
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    const Run r = run(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(r.err.count('\n'), 1);
    QVERIFY2(QString::fromUtf8(r.err).contains(named), r.err.constData());
}

void TestCliProcess::sameBytesInEveryLocale_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("calc text") << QStringList{"calc",     "--pipe", "po-10-1.6-450-160", "--flow", "12.5",
                                              "--length", "850.25"};
    QTest::newRow("calc json") << QStringList{"calc",        "--diameter", "98.5",          "--c",      "137.5",
                                              "--roughness", "0.015",      "--temperature", "12.5",     "--flow",
                                              "7.75",        "--length",   "0.5",           "--format", "json"};
    QTest::newRow("size csv") << QStringList{"size",           "--flow", "25.5",     "--length", "1200",
                                             "--max-gradient", "4.5",    "--format", "csv"};
    QTest::newRow("size text") << QStringList{"size", "--flow", "3.5", "--family", "pe,pu", "--all"};
    QTest::newRow("catalogue json") << QStringList{"catalogue", "--family", "st,fr", "--format", "json"};
    QTest::newRow("help") << QStringList{"--help"};
}

// Turkish and German write decimal commas; the program's numbers keep their points.
void TestCliProcess::sameBytesInEveryLocale()
{
    QFETCH(QStringList, args);
    const Run c = run(args);
    QCOMPARE(c.exitCode, 0);
    QVERIFY(!c.out.isEmpty());
    for (const char *locale : {"tr_TR.UTF-8", "de_DE.UTF-8"}) {
        const QString name = QString::fromLatin1(locale);
        const Run local = run(
            args, {},
            {QStringLiteral("LC_ALL=") + name, QStringLiteral("LANG=") + name, QStringLiteral("LC_NUMERIC=") + name});
        QCOMPARE(local.exitCode, 0);
        QVERIFY2(local.out == c.out, locale);
        QVERIFY(local.err.isEmpty());
    }
    // And a comma is no decimal separator on input either.
    const Run comma = run({"size", "--flow", "1,5"}, {}, {QStringLiteral("LC_ALL=de_DE.UTF-8")});
    QCOMPARE(comma.exitCode, 2);
}

void TestCliProcess::coefficientFileIsOnlyRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("c");
    QTest::newRow("absent") << "none" << QByteArray() << 0 << 150.0;
    QTest::newRow("writable file") << "file" << CustomFile << 0644 << 160.0;
    QTest::newRow("read-only file, as the window leaves it") << "file" << CustomFile << 0444 << 160.0;
    QTest::newRow("owner only") << "file" << CustomFile << 0600 << 160.0;
    QTest::newRow("unusable content") << "file" << QByteArray("[Po]\r\nx\r\n") << 0644 << 150.0;
    QTest::newRow("longer than the bound, values first")
        << "file" << CustomFile + QByteArray(100000, ' ') << 0644 << 160.0;
    QTest::newRow("a folder") << "folder" << QByteArray() << 0755 << 150.0;
    QTest::newRow("a named pipe nobody writes") << "fifo" << QByteArray() << 0644 << 150.0;
}

// C comes from rf3.dat as the window would read it; the file is never created, written or re-permissioned.
void TestCliProcess::coefficientFileIsOnlyRead()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(int, mode);
    QFETCH(double, c);
    QTemporaryDir cwd;
    QVERIFY(cwd.isValid());
    const QString path = cwd.filePath(QLatin1String(CoefficientFileName));
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        QCOMPARE(::chmod(native.constData(), mode_t(mode)), 0);
        // The window's reading of the same bytes.
        QCOMPARE(c, double(coefficientsFromFile(std::string_view(bytes.constData(), std::size_t(bytes.size())))[0]));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(native.constData(), mode_t(mode)), 0);
    }
    const FileState before = stateOf(path);
    QTest::qWait(20); // a rewrite would show in the modification time

    QCOMPARE(poCoefficient(cwd.path()), c);
    for (const QStringList &args :
         {QStringList{"size", "--flow", "10", "--all", "--format", "csv"}, QStringList{"catalogue", "--family", "ac"},
          QStringList{"--help"}, QStringList{"size", "--flow", "x"}})
        QVERIFY(run(args, cwd.path()).exitCode >= 0);

    QVERIFY(stateOf(path) == before);
    if (kind == QLatin1String("fifo")) {
        struct stat status {};
        QCOMPARE(::stat(native.constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
    }
    QCOMPARE(QDir(cwd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             kind == QLatin1String("none") ? QStringList{} : QStringList{QLatin1String(CoefficientFileName)});
}

// k and the temperature come from the desktop program's preferences, which stay as they were.
void TestCliProcess::preferencesAreOnlyRead()
{
    const QString config = home.filePath(QStringLiteral("config"));
    const QString store = config + QStringLiteral("/pipeloss/pipeloss.conf");
    const QStringList args{"calc", "--diameter", "100", "--family", "po", "--flow", "5", "--format", "json"};

    QFile::remove(store);
    const QJsonObject defaults = QJsonDocument::fromJson(run(args).out).object();
    QCOMPARE(defaults["darcy_weisbach"]["roughness_mm"].toDouble(), 0.003);
    QCOMPARE(defaults["darcy_weisbach"]["temperature_c"].toDouble(), 10.0);
    QVERIFY2(!QFileInfo::exists(config + QStringLiteral("/pipeloss")), "the program created its store");

    {
        QSettings settings(store, QSettings::IniFormat);
        settings.setValue(QStringLiteral("hydraulics/roughness/Po"), 0.007);
        settings.setValue(QStringLiteral("hydraulics/temperature"), 20);
    }
    const FileState before = stateOf(store);
    QVERIFY(before.exists);
    QTest::qWait(20);
    const QJsonObject saved = QJsonDocument::fromJson(run(args).out).object();
    QCOMPARE(saved["darcy_weisbach"]["roughness_mm"].toDouble(), 0.007);
    QCOMPARE(saved["darcy_weisbach"]["temperature_c"].toDouble(), 20.0);
    QVERIFY(stateOf(store) == before);
    QFile::remove(store);
}

void TestCliProcess::flowsFromStandardInput()
{
    const Run r = run({"calc", "--pipe", "pe-10-110", "--flows", "-", "--format", "csv"}, {}, {}, "flow_lps\n4\n2.5\n");
    QCOMPARE(r.exitCode, 0);
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    const int flow = int(lines[0].split(',').indexOf("flow_lps"));
    QVERIFY(flow > 0);
    // Descriptions of this family hold no comma, so a plain split finds the column.
    QCOMPARE(lines[1].split(',').value(flow), QByteArray("4"));
    QCOMPARE(lines[2].split(',').value(flow), QByteArray("2.5"));
}

// "-" reads the line from standard input, in the semicolon form a spreadsheet writes.
void TestCliProcess::lineFileFromStandardInput()
{
    const QByteArray line = "\xEF\xBB\xBFname;chainage_m;elevation_m;inner_diameter_mm;c\r\n"
                            "A;0;100,5;;\r\nB;1000;80;200;130\r\n";
    const Run r = run({"profile", "-", "--head-start", "110", "--flow", "20", "--format", "json"}, {}, {}, line);
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.err.isEmpty());
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    const QJsonArray nodes = o["nodes"].toArray();
    QCOMPARE(nodes.size(), 2);
    QCOMPARE(nodes[0].toObject()["elevation_m"].toDouble(), 100.5);
    QCOMPARE(nodes[1].toObject()["name"].toString(), QStringLiteral("B"));
    QVERIFY(nodes[1].toObject()["hgl_m"].toDouble() < 110);
}

QTEST_GUILESS_MAIN(TestCliProcess)
#include "test_cli_process.moc"
