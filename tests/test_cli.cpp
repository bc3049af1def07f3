// The command line run in-process: its refusals, its numbers against the engine and the published
// Darcy–Weisbach example, its three output forms and the --flows file.
#include "catalogue/entries.h"
#include "catalogue/selection.h"
#include "cli/clitexts.h"
#include "cli/run.h"
#include "core/hazenwilliams.h"
#include "core/linefile.h"
#include "core/materials.h"
#include "core/numbertext.h"
#include "core/sizing.h"
#include "core/water.h"
#include "texts/cs.h"
#include "texts/language.h"
#include "texts/profiletexts.h"
#include "texts/slotnames.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <bit>
#include <cmath>

namespace {

QStringList arguments(const QString &line)
{
    return QStringList{QStringLiteral("pipeloss-cli")} + line.split(u' ', Qt::SkipEmptyParts);
}

// Factory C except PVC-O, and preferences off their defaults, so a test sees which one is used.
CliEnvironment testEnvironment()
{
    CliEnvironment env;
    env.coefficients[FamilyPo] = 155;
    env.prefs.roughness[FamilyPo] = 0.005;
    env.prefs.roughness[FamilyDi] = 0.05;
    env.prefs.temperature = 15;
    return env;
}

CliResult run(const QStringList &args)
{
    return runCli(args, testEnvironment());
}

CliResult run(const QString &line)
{
    return run(arguments(line));
}

QJsonDocument json(const QString &line)
{
    const CliResult r = run(line);
    if (r.exitCode != 0)
        qWarning("%s", r.err.constData());
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("%s", qPrintable(error.errorString()));
    return doc;
}

// One CSV record: commas outside quotes split, "" in quotes is a quote.
QStringList csvRecord(const QString &line)
{
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
            fields.back() += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            fields << QString();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

QList<QStringList> csv(const QByteArray &out)
{
    QList<QStringList> records;
    for (const QString &line : QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts))
        records << csvRecord(line);
    return records;
}

QSet<QString> keys(const QJsonObject &o)
{
    const QStringList k = o.keys();
    return QSet<QString>(k.begin(), k.end());
}

QSet<QString> set(std::initializer_list<const char *> names)
{
    QSet<QString> s;
    for (const char *n : names)
        s << QString::fromLatin1(n);
    return s;
}

const QSet<QString> ResultKeys =
    set({"inner_diameter_mm", "flow_lps", "length_m", "velocity_mps", "hazen_williams", "darcy_weisbach"});
const QSet<QString> HwKeys = set({"c", "gradient_m_per_m", "head_loss_m"});
const QSet<QString> DwKeys = set({"roughness_mm", "temperature_c", "kinematic_viscosity_m2_per_s", "reynolds",
                                  "friction_factor", "gradient_m_per_m", "head_loss_m"});
const QSet<QString> PipeKeys = set({"id", "family", "description", "pressure_bar", "nominal_diameter",
                                    "outer_diameter_mm", "wall_thickness_mm", "inner_diameter_mm"});

const CatalogueEntry &entry(const QString &id)
{
    static const std::vector<CatalogueEntry> entries = catalogueEntries();
    for (const CatalogueEntry &e : entries)
        if (e.id == id)
            return e;
    qFatal("no pipe %s", qPrintable(id));
}

double nu(double celsius)
{
    return *waterKinematicViscosity(celsius);
}

// The result object against the engine, number for number: shortest round-trip texts read back exactly.
void compareWithEngine(const QJsonObject &o, double inner, double flow, std::optional<double> length,
                       const HydraulicParameters &p, std::optional<double> temperature)
{
    const std::optional<PipeResult> want = pipeResult(inner, flow, length, p);
    QVERIFY(want);
    QCOMPARE(o["inner_diameter_mm"].toDouble(), inner);
    QCOMPARE(o["flow_lps"].toDouble(), flow);
    QCOMPARE(o["length_m"].isNull(), !length);
    QCOMPARE(o["velocity_mps"].toDouble(), want->velocity);
    const QJsonObject hw = o["hazen_williams"].toObject();
    QCOMPARE(hw["c"].toDouble(), p.coefficient);
    QCOMPARE(hw["gradient_m_per_m"].toDouble(), want->hwGradient);
    QCOMPARE(hw["head_loss_m"].isNull(), !length);
    if (length)
        QCOMPARE(hw["head_loss_m"].toDouble(), *want->hwHeadLoss);
    const QJsonObject dw = o["darcy_weisbach"].toObject();
    QCOMPARE(dw["roughness_mm"].toDouble(), p.roughness);
    QCOMPARE(dw["kinematic_viscosity_m2_per_s"].toDouble(), p.viscosity);
    QCOMPARE(dw["temperature_c"].isNull(), !temperature);
    if (temperature)
        QCOMPARE(dw["temperature_c"].toDouble(), *temperature);
    QCOMPARE(dw["reynolds"].toDouble(), want->dw.reynolds);
    QCOMPARE(dw["friction_factor"].toDouble(), want->dw.frictionFactor);
    QCOMPARE(dw["gradient_m_per_m"].toDouble(), want->dw.gradient);
    if (length)
        QCOMPARE(dw["head_loss_m"].toDouble(), *want->dw.headLoss);
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void badInput_data();
    void badInput();
    void helpAndVersion();
    void language_data();
    void language();

    void calcEqualsTheEngine_data();
    void calcEqualsTheEngine();
    void publishedDarcyWeisbachExample();
    void jsonShapes();
    void csvHeaders_data();
    void csvHeaders();
    void csvCarriesFullPrecision();
    void textRoundsLikeTheWindow();

    void flowsFiles_data();
    void flowsFiles();
    void sizeFilters_data();
    void sizeFilters();
    void sizeAllMarksWhatTheFilterKeeps();
    void sizePerBoreKeepsTheLowestRating_data();
    void sizePerBoreKeepsTheLowestRating();
    void catalogueListsEveryEntry();

    void profileErrors_data();
    void profileErrors();
    void profileEqualsTheEngine_data();
    void profileEqualsTheEngine();
    void profileJsonFieldsAndNulls();
    void profileCsvBlocks();
    void profileTextRoundsLikeTheWindow();

private:
    QTemporaryDir dir;
    QString write(const QString &name, const QByteArray &bytes);
};

void TestCli::initTestCase()
{
    initTexts();
    QVERIFY(dir.isValid());
}

QString TestCli::write(const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestCli::badInput_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("named"); // the option and value the message must name

    const QString own = QStringLiteral("calc --diameter 100 --c 130 --roughness 0.1 ");
    QTest::newRow("no command") << ""
                                << "calc";
    QTest::newRow("unknown command") << "frob --flow 5"
                                     << "frob";
    QTest::newRow("unknown option") << "catalogue --frob"
                                    << "--frob";
    QTest::newRow("unknown option with a value") << "size --flow 5 --frob=1"
                                                 << "--frob";
    QTest::newRow("unknown short option") << "catalogue -x"
                                          << "-x";
    QTest::newRow("value missing") << own + "--flow"
                                   << "--flow";
    QTest::newRow("flow not a number") << own + "--flow abc"
                                       << "--flow abc";
    QTest::newRow("flow with a decimal comma") << own + "--flow 1,5"
                                               << "--flow 1,5";
    QTest::newRow("flow empty") << own + "--flow="
                                << "--flow";
    QTest::newRow("flow zero") << own + "--flow 0"
                               << "--flow 0";
    QTest::newRow("flow negative") << own + "--flow -2"
                                   << "--flow -2";
    QTest::newRow("flow infinite") << own + "--flow inf"
                                   << "--flow inf";
    QTest::newRow("flow NaN") << own + "--flow nan"
                              << "--flow nan";
    QTest::newRow("flow beyond the doubles") << own + "--flow 1e999"
                                             << "--flow 1e999";
    QTest::newRow("flow with no finite result") << "size --flow 1e300"
                                                << "--flow 1e300";
    QTest::newRow("diameter zero") << "calc --diameter 0 --c 130 --roughness 0 --flow 1"
                                   << "--diameter 0";
    QTest::newRow("diameter negative") << "calc --diameter -100 --c 130 --roughness 0 --flow 1"
                                       << "--diameter -100";
    QTest::newRow("diameter hex") << "calc --diameter 0x10 --c 130 --roughness 0 --flow 1"
                                  << "--diameter 0x10";
    QTest::newRow("diameter without family or C") << "calc --diameter 100 --roughness 0.1 --flow 1"
                                                  << "--c";
    QTest::newRow("diameter without family or k") << "calc --diameter 100 --c 130 --flow 1"
                                                  << "--roughness";
    QTest::newRow("diameter below the family's k") << "calc --diameter 0.02 --family di --flow 1"
                                                   << "--diameter 0.02";
    QTest::newRow("unknown pipe") << "calc --pipe po-10-1.6-450-161 --flow 1"
                                  << "--pipe po-10-1.6-450-161";
    QTest::newRow("unknown family") << "catalogue --family po,xx"
                                    << "--family po,xx";
    QTest::newRow("empty family") << "size --flow 5 --family po,,"
                                  << "--family po,,";
    QTest::newRow("two families for calc") << "calc --diameter 100 --family po,di --flow 1"
                                           << "--family po,di";
    QTest::newRow("unknown format") << "catalogue --format xml"
                                    << "--format xml";
    QTest::newRow("unknown formula") << "size --flow 5 --formula cw"
                                     << "--formula cw";
    QTest::newRow("negative length") << "calc --pipe po-10-1.6-450-160 --flow 1 --length -1"
                                     << "--length -1";
    QTest::newRow("C zero") << "calc --diameter 100 --c 0 --roughness 0 --flow 1"
                            << "--c 0";
    QTest::newRow("roughness out of range") << "calc --diameter 200 --c 130 --roughness 61 --flow 1"
                                            << "--roughness 61";
    QTest::newRow("roughness negative") << "calc --diameter 200 --c 130 --roughness -0.1 --flow 1"
                                        << "--roughness -0.1";
    QTest::newRow("roughness as large as the bore") << "calc --diameter 20 --c 130 --roughness 20 --flow 1"
                                                    << "--roughness 20";
    QTest::newRow("temperature out of range") << own + "--flow 1 --temperature 41"
                                              << "--temperature 41";
    QTest::newRow("viscosity zero") << own + "--flow 1 --viscosity 0"
                                    << "--viscosity 0";
    QTest::newRow("temperature and viscosity") << own + "--flow 1 --temperature 10 --viscosity 1e-6"
                                               << "--viscosity";
    QTest::newRow("pipe and diameter") << "calc --pipe po-10-1.6-450-160 --diameter 100 --flow 1"
                                       << "--diameter 100";
    QTest::newRow("pipe and family") << "calc --pipe po-10-1.6-450-160 --family po --flow 1"
                                     << "--family po";
    QTest::newRow("neither pipe nor diameter") << "calc --flow 1"
                                               << "--pipe, --diameter";
    QTest::newRow("flow and flows") << own + "--flow 1 --flows f.txt"
                                    << "--flows f.txt";
    QTest::newRow("neither flow nor flows") << "size --length 100"
                                            << "--flow, --flows";
    QTest::newRow("option of another command") << "catalogue --flow 5"
                                               << "--flow 5";
    QTest::newRow("calc option for size") << "size --flow 5 --c 130"
                                          << "--c 130";
    QTest::newRow("option given twice") << "size --flow 5 --flow 6"
                                        << "--flow";
    QTest::newRow("switch with a value") << "size --flow 5 --all=yes"
                                         << "--all yes";
    QTest::newRow("per bore for calc") << own + "--flow 5 --per-bore"
                                       << "--per-bore";
    QTest::newRow("extra argument") << "catalogue po"
                                    << "po";
    QTest::newRow("velocity band upside down") << "size --flow 5 --min-velocity 3"
                                               << "--min-velocity 3";
    QTest::newRow("max velocity zero") << "size --flow 5 --min-velocity 0 --max-velocity 0"
                                       << "--max-velocity 0";
    QTest::newRow("negative gradient limit") << "size --flow 5 --max-gradient -1"
                                             << "--max-gradient -1";
    QTest::newRow("negative pressure") << "size --flow 5 --min-pressure -1"
                                       << "--min-pressure -1";
    QTest::newRow("help beside an unknown option") << "--help --frob"
                                                   << "--frob";
    QTest::newRow("flows file missing") << "size --flows %DIR%/missing.txt"
                                        << "--flows %DIR%/missing.txt";
    QTest::newRow("flows file a folder") << "size --flows %DIR%"
                                         << "--flows %DIR%";
    QTest::newRow("flows file empty") << "size --flows %DIR%/empty.txt"
                                      << "--flows %DIR%/empty.txt";
    QTest::newRow("flows line not a number") << "size --flows %DIR%/bad.txt"
                                             << "--flows %DIR%/bad.txt";
    QTest::newRow("flows line zero") << "size --flows %DIR%/zero.txt"
                                     << "--flows %DIR%/zero.txt";
    QTest::newRow("flows CSV without the column") << "size --flows %DIR%/nocolumn.csv"
                                                  << "flow_lps";
    QTest::newRow("flows CSV row without a flow") << "size --flows %DIR%/short.csv"
                                                  << "--flows %DIR%/short.csv";
}

// Exit 2, nothing on standard output, one line on standard error naming the option and value.
void TestCli::badInput()
{
    write(QStringLiteral("empty.txt"), "\n# nothing\n\n");
    write(QStringLiteral("bad.txt"), "5\n1.5.2\n");
    write(QStringLiteral("zero.txt"), "5\n0\n");
    write(QStringLiteral("nocolumn.csv"), "name,flow\nA,5\n");
    write(QStringLiteral("short.csv"), "name,flow_lps\nA,5\nB\n");
    QFETCH(QString, line);
    QFETCH(QString, named);
    line.replace(QStringLiteral("%DIR%"), dir.path());
    named.replace(QStringLiteral("%DIR%"), dir.path());

    const CliResult r = run(line);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.out.isEmpty(), r.out.left(200).constData());
    QVERIFY(r.err.endsWith('\n'));
    QCOMPARE(r.err.count('\n'), 1);
    const QString message = QString::fromUtf8(r.err);
    QVERIFY2(message.startsWith(QStringLiteral("pipeloss-cli: ")), r.err.constData());
    QVERIFY2(message.contains(named), qPrintable(message + QStringLiteral(" does not name ") + named));
}

