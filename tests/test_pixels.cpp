// Every window and tab rendered offscreen in a fixed state and compared pixel by pixel with the
// pictures kept in tests/pixels/ (tests/pixels/en/ for the English build), so work on start-up,
// memory or speed cannot change what the user sees unnoticed.
//
// A differing picture is written beside the build, into pixels-actual/ under the test's working
// folder, with a -diff picture that marks the differing pixels red over a faded copy of the kept one.
//
// The kept pictures are regenerated ONLY when a visible change is intended:
//     PIPELOSS_UPDATE_PIXELS=1 QT_QPA_PLATFORM=offscreen ctest --test-dir build -R test_pixels
//     PIPELOSS_UPDATE_PIXELS=1 QT_QPA_PLATFORM=offscreen ctest --test-dir build-en -R test_pixels
// which writes them into the source tree; look at each changed picture before committing it.
#include "app/startup.h"
#include "line/lineunit.h"
#include "main/mainunit.h"
#include "resources/storedpictures.h"
#include "settings/settingsunit.h"
#include "sizing/sizingunit.h"
#include "texts/cs.h"
#include "texts/language.h"
#include "ui/pictures.h"
#include "windows/aboutunit.h"
#include "windows/helpunit.h"
#include "windows/splashunit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QImageWriter>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <iterator>

