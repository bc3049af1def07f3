// Every text of the windows reads on what lies behind it, in light and dark palettes and after a switch.
#include "app/startup.h"
#include "main/mainunit.h"
#include "ui/palettes.h"
#include "windows/aboutunit.h"
#include "windows/helpunit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

// A dark palette as desktop themes give it; some keep light tooltips (the GTK theme's dark Adwaita does).
QPalette darkPalette(bool lightToolTips)
{
    const QColor window(0x32, 0x32, 0x32), base(0x24, 0x24, 0x24), text(0xf0, 0xf0, 0xf0), link(0x30, 0x8c, 0xc6);
    QPalette palette(text, window, window.lighter(150), window.darker(150), window.darker(120), text, text, base,
                     window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::AlternateBase, QColor(0x2b, 0x2b, 0x2b));
    palette.setColor(QPalette::Highlight, link);
    palette.setColor(QPalette::HighlightedText, text);
    palette.setColor(QPalette::Link, link);
    palette.setColor(QPalette::LinkVisited, QColor(0xc0, 0x80, 0xf0));
    palette.setColor(QPalette::ToolTipBase, lightToolTips ? QColor(0xff, 0xff, 0xdc) : QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::ToolTipText, lightToolTips ? Qt::black : text);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return palette;
}

// The palette the windows were built with first, then dark ones switched to at run time, then back.
std::vector<std::pair<QString, QPalette>> palettes()
{
    const QPalette light = QApplication::style()->standardPalette();
    return {{QStringLiteral("light"), light},
            {QStringLiteral("dark, light tooltips"), darkPalette(true)},
            {QStringLiteral("dark, dark tooltips"), darkPalette(false)},
            {QStringLiteral("light again"), light}};
}

// Sets the palette as the desktop would, and lets the windows take it up.
void usePalette(const QPalette &palette)
{
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
}

QColor backgroundBehind(const QWidget *widget)
{
    const QWidget *painter = widget;
    while (painter && !painter->autoFillBackground())
        painter = painter->parentWidget();
    if (!painter)
        painter = widget->window();
    return painter->palette().color(painter->backgroundRole());
}

QString describe(const QColor &text, const QColor &background)
{
    return QStringLiteral("%1 on %2: %3").arg(text.name(), background.name()).arg(contrastRatio(text, background));
}

// The commonest colour of a cell is its background; the text is the pixel that stands out most from it.
double cellContrast(const QImage &shot, const QRect &cell, QString *detail)
{
    std::map<QRgb, int> counts;
    const QRect inside = cell.adjusted(2, 2, -2, -2) & shot.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (const auto &[colour, count] : counts)
        if (count > most) {
            most = count;
            background = colour;
        }
    double best = 1;
    QColor strongest;
    for (const auto &[colour, count] : counts) {
        const double contrast = contrastRatio(QColor(colour), QColor(background));
        if (contrast > best) {
            best = contrast;
            strongest = QColor(colour);
        }
    }
    *detail = describe(strongest, QColor(background));
    return best;
}

// How far a drawn box stands out from the background around it: the box is the bounding rectangle of the pixels
// in `area` that differ from the commonest colour at its border; each side's middle half is read, and the weakest
// side counts, as a box is seen by its whole outline.
double boxContrast(const QImage &shot, const QRect &area, QString *detail)
{
    std::map<QRgb, int> counts;
    for (int x = area.left(); x <= area.right(); ++x)
        ++counts[shot.pixel(x, area.top())], ++counts[shot.pixel(x, area.bottom())];
    QRgb background = 0;
    int most = 0;
    for (const auto &[colour, count] : counts)
        if (count > most)
            most = count, background = colour;
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shot.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    if (box.width() < 6 || box.height() < 6) {
        *detail = QStringLiteral("no box drawn");
        return 1;
    }
    const QColor paper(background);
    const auto side = [&](QPoint from, QPoint step, int length) {
        // The median of the side's middle half: a corner's or a gradient's stray pixel does not decide.
        std::vector<double> ratios;
        for (int i = length / 4; i < length - length / 4; ++i)
            ratios.push_back(contrastRatio(QColor(shot.pixel(from + i * step)), paper));
        std::nth_element(ratios.begin(), ratios.begin() + qsizetype(ratios.size() / 2), ratios.end());
        return ratios[ratios.size() / 2];
    };
    const double weakest =
        std::min({side(box.topLeft(), {1, 0}, box.width()), side(box.bottomLeft(), {1, 0}, box.width()),
                  side(box.topLeft(), {0, 1}, box.height()), side(box.topRight(), {0, 1}, box.height())});
    *detail = QStringLiteral("box %1x%2 on %3: %4").arg(box.width()).arg(box.height()).arg(paper.name()).arg(weakest);
    return weakest;
}

} // namespace