void TestCli::helpAndVersion()
{
    for (const char *line : {"--help", "-h", "calc --help", "size --flow 5 -h"}) {
        const CliResult r = run(QString::fromLatin1(line));
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.err.isEmpty());
        const QString help = QString::fromUtf8(r.out);
        for (const char *name : {"catalogue",
                                 "calc",
                                 "size",
                                 "--family",
                                 "--format",
                                 "--pipe",
                                 "--diameter",
                                 "--flow",
                                 "--flows",
                                 "--length",
                                 "--c",
                                 "--roughness",
                                 "--temperature",
                                 "--viscosity",
                                 "--min-velocity",
                                 "--max-velocity",
                                 "--max-gradient",
                                 "--min-pressure",
                                 "--formula",
                                 "--all",
                                 "--language",
                                 "--per-bore",
                                 "--version",
                                 "profile",
                                 "--head-start",
                                 "--pump",
                                 "--sump-level",
                                 "--head-end",
                                 "--closure-time",
                                 "--support",
                                 "--bulk-modulus",
                                 "chainage_m",
                                 "surge_allowance",
                                 "minor_k"})
            QVERIFY2(help.contains(QString::fromLatin1(name)), name);
        for (const int slot : {CliText::HelpUsage, CliText::HelpCommands, CliText::HelpOptions, CliText::HelpFlows,
                               CliText::HelpNumbers, ProfileText::HelpProfile, ProfileText::HelpFileTitle,
                               ProfileText::HelpFileForm, ProfileText::HelpSources})
            QVERIFY2(help.contains(textSlot(slot)), qPrintable(textSlot(slot)));
    }
    const CliResult version = run(QStringLiteral("--version"));
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QByteArray("pipeloss-cli " PIPELOSS_VERSION "\n"));
}

namespace {

// Line slot + 1 of a language's texts file.
QString fileText(Language language, int slot)
{
    QFile file(QString::fromUtf8(language == Language::English ? PIPELOSS_TEXTS_EN : PIPELOSS_TEXTS_TR));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll().split('\n').value(slot));
}

} // namespace

