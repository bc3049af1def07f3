// The start-up pictures stored decoded: the same pixels Qt makes of their PNG forms, as images, pixmaps and icons;
// damaged frames give nothing; showing them decodes no PNG, so no image-format plug-in is loaded.
#include "resources/storedpictures.h"
#include "texts/cs.h"
#include "texts/storedtexts.h"
#include "ui/pictures.h"
#include "ui/programstyle.h"
#include "windows/aboutunit.h"
#include "windows/helpunit.h"
#include "windows/splashunit.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

Q_DECLARE_METATYPE(const StoredPicture *)

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before any test here decodes a PNG, so it comes first.
    void picturesLoadNoImagePlugin();
    void storedEqualsPng_data();
    void storedEqualsPng();
    void framesAreStoredScrambled_data();
    void framesAreStoredScrambled();
    void iconsEqualPngIcons_data();
    void iconsEqualPngIcons();
    void aboutPictureSharedByBothWindows();
    void damagedFrameGivesNullImage_data();
    void damagedFrameGivesNullImage();

private:
    QTemporaryDir dir;
};

namespace {

QByteArray resource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray bytes(const TByteArr &array)
{
    return QByteArray(reinterpret_cast<const char *>(array.data()), qsizetype(array.size()));
}

QByteArray frameBytes(const StoredPicture &picture)
{
    return QByteArray(reinterpret_cast<const char *>(picture.frame.data()), qsizetype(picture.frame.size()));
}

QByteArray xored(QByteArray bytes, std::uint8_t key)
{
    for (char &b : bytes)
        b = char(std::uint8_t(b) ^ key);
    return bytes;
}

// Every zstd frame starts with these bytes.
const QByteArray ZstdMagic = QByteArray::fromHex("28b52ffd");

void addEveryStoredPicture()
{
    QTest::addColumn<const StoredPicture *>("stored");
    QTest::newRow("splash") << &SplashPicture;
    QTest::newRow("about") << &AboutPicture;
    QTest::newRow("window icon") << &WindowIconPicture;
    for (const StoredToolIcon &tool : StoredToolIcons) {
        QTest::addRow("%s", tool.name) << &tool.normal;
        QTest::addRow("%s hot", tool.name) << &tool.hot;
        QTest::addRow("%s disabled", tool.name) << &tool.disabled;
    }
}

} // namespace

void TestPictures::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    initTexts();
    Q_INIT_RESOURCE(icons);
}

// With the program's style, Qt's own pictures in a tool bar and a group box are read without the plug-ins too.
void TestPictures::picturesLoadNoImagePlugin()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        QSKIP("no /proc/self/maps to read the loaded libraries from");
    QApplication::setStyle(new ProgramStyle);
    QWidget window;
    window.setWindowIcon(storedWindowIcon());
    auto *bar = new QToolBar(&window);
    auto *box = new QGroupBox(QStringLiteral("Boru"), &window);
    box->setGeometry(0, 80, 200, 100);
    for (const StoredToolIcon &tool : StoredToolIcons) {
        auto *button = new QToolButton;
        button->setIcon(storedToolIcon(QString::fromLatin1(tool.name)));
        button->setIconSize(QSize(48, 48));
        bar->addWidget(button);
    }
    TFormSplash splash;
    splash.show();
    TFormHelp help(&window);
    TFormAbout about(&window);
    window.show();
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    splash.repaint();
    window.repaint();
    QCoreApplication::processEvents();
    const QByteArray loaded = maps.readAll();
    QVERIFY(!loaded.isEmpty());
    for (const QByteArray library : {"/imageformats/", "libjpeg", "libqgif", "libqico"})
        QVERIFY2(!loaded.contains(library), library.constData());
}

void TestPictures::storedEqualsPng_data()
{
    QTest::addColumn<const StoredPicture *>("stored");
    QTest::addColumn<QByteArray>("png");
    QTest::newRow("splash") << &SplashPicture << bytes(SplashImageBytes);
    QTest::newRow("about") << &AboutPicture << bytes(AboutImageBytes);
    QTest::newRow("window icon") << &WindowIconPicture << resource(QStringLiteral(":/icons/pipeloss.png"));
    for (const StoredToolIcon &tool : StoredToolIcons) {
        const QString base = QStringLiteral(":/icons/") + QLatin1String(tool.name);
        QTest::addRow("%s", tool.name) << &tool.normal << resource(base + QStringLiteral(".png"));
        QTest::addRow("%s hot", tool.name) << &tool.hot << resource(base + QStringLiteral("_hot.png"));
        QTest::addRow("%s disabled", tool.name) << &tool.disabled << resource(base + QStringLiteral("_disabled.png"));
    }
}

