// The help and about windows driven as a user would, opened from the main window's tool buttons.
#include "app/startup.h"
#include "main/mainunit.h"
#include "texts/cs.h"
#include "texts/helplinetexts.h"
#include "texts/linecharttexts.h"
#include "texts/linetexts.h"
#include "texts/profiletexts.h"
#include "texts/slotnames.h"
#include "windows/aboutunit.h"
#include "windows/helpunit.h"
#include "windows/linkfilter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <functional>

// Stands in for the system's default handler of the schemes the tests use.
class LinkRecorder : public QObject {
    Q_OBJECT

public:
    // Every URL handed to open(), in order. init() empties it before each test, so a test sees
    // only the openings it caused.
    QList<QUrl> opened;

public slots:
    // initTestCase registers this slot, by its name "open", as QDesktopServices' handler for its
    // schemes. An opened link of those schemes then lands here and is not passed to the system.
    void open(const QUrl &url) { opened << url; }
};

// Drives FormHelp and FormAbout, which startUp() builds, through MainForm's tool buttons and the
// windows' own controls. The windows live for the whole process, so a page shown or a label made
// by one test is still there in the next. That is why some slots must keep their place in the
// order below.
class TestHelpAbout : public QObject {
    Q_OBJECT

private slots:
    // Checks the temporary directory, makes it current so that files written under relative names
    // land in it, and builds the windows. FormHelp and FormAbout must exist, since every test
    // dereferences them.
    void initTestCase();
    void cleanupTestCase();
    void init();

    // Must stay the first opening of the help window in this process.
    void helpFirstOpeningShowsStart();
    // Must come before any test that shows a line page.
    void linePagesMadeOnFirstShowing();
    void helpReopensOnStartAfterLicense();
    void helpItemShowsItsPage_data();
    void helpItemShowsItsPage();
    void helpListKeepsItsChoice_data();
    void helpListKeepsItsChoice();

    void bindings_data();
    void bindings();
    void helpListHoldsThePages();
    void picturesLoaded();
    void linesFitTheirLabels();
    void scrolledPageReachesEveryLineByKeyboard_data();
    void scrolledPageReachesEveryLineByKeyboard();
    void linePagesShowTheirSlots_data();
    void linePagesShowTheirSlots();
    void linePageNamesTheWindowsControls_data();
    void linePageNamesTheWindowsControls();
    void plannedNamesOnlyWhatIsToCome_data();
    void plannedNamesOnlyWhatIsToCome();

    void toolButtonEnabledAfterClosing_data();
    void toolButtonEnabledAfterClosing();

    void aboutClickCloses_data();
    void aboutClickCloses();
    void aboutClosesOnCompletedClick_data();
    void aboutClosesOnCompletedClick();
    void aboutLinkLineAwayFromLinkKeepsOpen();
    void aboutLinkClickOpensTarget();

    void linkFilter_data();
    void linkFilter();
    void labelsOpenOnlyFilteredLinks_data();
    void labelsOpenOnlyFilteredLinks();

private:
    // Clicks `button` and runs `inside` while `dialog` is shown modally; `inside` may close it.
    void whileOpen(QToolButton *button, QDialog *dialog, const std::function<void()> &inside)
    {
        // click() enters the dialog's modal loop and blocks there. The zero-delay timer fires
        // inside that loop, so `inside` runs while the dialog is up. `ran` shows afterwards that
        // it really did run.
        bool ran = false;
        QTimer::singleShot(0, this, [&] {
            QVERIFY(dialog->isVisible());
            QVERIFY(dialog->isModal());
            // The main window's button stays disabled while its dialog is open, and is enabled
            // again once the dialog closes.
            QVERIFY(!button->isEnabled());
            inside();
            ran = true;
            // Rejects the dialog if `inside` left it open, so that click() can return.
            if (dialog->isVisible())
                dialog->reject();
        });
        button->click();
        QVERIFY(ran);
        QVERIFY(!dialog->isVisible());
        QVERIFY(button->isEnabled());
    }
    void whileHelpOpen(const std::function<void()> &inside) { whileOpen(MainForm->ToolButtonHelp, FormHelp, inside); }
    void whileAboutOpen(const std::function<void()> &inside)
    {
        whileOpen(MainForm->ToolButtonAbout, FormAbout, inside);
    }
    // Clicks the centre of the row's rectangle on the viewport. The choice then goes through the
    // list's mouse handling, not setCurrentRow.
    static void clickItem(int row)
    {
        QListWidget *list = FormHelp->ListBoxItems;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // The page in front is named by its objectName, which the data rows compare against.
    static QString pageShown() { return FormHelp->NotebookHelp->currentWidget()->objectName(); }
    // Chooses the list's row by keyboard, from the first item as the window opens.
    static void keyToRow(int row)
    {
        // Home, then one Down press per row. The final compare shows that the keys alone reached
        // the row.
        QListWidget *list = FormHelp->ListBoxItems;
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentRow(), row);
    }
    // The labels of a page of running text (a line page), in reading order.
    static QList<QLabel *> runningLabels(QWidget *content)
    {
        // findChildren does not return the labels in reading order. Sorting by the top edge does,
        // as the page stacks its lines one below another.
        QList<QLabel *> labels = content->findChildren<QLabel *>();
        std::sort(labels.begin(), labels.end(), [](QLabel *a, QLabel *b) { return a->y() < b->y(); });
        return labels;
    }