void TestCli::language_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("variable"); // PIPELOSS_LANGUAGE; empty: not set
    QTest::addColumn<QString>("kept");     // the window's kept choice; empty: none
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("shown"); // a slot the output or the message shows
    const int tr = int(Language::Turkish), en = int(Language::English);
    const QString none;
    const QString fr = QStringLiteral("fr"), de = QStringLiteral("de"), eng = QStringLiteral("en"),
                  tur = QStringLiteral("tr");

    QTest::newRow("Turkish unless told") << "--help" << none << none << tr << 0 << int(CliText::HelpUsage);
    QTest::newRow("option before the command")
        << "--language en --help" << none << none << en << 0 << int(CliText::HelpUsage);
    QTest::newRow("option after the command")
        << "size --language en" << none << none << en << 2 << int(CliText::OneRequired);
    QTest::newRow("option with =") << "size --language=en" << none << none << en << 2 << int(CliText::OneRequired);
    QTest::newRow("one dash, as every option")
        << "-language en --help" << none << none << en << 0 << int(CliText::HelpUsage);
    QTest::newRow("environment") << "--help" << eng << none << en << 0 << int(CliText::HelpUsage);
    QTest::newRow("option over environment")
        << "--help --language tr" << eng << eng << tr << 0 << int(CliText::HelpUsage);
    QTest::newRow("kept choice") << "--help" << none << eng << en << 0 << int(CliText::HelpUsage);
    QTest::newRow("environment over kept choice") << "--help" << tur << eng << tr << 0 << int(CliText::HelpUsage);
    QTest::newRow("another option's value is no language")
        << "calc --flow 5 --pipe --language" << none << eng << en << 2 << int(CliText::UnknownPipe);
    QTest::newRow("given twice") << "--language en --language tr catalogue" << none << none << en << 2
                                 << int(CliText::GivenTwice);
    QTest::newRow("no value") << "--help --language" << none << none << tr << 2 << int(CliText::ValueMissing);
    QTest::newRow("option names no language")
        << "--language fr --help" << eng << eng << tr << 2 << int(slot::LanguageUnknown);
    QTest::newRow("environment names no language") << "--help" << de << eng << tr << 2 << int(slot::LanguageUnknown);
    QTest::newRow("kept value names no language") << "catalogue" << none << fr << tr << 2 << int(slot::LanguageUnknown);
}

// The texts of the language chosen, whatever was in force before; a value that names no language is refused
// in one line naming where it came from.
void TestCli::language()
{
    QFETCH(QString, line);
    QFETCH(QString, variable);
    QFETCH(QString, kept);
    QFETCH(int, language);
    QFETCH(int, exitCode);
    QFETCH(int, shown);
    setTextLanguage(Language::Turkish);
    initTexts();
    CliEnvironment env = testEnvironment();
    if (!variable.isEmpty())
        env.languageVariable = variable;
    if (!kept.isEmpty())
        env.keptLanguage = kept;

    const CliResult r = runCli(arguments(line), env);
    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(int(textLanguage()), language);
    const QString text = fileText(Language(language), shown);
    QVERIFY(!text.isEmpty());
    const QString output = QString::fromUtf8(exitCode == 0 ? r.out : r.err);
    QVERIFY2(output.contains(text), qPrintable(output + QStringLiteral(" lacks ") + text));
    if (exitCode != 0) {
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY(r.out.isEmpty());
    }
    if (shown == slot::LanguageUnknown) {
        const QString value = line.contains(QStringLiteral("--language fr")) ? QStringLiteral("--language fr")
                              : variable == QStringLiteral("de")             ? QStringLiteral("PIPELOSS_LANGUAGE=de")
                                                                             : QStringLiteral("language=fr");
        QVERIFY2(output.startsWith(QStringLiteral("pipeloss-cli: ") + value + QStringLiteral(": ")),
                 qPrintable(output));
    }
    // A run given no choice (a test, or a window running the command line in-process) keeps the language in force.
    QVERIFY(runCli(arguments(QStringLiteral("--help")), testEnvironment())
                .out.startsWith(fileText(Language(language), CliText::HelpUsage).toUtf8()));
}

void TestCli::calcEqualsTheEngine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("inner");
    QTest::addColumn<double>("flow");
    QTest::addColumn<std::optional<double>>("length");
    QTest::addColumn<HydraulicParameters>("parameters");
    QTest::addColumn<std::optional<double>>("temperature");

    using O = std::optional<double>;
    const double po = entry(QStringLiteral("po-10-1.6-450-160")).innerDiameter;
    QTest::newRow("catalogue pipe: C in force, k and temperature of the preferences")
        << "calc --pipe po-10-1.6-450-160 --flow 12 --length 850" << po << 12.0 << O(850)
        << HydraulicParameters{155, 0.005, nu(15)} << O(15);
    QTest::newRow("catalogue pipe, every value given")
        << "calc --pipe po-10-1.6-450-160 --flow 12 --c 140 --roughness 0.01 --temperature 20" << po << 12.0 << O()
        << HydraulicParameters{140, 0.01, nu(20)} << O(20);
    QTest::newRow("lined steel at the factory C") << "calc --pipe st-200-5.6-St37-lined --flow 40 --length 100" << 198.9
                                                  << 40.0 << O(100) << HydraulicParameters{130, 0.03, nu(15)} << O(15);
    QTest::newRow("catalogue pipe named in other letter case")
        << "calc --pipe ST-200-5.6-st37-LINED --flow 40 --length 100" << 198.9 << 40.0 << O(100)
        << HydraulicParameters{130, 0.03, nu(15)} << O(15);
    QTest::newRow("bore of a family") << "calc --diameter 98 --family di --flow 7.5 --length 0" << 98.0 << 7.5 << O(0)
                                      << HydraulicParameters{140, 0.05, nu(15)} << O(15);
    QTest::newRow("bore, family in capitals") << "calc --diameter 98 --family DI --flow 7.5" << 98.0 << 7.5 << O()
                                              << HydraulicParameters{140, 0.05, nu(15)} << O(15);
    QTest::newRow("bore with its own C, k and viscosity")
        << "calc --diameter 250 --c 120.5 --roughness 0 --viscosity 1e-6 --flow 30 --length 2000.5" << 250.0 << 30.0
        << O(2000.5) << HydraulicParameters{120.5, 0, 1e-6} << O();
    QTest::newRow("laminar") << "calc --diameter 300 --c 140 --roughness 0.1 --flow 0.05 --length 10" << 300.0 << 0.05
                             << O(10) << HydraulicParameters{140, 0.1, nu(15)} << O(15);
}

void TestCli::calcEqualsTheEngine()
{
    QFETCH(QString, line);
    QFETCH(double, inner);
    QFETCH(double, flow);
    QFETCH(std::optional<double>, length);
    QFETCH(HydraulicParameters, parameters);
    QFETCH(std::optional<double>, temperature);
    const QJsonDocument doc = json(line + QStringLiteral(" --format json"));
    QVERIFY(doc.isObject());
    const QJsonObject o = doc.object();
    QVERIFY(std::abs(o["inner_diameter_mm"].toDouble() - inner) < 1e-9);
    compareWithEngine(o, o["inner_diameter_mm"].toDouble(), flow, length, parameters, temperature);
}

// D 100 mm, Q 10 L/s, k 0.1 mm, ν 1.306e-6 m²/s, L 1000 m, evaluated with 40 digits (see test_hydraulics).
void TestCli::publishedDarcyWeisbachExample()
{
    const auto near = [](double actual, double expected) {
        return std::abs(actual - expected) <= 1e-12 * std::abs(expected);
    };
    const QString line =
        QStringLiteral("calc --diameter 100 --flow 10 --roughness 0.1 --viscosity 0.000001306 --c 130 --length 1000");
    const QJsonObject o = json(line + QStringLiteral(" --format json")).object();
    const QJsonObject dw = o["darcy_weisbach"].toObject();
    QVERIFY(near(o["velocity_mps"].toDouble(), 1.2732395447351627));
    QVERIFY(near(dw["reynolds"].toDouble(), 97491.542475893008));
    QVERIFY(near(dw["friction_factor"].toDouble(), 0.022228336417985740));
    QVERIFY(near(dw["gradient_m_per_m"].toDouble(), 0.018372849903038430));
    QVERIFY(near(dw["head_loss_m"].toDouble(), 18.372849903038430));

    // The same numbers in the CSV row and, rounded, in the text table.
    const QList<QStringList> rows = csv(run(line + QStringLiteral(" --format csv")).out);
    QCOMPARE(rows.size(), 2);
    const QStringList header = rows[0];
    QVERIFY(near(rows[1][header.indexOf("dw_gradient_m_per_m")].toDouble(), 0.018372849903038430));
    QVERIFY(near(rows[1][header.indexOf("dw_friction_factor")].toDouble(), 0.022228336417985740));
    const QString text = QString::fromUtf8(run(line).out);
    QVERIFY2(text.contains(QStringLiteral(" 0.018373 ")) && text.contains(QStringLiteral(" 18.37 ")) &&
                 text.contains(QStringLiteral(" 97492 ")) && text.contains(QStringLiteral(" 0.022228")),
             qPrintable(text));
}

