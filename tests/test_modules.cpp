// The libraries only later windows need are not mapped while the program starts: Qt Charts comes
// with the sizing window's module, Qt Print Support with the printing module, each on first use.
// A module that is missing, damaged or not the expected one is told, and the main window works on;
// those cases run in a copy of this program in a folder without the build's modules.
#include "app/startup.h"
#include "main/mainunit.h"
#include "texts/cs.h"
#include "texts/slotnames.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

const QString ChartsLibrary = QStringLiteral("/libQt6Charts.so");
const QString PrintLibrary = QStringLiteral("/libQt6PrintSupport.so");
const QString SizingModule = QStringLiteral("/" PIPELOSS_SIZING_MODULE);
const QString PrintingModule = QStringLiteral("/" PIPELOSS_PRINTING_MODULE);
const QString LineModule = QStringLiteral("/" PIPELOSS_LINE_MODULE);

bool mapped(const QString &library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return QString::fromLocal8Bit(maps.readAll()).contains(library);
}

// Keeps the settings and the session files of the run in dir.
void isolate(const QTemporaryDir &dir)
{
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("config")));
    QApplication::setQuitOnLastWindowClosed(false);
}

// Runs while `act` runs: the first modal dialog is handed to `handle`.
template <typename Handle> void onModal(QObject *context, Handle handle, const std::function<void()> &act)
{
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, context, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            watcher.stop();
            handle(dialog);
        }
    });
    watcher.start(20);
    act();
}

} // namespace

class TestModules : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void loadedOnFirstUse();
    void failureIsTold_data();
    void failureIsTold();

private:
    QTemporaryDir dir;
};

void TestModules::initTestCase()
{
    QVERIFY(dir.isValid());
    isolate(dir);
    startUp();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
}

void TestModules::loadedOnFirstUse()
{
    for (const QString &library : {ChartsLibrary, PrintLibrary, SizingModule, PrintingModule, LineModule})
        QVERIFY2(!mapped(library), qPrintable(library + QStringLiteral(" is mapped at start-up")));

    // The PDF needs Qt Gui alone.
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QVERIFY(MainForm->writeReportPdf(pdf));
    QFile written(pdf);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.read(5) == "%PDF-");
    QVERIFY(!mapped(PrintLibrary));

    // Ctrl+B from the flow field brings the sizing window, and Qt Charts with it; printing stays out.
    MainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    QTest::keyClick(MainForm->EditFlow, Qt::Key_B, Qt::ControlModifier);
    auto *sizing = MainForm->findChild<QWidget *>(QStringLiteral("FormSizing"));
    QVERIFY(sizing && sizing->isVisible());
    // It stays on, to bring the window back.
    QVERIFY(MainForm->ToolButtonSizing->isEnabled());
    QVERIFY(mapped(ChartsLibrary));
    QVERIFY(mapped(SizingModule));
    QVERIFY(!mapped(PrintLibrary));
    QVERIFY(!mapped(LineModule));
    // Loaded once: closed and opened again, it is the same window.
    sizing->close();
    QVERIFY(MainForm->ToolButtonSizing->isEnabled());
    MainForm->ToolButtonSizing->click();
    QCOMPARE(MainForm->findChildren<QWidget *>(QStringLiteral("FormSizing")).size(), 1);
    QVERIFY(sizing->isVisible());
    sizing->close();

    // Ctrl+L brings the line window from its own module.
    MainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    QTest::keyClick(MainForm->EditFlow, Qt::Key_L, Qt::ControlModifier);
    auto *line = MainForm->findChild<QWidget *>(QStringLiteral("FormLine"));
    QVERIFY(line && line->isVisible());
    QVERIFY(mapped(LineModule));
    QVERIFY(!mapped(PrintLibrary));
    line->close();

    // The print preview brings Qt Print Support.
    QString shown;
    onModal(
        this,
        [&](QDialog *dialog) {
            shown = dialog->objectName();
            dialog->reject();
        },
        [] { MainForm->ActionPrintPreview->trigger(); });
    QCOMPARE(shown, QStringLiteral("PrintPreviewDialog"));
    QVERIFY(mapped(PrintLibrary));
    QVERIFY(mapped(PrintingModule));
}

void TestModules::failureIsTold_data()
{
    QTest::addColumn<QString>("action");  // what the child does: sizing, preview or print
    QTest::addColumn<QString>("fixture"); // what lies where the build's modules are looked for
    QTest::addColumn<QString>("module");  // the file name looked for

    QTest::newRow("sizing window, no module") << "sizing"
                                              << "none" << SizingModule;
    QTest::newRow("sizing window, damaged module") << "sizing"
                                                   << "damaged" << SizingModule;
    QTest::newRow("sizing window, another module in its place") << "sizing"
                                                                << "other" << SizingModule;
    QTest::newRow("print preview, no module") << "preview"
                                              << "none" << PrintingModule;
    QTest::newRow("print, damaged module") << "print"
                                           << "damaged" << PrintingModule;
}

