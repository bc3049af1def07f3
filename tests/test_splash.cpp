// The splash window: sized to its picture, see-through where the picture is, gone after start-up.
#include "app/startup.h"
#include "main/mainunit.h"
#include "texts/cs.h"
#include "windows/splashunit.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

class TestSplash : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sizedToPicture();
    void sizeFollowsAnyBitmap();
    void transparentPixelsShowWhatLiesBehind();
    void blendEqualsPainterOverWholeCopy();
    void waitForTheScreenIsBounded();
    // Runs startUp(), so it comes last.
    void paintedFirstAndGoneAfterStartUp();

private:
    QImage picture() const
    {
        return QImage::fromData(SplashImageBytes.data(), int(SplashImageBytes.size()), "PNG")
            .convertToFormat(QImage::Format_ARGB32);
    }
    QTemporaryDir dir;
};

void TestSplash::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    initTexts();
    QVERIFY(!picture().isNull());
}

void TestSplash::sizedToPicture()
{
    TFormSplash splash;
    QCOMPARE(splash.size(), picture().size());
    QCOMPARE(splash.Image1->pixmap().size(), picture().size());
    QCOMPARE(splash.windowType(), Qt::SplashScreen);
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    const QPoint offCentre = splash.geometry().center() - splash.screen()->availableGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
}

void TestSplash::sizeFollowsAnyBitmap()
{
    TFormSplash splash;
    QImage bitmap(120, 70, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    splash.applyAlphaBitmap(bitmap);
    QCOMPARE(splash.size(), QSize(120, 70));
    QCOMPARE(splash.Image1->geometry(), splash.rect());
}

// Without a compositor the window blends the picture over a copy of the screen itself.
void TestSplash::transparentPixelsShowWhatLiesBehind()
{
    if (compositorRuns())
        QSKIP("this window system blends the window itself; run on the offscreen platform");

    const QRect area = TFormSplash().geometry();
    QWidget behind;
    behind.setWindowFlags(Qt::FramelessWindowHint);
    behind.setGeometry(area.adjusted(-20, -20, 20, 20));
    QPalette palette = behind.palette();
    const QColor backdrop(200, 30, 160);
    palette.setColor(QPalette::Window, backdrop);
    behind.setPalette(palette);
    behind.setAutoFillBackground(true);
    behind.show();
    QVERIFY(QTest::qWaitForWindowExposed(&behind));

    TFormSplash splash;
    QCOMPARE(splash.geometry(), area);
    const QImage shown = splash.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage source = picture();
    QCOMPARE(shown.size(), source.size());

    int clear = 0, solid = 0;
    for (int y = 0; y < source.height(); y += 7)
        for (int x = 0; x < source.width(); x += 7) {
            const QRgb want = source.pixel(x, y);
            const QRgb got = shown.pixel(x, y);
            QCOMPARE(qAlpha(got), 255);
            if (qAlpha(want) == 0) {
                ++clear;
                QCOMPARE(QColor(got), backdrop);
            } else if (qAlpha(want) == 255) {
                ++solid;
                QCOMPARE(got, want);
            }
        }
    // The picture has both kinds, or the loop above proved nothing.
    QVERIFY(clear > 0);
    QVERIFY(solid > 0);
}

// Every pixel, the half-transparent edge too, as QPainter blends the picture over a copy of the whole area, over a
// backdrop whose every pixel differs (a copy of the wrong place shows); painted again, the same.
void TestSplash::blendEqualsPainterOverWholeCopy()
{
    if (compositorRuns())
        QSKIP("this window system blends the window itself; run on the offscreen platform");

    const QRect area = TFormSplash().geometry();
    struct Backdrop : QWidget {
        QImage image;
        void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, image); }
    } behind;
    behind.image = QImage(area.size() + QSize(40, 40), QImage::Format_RGB32);
    for (int y = 0; y < behind.image.height(); ++y)
        for (int x = 0; x < behind.image.width(); ++x)
            behind.image.setPixel(x, y, qRgb(x & 0xff, y & 0xff, (x * 7 + y * 13) & 0xff));
    behind.setWindowFlags(Qt::FramelessWindowHint);
    behind.setGeometry(area.adjusted(-20, -20, 20, 20));
    behind.show();
    QVERIFY(QTest::qWaitForWindowExposed(&behind));

    TFormSplash splash;
    QScreen *screen = splash.screen();
    QImage expected(area.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(splash.palette().color(QPalette::Window));
    {
        QPainter painter(&expected);
        const QPixmap copy = screen->grabWindow(0, area.x() - screen->geometry().x(), area.y() - screen->geometry().y(),
                                                area.width(), area.height());
        QVERIFY(!copy.isNull());
        painter.drawPixmap(0, 0, copy);
        painter.drawImage(0, 0, picture().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    const QImage first = splash.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(first, expected);
    QVERIFY(splash.Image1->pixmap().isNull()); // dropped once painted
    const QImage second = splash.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(second, expected);
}

// The wait ends once the window is on the screen, and after its limit for a window that never gets there.
void TestSplash::waitForTheScreenIsBounded()
{
    TFormSplash shown;
    shown.show();
    QElapsedTimer elapsed;
    elapsed.start();
    shown.waitUntilOnScreen(10000);
    QVERIFY(shown.windowHandle()->isExposed());
    QVERIFY(elapsed.elapsed() < 5000);

    TFormSplash hidden;
    hidden.winId(); // known to the window system, never shown
    elapsed.start();
    hidden.waitUntilOnScreen(300);
    QVERIFY(!hidden.windowHandle()->isExposed());
    QVERIFY2(elapsed.elapsed() >= 250 && elapsed.elapsed() < 5000, qPrintable(QString::number(elapsed.elapsed())));
}

void TestSplash::paintedFirstAndGoneAfterStartUp()
{
    // Notes, on each paint of a splash, whether the main window existed already.
    struct PaintWatch : QObject {
        QPointer<QWidget> splash;
        bool paintedBeforeMainForm = false;
        bool paintedAfterMainForm = false;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && qobject_cast<TFormSplash *>(watched)) {
                splash = static_cast<QWidget *>(watched);
                (MainForm ? paintedAfterMainForm : paintedBeforeMainForm) = true;
            }
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    startUp();
    qApp->removeEventFilter(&watch);

    QVERIFY(watch.paintedBeforeMainForm);
    QVERIFY(!watch.paintedAfterMainForm);
    QVERIFY(watch.splash.isNull()); // destroyed, not merely hidden
    QCOMPARE(FormSplash, nullptr);
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<TFormSplash *>(window), "a splash window outlives startUp()");
    QVERIFY(MainForm->isVisible());
}

QTEST_MAIN(TestSplash)
#include "test_splash.moc"