void TestPictures::storedEqualsPng()
{
    QFETCH(const StoredPicture *, stored);
    QFETCH(QByteArray, png);
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    const QImage decoded = QImage::fromData(png, "PNG");
    QVERIFY(!decoded.isNull());
    const QImage image = storedImage(*stored);
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(image.size(), decoded.size());
    QCOMPARE(image, decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // What a label or an icon holds: the pixmap of each, byte for byte.
    const QImage shownBefore = QPixmap::fromImage(decoded).toImage();
    const QImage shownNow = QPixmap::fromImage(image).toImage();
    QCOMPARE(shownNow.format(), shownBefore.format());
    QCOMPARE(shownNow, shownBefore);
}

void TestPictures::framesAreStoredScrambled_data()
{
    addEveryStoredPicture();
}

// The program holds no frame a zstd tool would recognise; unscrambled, each is one frame that still decodes
// (storedEqualsPng shows to what).
void TestPictures::framesAreStoredScrambled()
{
    QFETCH(const StoredPicture *, stored);
    const QByteArray held = frameBytes(*stored);
    QVERIFY(!held.startsWith(ZstdMagic));
    const QByteArray plain = xored(held, ImageScrambleKey);
    QVERIFY(plain.startsWith(ZstdMagic));
    QVERIFY(!storedImage(*stored).isNull());
}

void TestPictures::iconsEqualPngIcons_data()
{
    QTest::addColumn<QIcon>("stored");
    QTest::addColumn<QIcon>("png");
    for (const StoredToolIcon &tool : StoredToolIcons) {
        const QString base = QStringLiteral(":/icons/") + QLatin1String(tool.name);
        QIcon png;
        png.addFile(base + QStringLiteral(".png"), {}, QIcon::Normal);
        png.addFile(base + QStringLiteral("_hot.png"), {}, QIcon::Active);
        png.addFile(base + QStringLiteral("_disabled.png"), {}, QIcon::Disabled);
        QTest::addRow("%s", tool.name) << storedToolIcon(QString::fromLatin1(tool.name)) << png;
    }
    QTest::newRow("window") << storedWindowIcon() << QIcon(QStringLiteral(":/icons/pipeloss.png"));
}

// Every mode, the selected one Qt derives too, at the stored size and scaled.
void TestPictures::iconsEqualPngIcons()
{
    QFETCH(QIcon, stored);
    QFETCH(QIcon, png);
    QVERIFY(!stored.isNull());
    QCOMPARE(stored.availableSizes(), png.availableSizes());
    const QSize full = png.availableSizes().value(0);
    for (const QSize size : {full, full / 2, QSize(16, 16)})
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Disabled, QIcon::Selected}) {
            const QImage want = png.pixmap(size, mode).toImage();
            const QImage got = stored.pixmap(size, mode).toImage();
            QVERIFY(!want.isNull());
            QCOMPARE(got.format(), want.format());
            QVERIFY2(got == want, qPrintable(QStringLiteral("%1 px, mode %2").arg(size.width()).arg(mode)));
        }
}

void TestPictures::aboutPictureSharedByBothWindows()
{
    const QPixmap first = aboutPicture();
    const QPixmap second = aboutPicture();
    QCOMPARE(first.toImage(), storedImage(AboutPicture));
    QCOMPARE(first.cacheKey(), second.cacheKey());
}

void TestPictures::damagedFrameGivesNullImage_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QByteArray>("frame");
    const QByteArray good(reinterpret_cast<const char *>(AboutPicture.frame.data()),
                          qsizetype(AboutPicture.frame.size()));
    const int w = AboutPicture.width, h = AboutPicture.height;
    QTest::newRow("empty frame") << w << h << QByteArray();
    QTest::newRow("cut short") << w << h << good.left(good.size() / 2);
    QTest::newRow("more rows than held") << w << h + 1 << good;
    QTest::newRow("fewer rows than held") << w << h - 1 << good;
    QTest::newRow("not a frame") << w << h << QByteArray(good.size(), 'x');
    // A frame held as it is, not scrambled, is no stored picture.
    QTest::newRow("not scrambled") << w << h << xored(good, ImageScrambleKey);
    QTest::newRow("no pixels") << 0 << 0 << good;
}

void TestPictures::damagedFrameGivesNullImage()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QByteArray, frame);
    const StoredPicture picture{
        width, height, {reinterpret_cast<const std::uint8_t *>(frame.constData()), std::size_t(frame.size())}};
    QVERIFY(storedImage(picture).isNull());
}

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