class TestColours : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void contrast_data();
    void contrast();
    void pipeListRows_data();
    void pipeListRows();
    void mainWindowFields_data();
    void mainWindowFields();
    void helpPages_data();
    void helpPages();
    void aboutLinkFollowsPalette_data();
    void aboutLinkFollowsPalette();
    void uncheckedBoxesStandOut_data();
    void uncheckedBoxesStandOut();

private:
    static void paletteRows();
    static QTableWidget *grid() { return MainForm->StringGridPipes; }
    static void listPipes(int count);

    QTemporaryDir dir;
};

void TestColours::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    startUp();
}

void TestColours::contrast_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("same colour") << QColor(0x30, 0x8c, 0xc6) << QColor(0x30, 0x8c, 0xc6) << 1.0;
    // The lightest grey that still reads on white.
    QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
    QTest::newRow("pure blue on black") << QColor(Qt::blue) << QColor(Qt::black) << 2.44;
}

void TestColours::contrast()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(contrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(contrastRatio(a, b))));
}

void TestColours::paletteRows()
{
    QTest::addColumn<QPalette>("palette");
    for (const auto &[name, palette] : palettes())
        QTest::newRow(qPrintable(name)) << palette;
}

void TestColours::listPipes(int count)
{
    while (grid()->rowCount() > 1) {
        grid()->selectRow(0);
        MainForm->ButtonRemove->click();
    }
    MainForm->PControlPipes->setCurrentWidget(MainForm->TSheetPo);
    MainForm->EditFlow->setText(QStringLiteral("10"));
    MainForm->EditLength->setText(QStringLiteral("1000"));
    for (int i = 0; i < count; ++i)
        MainForm->ButtonAdd->click();
    QCOMPARE(grid()->rowCount(), count + 1);
}

void TestColours::pipeListRows_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<int>("pipes");
    // One and two pipes put the sum row on an alternate row and on a plain one.
    for (const auto &[name, palette] : palettes())
        for (int pipes : {0, 1, 2, 3})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2 pipes").arg(name).arg(pipes))) << palette << pipes;
}

void TestColours::pipeListRows()
{
    QFETCH(QPalette, palette);
    QFETCH(int, pipes);
    listPipes(pipes);
    usePalette(palette);
    grid()->selectionModel()->clear();
    const QImage shot = grid()->viewport()->grab().toImage();
    QStringList poor;
    for (int row = 0; row < grid()->rowCount(); ++row)
        for (int column = 0; column < grid()->columnCount(); ++column) {
            const QTableWidgetItem *item = grid()->item(row, column);
            if (!item || item->text().isEmpty())
                continue;
            QString detail;
            if (cellContrast(shot, grid()->visualItemRect(item), &detail) < ReadableContrast)
                poor << QStringLiteral("row %1 column %2 (%3): %4").arg(row).arg(column).arg(item->text(), detail);
        }
    QVERIFY2(poor.isEmpty(), qPrintable(poor.join(QStringLiteral("; "))));
}

void TestColours::mainWindowFields_data()
{
    paletteRows();
}

// Read-only fields in the button colour, the editable lining field and the grey steel-series note.
void TestColours::mainWindowFields()
{
    QFETCH(QPalette, palette);
    usePalette(palette);
    QStringList poor;
    for (const QLineEdit *field : MainForm->findChildren<QLineEdit *>()) {
        const QColor text = field->palette().color(QPalette::Text);
        const QColor base = field->palette().color(QPalette::Base);
        if (contrastRatio(text, base) < ReadableContrast)
            poor << field->objectName() + QStringLiteral(": ") + describe(text, base);
    }
    const QLabel *note = MainForm->LabelSeriesSt;
    const QColor ink = note->palette().color(note->foregroundRole());
    if (contrastRatio(ink, backgroundBehind(note)) < ReadableContrast)
        poor << note->objectName() + QStringLiteral(": ") + describe(ink, backgroundBehind(note));
    QVERIFY2(poor.isEmpty(), qPrintable(poor.join(QStringLiteral("; "))));
}