    // The current directory for the whole run, set in initTestCase. It is removed together with
    // the test object.
    QTemporaryDir dir;
    // Set up as the handler of https, http, mailto, file and javascript links.
    LinkRecorder links;
};

void TestHelpAbout::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    startUp();
    QVERIFY(FormHelp);
    QVERIFY(FormAbout);
    // "file" too, so that a target the filter wrongly let through is caught here, not opened.
    for (const char *scheme : {"https", "http", "mailto", "file", "javascript"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &links, "open");
}

void TestHelpAbout::cleanupTestCase()
{
    // Unregisters the same schemes, so the recorder is no longer called once the tests end.
    for (const char *scheme : {"https", "http", "mailto", "file", "javascript"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void TestHelpAbout::init()
{
    // Empties the recorded links, so each test counts only its own openings.
    links.opened.clear();
}

void TestHelpAbout::helpFirstOpeningShowsStart()
{
    // As built: nothing selected and the Versions page in front.
    QCOMPARE(FormHelp->ListBoxItems->currentRow(), -1);
    QCOMPARE(pageShown(), QStringLiteral("PageVersions"));
    // Opening the help moves it to PageStart and selects row 0, whatever the stack showed before.
    whileHelpOpen([] {
        QCOMPARE(pageShown(), QStringLiteral("PageStart"));
        QCOMPARE(FormHelp->ListBoxItems->currentRow(), 0);
        QVERIFY(FormHelp->ListBoxItems->item(0)->isSelected());
    });
}

// Start-up does not pay for the line pages: their labels and scrolling parts come with the page.
void TestHelpAbout::linePagesMadeOnFirstShowing()
{
    // Before either line page has been shown, neither holds labels or a scroll area.
    for (QWidget *page : {FormHelp->PageLine, FormHelp->PageLineModel}) {
        QVERIFY2(page->findChildren<QLabel *>().isEmpty(), qPrintable(page->objectName()));
        QVERIFY2(page->findChildren<QScrollArea *>().isEmpty(), qPrintable(page->objectName()));
    }
    whileHelpOpen([] {
        // Row 6 is the Line page. Showing it creates ScrollAreaLine and its labels.
        // ScrollAreaLineModel is still null, because the model page has not been shown.
        keyToRow(6);
        QCOMPARE(pageShown(), QStringLiteral("PageLine"));
        QVERIFY(FormHelp->ScrollAreaLine);
        QVERIFY(FormHelp->ScrollAreaLine->isVisible());
        QCOMPARE(FormHelp->ScrollAreaLineModel, nullptr);
        QCOMPARE(FormHelp->PageLineModel->findChildren<QLabel *>().size(), 0);
        const QList<QLabel *> labels = FormHelp->PageLine->findChildren<QLabel *>();
        QVERIFY(!labels.isEmpty());
        for (QLabel *label : labels)
            QVERIFY2(label->isVisible(), qPrintable(label->objectName()));
    });
    // Shown again, the page keeps its labels rather than making a second set.
    const qsizetype made = FormHelp->PageLine->findChildren<QLabel *>().size();
    whileHelpOpen([] { keyToRow(6); });
    // A second showing adds no labels, so the count stays what the first showing made.
    QCOMPARE(FormHelp->PageLine->findChildren<QLabel *>().size(), made);
}

void TestHelpAbout::helpReopensOnStartAfterLicense()
{
    // Closing with the License page in front leaves the stack on License. Opening again goes back
    // to Start, and row 4 is no longer selected.
    whileHelpOpen([] {
        clickItem(4);
        QCOMPARE(pageShown(), QStringLiteral("PageLicense"));
        FormHelp->close();
    });
    QCOMPARE(pageShown(), QStringLiteral("PageLicense"));
    whileHelpOpen([] {
        QCOMPARE(pageShown(), QStringLiteral("PageStart"));
        QCOMPARE(FormHelp->ListBoxItems->currentRow(), 0);
        QVERIFY(FormHelp->ListBoxItems->item(0)->isSelected());
        QVERIFY(!FormHelp->ListBoxItems->item(4)->isSelected());
    });
}

void TestHelpAbout::helpItemShowsItsPage_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("page");
    // The list's rows and the stack's pages are in the same order: row n shows page n.
    QTest::newRow("Start") << 0 << QStringLiteral("PageStart");
    QTest::newRow("General") << 1 << QStringLiteral("PageGeneral");
    QTest::newRow("Technical") << 2 << QStringLiteral("PageTechnical");
    QTest::newRow("Versions") << 3 << QStringLiteral("PageVersions");
    QTest::newRow("License") << 4 << QStringLiteral("PageLicense");
    QTest::newRow("Formulas") << 5 << QStringLiteral("PageFormulas");
    QTest::newRow("Line") << 6 << QStringLiteral("PageLine");
    QTest::newRow("Line model") << 7 << QStringLiteral("PageLineModel");
    QTest::newRow("Keys") << 8 << QStringLiteral("PageKeys");
}

void TestHelpAbout::helpItemShowsItsPage()
{
    QFETCH(int, row);
    QFETCH(QString, page);
    whileHelpOpen([&] {
        clickItem(row);
        QCOMPARE(pageShown(), page);
        // The stack index equals the clicked row, which confirms that the list and the pages line
        // up.
        QCOMPARE(FormHelp->NotebookHelp->currentIndex(), row);
        // Choosing the item again changes nothing.
        clickItem(row);
        QCOMPARE(pageShown(), page);
        QCOMPARE(FormHelp->ListBoxItems->currentRow(), row);
    });
}

void TestHelpAbout::helpListKeepsItsChoice_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // "empty" is a point below the last item, and "chosen" is the centre of the item already
    // chosen. Ctrl on the chosen item is the click that could otherwise take its selection away.
    QTest::newRow("below the items") << QStringLiteral("empty") << Qt::KeyboardModifiers();
    QTest::newRow("below the items, Ctrl") << QStringLiteral("empty") << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("the chosen item, Ctrl") << QStringLiteral("chosen") << Qt::KeyboardModifiers(Qt::ControlModifier);
}

// A click that picks no other page leaves the shown page's item selected.
void TestHelpAbout::helpListKeepsItsChoice()
{
    QFETCH(QString, where);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    whileHelpOpen([&] {
        QListWidget *list = FormHelp->ListBoxItems;
        clickItem(2);
        QCOMPARE(pageShown(), QStringLiteral("PageTechnical"));
        // A point 10 pixels above the bottom of the viewport is taken to lie below every item. The
        // next check makes sure of that: indexAt must be invalid there and valid on item 2.
        const QPoint at = where == QLatin1String("empty")
                              ? QPoint(list->viewport()->width() / 2, list->viewport()->height() - 10)
                              : list->visualItemRect(list->item(2)).center();
        QCOMPARE(list->indexAt(at).isValid(), where != QLatin1String("empty"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, at);
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem *>{list->item(2)});
        QCOMPARE(pageShown(), QStringLiteral("PageTechnical"));
    });
}

// Each row names a window, a label's objectName, the slot the label must show, and whether it is
// set to rich text. An empty name stands for the window's title.
void TestHelpAbout::bindings_data()
{
    QTest::addColumn<QWidget *>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("rich");

    auto row = [](QWidget *window, const QString &name, int slot, bool rich) {
        QTest::newRow(qPrintable(window->objectName() + QLatin1Char('.') + name)) << window << name << slot << rich;
    };
    // Numbered help lines: name prefix, first number, count, first slot.
    struct Run {
        const char *prefix;
        int first, count, slot;
    };
    for (const Run &run :
         {Run{"JLabelStart", 1, 2, 86}, Run{"JLabelGeneral", 1, 14, 88}, Run{"JLabelTechnical", 1, 19, 102},
          Run{"JLabelTechnical", 20, 2, 203}, Run{"JLabelVersions", 1, 13, 121}, Run{"JLabelVersions", 14, 2, 205},
          Run{"JLabelLicense", 1, 16, 134}})
        for (int i = 0; i < run.count; ++i)
            row(FormHelp, QString::fromLatin1(run.prefix) + QString::number(run.first + i), run.slot + i, true);
    row(FormHelp, QStringLiteral("JLabelStartHeader"), 81, true);
    row(FormHelp, QStringLiteral("JLabelGeneralHeader"), 84, true);
    row(FormHelp, QStringLiteral("JLabelTechnicalHeader"), 83, true);
    row(FormHelp, QStringLiteral("JLabelVersionsHeader"), 82, true);
    row(FormHelp, QStringLiteral("JLabelLicenseHeader"), 85, true);
    row(FormHelp, QStringLiteral("JLabelFormulasHeader"), SizingText::HelpHeader, true);
    // The formulas page: each section's title, then its lines.
    struct Section {
        int slot, lines;
    };
    int number = 1;
    for (const Section &section : {Section{SizingText::HelpHazenWilliams, 6}, Section{SizingText::HelpDarcyWeisbach, 9},
                                   Section{SizingText::HelpWindow, 10}})
        for (int i = 0; i <= section.lines; ++i)
            row(FormHelp, QStringLiteral("JLabelFormulas") + QString::number(number++), section.slot + i, true);

    row(FormAbout, QStringLiteral("LabelAboutHeader"), 165, false);
    row(FormAbout, QStringLiteral("LabelAboutVersion"), 166, false);
    row(FormAbout, QStringLiteral("LabelAboutAuthor"), 167, false);
    row(FormAbout, QStringLiteral("LabelAboutTitle"), 168, false);
    row(FormAbout, QStringLiteral("JLabelAboutLink"), 169, true);
    row(FormAbout, QStringLiteral("LabelAboutDate"), 170, false);
    row(FormAbout, QStringLiteral("LabelAboutLicense1"), 171, false);
    row(FormAbout, QStringLiteral("LabelAboutLicense2"), 172, false);

    // The window's own title: an empty name.
    row(FormHelp, QString(), 75, false);
    row(FormAbout, QString(), 164, false);
}

void TestHelpAbout::bindings()
{
    QFETCH(QWidget *, window);
    QFETCH(QString, name);
    QFETCH(int, slot);
    QFETCH(bool, rich);
    // An empty name compares the window's title instead of a label.
    if (name.isEmpty()) {
        QCOMPARE(window->windowTitle(), textSlot(slot));
        return;
    }
    const QList<QLabel *> found = window->findChildren<QLabel *>(name);
    // Exactly one label may have the name, so both a missing name and a repeated name fail.
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first()->text(), textSlot(slot));
    // The format must be set explicitly. A label left at Qt::AutoText matches neither value.
    QCOMPARE(found.first()->textFormat(), rich ? Qt::RichText : Qt::PlainText);
}

