// The program's style draws what Fusion draws from its PNG pictures pixel for pixel: group box frames of every
// kind, and the tool bar's extension arrows when a bar is too narrow for its buttons.
#include "ui/programstyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

class TestProgramStyle : public QObject {
    Q_OBJECT

private slots:
    void groupBoxFrameAsFusion_data();
    void groupBoxFrameAsFusion();
    void extensionArrowAsFusion_data();
    void extensionArrowAsFusion();
    void extensionArrowOutlivesItsStyle();
};

namespace {

QImage render(QWidget *widget, QStyle *style)
{
    widget->setStyle(style);
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    widget->render(&image);
    return image;
}

} // namespace

void TestProgramStyle::groupBoxFrameAsFusion_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("checkable");
    QTest::newRow("titled") << QStringLiteral("Boru seçimi") << false;
    QTest::newRow("untitled") << QString() << false;
    QTest::newRow("checkable untitled") << QString() << true;
    QTest::newRow("checkable titled") << QStringLiteral("Debi") << true;
}

void TestProgramStyle::groupBoxFrameAsFusion()
{
    QFETCH(QString, title);
    QFETCH(bool, checkable);
    QGroupBox box(title);
    box.setCheckable(checkable);
    box.resize(180, 90);
    ProgramStyle program;
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QImage expected = render(&box, fusion.get());
    QImage shown = render(&box, &program);
    // The check box's outline is the program's own (it must stand out in dark themes); the frame is Fusion's.
    if (checkable) {
        QStyleOptionGroupBox option;
        option.initFrom(&box);
        option.subControls = QStyle::SC_All;
        option.text = title;
        const QRect check = fusion->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, &box);
        QVERIFY(!check.isEmpty());
        for (QImage *image : {&expected, &shown}) {
            QPainter painter(image);
            painter.fillRect(check, Qt::magenta);
        }
    }
    box.setStyle(nullptr);
    // The frame's corners differ from the window's colour, so a frame not drawn at all would show.
    QVERIFY(expected.pixel(2, 60) != expected.pixel(90, 60));
    QCOMPARE(shown, expected);
}

void TestProgramStyle::extensionArrowAsFusion_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
    QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton);
}

void TestProgramStyle::extensionArrowAsFusion()
{
    QFETCH(int, which);
    const auto pixmap = QStyle::StandardPixmap(which);
    ProgramStyle program;
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon expected = fusion->standardIcon(pixmap);
    const QIcon shown = program.standardIcon(pixmap);
    QVERIFY(!expected.availableSizes().isEmpty());
    QCOMPARE(shown.availableSizes(), expected.availableSizes());
    for (const QSize size : {QSize(8, 16), QSize(16, 32), QSize(12, 12), QSize(32, 32)}) {
        QCOMPARE(shown.actualSize(size), expected.actualSize(size));
        QCOMPARE(shown.pixmap(size).toImage(), expected.pixmap(size).toImage());
        QCOMPARE(shown.pixmap(size, 2.0).toImage(), expected.pixmap(size, 2.0).toImage());
    }

    // A bar too narrow for its buttons shows the arrow on its extension button.
    QApplication::setStyle(new ProgramStyle);
    QToolBar bar;
    for (int i = 0; i < 6; ++i)
        bar.addWidget(new QToolButton)->setVisible(true);
    bar.resize(60, 30);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const auto *extension = bar.findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    QVERIFY(extension);
    QTRY_VERIFY(extension->isVisible());
    const QSize size = extension->iconSize();
    QCOMPARE(extension->icon().pixmap(size).toImage(),
             fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(size).toImage());
}

// A style deleted before an icon it gave is drawn leaves an empty icon, not a crash.
void TestProgramStyle::extensionArrowOutlivesItsStyle()
{
    QIcon icon;
    {
        ProgramStyle program;
        icon = program.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    }
    QVERIFY(icon.pixmap(QSize(16, 16)).isNull());
    QVERIFY(icon.availableSizes().isEmpty());
}

QTEST_MAIN(TestProgramStyle)
#include "test_programstyle.moc"