void TestCli::jsonShapes()
{
    const QJsonObject calc = json(QStringLiteral("calc --pipe pe-10-110 --flow 5 --format json")).object();
    QCOMPARE(keys(calc), ResultKeys + set({"pipe"}));
    QCOMPARE(keys(calc["hazen_williams"].toObject()), HwKeys);
    QCOMPARE(keys(calc["darcy_weisbach"].toObject()), DwKeys);
    QCOMPARE(keys(calc["pipe"].toObject()), PipeKeys);
    QVERIFY(calc["length_m"].isNull());
    QCOMPARE(calc["pipe"]["id"].toString(), QStringLiteral("pe-10-110"));
    QCOMPARE(calc["pipe"]["family"].toString(), QStringLiteral("pe"));
    QCOMPARE(calc["pipe"]["description"].toString(), entry(QStringLiteral("pe-10-110")).description);

    const QJsonObject bore =
        json(QStringLiteral("calc --diameter 80 --c 140 --roughness 0 --viscosity 1e-6 --flow 5 --format json"))
            .object();
    QCOMPARE(keys(bore), ResultKeys);
    QVERIFY(bore["darcy_weisbach"]["temperature_c"].isNull());

    const QString flows = write(QStringLiteral("two.txt"), "5\n6\n");
    const QJsonDocument calcFlows =
        json(QStringLiteral("calc --pipe pe-10-110 --flows ") + flows + QStringLiteral(" --format json"));
    QVERIFY(calcFlows.isArray());
    QCOMPARE(calcFlows.array().size(), 2);
    for (const QJsonValue v : calcFlows.array())
        QCOMPARE(keys(v.toObject()), ResultKeys + set({"pipe"}));

    const QJsonDocument size = json(QStringLiteral("size --flow 20 --family pe --format json"));
    QVERIFY(size.isArray() && !size.array().isEmpty());
    for (const QJsonValue v : size.array())
        QCOMPARE(keys(v.toObject()), ResultKeys + set({"pipe"}));
    const QJsonDocument all = json(QStringLiteral("size --flow 20 --family pe --all --format json"));
    for (const QJsonValue v : all.array())
        QCOMPARE(keys(v.toObject()), ResultKeys + set({"pipe", "pass"}));

    // Nothing fits: an empty array, not nothing.
    const QJsonDocument none = json(QStringLiteral("size --flow 0.001 --family ac --format json"));
    QVERIFY(none.isArray() && none.array().isEmpty());

    const QJsonDocument catalogue = json(QStringLiteral("catalogue --family ac,st --format json"));
    QVERIFY(catalogue.isArray());
    for (const QJsonValue v : catalogue.array())
        QCOMPARE(keys(v.toObject()), PipeKeys);
    const QJsonObject ac = catalogue.array().last().toObject();
    QVERIFY(ac["outer_diameter_mm"].isNull() && ac["wall_thickness_mm"].isNull());
}

void TestCli::csvHeaders_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("header");
    const QString pipe =
        QStringLiteral("id,family,description,pressure_bar,nominal_diameter,outer_diameter_mm,wall_thickness_mm,"
                       "inner_diameter_mm");
    const QString results =
        QStringLiteral("flow_lps,length_m,velocity_mps,hw_c,hw_gradient_m_per_m,hw_head_loss_m,dw_roughness_mm,"
                       "dw_temperature_c,dw_kinematic_viscosity_m2_per_s,dw_reynolds,dw_friction_factor,"
                       "dw_gradient_m_per_m,dw_head_loss_m");
    QTest::newRow("catalogue") << "catalogue --family ac" << pipe;
    QTest::newRow("calc, catalogue pipe") << "calc --pipe ac-10-200 --flow 20" << pipe + u',' + results;
    QTest::newRow("calc, bore") << "calc --diameter 200 --family ac --flow 20"
                                << "inner_diameter_mm," + results;
    QTest::newRow("size") << "size --flow 20" << pipe + u',' + results;
    QTest::newRow("size --all") << "size --flow 20 --all" << pipe + u',' + results + QStringLiteral(",pass");
}

// One header line, then rows of as many fields even where descriptions hold commas.
void TestCli::csvHeaders()
{
    QFETCH(QString, line);
    QFETCH(QString, header);
    const CliResult r = run(line + QStringLiteral(" --format csv"));
    QCOMPARE(r.exitCode, 0);
    const QString out = QString::fromUtf8(r.out);
    QCOMPARE(out.section(u'\n', 0, 0), header);
    const QList<QStringList> rows = csv(r.out);
    QVERIFY(rows.size() > 1);
    for (const QStringList &row : rows)
        QCOMPARE(row.size(), rows[0].size());
}

// Every number of a CSV row reads back to the engine's double.
void TestCli::csvCarriesFullPrecision()
{
    const QList<QStringList> rows =
        csv(run(QStringLiteral("calc --pipe fr-2500-10-300 --flow 33.3 --length 123.4 --format csv")).out);
    QCOMPARE(rows.size(), 2);
    const auto field = [&](const char *name) { return rows[1].value(rows[0].indexOf(QLatin1String(name))); };
    const CatalogueEntry &e = entry(QStringLiteral("fr-2500-10-300"));
    const std::optional<PipeResult> want = pipeResult(e.innerDiameter, 33.3, 123.4, {150, 0.06, nu(15)});
    QVERIFY(want);
    QCOMPARE(field("description"), e.description);
    QCOMPARE(field("inner_diameter_mm").toDouble(), e.innerDiameter);
    QCOMPARE(field("velocity_mps").toDouble(), want->velocity);
    QCOMPARE(field("hw_gradient_m_per_m").toDouble(), want->hwGradient);
    QCOMPARE(field("hw_head_loss_m").toDouble(), *want->hwHeadLoss);
    QCOMPARE(field("dw_kinematic_viscosity_m2_per_s").toDouble(), nu(15));
    QCOMPARE(field("dw_reynolds").toDouble(), want->dw.reynolds);
    QCOMPARE(field("dw_gradient_m_per_m").toDouble(), want->dw.gradient);
    QCOMPARE(field("dw_head_loss_m").toDouble(), *want->dw.headLoss);
    // Shortest form: no padding zeros, no more digits than the double needs.
    QCOMPARE(field("flow_lps"), QStringLiteral("33.3"));
    QCOMPARE(field("length_m"), QStringLiteral("123.4"));
    QCOMPARE(field("hw_c"), QStringLiteral("150"));
}

// The text table's Hazen–Williams cells are the window's result texts for the same pipe.
void TestCli::textRoundsLikeTheWindow()
{
    for (const char *id : {"po-10-1.6-450-160", "di-C40-100", "st-65-1.4-St44-lined", "ac-15-350"}) {
        const CatalogueEntry &e = entry(QString::fromLatin1(id));
        const QString out =
            QString::fromUtf8(run(QStringLiteral("calc --pipe %1 --flow 7.25 --length 640").arg(e.id)).out);
        const QStringList cells = out.trimmed().split(u'\n').last().split(u' ', Qt::SkipEmptyParts);
        CalculationInput in;
        in.innerDiameter = e.innerDiameter;
        in.flow = 7.25;
        in.flowInvalid = false;
        in.length = 640;
        in.lengthInvalid = false;
        in.coefficient = testEnvironment().coefficients[std::size_t(e.family)];
        const ResultTexts window = resultTexts(in);
        // flow, length, velocity, HW gradient, HW head loss, DW gradient, DW head loss, Re, f
        QCOMPARE(cells.size(), 9);
        QCOMPARE(cells[2], window.velocity);
        QCOMPARE(cells[3], window.headLoss);
        QCOMPARE(cells[4], window.totalHeadLoss);
        // Darcy–Weisbach to as many places.
        const double k = testEnvironment().prefs.roughness[std::size_t(e.family)];
        const std::optional<PipeResult> r = pipeResult(e.innerDiameter, 7.25, 640, {double(in.coefficient), k, nu(15)});
        QVERIFY(r);
        QCOMPARE(cells[5], formatFixed(r->dw.gradient, 6));
        QCOMPARE(cells[6], formatFixed(*r->dw.headLoss, 2));
        QCOMPARE(cells[7], formatFixed(r->dw.reynolds, 0));
    }
}

void TestCli::flowsFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<double>>("flows");
    QTest::newRow("one a line") << QByteArray("5\n10.5\n20\n") << QList<double>{5, 10.5, 20};
    QTest::newRow("blank lines, comments, CR LF, blanks")
        << QByteArray("# flows of the night\r\n\r\n 5 \r\n10.5\r\n\n20") << QList<double>{5, 10.5, 20};
    QTest::newRow("exponents") << QByteArray("2.5e1\n1E-1\n") << QList<double>{25, 0.1};
    QTest::newRow("CSV") << QByteArray("name,flow_lps,note\nA,5,x\nB,7.5,\"y, z\"\n") << QList<double>{5, 7.5};
    QTest::newRow("CSV, quoted names and flows")
        << QByteArray("\"name, long\",\"flow_lps\"\n\"A, 1\",\"3\"\n\"B \"\"2\"\"\",4\n") << QList<double>{3, 4};
    QTest::newRow("CSV with a byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                              "flow_lps\n8\n9\n")
                                                << QList<double>{8, 9};
}