void TestHelpAbout::helpListHoldsThePages()
{
    QListWidget *list = FormHelp->ListBoxItems;
    // The items' slots in list order: five numbered slots, then the named ones of the later pages.
    const QList<int> itemSlots{76,
                               77,
                               78,
                               79,
                               80,
                               SizingText::HelpItem,
                               HelpLineText::WindowItem,
                               HelpLineText::ModelItem,
                               slot::KeysHelpItem};
    QCOMPARE(list->count(), itemSlots.size());
    for (int i = 0; i < list->count(); ++i)
        QCOMPARE(list->item(i)->text(), textSlot(itemSlots[i]));
    const QStringList pages = {
        QStringLiteral("PageStart"),    QStringLiteral("PageGeneral"),   QStringLiteral("PageTechnical"),
        QStringLiteral("PageVersions"), QStringLiteral("PageLicense"),   QStringLiteral("PageFormulas"),
        QStringLiteral("PageLine"),     QStringLiteral("PageLineModel"), QStringLiteral("PageKeys")};
    QCOMPARE(FormHelp->NotebookHelp->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(FormHelp->NotebookHelp->widget(i)->objectName(), pages[i]);
    // Each header sits on its own page.
    QCOMPARE(FormHelp->JLabelTechnicalHeader->parentWidget(), FormHelp->PageTechnical);
    QCOMPARE(FormHelp->JLabelVersions15->parentWidget(), FormHelp->PageVersions);
}

void TestHelpAbout::picturesLoaded()
{
    // The expected picture is AboutImageBytes decoded as PNG. Each window's image is converted to
    // the same format before the compare, so only the pixels count, at 160x160.
    const QImage expected = QImage::fromData(AboutImageBytes.data(), int(AboutImageBytes.size()), "PNG");
    QVERIFY(!expected.isNull());
    for (QLabel *image : {FormHelp->ImageA, FormAbout->ImageA}) {
        QCOMPARE(image->size(), QSize(160, 160));
        QCOMPARE(image->pixmap().toImage().convertToFormat(expected.format()), expected);
    }
    // The help window's picture sits on the Start page.
    QCOMPARE(FormHelp->ImageA->parentWidget(), FormHelp->PageStart);
}

// Labels never grow with their text: a line longer than its box would be cut off. Every page is
// shown first, so that the labels made on first showing are there.
void TestHelpAbout::linesFitTheirLabels()
{
    whileHelpOpen([] {
        for (int row = 0; row < FormHelp->ListBoxItems->count(); ++row)
            clickItem(row);
    });
    QStringList tooLong;
    // Both windows are checked. A label with no text is skipped, since it has nothing to cut off.
    for (QDialog *window : {static_cast<QDialog *>(FormHelp), static_cast<QDialog *>(FormAbout)})
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (label->text().isEmpty())
                continue;
            const QSize need = label->sizeHint();
            // Either side counts: a label whose size hint is wider or taller than the label itself
            // would show its text cut off.
            if (need.width() > label->width() || need.height() > label->height())
                tooLong << QStringLiteral("%1 needs %2x%3 in %4x%5")
                               .arg(label->objectName())
                               .arg(need.width())
                               .arg(need.height())
                               .arg(label->width())
                               .arg(label->height());
        }
    QVERIFY2(tooLong.isEmpty(), qPrintable(tooLong.join(QStringLiteral("; "))));
}