void TestModules::failureIsTold()
{
    QFETCH(QString, action);
    QFETCH(QString, fixture);
    QFETCH(QString, module);

    // Two folders deep, so that neither the installed place nor the build tree's lies beside it.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.filePath(QStringLiteral("a/b"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/modules")));
    const QString program = folder + QStringLiteral("/test_modules");
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    QString file;
    if (fixture != QLatin1String("none")) {
        file = folder + QStringLiteral("/modules") + module;
        if (fixture == QLatin1String("damaged")) {
            QFile damaged(file);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(QByteArray(4096, '\x7f'));
        } else {
            const QString other = module == SizingModule ? PrintingModule : SizingModule;
            QVERIFY(QFile::copy(QStringLiteral(PIPELOSS_MODULE_DIR) + other, file));
        }
    }

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PIPELOSS_MODULE_ACTION"), action);
    env.insert(QStringLiteral("PIPELOSS_MODULE_NAME"), module);
    env.insert(QStringLiteral("PIPELOSS_MODULE_FILE"), file);
    env.insert(QStringLiteral("PIPELOSS_MODULE_ROOT"), root.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(program, {});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
}

// In the copy: the action fails with the message, and the main window works on.
class ChildCase : public QObject {
    Q_OBJECT

private slots:
    void failureIsTold();

private:
    QTemporaryDir dir;
};

void ChildCase::failureIsTold()
{
    const QString action = qEnvironmentVariable("PIPELOSS_MODULE_ACTION");
    const QString module = qEnvironmentVariable("PIPELOSS_MODULE_NAME");
    const QString file = qEnvironmentVariable("PIPELOSS_MODULE_FILE");
    const QString root = qEnvironmentVariable("PIPELOSS_MODULE_ROOT");
    QVERIFY(dir.isValid());
    isolate(dir);
    startUp();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));

    const auto act = [&] {
        if (action == QLatin1String("sizing"))
            MainForm->ToolButtonSizing->click();
        else if (action == QLatin1String("preview"))
            MainForm->ActionPrintPreview->trigger();
        else
            MainForm->ActionPrint->trigger();
    };
    QStringList messages;
    const auto tell = [&](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        messages << (box && box->objectName() == QLatin1String("MessageBoxModuleFailure")
                         ? box->windowTitle() + QLatin1Char('\n') + box->text()
                         : QStringLiteral("unexpected dialog ") + dialog->objectName());
        dialog->reject();
    };
    onModal(this, tell, act);
    // Tried again on the next use, and told again.
    onModal(this, tell, act);
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages[1], messages[0]);

    const QString headline =
        textSlot(action == QLatin1String("sizing") ? slot::ModuleSizingHeadline : slot::ModulePrintingHeadline);
    const QStringList lines = messages[0].split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), textSlot(slot::ModuleFailureTitle));
    QCOMPARE(lines.value(1), headline);
    const QString filePrefix = textSlot(slot::SaveFailureFile) + QLatin1Char(' ');
    QVERIFY2(lines.value(3).startsWith(filePrefix), qPrintable(messages[0]));
    const QString named = lines.value(3).mid(filePrefix.size());
    QVERIFY2(named.endsWith(module), qPrintable(named));
    QVERIFY2(named.startsWith(root + QLatin1Char('/')), qPrintable(named));
    if (file.isEmpty()) {
        // Nothing to load: the message names where the installed program keeps it.
        QVERIFY(!QFile::exists(named));
        QCOMPARE(lines.value(4), textSlot(slot::SaveFailureReason) + QLatin1Char(' ') + textSlot(slot::ModuleMissing));
    } else {
        QCOMPARE(named, file);
        QVERIFY2(lines.value(4).startsWith(textSlot(slot::SaveFailureReason) + QLatin1Char(' ') +
                                           textSlot(slot::ModuleNotLoaded)),
                 qPrintable(lines.value(4)));
    }
    QCOMPARE(lines.value(6), textSlot(slot::ModuleRestWorks));

    // The main window works on: its button is back, nothing half-built, and a pipe is computed.
    QVERIFY(MainForm->ToolButtonSizing->isEnabled());
    QVERIFY(!MainForm->findChild<QWidget *>(QStringLiteral("FormSizing")));
    if (action == QLatin1String("sizing"))
        QVERIFY(!mapped(ChartsLibrary));
    MainForm->EditFlow->clear();
    QTest::keyClicks(MainForm->EditFlow, QStringLiteral("10"));
    QTest::keyClicks(MainForm->EditLength, QStringLiteral("100"));
    QVERIFY(!MainForm->EditHeadLoss->text().isEmpty());
    QVERIFY(MainForm->ButtonAdd->isEnabled());
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("PIPELOSS_MODULE_ACTION")) {
        ChildCase child;
        return QTest::qExec(&child, argc, argv);
    }
    TestModules test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_modules.moc"