// Results for every flow in file order, for calc and for size.
void TestCli::flowsFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<double>, flows);
    const QString file = write(QStringLiteral("flows"), content);

    const QJsonArray calc = json(QStringLiteral("calc --pipe pu-10-63 --format json --flows ") + file).array();
    QCOMPARE(calc.size(), flows.size());
    for (qsizetype i = 0; i < flows.size(); ++i)
        QCOMPARE(calc[i]["flow_lps"].toDouble(), flows[i]);

    const QList<QStringList> size = csv(run(QStringLiteral("size --family pu --all --format csv --flows ") + file).out);
    const int flowColumn = int(size[0].indexOf(QStringLiteral("flow_lps")));
    const qsizetype perFlow = qsizetype(selectablePipes(FamilyPu).size());
    QCOMPARE(size.size(), 1 + perFlow * flows.size());
    for (qsizetype i = 0; i < flows.size(); ++i)
        for (qsizetype row = 1 + i * perFlow; row < 1 + (i + 1) * perFlow; ++row)
            QCOMPARE(size[row][flowColumn].toDouble(), flows[i]);
}

void TestCli::sizeFilters_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<SizingCriteria>("criteria");
    QTest::addColumn<QStringList>("families");
    SizingCriteria c;
    QTest::newRow("defaults") << "" << c << QStringList{};
    SizingCriteria band = c;
    band.minVelocity = 1;
    band.maxVelocity = 1.5;
    QTest::newRow("velocity band") << "--min-velocity 1 --max-velocity 1.5" << band << QStringList{};
    SizingCriteria hw = c;
    hw.maxGradient = 3;
    QTest::newRow("gradient by hw") << "--max-gradient 3" << hw << QStringList{};
    SizingCriteria dw = hw;
    dw.formula = SizingFormula::DarcyWeisbach;
    QTest::newRow("gradient by dw") << "--max-gradient 3 --formula dw" << dw << QStringList{};
    SizingCriteria pressure = c;
    pressure.minPressure = 16;
    QTest::newRow("rating, two families") << "--min-pressure 16 --family st,pe" << pressure << QStringList{"st", "pe"};
}

// Every listed pipe meets the limits, none that meets them is missing, sorted by bore, ties in catalogue order.
void TestCli::sizeFilters()
{
    QFETCH(QString, options);
    QFETCH(SizingCriteria, criteria);
    QFETCH(QStringList, families);
    const QJsonArray rows = json(QStringLiteral("size --flow 25 --length 1000 --format json ") + options).array();
    QVERIFY(!rows.isEmpty());

    static const std::vector<CatalogueEntry> entries = catalogueEntries();
    QHash<QString, qsizetype> position;
    for (qsizetype i = 0; i < qsizetype(entries.size()); ++i)
        position.insert(entries[std::size_t(i)].id, i);
    const FamilyParameters parameters = [] {
        FamilyParameters p;
        const CliEnvironment env = testEnvironment();
        for (std::size_t f = 0; f < FamilyCount; ++f)
            p[f] = {double(env.coefficients[f]), env.prefs.roughness[f], nu(env.prefs.temperature)};
        return p;
    }();
    qsizetype expected = 0;
    for (const CatalogueEntry &e : entries) {
        const std::optional<PipeResult> r = pipeResult(e.innerDiameter, 25, 1000, parameters[std::size_t(e.family)]);
        if ((families.isEmpty() || families.contains(familyCode(e.family))) && meetsCriteria(*r, e.pressure, criteria))
            ++expected;
    }
    QCOMPARE(rows.size(), expected);

    double lastInner = 0;
    qsizetype lastPosition = -1;
    for (const QJsonValue v : rows) {
        const QJsonObject o = v.toObject();
        const QString id = o["pipe"]["id"].toString();
        QVERIFY2(position.contains(id), qPrintable(id));
        const CatalogueEntry &e = entries[std::size_t(position[id])];
        if (!families.isEmpty())
            QVERIFY2(families.contains(familyCode(e.family)), qPrintable(id));
        compareWithEngine(o, e.innerDiameter, 25, 1000, parameters[std::size_t(e.family)], 15);
        const double inner = o["inner_diameter_mm"].toDouble();
        QVERIFY2(inner > lastInner || (inner == lastInner && position[id] > lastPosition), qPrintable(id));
        lastInner = inner;
        lastPosition = position[id];
    }
}

// --all lists the whole catalogue, and its "pass" is true exactly for the pipes the filter keeps, in the same order.
void TestCli::sizeAllMarksWhatTheFilterKeeps()
{
    const QString limits = QStringLiteral("size --flow 40 --length 500 --max-gradient 4 --min-pressure 10 --format "
                                          "json");
    const QJsonArray kept = json(limits).array();
    const QJsonArray all = json(limits + QStringLiteral(" --all")).array();
    QCOMPARE(all.size(), qsizetype(catalogueEntries().size()));
    QStringList passed, listed;
    for (const QJsonValue v : all)
        if (v["pass"].toBool())
            passed << v["pipe"]["id"].toString();
    for (const QJsonValue v : kept)
        listed << v["pipe"]["id"].toString();
    QVERIFY(!listed.isEmpty() && listed.size() < all.size());
    QCOMPARE(passed, listed);
}

void TestCli::sizePerBoreKeepsTheLowestRating_data()
{
    QTest::addColumn<QString>("options");
    QTest::newRow("passing only") << "--flow 25 --min-velocity 0.3 --max-velocity 3";
    QTest::newRow("rating limit, steel among them") << "--flow 60 --min-pressure 10 --family st,di,pe";
    QTest::newRow("every bore, passing or not") << "--flow 25 --max-gradient 4 --all";
}

// Of the rows size lists, each family's bore once: its lowest passing rating (the catalogue's
// first among equals, unrated only without a rated one), in the same order as without it.
void TestCli::sizePerBoreKeepsTheLowestRating()
{
    QFETCH(QString, options);
    const QString line = QStringLiteral("size --format json ") + options;
    const QJsonArray whole = json(line).array();
    const QJsonArray perBore = json(line + QStringLiteral(" --per-bore")).array();
    QVERIFY(!perBore.isEmpty() && perBore.size() < whole.size());

    static const std::vector<CatalogueEntry> entries = catalogueEntries();
    QHash<QString, qsizetype> position;
    for (qsizetype i = 0; i < qsizetype(entries.size()); ++i)
        position.insert(entries[std::size_t(i)].id, i);
    // Per family and bore, the best of the whole listing: passing, rated, lowest rating, first in the catalogue.
    QMap<std::pair<int, double>, QJsonObject> best;
    const auto better = [&](const QJsonObject &a, const QJsonObject &b) {
        const bool passA = !a.contains("pass") || a["pass"].toBool(), passB = !b.contains("pass") || b["pass"].toBool();
        if (passA != passB)
            return passA;
        const QJsonValue pa = a["pipe"]["pressure_bar"], pb = b["pipe"]["pressure_bar"];
        if (pa.isNull() != pb.isNull())
            return !pa.isNull();
        if (!pa.isNull() && pa.toDouble() != pb.toDouble())
            return pa.toDouble() < pb.toDouble();
        return position[a["pipe"]["id"].toString()] < position[b["pipe"]["id"].toString()];
    };
    QStringList expected;
    for (const QJsonValue v : whole) {
        const QJsonObject o = v.toObject();
        const std::pair key(int(*familyFromCode(o["pipe"]["family"].toString())), o["inner_diameter_mm"].toDouble());
        if (!best.contains(key) || better(o, best[key]))
            best[key] = o;
    }
    for (const QJsonValue v : whole)
        if (const QJsonObject o = v.toObject();
            best[{int(*familyFromCode(o["pipe"]["family"].toString())), o["inner_diameter_mm"].toDouble()}] == o)
            expected << o["pipe"]["id"].toString();
    QStringList got;
    for (const QJsonValue v : perBore)
        got << v["pipe"]["id"].toString();
    QCOMPARE(got, expected);
}