void TestHelpAbout::scrolledPageReachesEveryLineByKeyboard_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("last");
    // Each row gives the list row, the scroll area, the header that stays above it, the number of
    // running labels and the name of the last one.
    QTest::newRow("formulas") << 5 << QStringLiteral("ScrollAreaFormulas") << QStringLiteral("JLabelFormulasHeader")
                              << 28 << QStringLiteral("JLabelFormulas28");
    // Section titles and their lines: 5 + 4 + 17 + 9 + 6 + 12, and 4 + 8 + 6 + 8 + 6.
    QTest::newRow("line window") << 6 << QStringLiteral("ScrollAreaLine") << QStringLiteral("JLabelLineHeader") << 53
                                 << QStringLiteral("JLabelLine53");
    QTest::newRow("line model") << 7 << QStringLiteral("ScrollAreaLineModel") << QStringLiteral("JLabelLineModelHeader")
                                << 32 << QStringLiteral("JLabelLineModel32");
}

// The long pages' lines lie within their scrolling part, none cut off at the side; Tab from the list
// reaches that part and Page Down brings the last line into view.
void TestHelpAbout::scrolledPageReachesEveryLineByKeyboard()
{
    QFETCH(int, row);
    QFETCH(QString, area);
    QFETCH(QString, header);
    QFETCH(int, lines);
    QFETCH(QString, last);
    whileHelpOpen([&] {
        keyToRow(row);
        auto *scroll = FormHelp->findChild<QScrollArea *>(area);
        QVERIFY(scroll);
        QWidget *content = scroll->widget();
        QVERIFY(content);
        QCOMPARE(FormHelp->NotebookHelp->currentWidget(), scroll->parentWidget());
        // Content no wider than the viewport means no line is cut off at the side and no sideways
        // scrolling is needed.
        QVERIFY(content->width() <= scroll->viewport()->width());
        const QList<QLabel *> labels = runningLabels(content);
        QCOMPARE(labels.size(), lines);
        for (QLabel *line : labels)
            QVERIFY2(content->rect().contains(line->geometry()), qPrintable(line->objectName()));
        QLabel *lastLine = labels.last();
        QCOMPARE(lastLine->objectName(), last);
        // The last line starts out below the viewport, so the Page Down part below has something
        // to scroll.
        QVERIFY2(lastLine->geometry().bottom() > scroll->viewport()->height(), "the page needs no scrolling");

        // Tab from the list must land on the scroll area itself.
        QTest::keyClick(FormHelp->ListBoxItems, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), scroll);
        QScrollBar *bar = scroll->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        // At most 20 presses, stopping at the maximum, so the loop ends even if Page Down moves
        // nothing.
        for (int press = 0; press < 20 && bar->value() < bar->maximum(); ++press)
            QTest::keyClick(scroll, Qt::Key_PageDown);
        QCOMPARE(bar->value(), bar->maximum());
        // The visible part of the content, in the content's own coordinates. Scrolled by 400, the
        // content's y is -400, so the visible part starts at y 400 and is as large as the
        // viewport.
        const QRect shown(QPoint(0, -content->y()), scroll->viewport()->size());
        QVERIFY(shown.contains(lastLine->geometry()));
        // The header stays in place above the lines.
        auto *title = FormHelp->findChild<QLabel *>(header);
        QVERIFY(title);
        QCOMPARE(title->parentWidget(), scroll->parentWidget());
        // The header's bottom lies above the scroll area's top, both in page coordinates, so
        // scrolling never moves it.
        QVERIFY(title->geometry().bottom() < scroll->y());
        // Scrolls back to the top, so a later showing of the page starts there, as the bar check
        // near the top of this test expects.
        bar->setValue(0);
    });
}