namespace {

QString goldenFolder()
{
    return QStringLiteral(PIPELOSS_PIXELS_DIR) +
           (textLanguage() == Language::English ? QStringLiteral("/en") : QString());
}

// Pixels as the window system would get them; the kept pictures are opaque except where a window is not.
QImage normalised(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

QString colourName(QRgb rgb)
{
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

bool writePng(const QImage &image, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Opaque pictures without their alpha channel: a quarter smaller in the source tree.
    bool opaque = true;
    for (int y = 0; y < image.height() && opaque; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255) {
                opaque = false;
                break;
            }
    }
    QImageWriter writer(path, "png");
    writer.setQuality(0); // the strongest compression; PNG stays lossless
    return writer.write(opaque ? image.convertToFormat(QImage::Format_RGB32) : image);
}

// The kept picture faded to grey with every differing pixel in red.
QImage differenceImage(const QImage &golden, const QImage &shown)
{
    QImage diff(golden.size(), QImage::Format_ARGB32);
    for (int y = 0; y < golden.height(); ++y)
        for (int x = 0; x < golden.width(); ++x) {
            const QRgb want = golden.pixel(x, y);
            if (want != shown.pixel(x, y)) {
                diff.setPixel(x, y, qRgb(255, 0, 0));
            } else {
                const int grey = 192 + qGray(want) / 4;
                diff.setPixel(x, y, qRgb(grey, grey, grey));
            }
        }
    return diff;
}

} // namespace

class TestPixels : public QObject {
    Q_OBJECT

public:
    explicit TestPixels(const QString &outputFolder) : outputFolder(outputFolder) {}

private slots:
    void initTestCase();
    void splash();
    void mainWindowTabs_data();
    void mainWindowTabs();
    void steelLined();
    void twoPipesListed();
    void listFileMenus_data();
    void listFileMenus();
    void settings();
    void helpPages_data();
    void helpPages();
    void about();
    // These open windows that stay open, so they come last.
    void sizing();
    void line();
    void lineFittings();
    void cleanupTestCase();

private:
    // Empty when `shown` matches the kept picture `name`; else what differs and where the pictures went.
    QString mismatch(const QString &name, const QImage &shown) const;
    void compare(const QString &name, const QImage &shown)
    {
        QCOMPARE(shown.devicePixelRatio(), 1.0);
        const QString message = mismatch(name, normalised(shown));
        QVERIFY2(message.isEmpty(), qPrintable(message));
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    static QImage grabWindow(QWidget *window)
    {
        settle();
        return window->grab().toImage();
    }
    // Clicks `button`, which shows `dialog` modally, and grabs what `inside` left on it. A dialog
    // the window builds on each click is null here: the one shown is the modal one then.
    void grabModal(QAbstractButton *button, QDialog *dialog, const std::function<void()> &inside, QImage &shot)
    {
        bool ran = false;
        // A dialog found open may be the caller's local one, gone once the click returns.
        QPointer<QDialog> shown = dialog;
        QTimer::singleShot(0, this, [&] {
            if (!shown)
                shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(shown);
            QVERIFY(QTest::qWaitForWindowActive(shown));
            inside();
            shot = grabWindow(shown);
            ran = true;
            shown->reject();
        });
        button->click();
        QVERIFY(ran);
        QVERIFY(!shown || !shown->isVisible());
    }
    template <typename T> static T *lineControl(const char *name)
    {
        return FormLine->findChild<T *>(QString::fromLatin1(name));
    }
    void typeInto(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    QString outputFolder;
    QImage splashShot;
};

QString TestPixels::mismatch(const QString &name, const QImage &shown) const
{
    const QString goldenPath = goldenFolder() + QLatin1Char('/') + name + QStringLiteral(".png");
    const QString actualPath = outputFolder + QLatin1Char('/') + name + QStringLiteral(".png");
    const QString diffPath = outputFolder + QLatin1Char('/') + name + QStringLiteral("-diff.png");
    QFile::remove(actualPath);
    QFile::remove(diffPath);

    if (qEnvironmentVariableIntValue("PIPELOSS_UPDATE_PIXELS") == 1) {
        if (!writePng(shown, goldenPath))
            return QStringLiteral("cannot write ") + goldenPath;
        qInfo("written %s", qPrintable(goldenPath));
        return {};
    }

    const QImage golden = normalised(QImage(goldenPath));
    if (golden.isNull()) {
        writePng(shown, actualPath);
        return QStringLiteral("no kept picture %1 (run with PIPELOSS_UPDATE_PIXELS=1 to write it); shown: %2")
            .arg(goldenPath, actualPath);
    }
    if (golden.size() != shown.size()) {
        writePng(shown, actualPath);
        return QStringLiteral("%1: size %2x%3, kept %4x%5; shown: %6")
            .arg(name)
            .arg(shown.width())
            .arg(shown.height())
            .arg(golden.width())
            .arg(golden.height())
            .arg(actualPath);
    }

    qsizetype count = 0;
    QRect area;
    QPoint first;
    for (int y = 0; y < golden.height(); ++y) {
        const auto *want = reinterpret_cast<const QRgb *>(golden.constScanLine(y));
        const auto *got = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
        for (int x = 0; x < golden.width(); ++x)
            if (want[x] != got[x]) {
                if (count++ == 0)
                    first = QPoint(x, y);
                area |= QRect(x, y, 1, 1);
            }
    }
    if (count == 0)
        return {};
    writePng(shown, actualPath);
    writePng(differenceImage(golden, shown), diffPath);
    return QStringLiteral("%1: %2 of %3 pixels differ, within x %4-%5, y %6-%7; first at (%8,%9): kept %10, shown %11;"
                          " shown: %12, difference: %13")
        .arg(name)
        .arg(count)
        .arg(qsizetype(golden.width()) * golden.height())
        .arg(area.left())
        .arg(area.right())
        .arg(area.top())
        .arg(area.bottom())
        .arg(first.x())
        .arg(first.y())
        .arg(colourName(golden.pixel(first)), colourName(shown.pixel(first)), actualPath, diffPath);
}

void TestPixels::initTestCase()
{
    // A blinking caret would be drawn or not by the clock; with no period it is always drawn.
    QApplication::setCursorFlashTime(0);
    // Far from every window, so nothing is drawn hovered.
    QCursor::setPos(QGuiApplication::primaryScreen(), QPoint(5000, 5000));

    // The splash lives only inside startUp(): grabbed as it is shown there.
    struct SplashWatch : QObject {
        QImage shot;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Show && qobject_cast<TFormSplash *>(watched) && shot.isNull())
                shot = static_cast<QWidget *>(watched)->grab().toImage();
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    startUp();
    qApp->removeEventFilter(&watch);
    splashShot = watch.shot;

    QVERIFY(MainForm);
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
}

void TestPixels::splash()
{
    QVERIFY(!splashShot.isNull());
    // Behind the see-through corners lies whatever the screen shows; offscreen that is memory the
    // platform never wrote. Those pixels are judged over black, as the kept picture shows them;
    // the blend itself is checked by the splash's own test.
    const QImage picture = storedImage(SplashPicture).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(picture.size(), splashShot.size());
    QImage shot = splashShot.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y) {
        const auto *own = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        auto *shown = reinterpret_cast<QRgb *>(shot.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(own[x]) < 255)
                shown[x] = own[x] | 0xff000000;
    }
    compare(QStringLiteral("splash"), shot.convertToFormat(splashShot.format()));
}

void TestPixels::mainWindowTabs_data()
{
    QTest::addColumn<int>("tab");
    const char *names[] = {"main-po", "main-di", "main-st", "main-pe", "main-pu", "main-fr", "main-ac"};
    for (int tab = 0; tab < 7; ++tab)
        QTest::newRow(names[tab]) << tab;
}

// Each tab as it first shows: its lists at their start, the fields empty, the flow field focused.
void TestPixels::mainWindowTabs()
{
    QFETCH(int, tab);
    QCOMPARE(MainForm->PControlPipes->count(), 7);
    MainForm->PControlPipes->setCurrentIndex(tab);
    compare(QString::fromLatin1(QTest::currentDataTag()), grabWindow(MainForm));
}

void TestPixels::steelLined()
{
    MainForm->PControlPipes->setCurrentWidget(MainForm->TSheetSt);
    MainForm->CheckBoxInnerConcreateSt->setChecked(true);
    typeInto(MainForm->EditLength, QStringLiteral("850"));
    typeInto(MainForm->EditFlow, QStringLiteral("12.5"));
    QVERIFY(MainForm->ButtonAdd->isEnabled());
    compare(QStringLiteral("main-steel-lined"), grabWindow(MainForm));
}

// The lined steel pipe and a PVC-O one with the same flow and length: two rows and their sum.
void TestPixels::twoPipesListed()
{
    MainForm->ButtonAdd->click();
    MainForm->PControlPipes->setCurrentWidget(MainForm->TSheetPo);
    typeInto(MainForm->EditLength, QStringLiteral("850"));
    typeInto(MainForm->EditFlow, QStringLiteral("12.5"));
    MainForm->ButtonAdd->click();
    QCOMPARE(MainForm->Pipes.rows().size(), std::size_t(2));
    MainForm->EditFlow->setFocus();
    compare(QStringLiteral("main-two-pipes"), grabWindow(MainForm));
}

void TestPixels::listFileMenus_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("menu-open") << QStringLiteral("ToolButtonOpen");
    QTest::newRow("menu-save") << QStringLiteral("ToolButtonSave");
    QTest::newRow("menu-report") << QStringLiteral("ToolButtonReport");
}

// Dropped from its tool button with two pipes listed, nothing under the mouse.
void TestPixels::listFileMenus()
{
    QFETCH(QString, button);
    auto *tool = MainForm->findChild<QToolButton *>(button);
    QVERIFY(tool);
    QMenu *menu = tool->menu();
    QVERIFY(menu);
    menu->popup(tool->mapToGlobal(QPoint(0, tool->height())));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QImage shot = grabWindow(menu);
    menu->hide();
    settle();
    compare(QString::fromLatin1(QTest::currentDataTag()), shot);
}

void TestPixels::settings()
{
    QImage shot;
    grabModal(
        MainForm->ToolButtonSettings, FormSettings, [] {}, shot);
    compare(QStringLiteral("settings"), shot);
}

void TestPixels::helpPages_data()
{
    QTest::addColumn<int>("row");
    const char *names[] = {"help-start",    "help-general", "help-technical",  "help-versions", "help-license",
                           "help-formulas", "help-line",    "help-line-model", "help-keys"};
    for (int row = 0; row < int(std::size(names)); ++row)
        QTest::newRow(names[row]) << row;
}

// Each page chosen in the list by keyboard, as the window opens on the first.
void TestPixels::helpPages()
{
    QFETCH(int, row);
    QImage shot;
    grabModal(
        MainForm->ToolButtonHelp, FormHelp,
        [row] {
            QCOMPARE(FormHelp->ListBoxItems->count(), 9);
            FormHelp->ListBoxItems->setFocus();
            FormHelp->ListBoxItems->setCurrentRow(row);
            QCOMPARE(FormHelp->NotebookHelp->currentIndex(), row);
        },
        shot);
    compare(QString::fromLatin1(QTest::currentDataTag()), shot);
}

void TestPixels::about()
{
    QImage shot;
    grabModal(
        MainForm->ToolButtonAbout, FormAbout, [] {}, shot);
    compare(QStringLiteral("about"), shot);
}

// Opened on the main window's flow and length with the factory limits, at the size it asks for
// (the offscreen screen is smaller), the first pipe chosen so the chart shows its curves.
void TestPixels::sizing()
{
    MainForm->PControlPipes->setCurrentWidget(MainForm->TSheetSt);
    MainForm->ToolButtonSizing->click();
    QVERIFY(FormSizing);
    QVERIFY(QTest::qWaitForWindowActive(FormSizing));
    FormSizing->resize(1240, 760);
    FormSizing->TableSizing->setFocus();
    FormSizing->TableSizing->selectRow(0);
    compare(QStringLiteral("sizing"), grabWindow(FormSizing));
}

// A small line imported as a survey file, fed from a reservoir with a valve closing at the outlet:
// the third segment is rated below its static head, so its row and its stretch of the chart take
// the warning colour; grabbed once the transient's envelopes are in.
void TestPixels::line()
{
    MainForm->ToolButtonLine->click();
    QVERIFY(FormLine);
    QVERIFY(QTest::qWaitForWindowActive(FormLine));
    FormLine->resize(1240, 820);
    const QString survey = QDir::current().filePath(QStringLiteral("line.csv"));
    QFile file(survey);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("name,chainage_m,elevation_m,ground_m,pipe,rating_bar\n"
               "A,0,150,152,,\n"
               "B,300,140,142,di-K9-200,\n"
               "C,1200,10,12.5,di-K9-200,10\n"
               "D,2100,25,27,di-K9-200,\n");
    file.close();
    QVERIFY(FormLine->importLineFile(survey));
    typeInto(lineControl<QLineEdit>("EditHeadStartLine"), QStringLiteral("152"));
    typeInto(lineControl<QLineEdit>("EditFlowLine"), QStringLiteral("30"));
    typeInto(lineControl<QLineEdit>("EditClosureTimeLine"), QStringLiteral("10"));
    FormLine->waitForTransient();
    QVERIFY(FormLine->profile() && FormLine->profile()->surge);
    QVERIFY(FormLine->profile()->segments.at(1).checks != 0);
    QCOMPARE(FormLine->profile()->segments.at(0).checks, 0u);
    auto *nodes = lineControl<QTableView>("TableLineNodes");
    nodes->setFocus();
    nodes->setCurrentIndex(nodes->model()->index(2, 0));
    compare(QStringLiteral("line"), grabWindow(FormLine));
}

// The fittings of the third node's segment, two 90° elbows counted in.
void TestPixels::lineFittings()
{
    QVERIFY(FormLine);
    auto *button = lineControl<QPushButton>("ButtonFittingsLine");
    QVERIFY(button && button->isEnabled());
    QImage shot;
    grabModal(
        button, nullptr,
        [] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QStringLiteral("FormFittings"));
            auto *elbows = dialog->findChild<QSpinBox *>(QStringLiteral("SpinBoxFitting_elbow_90"));
            QVERIFY(elbows);
            elbows->setValue(2);
        },
        shot);
    compare(QStringLiteral("line-fittings"), shot);
}

void TestPixels::cleanupTestCase()
{
    // Nothing asks to save the listed pipes on the way out.
    MainForm->ListModified = false;
    delete MainForm;
    MainForm = nullptr;
}

int main(int argc, char *argv[])
{
    // Pictures are defined for the offscreen platform at one device pixel per pixel, with no
    // desktop theme, scaling or locale of the caller's.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char *name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI",
                             "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE"})
        qunsetenv(name);
    qputenv("LC_ALL", "C.UTF-8");

    // A fresh home and working folder: no rf3.dat, preferences, recent or left-behind lists.
    const QString outputFolder = QDir::current().filePath(QStringLiteral("pixels-actual"));
    QTemporaryDir home;
    if (!home.isValid() || !QDir::setCurrent(home.path()))
        qFatal("no temporary folder");
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath(QStringLiteral("config")));

    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QApplication::setQuitOnLastWindowClosed(false);
    TestPixels test(outputFolder);
    return QTest::qExec(&test, argc, argv);
}

#include "test_pixels.moc"