void TestCli::catalogueListsEveryEntry()
{
    const std::vector<CatalogueEntry> entries = catalogueEntries();
    const QList<QStringList> rows = csv(run(QStringLiteral("catalogue --format csv")).out);
    QCOMPARE(rows.size(), qsizetype(entries.size()) + 1);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QStringList &row = rows[qsizetype(i) + 1];
        QCOMPARE(row[0], entries[i].id);
        QCOMPARE(row[2], entries[i].description);
        QCOMPARE(row[7].toDouble(), entries[i].innerDiameter);
    }
    QCOMPARE(rows[1][0], QStringLiteral("po-10-1.4-450-110"));
    const QString text = QString::fromUtf8(run(QStringLiteral("catalogue")).out);
    QVERIFY(text.contains(QStringLiteral("\npo-10-1.6-450-160 ")));
    QCOMPARE(text.count(u'\n'), qsizetype(entries.size()) + 1);
}

namespace {

// A gravity main with a village's off-take, its pipes from the catalogue.
const QByteArray ProfileLine = "name,chainage_m,elevation_m,ground_m,offtake_lps,pipe,minor_k\n"
                               "Reservoir,0,118.5,120,,,\n"
                               "Valley,1200,62,63.5,,di-K9-300,0.5\n"
                               "\"Village, east\",2600,75.2,76.5,8,di-K9-250,\n"
                               "Tank,4100,88,89,,di-K9-250,1\n";

} // namespace

void TestCli::profileErrors_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("named"); // the file, row, column, option and value the message must name
    QTest::addColumn<int>("reason");

    const QString good = QStringLiteral("profile %DIR%/line.csv ");
    const QString ends = QStringLiteral("--head-start 120 --flow 40");
    const auto bad = [](const char *file) { return QStringLiteral("profile %DIR%/") + QLatin1String(file) + u' '; };
    QTest::newRow("no file") << "profile --head-start 120 --flow 40"
                             << "profile" << ProfileText::FileRequired;
    QTest::newRow("missing file") << bad("missing.csv") + ends << "%DIR%/missing.csv" << CliText::CannotRead;
    QTest::newRow("unreadable: a folder") << "profile %DIR% " + ends << "%DIR%" << CliText::CannotRead;
    QTest::newRow("no header") << bad("empty.csv") + ends << "%DIR%/empty.csv" << ProfileText::NoHeader;
    QTest::newRow("unknown column") << bad("column.csv") + ends << "%DIR%/column.csv: %LINE%1, elevation"
                                    << ProfileText::UnknownColumn;
    QTest::newRow("one node") << bad("one.csv") + ends << "%DIR%/one.csv: %LINE%2" << ProfileText::TooFewNodes;
    QTest::newRow("chainage not above the one before")
        << bad("chainage.csv") + ends << "%LINE%3, chainage_m \"0\"" << ProfileText::NotIncreasing;
    QTest::newRow("not a number") << bad("number.csv") + ends << "%LINE%3, elevation_m \"1,5\""
                                  << ProfileText::NotANumber;
    QTest::newRow("unknown pipe") << bad("pipe.csv") + ends << "%LINE%3, pipe \"di-K9-301\""
                                  << ProfileText::UnknownPipe;
    QTest::newRow("unknown family") << bad("family.csv") + ends << "%LINE%3, family \"zz\""
                                    << ProfileText::UnknownFamily;
    QTest::newRow("segment without diameter")
        << bad("bore.csv") + ends << "%LINE%3, inner_diameter_mm" << ProfileText::NoDiameter;
    QTest::newRow("segment without C") << bad("noc.csv") + ends << "%LINE%3, c" << ProfileText::NoCoefficient;
    QTest::newRow("segment without k") << bad("nok.csv") + ends + " --formula dw"
                                       << "%LINE%3, roughness_mm" << ProfileText::NoRoughness;
    QTest::newRow("off-take at the last node")
        << bad("lastofftake.csv") + ends << "%LINE%3, offtake_lps \"2\"" << ProfileText::OfftakeAtEnd;
    QTest::newRow("off-takes exceeding the flow") << good + "--head-start 120 --flow 5"
                                                  << "%LINE%4, offtake_lps \"8\"" << ProfileText::OfftakesExceedFlow;
    QTest::newRow("no upstream") << good + "--flow 40"
                                 << "--head-start, --pump" << CliText::OneRequired;
    QTest::newRow("two upstream") << good + "--head-start 120 --pump 50:60 --sump-level 50 --flow 40"
                                  << "--pump 50:60" << CliText::CannotCombine;
    QTest::newRow("no downstream") << good + "--head-start 120"
                                   << "--flow, --head-end" << CliText::OneRequired;
    QTest::newRow("two downstream") << good + "--head-start 120 --flow 40 --head-end 90"
                                    << "--head-end 90" << CliText::CannotCombine;
    QTest::newRow("pump without sump level") << good + "--pump 50:60 --flow 40"
                                             << "--pump 50:60" << ProfileText::NeedsOption;
    QTest::newRow("sump level without pump") << good + "--head-start 120 --sump-level 50 --flow 40"
                                             << "--sump-level 50" << CliText::CannotCombine;
    QTest::newRow("temperature and viscosity") << good + ends + " --temperature 10 --viscosity 1e-6"
                                               << "--viscosity 1e-6" << CliText::CannotCombine;
    QTest::newRow("tank above the reservoir") << good + "--head-start 80 --head-end 90"
                                              << "--head-end 90" << ProfileText::TankNotBelowReservoir;
    QTest::newRow("capacity below the off-takes") << good + "--head-start 120 --head-end 119.9"
                                                  << "--head-end 119.9" << ProfileText::CapacityBelowOfftakes;
    QTest::newRow("pump curve rising") << good + "--pump 10:50,20:60 --sump-level 100 --flow 40"
                                       << "--pump 10:50,20:60" << ProfileText::PumpNotFalling;
    QTest::newRow("pump points not pairs") << good + "--pump 10:50:1 --sump-level 100 --flow 40"
                                           << "--pump 10:50:1" << ProfileText::NotPumpPoints;
    QTest::newRow("operating point off the curve") << good + "--pump 10:50,20:40 --sump-level 100 --flow 40"
                                                   << "--pump 10:50,20:40" << ProfileText::OffPumpCurve;
    QTest::newRow("closure without a wave speed")
        << bad("nowall.csv") + ends + " --closure-time 5"
        << "%DIR%/nowall.csv: %LINE%3, wall_thickness_mm" << ProfileText::NoWaveSpeed;
    QTest::newRow("unknown support") << good + ends + " --support bolted"
                                     << "--support bolted" << ProfileText::UnknownSupport;
    QTest::newRow("level not a number") << good + "--head-start 1,5 --flow 40"
                                        << "--head-start 1,5" << CliText::NotANumber;
    QTest::newRow("negative closure time") << good + ends + " --closure-time -1"
                                           << "--closure-time -1" << CliText::NotZeroOrMore;
    QTest::newRow("zero bulk modulus") << good + ends + " --bulk-modulus 0"
                                       << "--bulk-modulus 0" << CliText::NotPositive;
    QTest::newRow("velocity band upside down") << good + ends + " --min-velocity 3"
                                               << "--min-velocity 3" << CliText::AboveUpperBound;
    QTest::newRow("option of another command") << good + ends + " --family di"
                                               << "--family di" << CliText::NotForCommand;
    QTest::newRow("second file") << good + "other.csv " + ends << "other.csv" << CliText::UnexpectedArgument;
}

// Exit 2, nothing on standard output, one line on standard error naming where and why.
void TestCli::profileErrors()
{
    const QByteArray head = "chainage_m,elevation_m,pipe\n0,100,\n";
    write(QStringLiteral("line.csv"), ProfileLine);
    write(QStringLiteral("empty.csv"), "\n\n");
    write(QStringLiteral("column.csv"), "chainage_m,elevation\n0,1\n");
    write(QStringLiteral("one.csv"), head);
    write(QStringLiteral("chainage.csv"), head + "0,90,di-K9-300\n");
    write(QStringLiteral("number.csv"), "chainage_m,elevation_m,pipe\n0,100,\n100,\"1,5\",di-K9-300\n");
    write(QStringLiteral("pipe.csv"), head + "100,90,di-K9-301\n");
    write(QStringLiteral("family.csv"), "chainage_m,elevation_m,family\n0,100,\n100,90,zz\n");
    write(QStringLiteral("bore.csv"), "chainage_m,elevation_m,family\n0,100,\n100,90,di\n");
    write(QStringLiteral("noc.csv"), "chainage_m,elevation_m,inner_diameter_mm\n0,100,\n100,90,200\n");
    write(QStringLiteral("nok.csv"), "chainage_m,elevation_m,inner_diameter_mm,c\n0,100,,\n100,90,200,130\n");
    write(QStringLiteral("lastofftake.csv"), "chainage_m,elevation_m,offtake_lps,pipe\n0,100,,\n100,90,2,di-K9-300\n");
    write(QStringLiteral("nowall.csv"), head + "100,90,ac-10-200\n");
    QFETCH(QString, line);
    QFETCH(QString, named);
    QFETCH(int, reason);
    line.replace(QStringLiteral("%DIR%"), dir.path());
    named.replace(QStringLiteral("%DIR%"), dir.path());
    named.replace(QStringLiteral("%LINE%"), textSlot(ProfileText::LineWord));

    const CliResult r = run(line);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.out.isEmpty(), r.out.left(200).constData());
    QCOMPARE(r.err.count('\n'), 1);
    QVERIFY(r.err.endsWith('\n'));
    const QString message = QString::fromUtf8(r.err);
    QVERIFY2(message.startsWith(QStringLiteral("pipeloss-cli: ")), r.err.constData());
    QVERIFY2(message.contains(named), qPrintable(message + QStringLiteral(" does not name ") + named));
    QVERIFY2(message.contains(textSlot(reason)),
             qPrintable(message + QStringLiteral(" does not say ") + textSlot(reason)));
}