void TestHelpAbout::linePagesShowTheirSlots_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("header");
    QTest::addColumn<QList<int>>("order");
    // Each section's title, then its lines, as the slots' block lists them.
    auto sections = [](std::initializer_list<std::pair<int, int>> list) {
        QList<int> order;
        for (const auto &[title, count] : list)
            for (int i = 0; i <= count; ++i)
                order << title + i;
        return order;
    };
    QTest::newRow("line window") << 6 << QStringLiteral("JLabelLine") << HelpLineText::WindowItem
                                 << HelpLineText::WindowHeader
                                 << sections({{HelpLineText::Window, 4},
                                              {HelpLineText::Nodes, 17},
                                              {HelpLineText::Ends, 9},
                                              {HelpLineText::Chart, 6},
                                              {HelpLineText::Results, 12}});
    QTest::newRow("line model") << 7 << QStringLiteral("JLabelLineModel") << HelpLineText::ModelItem
                                << HelpLineText::ModelHeader
                                << sections({{HelpLineText::Steady, 8},
                                             {HelpLineText::Hammer, 6},
                                             {HelpLineText::WaveSpeed, 8},
                                             {HelpLineText::NotModelled, 6}});
}

// The line pages show their slots' texts in reading order, as rich text, none empty; together with
// the block's End, every slot of the block is on a page.
void TestHelpAbout::linePagesShowTheirSlots()
{
    QFETCH(int, row);
    QFETCH(QString, prefix);
    QFETCH(int, item);
    QFETCH(int, header);
    QFETCH(QList<int>, order);
    whileHelpOpen([&] {
        keyToRow(row);
        QWidget *page = FormHelp->NotebookHelp->currentWidget();
        auto *title = page->findChild<QLabel *>(prefix + QStringLiteral("Header"));
        QVERIFY(title);
        QCOMPARE(title->text(), textSlot(header));
        QCOMPARE(FormHelp->ListBoxItems->currentItem()->text(), textSlot(item));
        // The running lines of the page's scroll area, in reading order.
        const QList<QLabel *> labels = runningLabels(page->findChild<QScrollArea *>()->widget());
        QCOMPARE(labels.size(), order.size());
        for (int i = 0; i < labels.size(); ++i) {
            // The labels are named prefix1, prefix2 and so on down the page. Each shows its slot,
            // never empty, as rich text.
            QCOMPARE(labels[i]->objectName(), prefix + QString::number(i + 1));
            QVERIFY(!textSlot(order[i]).isEmpty());
            QCOMPARE(labels[i]->text(), textSlot(order[i]));
            QCOMPARE(labels[i]->textFormat(), Qt::RichText);
        }
    });
    // Only the model page's order reaches the end of the block: its last slot lies just below End.
    if (row == 7)
        QCOMPARE(order.last() + 1, HelpLineText::End);
}