void TestColours::helpPages_data()
{
    paletteRows();
}

// Each run of rich text, links included, against the page it lies on. The text is parsed under the palette
// in force, as a label does when the program starts with that palette.
void TestColours::helpPages()
{
    QFETCH(QPalette, palette);
    usePalette(palette);
    QStringList poor;
    // Some pages make their labels when first shown.
    for (int page = 0; page < FormHelp->NotebookHelp->count(); ++page)
        FormHelp->ListBoxItems->setCurrentRow(page);
    for (int page = 0; page < FormHelp->NotebookHelp->count(); ++page) {
        int runs = 0;
        for (const QLabel *label : FormHelp->NotebookHelp->widget(page)->findChildren<QLabel *>()) {
            if (label->text().isEmpty())
                continue;
            QTextDocument document;
            document.setHtml(label->text());
            const QColor ink = label->palette().color(label->foregroundRole());
            const QColor paper = backgroundBehind(label);
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QTextFragment fragment = it.fragment();
                    if (fragment.text().trimmed().isEmpty())
                        continue;
                    const QTextCharFormat format = fragment.charFormat();
                    const QColor text =
                        format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : ink;
                    const QColor behind =
                        format.hasProperty(QTextFormat::BackgroundBrush) ? format.background().color() : paper;
                    ++runs;
                    if (contrastRatio(text, behind) < ReadableContrast)
                        poor << QStringLiteral("%1 \"%2\": %3")
                                    .arg(label->objectName(), fragment.text().left(30), describe(text, behind));
                }
        }
        QVERIFY2(runs > 0, qPrintable(FormHelp->NotebookHelp->widget(page)->objectName()));
    }
    QVERIFY2(poor.isEmpty(), qPrintable(poor.join(QStringLiteral("; "))));
}

void TestColours::aboutLinkFollowsPalette_data()
{
    paletteRows();
}

// The card follows the theme, so its link takes the theme's link colour, also after a switch.
void TestColours::aboutLinkFollowsPalette()
{
    QFETCH(QPalette, palette);
    usePalette(palette);
    const QColor link = palette.color(QPalette::Link);
    const QImage shot = FormAbout->JLabelAboutLink->grab().toImage();
    int nearest = 3 * 255;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            nearest = qMin(nearest, qAbs(pixel.red() - link.red()) + qAbs(pixel.green() - link.green()) +
                                        qAbs(pixel.blue() - link.blue()));
        }
    QVERIFY2(nearest <= 12, qPrintable(QStringLiteral("no pixel near %1").arg(link.name())));
}

void TestColours::uncheckedBoxesStandOut_data()
{
    paletteRows();
}

// An unticked check box is seen by its outline alone: it stands out from what lies around it by at least 3:1,
// as any control must (WCAG 2.1, non-text contrast). A box in a window and a box in a menu entry.
void TestColours::uncheckedBoxesStandOut()
{
    QFETCH(QPalette, palette);
    usePalette(palette);
    QStringList poor;

    QWidget window;
    QCheckBox box(QStringLiteral("Ab"), &window);
    box.adjustSize();
    window.resize(box.size() + QSize(8, 8));
    box.move(4, 4);
    QStyleOptionButton option;
    option.initFrom(&box);
    const QRect indicator =
        box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box).adjusted(-2, -2, 2, 2);
    QString detail;
    if (boxContrast(box.grab().toImage(), indicator & box.rect(), &detail) < 3)
        poor << QStringLiteral("check box: ") + detail;

    QMenu *menu = MainForm->MenuReport;
    QAction *entry = MainForm->ActionDarcyColumns;
    const bool ticked = entry->isChecked();
    entry->setChecked(false);
    menu->ensurePolished();
    menu->adjustSize();
    const QImage shot = menu->grab().toImage();
    entry->setChecked(ticked);
    // The indicator sits in the entry's first square, before its text; the menu's frame lies outside it.
    const QRect row = menu->actionGeometry(entry);
    if (boxContrast(shot, QRect(row.left() + 2, row.top() + 2, row.height() - 2, row.height() - 4), &detail) < 3)
        poor << QStringLiteral("menu entry: ") + detail;
    QVERIFY2(poor.isEmpty(), qPrintable(poor.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestColours)
#include "test_colours.moc"