void TestCli::profileEqualsTheEngine_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("upstream");   // UpstreamKind
    QTest::addColumn<int>("downstream"); // DownstreamKind

    QTest::newRow("reservoir and flow") << "--head-start 120 --flow 40" << int(UpstreamKind::Reservoir)
                                        << int(DownstreamKind::Outlet);
    QTest::newRow("gravity capacity, Darcy-Weisbach, anchored, water hammer")
        << "--head-start 120 --head-end 90 --formula dw --support anchored --closure-time 10 --temperature 20"
        << int(UpstreamKind::Reservoir) << int(DownstreamKind::Tank);
    QTest::newRow("pump to the tank") << "--pump 60:40 --sump-level 60 --head-end 90 --bulk-modulus 2.1"
                                      << int(UpstreamKind::Pump) << int(DownstreamKind::Tank);
}

// Every number of the JSON is the engine's for the same line and conditions, read back exactly.
void TestCli::profileEqualsTheEngine()
{
    QFETCH(QString, options);
    const QString path = write(QStringLiteral("line.csv"), ProfileLine);
    const QJsonObject o =
        json(QStringLiteral("profile ") + path + u' ' + options + QStringLiteral(" --format json")).object();
    QVERIFY(!o.isEmpty());

    const CliEnvironment env = testEnvironment();
    const std::vector<CatalogueEntry> catalogue = catalogueEntries();
    const bool dw = options.contains(QStringLiteral("--formula dw"));
    const LineFile file = readLineFile(ProfileLine, lineDefaults(env.coefficients, env.prefs), catalogue,
                                       dw ? SizingFormula::DarcyWeisbach : SizingFormula::HazenWilliams);
    QVERIFY(!file.fault);
    LineConditions c;
    QFETCH(int, upstream);
    QFETCH(int, downstream);
    if (UpstreamKind(upstream) == UpstreamKind::Pump) {
        c.upstream = {UpstreamKind::Pump, 60, {{60, 40}}};
        c.bulkModulus = 2.1;
    } else {
        c.upstream.level = 120;
    }
    if (DownstreamKind(downstream) == DownstreamKind::Tank)
        c.downstream = {DownstreamKind::Tank, 0, 90};
    else
        c.downstream.flow = 40;
    if (dw) {
        c.formula = SizingFormula::DarcyWeisbach;
        c.support = PipeSupport::Anchored;
        c.closureTime = 10;
        c.temperature = 20;
    } else {
        c.temperature = env.prefs.temperature;
    }
    const LineOutcome want = profileLine(file.line, c);
    QVERIFY(want.profile);
    const LineProfile &p = *want.profile;

    QCOMPARE(o["formula"].toString(), QString::fromLatin1(dw ? "dw" : "hw"));
    QCOMPARE(o["flow_lps"].toDouble(), p.flow);
    QCOMPARE(o["upstream"].toObject()["head_m"].toDouble(), p.upstreamHead);
    QCOMPARE(o["upstream"].toObject()["pump_head_m"].isNull(), !p.pumpHead);
    QCOMPARE(o["upstream"].toObject()["shutoff_head_m"].toDouble(), p.shutoffHead.value_or(0));
    QCOMPARE(o["downstream"].toObject()["head_m"].toDouble(), p.downstreamHead.value_or(0));
    const QJsonArray nodes = o["nodes"].toArray();
    QCOMPARE(nodes.size(), qsizetype(p.nodes.size()));
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const NodeResult &n = p.nodes[std::size_t(i)];
        QCOMPARE(nodes[i].toObject()["hgl_m"].toDouble(), n.hgl);
        QCOMPARE(nodes[i].toObject()["pressure_bar"].toDouble(), n.pressure);
        QCOMPARE(nodes[i].toObject()["static_head_m"].toDouble(), n.staticHead.value_or(0));
        QCOMPARE(nodes[i].toObject()["max_head_m"].toDouble(), n.maxHead.value_or(0));
        QCOMPARE(nodes[i].toObject()["min_time_s"].toDouble(), n.minTime.value_or(0));
    }
    QCOMPARE(nodes[2].toObject()["name"].toString(), QStringLiteral("Village, east"));
    const QJsonArray segments = o["segments"].toArray();
    QCOMPARE(segments.size(), qsizetype(p.segments.size()));
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const SegmentResult &s = p.segments[std::size_t(i)];
        QCOMPARE(segments[i].toObject()["flow_lps"].toDouble(), s.flow);
        QCOMPARE(segments[i].toObject()["friction_loss_m"].toDouble(), s.frictionLoss);
        QCOMPARE(segments[i].toObject()["minor_loss_m"].toDouble(), s.minorLoss);
        QCOMPARE(segments[i].toObject()["wave_speed_mps"].toDouble(), s.waveSpeed.value_or(0));
        QCOMPARE(segments[i].toObject()["max_pressure_bar"].toDouble(), s.maxPressure);
        QCOMPARE(segments[i].toObject()["test_pressure_bar"].toDouble(), s.testPressure);
        QCOMPARE(segments[i].toObject()["checks"].toArray().size(), qsizetype(std::popcount(s.checks)));
    }
    QCOMPARE(o["surge"].isNull(), !p.surge);
    if (p.surge) {
        QCOMPARE(o["surge"].toObject()["round_trip_s"].toDouble(), p.surge->roundTrip);
        QCOMPARE(o["surge"].toObject()["joukowsky_m"].toDouble(), p.surge->joukowsky);
        QCOMPARE(o["surge"].toObject()["points"].toArray().size(), qsizetype(p.surge->points.size()));
    }
}