void TestHelpAbout::linePageNamesTheWindowsControls_data()
{
    QTest::addColumn<int>("slot");
    // The texts the line window shows for its columns, buttons, choices, checks and chart series.
    // Each slot's text also names its data row.
    for (int slot : {ProfileText::ColumnName,
                     ProfileText::ColumnChainage,
                     ProfileText::ColumnElevation,
                     ProfileText::ColumnGround,
                     LineText::ColumnOfftake,
                     LineText::ColumnPipe,
                     LineText::ColumnFamily,
                     LineText::ColumnMinorK,
                     LineText::CheckBoxMoreColumns,
                     LineChartText::FittingsTitle,
                     LineText::ButtonFromList,
                     LineText::ButtonImport,
                     LineText::ButtonExport,
                     LineText::LabelUpstream,
                     LineText::UpstreamReservoir,
                     LineText::UpstreamPump,
                     LineText::LabelHeadStart,
                     LineText::LabelPump,
                     LineText::PumpFlow,
                     LineText::PumpHead,
                     LineText::LabelSumpLevel,
                     LineText::LabelDownstream,
                     LineText::DownstreamFlow,
                     LineText::DownstreamTank,
                     LineText::LabelFlow,
                     LineText::LabelHeadEnd,
                     LineText::LabelFormula,
                     LineText::LabelClosureTime,
                     LineText::LabelSupport,
                     LineText::SupportJoints,
                     LineText::SupportAnchoredOneEnd,
                     LineText::SupportAnchored,
                     LineChartText::SeriesGround,
                     LineChartText::SeriesPipeAxis,
                     LineChartText::SeriesStatic,
                     LineChartText::SeriesGrade,
                     ProfileText::CheckClass,
                     ProfileText::CheckSurgeClass,
                     ProfileText::CheckSubAtmospheric,
                     ProfileText::CheckColumnSeparation,
                     ProfileText::CheckVelocity})
        QTest::newRow(qPrintable(textSlot(slot))) << slot;
}

// The line window's page calls each control, column, choice and check by the name the window shows.
void TestHelpAbout::linePageNamesTheWindowsControls()
{
    QFETCH(int, slot);
    QString name = textSlot(slot);
    // A trailing ':' from a field label is dropped, and the rest is looked up in the page's
    // running text.
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    QVERIFY(!name.isEmpty());
    QString page;
    whileHelpOpen([&] {
        keyToRow(6);
        // Plain text drops the markup, so a name can match across tags. The space between labels
        // keeps words from running into each other.
        for (QLabel *label : runningLabels(FormHelp->PageLineContent))
            page += QTextDocumentFragment::fromHtml(label->text()).toPlainText() + QLatin1Char(' ');
    });
    QVERIFY2(page.contains(name, Qt::CaseInsensitive), qPrintable(name));
}

void TestHelpAbout::toolButtonEnabledAfterClosing_data()
{
    QTest::addColumn<bool>("help");
    QTest::addColumn<QString>("how");
    // Six rows: each window closed by close(), by reject() and by the Esc key.
    for (bool help : {true, false})
        for (const char *how : {"close", "reject", "Esc"})
            QTest::newRow(qPrintable(QString::fromLatin1(help ? "help " : "about ") + QLatin1String(how)))
                << help << QString::fromLatin1(how);
}

void TestHelpAbout::toolButtonEnabledAfterClosing()
{
    QFETCH(bool, help);
    QFETCH(QString, how);
    QDialog *dialog = help ? static_cast<QDialog *>(FormHelp) : static_cast<QDialog *>(FormAbout);
    QToolButton *button = help ? MainForm->ToolButtonHelp : MainForm->ToolButtonAbout;
    bool closed = false;
    whileOpen(button, dialog, [&] {
        if (how == QLatin1String("close"))
            dialog->close();
        else if (how == QLatin1String("reject"))
            dialog->reject();
        else
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
        // Read inside the callback, because whileOpen rejects a dialog still open afterwards. Only
        // the tried way of closing can make this true.
        closed = !dialog->isVisible();
    });
    QVERIFY(closed);
}

void TestHelpAbout::aboutClickCloses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("at");
    // A null point means the centre of the named control.
    QTest::newRow("background, top left") << QString() << QPoint(5, 5);
    // Points on the card's background in FormAbout's coordinates. The check below makes sure no
    // control lies under them.
    QTest::newRow("background, beside the link") << QString() << QPoint(20, 296);
    QTest::newRow("background, bottom") << QString() << QPoint(190, 398);
    for (const char *name : {"ImageA", "LabelAboutHeader", "LabelAboutVersion", "LabelAboutAuthor", "LabelAboutTitle",
                             "LabelAboutDate", "LabelAboutLicense1", "LabelAboutLicense2"})
        QTest::newRow(name) << QString::fromLatin1(name) << QPoint();
}

void TestHelpAbout::aboutClickCloses()
{
    QFETCH(QString, name);
    QFETCH(QPoint, at);
    QWidget *target = name.isEmpty() ? FormAbout : FormAbout->findChild<QWidget *>(name);
    QVERIFY(target);
    // childAt returns null only where no child control sits, so the click lands on the card
    // itself.
    if (name.isEmpty())
        QCOMPARE(FormAbout->childAt(at), nullptr);
    bool closed = false;
    whileAboutOpen([&] {
        QTest::mouseClick(target, Qt::LeftButton, {}, at.isNull() ? target->rect().center() : at);
        // Read inside the callback for the same reason: only the click itself may have closed the
        // card.
        closed = !FormAbout->isVisible();
    });
    QVERIFY(closed);
}

void TestHelpAbout::aboutClosesOnCompletedClick_data()
{
    QTest::addColumn<bool>("press");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<bool>("closes");
    // The press is always at (5, 5), and each row moves only the release. Releasing outside the
    // card, or releasing without any press, must leave it open.
    QTest::newRow("press and release inside") << true << QPoint(5, 5) << true;
    QTest::newRow("press and release apart, both inside") << true << QPoint(370, 398) << true;
    QTest::newRow("release above the card") << true << QPoint(5, -20) << false;
    QTest::newRow("release beside the card") << true << QPoint(400, 5) << false;
    QTest::newRow("release without a press") << false << QPoint(5, 5) << false;
}

// A press arms the closing, a release inside the card completes it.
void TestHelpAbout::aboutClosesOnCompletedClick()
{
    QFETCH(bool, press);
    QFETCH(QPoint, releaseAt);
    QFETCH(bool, closes);
    bool closed = false;
    whileAboutOpen([&] {
        if (press) {
            // A press alone must not close the card. The release decides.
            QTest::mousePress(FormAbout, Qt::LeftButton, {}, QPoint(5, 5));
            QVERIFY2(FormAbout->isVisible(), "closed on the press");
        }
        QTest::mouseRelease(FormAbout, Qt::LeftButton, {}, releaseAt);
        closed = !FormAbout->isVisible();
    });
    QCOMPARE(closed, closes);
}

void TestHelpAbout::aboutLinkLineAwayFromLinkKeepsOpen()
{
    // Clicks 2 pixels from the left edge and 3 from the right, halfway down. Neither may close the
    // card or open anything.
    QLabel *line = FormAbout->JLabelAboutLink;
    bool stayed = false;
    whileAboutOpen([&] {
        // The link is centred; both ends of the line are plain space.
        for (const QPoint at : {QPoint(2, line->height() / 2), QPoint(line->width() - 3, line->height() / 2)})
            QTest::mouseClick(line, Qt::LeftButton, {}, at);
        stayed = FormAbout->isVisible();
    });
    QVERIFY(stayed);
    QVERIFY(links.opened.isEmpty());
}

void TestHelpAbout::aboutLinkClickOpensTarget()
{
    QLabel *line = FormAbout->JLabelAboutLink;
    bool stayed = false;
    whileAboutOpen([&] {
        // The centre of the line falls on the link. The card stays open, and exactly that one
        // target reaches the recorder.
        QTest::mouseClick(line, Qt::LeftButton, {}, line->rect().center());
        stayed = FormAbout->isVisible();
    });
    QVERIFY(stayed);
    QCOMPARE(links.opened, QList<QUrl>{QUrl(QStringLiteral("https://opensource.org/license/mit"))});
}