void TestCli::profileJsonFieldsAndNulls()
{
    const QString path = write(QStringLiteral("line.csv"), ProfileLine);
    const QSet<QString> top = set({"formula", "flow_lps", "density_kg_per_m3", "gravity_m_per_s2", "bulk_modulus_gpa",
                                   "vapour_head_m", "upstream", "downstream", "nodes", "segments", "surge"});
    const QSet<QString> node = set({"name", "chainage_m", "elevation_m", "ground_m", "hgl_m", "pressure_head_m",
                                    "pressure_bar", "static_head_m", "max_head_m", "min_head_m", "max_time_s",
                                    "min_time_s", "max_pressure_bar", "min_pressure_head_m"});
    const QSet<QString> segment =
        set({"from_chainage_m", "to_chainage_m", "length_m", "pipe", "inner_diameter_mm", "flow_lps", "velocity_mps",
             "friction_loss_m", "minor_loss_m", "head_loss_m", "wave_speed_mps", "rating_bar", "allowable_surge_bar",
             "max_pressure_bar", "test_pressure_bar", "checks"});

    // Without a closure time: no transient values and no surge; a reservoir has no pump's heads.
    QJsonObject o =
        json(QStringLiteral("profile ") + path + QStringLiteral(" --head-start 120 --flow 40 --format json")).object();
    QCOMPARE(keys(o), top);
    QCOMPARE(keys(o["upstream"].toObject()), set({"kind", "head_m", "sump_level_m", "pump_head_m", "shutoff_head_m"}));
    QCOMPARE(o["upstream"].toObject()["kind"].toString(), QStringLiteral("reservoir"));
    QVERIFY(o["upstream"].toObject()["sump_level_m"].isNull());
    QVERIFY(o["upstream"].toObject()["shutoff_head_m"].isNull());
    QCOMPARE(keys(o["downstream"].toObject()), set({"kind", "head_m"}));
    QCOMPARE(o["downstream"].toObject()["kind"].toString(), QStringLiteral("outlet"));
    QVERIFY(o["downstream"].toObject()["head_m"].isNull());
    QVERIFY(o["surge"].isNull());
    const QJsonArray nodes = o["nodes"].toArray();
    QCOMPARE(nodes.size(), 4);
    for (const QJsonValue &n : nodes) {
        QCOMPARE(keys(n.toObject()), node);
        for (const char *key :
             {"max_head_m", "min_head_m", "max_time_s", "min_time_s", "max_pressure_bar", "min_pressure_head_m"})
            QVERIFY2(n[QLatin1String(key)].isNull(), key);
    }
    const QJsonArray segments = o["segments"].toArray();
    QCOMPARE(segments.size(), 3);
    for (const QJsonValue &s : segments) {
        QCOMPARE(keys(s.toObject()), segment);
        QVERIFY(s["checks"].isArray());
    }
    QCOMPARE(segments[0].toObject()["pipe"].toString(), QStringLiteral("di-K9-300"));
    QVERIFY(!segments[0].toObject()["wave_speed_mps"].isNull()); // given without a closure time as well

    // A pump, a tank and a closure: every value is there, a bore without a pipe ID is null.
    const QString bore =
        write(QStringLiteral("bore.csv"), "chainage_m,elevation_m,inner_diameter_mm,wall_thickness_mm,family\n"
                                          "0,50,,,\n3000,60,300,7,di\n");
    o = json(QStringLiteral("profile ") + bore +
             QStringLiteral(" --pump 80:60 --sump-level 45 --head-end 80 --closure-time 0 --format json"))
            .object();
    QCOMPARE(keys(o), top);
    QCOMPARE(o["upstream"].toObject()["kind"].toString(), QStringLiteral("pump"));
    QCOMPARE(o["upstream"].toObject()["sump_level_m"].toDouble(), 45.0);
    QCOMPARE(o["upstream"].toObject()["shutoff_head_m"].toDouble(), 1.33334 * 60);
    QCOMPARE(o["downstream"].toObject()["kind"].toString(), QStringLiteral("tank"));
    QCOMPARE(o["downstream"].toObject()["head_m"].toDouble(), 80.0);
    QVERIFY(o["segments"][0].toObject()["pipe"].isNull());
    const QJsonObject surge = o["surge"].toObject();
    QCOMPARE(keys(surge), set({"closure_time_s", "round_trip_s", "joukowsky_m", "michaud_m", "time_step_s",
                               "wave_speed_adjustment", "max_head_m", "min_head_m", "points"}));
    QVERIFY(surge["michaud_m"].isNull()); // an instant closure is not slower than the round trip
    const QJsonArray points = surge["points"].toArray();
    QVERIFY(points.size() >= 2);
    QCOMPARE(keys(points[0].toObject()), set({"chainage_m", "max_head_m", "min_head_m", "max_time_s", "min_time_s"}));
    QCOMPARE(points.last()["chainage_m"].toDouble(), 3000.0);
    for (const QJsonValue &n : o["nodes"].toArray())
        QVERIFY(!n["max_head_m"].isNull());
}

void TestCli::profileCsvBlocks()
{
    // A hump above the gradient line, passed faster than the band allows: two checks in one field.
    const QString path = write(QStringLiteral("hump.csv"), "name,chainage_m,elevation_m,pipe\n"
                                                           "\"Source, west\",0,100,\n"
                                                           "Hump,1000,119.9,di-K9-250\n"
                                                           "End,2000,60,di-K9-250\n");
    const CliResult r =
        run(QStringLiteral("profile ") + path +
            QStringLiteral(" --head-start 120 --flow 60 --closure-time 10 --max-velocity 0.6 --format csv"));
    QCOMPARE(r.exitCode, 0);
    const QStringList blocks = QString::fromUtf8(r.out).split(QStringLiteral("\n\n"));
    QCOMPARE(blocks.size(), 4); // nodes, segments, points, then key,value
    const QList<QStringList> nodes = csv(blocks[0].toUtf8());
    QCOMPARE(nodes[0].mid(0, 3), QStringList({"name", "chainage_m", "elevation_m"}));
    QCOMPARE(nodes.size(), 4);
    QCOMPARE(nodes[1][0], QStringLiteral("Source, west"));
    const QList<QStringList> segments = csv(blocks[1].toUtf8());
    QCOMPARE(segments.size(), 3);
    const int checks = int(segments[0].indexOf(QStringLiteral("checks")));
    QCOMPARE(checks, int(segments[0].size()) - 1);
    const QStringList failed = segments[1][checks].split(u' ');
    QVERIFY2(failed.contains(QStringLiteral("sub_atmospheric")) && failed.contains(QStringLiteral("velocity")),
             qPrintable(segments[1][checks]));
    const QList<QStringList> points = csv(blocks[2].toUtf8());
    QCOMPARE(points[0], QStringList({"chainage_m", "max_head_m", "min_head_m", "max_time_s", "min_time_s"}));
    QMap<QString, QString> values;
    const QList<QStringList> pairs = csv(blocks[3].toUtf8());
    QCOMPARE(pairs[0], QStringList({"key", "value"}));
    for (const QStringList &pair : pairs)
        values.insert(pair.value(0), pair.value(1));
    QCOMPARE(values.value(QStringLiteral("formula")), QStringLiteral("hw"));
    QCOMPARE(values.value(QStringLiteral("upstream.kind")), QStringLiteral("reservoir"));
    QCOMPARE(values.value(QStringLiteral("upstream.head_m")), QStringLiteral("120"));
    QVERIFY(values.contains(QStringLiteral("upstream.pump_head_m")));
    QCOMPARE(values.value(QStringLiteral("downstream.kind")), QStringLiteral("outlet"));
    QCOMPARE(values.value(QStringLiteral("surge.closure_time_s")), QStringLiteral("10"));
    QVERIFY(!values.value(QStringLiteral("surge.joukowsky_m")).isEmpty());

    // Without a closure time there is no points block and the surge is empty.
    const CliResult steady =
        run(QStringLiteral("profile ") + path + QStringLiteral(" --head-start 120 --flow 40 --format csv"));
    const QStringList steadyBlocks = QString::fromUtf8(steady.out).split(QStringLiteral("\n\n"));
    QCOMPARE(steadyBlocks.size(), 3);
    QVERIFY(steadyBlocks[2].endsWith(QStringLiteral("\nsurge,\n")));
}

void TestCli::profileTextRoundsLikeTheWindow()
{
    const QString path = write(QStringLiteral("line.csv"), ProfileLine);
    const CliResult r =
        run(QStringLiteral("profile ") + path + QStringLiteral(" --head-start 120 --flow 40 --closure-time 10"));
    QCOMPARE(r.exitCode, 0);
    const QString out = QString::fromUtf8(r.out);
    const CliEnvironment env = testEnvironment();
    const std::vector<CatalogueEntry> catalogue = catalogueEntries();
    const LineFile file =
        readLineFile(ProfileLine, lineDefaults(env.coefficients, env.prefs), catalogue, SizingFormula::HazenWilliams);
    LineConditions c;
    c.upstream.level = 120;
    c.downstream.flow = 40;
    c.closureTime = 10;
    c.temperature = env.prefs.temperature;
    const LineOutcome want = profileLine(file.line, c);
    QVERIFY(want.profile);
    for (const int slot : {ProfileText::ColumnHgl, ProfileText::ColumnPressure, ProfileText::ColumnWaveSpeed,
                           ProfileText::ColumnChecks, ProfileText::TitleSurge, ProfileText::LabelJoukowsky})
        QVERIFY2(out.contains(textSlot(slot)), qPrintable(textSlot(slot)));
    // The valley's row: its head and pressure to two decimals, as the window shows them.
    const QString valley = out.section(u'\n', 0, -1).split(u'\n').filter(QStringLiteral("Valley")).value(0);
    const NodeResult &n = want.profile->nodes[1];
    QVERIFY2(valley.contains(formatFixed(n.hgl, 2)), qPrintable(valley));
    QVERIFY2(valley.contains(formatFixed(n.pressure, 2)), qPrintable(valley));
    QVERIFY2(!valley.contains(formatFixed(n.hgl, 3)), qPrintable(valley));
    QVERIFY(out.contains(formatFixed(want.profile->surge->joukowsky, 2)));
    // A table's rows are as long as its header: aligned columns.
    const QStringList lines = out.split(u'\n');
    const qsizetype header = lines.indexOf(lines.filter(textSlot(ProfileText::ColumnHgl)).value(0));
    QVERIFY(header > 0);
    QVERIFY(lines[header + 1].size() <= lines[header].size() + 2);
}

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