void TestHelpAbout::linkFilter_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("opens");
    // Targets containing "://" are taken, and so are targets containing "mailto:" in any case,
    // even inside another word. Rejected: no target, a name with no scheme, "javascript:", a
    // single slash after the scheme, and "mailto" without its colon.
    QTest::newRow("https") << QStringLiteral("https://opensource.org/license/mit") << true;
    QTest::newRow("upper-case scheme") << QStringLiteral("HTTP://EXAMPLE.ORG") << true;
    QTest::newRow("ftp") << QStringLiteral("ftp://example.org/a") << true;
    QTest::newRow("file URL has ://") << QStringLiteral("file:///etc/hosts") << true;
    QTest::newRow("mailto") << QStringLiteral("mailto:someone@example.org") << true;
    QTest::newRow("MAILTO") << QStringLiteral("MAILTO:SOMEONE@EXAMPLE.ORG") << true;
    QTest::newRow("mixed-case mailto") << QStringLiteral("MaIlTo:someone@example.org") << true;
    QTest::newRow("mailto inside") << QStringLiteral("x-mailto:a") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("bare host") << QStringLiteral("www.example.org") << false;
    QTest::newRow("fragment") << QStringLiteral("#license") << false;
    QTest::newRow("relative path") << QStringLiteral("help/license.html") << false;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("one slash") << QStringLiteral("http:/example.org") << false;
    QTest::newRow("mail without colon") << QStringLiteral("mailto someone") << false;
}

void TestHelpAbout::linkFilter()
{
    QFETCH(QString, target);
    QFETCH(bool, opens);
    QCOMPARE(isOpenableLink(target), opens);
}

void TestHelpAbout::labelsOpenOnlyFilteredLinks_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("opens");
    // A line of the Technical page, the last line of the License page, and the about card's link
    // line each get the same four targets.
    for (const char *label : {"JLabelTechnical1", "JLabelLicense16", "JLabelAboutLink"}) {
        const QString name = QString::fromLatin1(label);
        QTest::newRow(qPrintable(name + QStringLiteral(" https")))
            << name << QStringLiteral("https://example.org/") << true;
        QTest::newRow(qPrintable(name + QStringLiteral(" mailto")))
            << name << QStringLiteral("MAILTO:a@example.org") << true;
        QTest::newRow(qPrintable(name + QStringLiteral(" javascript")))
            << name << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow(qPrintable(name + QStringLiteral(" file path")))
            << name << QStringLiteral("file:etc/hosts") << false;
    }
}

// A label hands an activated link to the system only through the filter.
void TestHelpAbout::labelsOpenOnlyFilteredLinks()
{
    QFETCH(QString, label);
    QFETCH(QString, target);
    QFETCH(bool, opens);
    QLabel *control = FormHelp->findChild<QLabel *>(label);
    if (!control)
        control = FormAbout->findChild<QLabel *>(label);
    QVERIFY(control);
    // With openExternalLinks off, the label's own handling must pass links on. Here that reaches
    // only the recorder.
    QVERIFY(!control->openExternalLinks());
    // Emitting linkActivated activates the target directly, without putting it into the label's
    // text. "file:etc/hosts" has no "://", so nothing may open, even though a file handler is set
    // up to catch it.
    emit control->linkActivated(target);
    QCOMPARE(links.opened.size(), opens ? 1 : 0);
    if (opens)
        QCOMPARE(links.opened.first(), QUrl(target));
}

void TestHelpAbout::plannedNamesOnlyWhatIsToCome_data()
{
    QTest::addColumn<QString>("word");
    // What the program does already, as either language names it.
    for (const char *word : {"file",
                             "dosya",
                             "language",
                             "arayüz",
                             "İngilizce",
                             "sizing",
                             "boyutlandırma",
                             "report",
                             "rapor",
                             "print",
                             "yazdır",
                             "command line",
                             "komut satırı",
                             "list",
                             "liste",
                             "pipeline",
                             "boru hattı",
                             "profile",
                             "profil",
                             "minor losses",
                             "yersel",
                             "fittings",
                             "bağlantı parçaları",
                             "valve",
                             "vana"})
        QTest::newRow(word) << QString::fromUtf8(word);
}

// The versions page's list of what later versions bring, the lines below its title, names nothing the
// program has already.
void TestHelpAbout::plannedNamesOnlyWhatIsToCome()
{
    QFETCH(QString, word);
    // JLabelVersions8 is the title, and every label placed below it belongs to the list of what is
    // planned.
    const QLabel *title = FormHelp->JLabelVersions8;
    QList<const QLabel *> planned;
    for (const QLabel *line : FormHelp->PageVersions->findChildren<QLabel *>())
        if (line->y() > title->y())
            planned << line;
    QVERIFY(!planned.isEmpty());
    for (const QLabel *line : planned) {
        QVERIFY(!line->text().isEmpty());
        // Whole words: "profile" holds "file".
        const QRegularExpression named(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::UseUnicodePropertiesOption);
        QVERIFY2(!named.match(line->text()).hasMatch(), qPrintable(line->text()));
    }
}

// Creates a QApplication, which the windows, the mouse clicks and the key presses need.
QTEST_MAIN(TestHelpAbout)
#include "test_helpabout.moc"
