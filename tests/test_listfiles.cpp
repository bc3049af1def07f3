// List files through the window: save and open, the questions before unsaved pipes go, refused
// files, the title, recent files, the keys, the session file, and the list left by a killed program.
#include "app/startup.h"
#include "core/coefficients.h"
#include "core/listfile.h"
#include "core/session.h"
#include "main/mainunit.h"
#include "texts/cs.h"
#include "texts/slotnames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

QTableWidget *grid()
{
    return MainForm->StringGridPipes;
}

// Every cell of the grid, sum row included, a line per row.
QStringList gridTexts()
{
    QStringList rows;
    for (int r = 0; r < grid()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid()->columnCount(); ++c)
            cells << (grid()->item(r, c) ? grid()->item(r, c)->text() : QStringLiteral("<none>"));
        rows << cells.join(u'|');
    }
    return rows;
}

QComboBox *list(const char *name)
{
    auto *combo = MainForm->findChild<QComboBox *>(QLatin1String(name));
    if (!combo)
        qFatal("no list %s", name);
    return combo;
}

void typeInto(QLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// A pipe added as a user adds it: the tab, picks in its lists (by position), flow and length.
void addPipe(QWidget *sheet, const std::vector<std::pair<const char *, int>> &picks, const QString &flow,
             const QString &length)
{
    MainForm->PControlPipes->setCurrentWidget(sheet);
    for (const auto &[name, position] : picks)
        list(name)->setCurrentIndex(position);
    typeInto(MainForm->EditFlow, flow);
    typeInto(MainForm->EditLength, length);
    QVERIFY(MainForm->ButtonAdd->isEnabled());
    MainForm->ButtonAdd->click();
}

QString caption()
{
    return RoughnessCoefficients == DefaultRoughnessCoefficients ? textSlot(0)
                                                                 : textSlot(0) + QStringLiteral(" - ") + textSlot(4);
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Answers the modal dialogs that turn up while it lives, one answer each in turn, and records the
// first one's name and text; any dialog beyond the answers is rejected and told, so a test fails
// instead of waiting for a hand.
class ModalWatcher : public QObject {
public:
    QString name;
    QString text;
    int seen = 0;

    explicit ModalWatcher(std::function<void(QWidget *)> answer) : ModalWatcher(std::vector{std::move(answer)}) {}
    explicit ModalWatcher(std::vector<std::function<void(QWidget *)>> answers) : answers(std::move(answers))
    {
        // A fresh timer for every look: a dialog opened while one is being answered gets its turn too.
        QTimer::singleShot(20, this, &ModalWatcher::look);
    }

private:
    QPointer<QWidget> answered;
    std::vector<std::function<void(QWidget *)>> answers;

    void look()
    {
        QTimer::singleShot(20, this, &ModalWatcher::look);
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == answered)
            return;
        answered = modal;
        QString shownText;
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            shownText = box->text();
        if (++seen > int(answers.size())) {
            qWarning("unexpected dialog %s: %s", qPrintable(modal->objectName()), qPrintable(shownText));
            QMetaObject::invokeMethod(modal, "reject");
            return;
        }
        if (seen == 1) {
            name = modal->objectName();
            text = shownText;
        }
        answers[std::size_t(seen - 1)](modal);
    }
};

std::function<void(QWidget *)> press(QMessageBox::StandardButton button)
{
    return [button](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            box->button(button)->click();
        else
            modal->close();
    };
}

// A message box's button by its object name.
std::function<void(QWidget *)> pressNamed(const QString &button)
{
    return [button](QWidget *modal) {
        auto *pressed = modal->findChild<QAbstractButton *>(button);
        if (pressed)
            pressed->click();
        else
            modal->close();
    };
}

// A file dialog given a name, as a user types one and presses Enter.
std::function<void(QWidget *)> chooseFile(const QString &path)
{
    return [path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        // Typed into the name field, as a user does (Qt's own dialog names it so), once the dialog has
        // stopped preselecting the suggested name as it reads the folder in the background.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QString wanted = QFileInfo(path).suffix().isEmpty() ? path + ".pipeloss" : path;
        for (int i = 0; i < 100; ++i) {
            // What the dialog had picked in its file list would win over the typed name.
            for (QAbstractItemView *view : dialog->findChildren<QAbstractItemView *>())
                view->clearSelection();
            if (name)
                name->setText(path);
            else
                dialog->selectFile(path);
            QTest::qWait(50);
            const QStringList selected = dialog->selectedFiles();
            if (selected.size() == 1 && (selected.front() == path || selected.front() == wanted))
                break;
        }
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

// A short line as the line window would hand it over: two nodes and a segment with fittings.
LineDocument typedLine()
{
    LineDocument line;
    line.rows.resize(2);
    line.rows[0].cells[0] = QStringLiteral("K1");
    line.rows[0].cells[1] = QStringLiteral("0");
    line.rows[0].cells[2] = QStringLiteral("120");
    line.rows[1].cells[1] = QStringLiteral("900");
    line.rows[1].cells[2] = QStringLiteral("95.5");
    line.rows[1].cells[7] = QStringLiteral("190");
    line.rows[1].fittings = {{QStringLiteral("elbow_90"), 3}};
    line.headStart = QStringLiteral("130");
    line.flow = QStringLiteral("20");
    line.closureTime = QStringLiteral("8");
    return line;
}

} // namespace

class TestListFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void roundTripOverSeveralTabs();
    void title_data();
    void title();
    void closing_data();
    void closing();
    void openingOverUnsavedPipes_data();
    void openingOverUnsavedPipes();
    void refusedFilesLeaveTheList_data();
    void refusedFilesLeaveTheList();
    void saveFailureKeepsTheList();
    void savingOverAFileChangedOnDisk_data();
    void savingOverAFileChangedOnDisk();
    void rowNumbersNeverCut();
    void recentFiles();
    void keys();
    void menuEntryKeys_data();
    void menuEntryKeys();
    void menusAsAMenuBar();
    void projectTitle();
    void sessionFileFollowsTheList();
    void lineIsKeptWithTheList();
    void sessionKeepsTheLine();
    void listOfAKilledProgramComesBack_data();
    void listOfAKilledProgramComesBack();

private:
    QTemporaryDir home;
    QString file(const QString &name) const { return home.filePath(QStringLiteral("lists/") + name); }
    // Three pipes on three tabs, the steel one lined.
    void addThreePipes()
    {
        addPipe(MainForm->TSheetPo, {{"ComboBoxPressurePo", 1}, {"ComboBoxDiameterPo", 4}}, "12.5", "850");
        MainForm->PControlPipes->setCurrentWidget(MainForm->TSheetSt);
        MainForm->CheckBoxInnerConcreateSt->setChecked(true);
        addPipe(MainForm->TSheetSt, {{"ComboBoxDiameterSt", 5}}, "7.5", "120.5");
        MainForm->CheckBoxInnerConcreateSt->setChecked(false);
        addPipe(MainForm->TSheetFr, {{"ComboBoxStiffnessFr", 1}, {"ComboBoxDiameterFr", 2}}, "40", "2000");
    }
};

void TestListFiles::initTestCase()
{
    // The program's data and settings go to a fresh home, not the user's.
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath(QStringLiteral("config")));
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("lists")));
    // Closing the window in a test must not end the test program.
    QApplication::setQuitOnLastWindowClosed(false);
    startUp();
}

void TestListFiles::init()
{
    MainForm->show();
    while (grid()->rowCount() > 1) {
        grid()->selectRow(0);
        MainForm->ButtonRemove->click();
    }
    MainForm->ListFilePath.clear();
    MainForm->ListModified = false;
    MainForm->ProjectTitle.clear();
    MainForm->LineDoc = {};
    // Lists discarded by earlier tests stay on offer; each test starts without them.
    const QDir sessions(sessionFolder());
    const QString own = QStringLiteral("session-%1-*.pipeloss").arg(QCoreApplication::applicationPid());
    for (const QString &name : sessions.entryList({own}, QDir::Files))
        QFile::remove(sessions.filePath(name));
    RoughnessCoefficients = DefaultRoughnessCoefficients;
    MainForm->updateHeader();
    // The tests look into the open menu without showing it; it is closed again here.
    emit MainForm->MenuOpen->aboutToHide();
}

// Pipes of three tabs saved, the list emptied and opened again: the same rows, cells and sum.
void TestListFiles::roundTripOverSeveralTabs()
{
    addThreePipes();
    QCOMPARE(grid()->rowCount(), 4);
    const QStringList before = gridTexts();
    const std::vector<PipeRow> rows = MainForm->Pipes.rows();
    const double sum = TotalHeadLossSum;
    QVERIFY(rows[1].selection.lined);

    const QString path = file(QStringLiteral("round trip.pipeloss"));
    QVERIFY(MainForm->saveListFile(path));
    QVERIFY(!MainForm->ListModified);
    // Closing a saved list asks nothing.
    ModalWatcher none(press(QMessageBox::Cancel));
    QVERIFY(MainForm->close());
    QCOMPARE(none.seen, 0);

    MainForm->show();
    init();
    QCOMPARE(grid()->rowCount(), 1);
    QVERIFY(MainForm->openListFile(path));
    QCOMPARE(gridTexts(), before);
    QVERIFY(MainForm->Pipes.rows() == rows);
    QCOMPARE(TotalHeadLossSum, sum);
    QCOMPARE(MainForm->ListFilePath, path);
    QVERIFY(!MainForm->ListModified);
    // Opening a list neither selects a row nor enables removal until the user picks one.
    QVERIFY(!MainForm->ButtonRemove->isEnabled());
    // A row removed after opening goes as before, and the sum follows.
    grid()->selectRow(0);
    MainForm->ButtonRemove->click();
    QCOMPARE(grid()->rowCount(), 3);
    QCOMPARE(grid()->item(2, ColumnHeadLoss)->text(), MainForm->Pipes.sumCells()[ColumnHeadLoss]);
}

void TestListFiles::title_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<int>("pipes");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("coefficientsChanged");
    QTest::addColumn<QString>("prefix"); // before the caption; "#" stands for the untitled slot
    QTest::newRow("start") << false << 0 << false << false << "";
    QTest::newRow("start, coefficients changed") << false << 0 << false << true << "";
    QTest::newRow("a pipe, no file") << false << 1 << false << false << "#* - ";
    QTest::newRow("a pipe, no file, coefficients changed") << false << 1 << false << true << "#* - ";
    QTest::newRow("a pipe added and removed, no file") << false << -1 << false << false << "";
    QTest::newRow("saved") << true << 1 << true << false << "t.pipeloss - ";
    QTest::newRow("saved, then a pipe") << true << 2 << false << false << "t.pipeloss* - ";
    QTest::newRow("saved, then emptied") << true << -1 << false << true << "t.pipeloss* - ";
}

void TestListFiles::title()
{
    QFETCH(bool, withFile);
    QFETCH(int, pipes);
    QFETCH(bool, saved);
    QFETCH(bool, coefficientsChanged);
    QFETCH(QString, prefix);
    if (coefficientsChanged) {
        RoughnessCoefficients[FamilyAc] = 120;
        MainForm->updateHeader();
    }
    if (pipes != 0)
        addPipe(MainForm->TSheetPe, {}, "10", "100");
    if (withFile)
        QVERIFY(MainForm->saveListFile(file(QStringLiteral("t.pipeloss"))));
    if (pipes == 2)
        MainForm->ButtonAdd->click();
    if (pipes == -1) {
        grid()->selectRow(0);
        MainForm->ButtonRemove->click();
    }
    QCOMPARE(!MainForm->ListModified, saved || (pipes == 0));
    prefix.replace(u'#', textSlot(slot::ListUntitled));
    QCOMPARE(MainForm->windowTitle(), prefix + caption());
    QVERIFY(!MainForm->windowTitle().contains(QStringLiteral("[*]")));
}

void TestListFiles::closing_data()
{
    QTest::addColumn<QString>("state"); // "unsaved", "unsaved with a file", "saved", "empty"
    QTest::addColumn<int>("answer");    // the button pressed if asked
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("sessionKept"); // the session file stays, on offer as the last list

    QTest::newRow("unsaved: cancel") << "unsaved" << int(QMessageBox::Cancel) << true << false << true;
    QTest::newRow("unsaved: discard") << "unsaved" << int(QMessageBox::Discard) << true << true << true;
    QTest::newRow("unsaved with a file: save")
        << "unsaved with a file" << int(QMessageBox::Save) << true << true << false;
    QTest::newRow("saved: silent") << "saved" << int(QMessageBox::Cancel) << false << true << false;
    QTest::newRow("empty: silent") << "empty" << int(QMessageBox::Cancel) << false << true << false;
    // A typed line is work too, with no pipe in the list.
    QTest::newRow("a line only: cancel") << "a line only" << int(QMessageBox::Cancel) << true << false << true;
    QTest::newRow("a line only: discard") << "a line only" << int(QMessageBox::Discard) << true << true << true;
}

void TestListFiles::closing()
{
    QFETCH(QString, state);
    QFETCH(int, answer);
    const QString path = file(QStringLiteral("closing.pipeloss"));
    QFile::remove(path);
    if (state == QLatin1String("a line only"))
        MainForm->setLineDocument(typedLine());
    else if (state != QLatin1String("empty"))
        addPipe(MainForm->TSheetPu, {{"ComboBoxDiameterPu", 3}}, "5", "300");
    if (state == QLatin1String("unsaved with a file") || state == QLatin1String("saved"))
        QVERIFY(MainForm->saveListFile(path));
    if (state == QLatin1String("unsaved with a file"))
        MainForm->ButtonAdd->click();
    const QStringList rows = gridTexts();

    ModalWatcher watcher(press(QMessageBox::StandardButton(answer)));
    // The Close button, as the user closes the window.
    MainForm->ButtonClose->click();
    QTEST(watcher.seen == 1, "asked");
    if (watcher.seen)
        QCOMPARE(watcher.name, QStringLiteral("MessageBoxUnsaved"));
    QTEST(!MainForm->isVisible(), "closed");
    QCOMPARE(gridTexts(), rows);
    if (state == QLatin1String("unsaved with a file")) {
        // Saved on the way out: the file holds both pipes.
        QCOMPARE(readListFile(path).document.list.rows().size(), std::size_t(2));
        QVERIFY(!MainForm->ListModified);
    }
    const QStringList sessions = QDir(sessionFolder()).entryList({QStringLiteral("session-*.pipeloss")}, QDir::Files);
    QFETCH(bool, sessionKept);
    bool ownKept = false;
    for (const QString &name : sessions)
        ownKept = ownKept || name.startsWith(QStringLiteral("session-%1-").arg(QCoreApplication::applicationPid()));
    QCOMPARE(ownKept, sessionKept);
}

void TestListFiles::openingOverUnsavedPipes_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("cancel keeps the pipes") << int(QMessageBox::Cancel) << false;
    QTest::newRow("discard opens the other list") << int(QMessageBox::Discard) << true;
}

void TestListFiles::openingOverUnsavedPipes()
{
    QFETCH(int, answer);
    QFETCH(bool, opened);
    const QString other = file(QStringLiteral("other.pipeloss"));
    addPipe(MainForm->TSheetAc, {}, "3", "50");
    QVERIFY(MainForm->saveListFile(other));
    init();
    addThreePipes();
    const QStringList unsaved = gridTexts();
    const std::vector<PipeRow> unsavedRows = MainForm->Pipes.rows();

    ModalWatcher watcher(press(QMessageBox::StandardButton(answer)));
    QCOMPARE(MainForm->openListFile(other), opened);
    QCOMPARE(watcher.seen, 1);
    QCOMPARE(watcher.text, textSlot(slot::ListUnsavedOnOpen));
    QCOMPARE(grid()->rowCount(), opened ? 2 : 4);
    if (!opened) {
        QCOMPARE(gridTexts(), unsaved);
        QVERIFY(MainForm->ListModified);
        QVERIFY(MainForm->ListFilePath.isEmpty());
        return;
    }
    // Discarded as at closing: left behind and on offer as the last list, while the opened one is
    // kept in a session file of its own.
    const QString left = MainForm->lastListFile();
    QVERIFY(!left.isEmpty());
    QVERIFY(readListFile(left).document.list.rows() == unsavedRows);
    emit MainForm->MenuOpen->aboutToShow();
    QVERIFY(MainForm->ActionOpenLast->isEnabled());
    {
        ModalWatcher none(press(QMessageBox::Cancel)); // the opened list is saved: nothing to ask
        MainForm->ActionOpenLast->trigger();
        QCOMPARE(none.seen, 0);
    }
    QVERIFY(MainForm->Pipes.rows() == unsavedRows);
}

void TestListFiles::refusedFilesLeaveTheList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // "<folder>", "<missing>" and "<huge>" make such entries
    QTest::addColumn<int>("error");
    const QByteArray good = listFileBytes({});
    QByteArray newer = good;
    newer.replace("\"version\": 1", "\"version\": 7");
    QByteArray invalid = good;
    invalid.replace("\"rows\": []", "\"rows\": 3");

    QTest::newRow("missing") << "missing.pipeloss" << QByteArray("<missing>") << int(ListFileError::NotFound);
    QTest::newRow("a folder") << "folder.pipeloss" << QByteArray("<folder>") << int(ListFileError::IsDirectory);
    QTest::newRow("empty") << "empty.pipeloss" << QByteArray() << int(ListFileError::Empty);
    QTest::newRow("a picture") << "picture.pipeloss" << QByteArray("\x89PNG\r\n\x1a\n") << int(ListFileError::NotAList);
    QTest::newRow("a newer version") << "newer.pipeloss" << newer << int(ListFileError::NewerVersion);
    QTest::newRow("damaged") << "damaged.pipeloss" << QByteArray("{\"format\": \"pipeloss-list\" \"version\": 1}")
                             << int(ListFileError::Damaged);
    QTest::newRow("truncated") << "truncated.pipeloss" << good.first(good.size() / 2) << int(ListFileError::Truncated);
    QTest::newRow("a wrong value") << "invalid.pipeloss" << invalid << int(ListFileError::Invalid);
    QTest::newRow("huge") << "huge.pipeloss" << QByteArray("<huge>") << int(ListFileError::TooLarge);
}

void TestListFiles::refusedFilesLeaveTheList()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    const QString path = file(name);
    if (bytes == "<folder>")
        QVERIFY(QDir().mkpath(path));
    else if (bytes == "<huge>") {
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(ListFileMaxSize + 1));
    } else if (bytes != "<missing>")
        QVERIFY(writeBytes(path, bytes));

    // A saved list with a title and a changed one on top: neither may change.
    const QString kept = file(QStringLiteral("kept.pipeloss"));
    MainForm->ProjectTitle = QStringLiteral("Kept");
    addThreePipes();
    QVERIFY(MainForm->saveListFile(kept));
    MainForm->ButtonAdd->click();
    const QStringList rows = gridTexts();
    const QString title = MainForm->windowTitle();

    ModalWatcher watcher(press(QMessageBox::Ok));
    QVERIFY(!MainForm->openListFile(path));
    QCOMPARE(watcher.seen, 1);
    QCOMPARE(watcher.name, QStringLiteral("MessageBoxOpenFailure"));
    // The message names the file and the reason.
    ListFileResult expected;
    expected.error = ListFileError(error);
    QVERIFY2(watcher.text.contains(QDir::toNativeSeparators(path)), qPrintable(watcher.text));
    QVERIFY2(watcher.text.contains(textSlot(slot::SaveFailureReason) + QLatin1Char(' ') +
                                   listFileErrorText(expected).section(QStringLiteral(" ("), 0, 0)),
             qPrintable(watcher.text));
    QCOMPARE(watcher.text, openFailureMessage(QDir::toNativeSeparators(path), readListFile(path)));

    QCOMPARE(gridTexts(), rows);
    QCOMPARE(MainForm->windowTitle(), title);
    QCOMPARE(MainForm->ListFilePath, kept);
    QCOMPARE(MainForm->ProjectTitle, QStringLiteral("Kept"));
    QVERIFY(MainForm->ListModified);
}

void TestListFiles::saveFailureKeepsTheList()
{
    addThreePipes();
    const QStringList rows = gridTexts();
    const QString path = file(QStringLiteral("no such folder/list.pipeloss"));
    ModalWatcher watcher(press(QMessageBox::Ok));
    QVERIFY(!MainForm->saveListFile(path));
    QCOMPARE(watcher.name, QStringLiteral("MessageBoxSaveFailure"));
    QVERIFY(watcher.text.startsWith(textSlot(slot::ListSaveFailureHeadline)));
    QVERIFY(watcher.text.contains(QDir::toNativeSeparators(path)));
    QVERIFY(watcher.text.contains(textSlot(slot::ReasonNoSuchDirectory)));
    QCOMPARE(gridTexts(), rows);
    QVERIFY(MainForm->ListModified);
    QVERIFY(MainForm->ListFilePath.isEmpty());
}

void TestListFiles::savingOverAFileChangedOnDisk_data()
{
    QTest::addColumn<QString>("change"); // what another program did to the file after this window saved it
    QTest::addColumn<QString>("button"); // pressed when asked
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("inFile"); // "ours", "theirs": whose list the file holds afterwards

    QTest::newRow("unchanged: saved without a word") << "none"
                                                     << "" << false << "ours";
    QTest::newRow("touched, same bytes: nothing to lose") << "touched"
                                                          << "" << false << "ours";
    QTest::newRow("saved over: overwrite") << "other list"
                                           << "ButtonOverwrite" << true << "ours";
    QTest::newRow("saved over: cancel") << "other list"
                                        << "cancel" << true << "theirs";
    QTest::newRow("saved over: another name") << "other list"
                                              << "ButtonSaveAs" << true << "theirs";
    QTest::newRow("same size and time, other bytes: cancel") << "same size and time"
                                                             << "cancel" << true << "theirs";
}

// Two copies of the program with one file: the second to save is asked before the first one's list goes.
void TestListFiles::savingOverAFileChangedOnDisk()
{
    QFETCH(QString, change);
    QFETCH(QString, button);
    QFETCH(bool, asked);
    QFETCH(QString, inFile);
    const QString path = file(QStringLiteral("shared.pipeloss"));
    const QString other = file(QStringLiteral("shared, ours.pipeloss"));
    QFile::remove(path);
    QFile::remove(other);
    addPipe(MainForm->TSheetPe, {}, "10", "500");
    QVERIFY(MainForm->saveListFile(path));
    // The other copy opens the same file, as it may.
    const ListFileResult theirs = readListFile(path);
    QVERIFY(theirs);
    addPipe(MainForm->TSheetPu, {}, "4", "250");
    const std::vector<PipeRow> ours = MainForm->Pipes.rows();

    QByteArray bytes = listFileBytes(theirs.document);
    const QDateTime saved = QFileInfo(path).lastModified();
    if (change == QLatin1String("other list")) {
        ListDocument document = theirs.document;
        document.title = QStringLiteral("theirs");
        bytes = listFileBytes(document);
    } else if (change == QLatin1String("same size and time")) {
        QVERIFY(bytes.contains("\"length_m\": 500,"));
        bytes.replace("\"length_m\": 500,", "\"length_m\": 600,");
    }
    if (change != QLatin1String("none")) {
        QVERIFY(writeBytes(path, bytes));
        QFile touched(path);
        QVERIFY(touched.open(QIODevice::ReadWrite));
        QVERIFY(touched.setFileTime(change == QLatin1String("same size and time") ? saved : saved.addSecs(10),
                                    QFileDevice::FileModificationTime));
    }

    std::vector<std::function<void(QWidget *)>> answers{button == QLatin1String("cancel") ? press(QMessageBox::Cancel)
                                                                                          : pressNamed(button)};
    if (button == QLatin1String("ButtonSaveAs"))
        answers.push_back(chooseFile(other));
    ModalWatcher watcher(answers);
    const bool done = MainForm->saveList();
    QCOMPARE(watcher.seen > 0, asked);
    if (asked) {
        QCOMPARE(watcher.name, QStringLiteral("MessageBoxFileChanged"));
        QVERIFY(watcher.text.contains(QDir::toNativeSeparators(path)));
    }
    QCOMPARE(done, inFile == QLatin1String("ours") || button == QLatin1String("ButtonSaveAs"));
    if (inFile == QLatin1String("ours")) {
        QVERIFY(readListFile(path).document.list.rows() == ours);
    } else {
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), bytes);
    }
    if (button == QLatin1String("ButtonSaveAs")) {
        QVERIFY(readListFile(other).document.list.rows() == ours);
        QCOMPARE(MainForm->ListFilePath, other);
    }
    QCOMPARE(MainForm->ListModified, !done);
    if (done) {
        // Saved by this window now: the next save asks nothing.
        ModalWatcher none(press(QMessageBox::Cancel));
        QVERIFY(MainForm->saveList());
        QCOMPARE(none.seen, 0);
    }
}

// Row numbers of five digits show whole, whether the list was opened or grew by a row.
void TestListFiles::rowNumbersNeverCut()
{
    QHeaderView *numbers = grid()->verticalHeader();
    const auto fits = [numbers](int rowNumber) {
        QFont bold = numbers->font();
        bold.setBold(true);
        const int margins = 2 * numbers->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, numbers);
        return numbers->width() >= QFontMetrics(bold).horizontalAdvance(QString::number(rowNumber)) + margins;
    };
    addPipe(MainForm->TSheetPe, {}, "10", "100");
    const int designed = numbers->width();
    ListDocument document;
    for (int i = 0; i < 9998; ++i)
        document.list.add(MainForm->Pipes.rows()[0]);
    const QString path = file(QStringLiteral("ten thousand.pipeloss"));
    QVERIFY(writeBytes(path, listFileBytes(document)));
    init();
    QVERIFY(MainForm->openListFile(path));
    QCOMPARE(grid()->rowCount(), 9999); // and the sum row
    QVERIFY(fits(9999));
    MainForm->ButtonAdd->click();
    QCOMPARE(grid()->rowCount(), 10000);
    QVERIFY2(fits(10000), qPrintable(QString::number(numbers->width())));
    // A short list keeps the designed width.
    const QString shortList = file(QStringLiteral("one.pipeloss"));
    document = {};
    document.list.add(MainForm->Pipes.rows()[0]);
    QVERIFY(writeBytes(shortList, listFileBytes(document)));
    ModalWatcher discard(press(QMessageBox::Discard));
    QVERIFY(MainForm->openListFile(shortList));
    QCOMPARE(numbers->width(), designed);
}

// The open button's menu: the newest lists first, each opening its file; a vanished one is told and dropped.
void TestListFiles::recentFiles()
{
    QSettings(QStringLiteral("pipeloss"), QStringLiteral("pipeloss")).remove(QStringLiteral("files/recent"));
    emit MainForm->MenuOpen->aboutToShow();
    QVERIFY(MainForm->findChild<QAction *>(QStringLiteral("ActionNoRecent")));
    QStringList paths;
    for (int i = 0; i < 10; ++i) {
        paths.prepend(file(QStringLiteral("recent %1.pipeloss").arg(i)));
        addPipe(MainForm->TSheetPe, {}, QString::number(i + 1), "100");
        QVERIFY(MainForm->saveListFile(paths.front()));
    }
    QCOMPARE(MainForm->recentListFiles(), paths.first(8));
    emit MainForm->MenuOpen->aboutToShow();
    QVERIFY(!MainForm->findChild<QAction *>(QStringLiteral("ActionNoRecent")));
    QAction *third = MainForm->findChild<QAction *>(QStringLiteral("ActionRecent3"));
    QVERIFY(third);
    QVERIFY(third->text().endsWith(QStringLiteral("recent 7.pipeloss")));
    QVERIFY(MainForm->MenuOpen->actions().contains(third));
    third->trigger();
    QCOMPARE(MainForm->ListFilePath, paths[2]);
    QCOMPARE(grid()->rowCount(), 8 + 1);
    QCOMPARE(MainForm->recentListFiles().front(), paths[2]);

    QVERIFY(QFile::remove(paths[4]));
    emit MainForm->MenuOpen->aboutToShow();
    QAction *gone = nullptr;
    for (QAction *a : MainForm->MenuOpen->actions())
        if (a->toolTip() == QDir::toNativeSeparators(paths[4]))
            gone = a;
    QVERIFY(gone);
    ModalWatcher watcher(press(QMessageBox::Ok));
    gone->trigger();
    QCOMPARE(watcher.name, QStringLiteral("MessageBoxOpenFailure"));
    QVERIFY(!MainForm->recentListFiles().contains(paths[4]));
    QCOMPARE(MainForm->ListFilePath, paths[2]);
}

// Ctrl+S, Ctrl+Shift+S and Ctrl+O from the flow field, which claims most keys for itself.
void TestListFiles::keys()
{
    // Keys of the window act while it is the active one, with the focus in the flow field.
    const auto focusFlow = [] {
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        MainForm->EditFlow->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), MainForm->EditFlow);
    };
    addPipe(MainForm->TSheetPo, {}, "10", "500");
    focusFlow();

    const QString first = file(QStringLiteral("keys.pipeloss"));
    QFile::remove(first);
    {
        // Without a file, Ctrl+S asks for one; the suffix comes by itself.
        ModalWatcher watcher(chooseFile(file(QStringLiteral("keys"))));
        QTest::keyClick(MainForm->EditFlow, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(watcher.seen, 1);
        QCOMPARE(watcher.name, QStringLiteral("FileDialog"));
    }
    QCOMPARE(MainForm->ListFilePath, first);
    QVERIFY(QFile::exists(first));
    QCOMPARE(MainForm->EditFlow->text(), QStringLiteral("10")); // no "s" typed

    MainForm->ButtonAdd->click();
    focusFlow();
    {
        // With a file, Ctrl+S saves to it without a question.
        ModalWatcher none(press(QMessageBox::Cancel));
        QTest::keyClick(MainForm->EditFlow, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(none.seen, 0);
    }
    QCOMPARE(readListFile(first).document.list.rows().size(), std::size_t(2));
    QVERIFY(!MainForm->ListModified);

    const QString second = file(QStringLiteral("keys as.pipeloss"));
    focusFlow();
    {
        ModalWatcher watcher(chooseFile(second));
        QTest::keyClick(MainForm->EditFlow, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(watcher.seen, 1);
        QCOMPARE(watcher.name, QStringLiteral("FileDialog"));
    }
    QCOMPARE(MainForm->ListFilePath, second);

    init();
    focusFlow();
    {
        ModalWatcher watcher(chooseFile(first));
        QTest::keyClick(MainForm->EditFlow, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(watcher.seen, 1);
        QCOMPARE(watcher.name, QStringLiteral("FileDialog"));
    }
    QCOMPARE(MainForm->ListFilePath, first);
    QCOMPARE(grid()->rowCount(), 3);
}

void TestListFiles::menuEntryKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("action");
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    QTest::newRow("open the last list") << int(Qt::Key_O) << (ctrl | shift) << "ActionOpenLast";
    QTest::newRow("export CSV") << int(Qt::Key_E) << ctrl << "ActionExportCsv";
    QTest::newRow("report as PDF") << int(Qt::Key_R) << ctrl << "ActionReportPdf";
    QTest::newRow("print preview") << int(Qt::Key_P) << (ctrl | shift) << "ActionPrintPreview";
    QTest::newRow("print") << int(Qt::Key_P) << ctrl << "ActionPrint";
}

// The menus' entries have keys of their own, which work from the flow field as well.
void TestListFiles::menuEntryKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, action);
    addPipe(MainForm->TSheetPo, {}, "10", "500");
    MainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    MainForm->EditFlow->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), MainForm->EditFlow);
    auto *entry = MainForm->findChild<QAction *>(action);
    QVERIFY(entry);
    QSignalSpy triggered(entry, &QAction::triggered);
    {
        // Whatever dialog the entry opens is closed unanswered.
        ModalWatcher watcher(press(QMessageBox::Cancel));
        QTest::keyClick(MainForm->EditFlow, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(MainForm->EditFlow->text(), QStringLiteral("10"));
    // Shown next to the entry in its menu.
    QVERIFY(!entry->shortcut().isEmpty());
}

// F10 puts the keyboard on the tool bar; on the open button Down opens its menu with the first entry lit, and
// Left and Right go on from menu to menu as on a menu bar; Escape closes the menu, a second one leaves the bar.
void TestListFiles::menusAsAMenuBar()
{
    MainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    MainForm->EditFlow->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), MainForm->EditFlow);
    QTest::keyClick(MainForm->EditFlow, Qt::Key_F10);
    for (int i = 0; i < 20 && QApplication::focusWidget() != MainForm->ToolButtonOpen; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), MainForm->ToolButtonOpen);
    // A menu runs its own event loop while open, so the keys are given from a timer.
    const QList<Qt::Key> keys{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Escape};
    QStringList seen;
    qsizetype next = 0;
    QPointer<QWidget> keyed; // the menu given the last key; every key moves to another one
    QTimer driver;
    connect(&driver, &QTimer::timeout, this, [&] {
        QWidget *menu = QApplication::activePopupWidget();
        if (!menu || menu == keyed || next >= keys.size())
            return;
        // The first entry is lit, so Enter and the arrows act at once.
        auto *shown = qobject_cast<QMenu *>(menu);
        if (!shown || shown->activeAction() != shown->actions().constFirst())
            return;
        seen << menu->objectName();
        keyed = menu;
        QTest::keyClick(menu, keys[next++]);
    });
    driver.start(30);
    QTest::keyClick(MainForm->ToolButtonOpen, Qt::Key_Down);
    QTRY_COMPARE(next, keys.size());
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(seen, (QStringList{"MenuOpen", "MenuSave", "MenuReport", "MenuSave"}));
    QTRY_COMPARE(QApplication::focusWidget(), MainForm->ToolButtonSave);
    QTest::keyClick(MainForm->ToolButtonSave, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), MainForm->EditFlow);
}

void TestListFiles::projectTitle()
{
    addPipe(MainForm->TSheetDi, {}, "20", "700");
    const QString path = file(QStringLiteral("titled.pipeloss"));
    QVERIFY(MainForm->saveListFile(path));
    {
        ModalWatcher watcher([](QWidget *modal) {
            auto *field = modal->findChild<QLineEdit *>();
            field->setText(QStringLiteral(u"  Güney hattı  "));
            QMetaObject::invokeMethod(modal, "accept");
        });
        MainForm->ActionProjectTitle->trigger();
        QCOMPARE(watcher.seen, 1);
    }
    QCOMPARE(MainForm->ProjectTitle, QStringLiteral(u"Güney hattı"));
    QVERIFY(MainForm->ListModified);
    QVERIFY(MainForm->windowTitle().startsWith(QStringLiteral("titled.pipeloss* - ")));
    QVERIFY(MainForm->saveList());
    QCOMPARE(readListFile(path).document.title, QStringLiteral(u"Güney hattı"));
    init();
    QVERIFY(MainForm->openListFile(path));
    QCOMPARE(MainForm->ProjectTitle, QStringLiteral(u"Güney hattı"));
}

// After every change the list goes to disk in the program's data folder, written by a thread of its
// own, each time whole; emptied, the file goes.
void TestListFiles::sessionFileFollowsTheList()
{
    const QString folder = sessionFolder();
    QVERIFY(folder.startsWith(home.path()));
    addPipe(MainForm->TSheetPo, {}, "10", "500");
    const QString mine = QStringLiteral("session-%1-").arg(QCoreApplication::applicationPid());
    const auto files = [&] { return QDir(folder).entryList({mine + QStringLiteral("*.pipeloss")}, QDir::Files); };
    QTRY_COMPARE(files().size(), 1);
    const QString path = QDir(folder).filePath(files().front());
    addThreePipes();
    QTRY_VERIFY(readListFile(path).document.list.rows() == MainForm->Pipes.rows());
    // A running program's own file is never offered to itself.
    QVERIFY(MainForm->lastListFile() != path);
    while (grid()->rowCount() > 1) {
        grid()->selectRow(0);
        MainForm->ButtonRemove->click();
    }
    QVERIFY(!QFile::exists(path));
}

// The line edited alone marks the list as the pipes do, is saved with it and comes back as typed,
// and the line window hears that it was replaced.
void TestListFiles::lineIsKeptWithTheList()
{
    const LineDocument line = typedLine();
    MainForm->setLineDocument(line);
    QVERIFY(MainForm->ListModified);
    QCOMPARE(MainForm->windowTitle(), textSlot(slot::ListUntitled) + QStringLiteral("* - ") + caption());
    const QString path = file(QStringLiteral("line.pipeloss"));
    QVERIFY(MainForm->saveListFile(path));
    QCOMPARE(MainForm->windowTitle(), QStringLiteral("line.pipeloss - ") + caption());
    QVERIFY(readListFile(path).document.line == line);
    // The same line handed over again is no change.
    MainForm->setLineDocument(line);
    QVERIFY(!MainForm->ListModified);
    LineDocument edited = line;
    edited.rows[1].cells[0] = QStringLiteral("B");
    MainForm->setLineDocument(edited);
    QCOMPARE(MainForm->windowTitle(), QStringLiteral("line.pipeloss* - ") + caption());

    // Opened over the edit (discarded), the saved line replaces it, and the window is told.
    QSignalSpy replaced(MainForm, &TMainForm::lineDocumentReplaced);
    ModalWatcher discard(press(QMessageBox::Discard));
    QVERIFY(MainForm->openListFile(path));
    QCOMPARE(discard.seen, 1);
    QVERIFY(MainForm->LineDoc == line);
    QCOMPARE(replaced.count(), 1);
    QVERIFY(!MainForm->ListModified);
    // A list without a line clears the one in the window.
    const QString plain = file(QStringLiteral("no line.pipeloss"));
    QVERIFY(writeFileAtomically(plain, listFileBytes(ListDocument{})));
    QVERIFY(MainForm->openListFile(plain));
    QVERIFY(MainForm->LineDoc.isEmpty());
    QCOMPARE(replaced.count(), 2);
}

// The session file holds the line after every edit of it; left behind, it brings the line back.
void TestListFiles::sessionKeepsTheLine()
{
    const LineDocument line = typedLine();
    MainForm->setLineDocument(line);
    const QString mine = QStringLiteral("session-%1-").arg(QCoreApplication::applicationPid());
    const auto files = [&] {
        return QDir(sessionFolder()).entryList({mine + QStringLiteral("*.pipeloss")}, QDir::Files);
    };
    QTRY_COMPARE(files().size(), 1);
    const QString path = QDir(sessionFolder()).filePath(files().front());
    QTRY_VERIFY(readListFile(path).document.line == line);

    // Discarded on closing, as after a crash: the file stays on offer as the last list.
    ModalWatcher discard(press(QMessageBox::Discard));
    QVERIFY(MainForm->close());
    QCOMPARE(discard.seen, 1);
    MainForm->show();
    MainForm->LineDoc = {};
    MainForm->ListModified = false;
    QCOMPARE(MainForm->lastListFile(), path);
    QVERIFY(MainForm->openLastList());
    QVERIFY(MainForm->LineDoc == line);
    QVERIFY(MainForm->ListModified);
    // An emptied line with no pipes leaves nothing to keep.
    MainForm->setLineDocument({});
    QTRY_COMPARE(files().size(), 0);
}

void TestListFiles::listOfAKilledProgramComesBack_data()
{
    QTest::addColumn<bool>("terminated"); // SIGTERM, which the program may handle, or SIGKILL
    QTest::newRow("killed") << false;
    QTest::newRow("terminated") << true;
}

// The built program opens a list given as its argument, keeps it in its session file, and is
// killed or ended by a signal; the next program offers that list under the open button and brings it back.
void TestListFiles::listOfAKilledProgramComesBack()
{
    QFETCH(bool, terminated);
    addThreePipes();
    const QString path = file(QStringLiteral("for the killed program.pipeloss"));
    QVERIFY(MainForm->saveListFile(path));
    const std::vector<PipeRow> rows = MainForm->Pipes.rows();
    init();

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.path());
    program.start(QStringLiteral(PIPELOSS_EXE), {path});
    QVERIFY(program.waitForStarted());
    const QString theirs = QStringLiteral("session-%1-").arg(program.processId());
    QString left;
    for (int i = 0; i < 300 && left.isEmpty(); ++i) {
        QTest::qWait(100);
        left = QDir(sessionFolder()).entryList({theirs + QStringLiteral("*.pipeloss")}, QDir::Files).value(0);
    }
    QVERIFY2(!left.isEmpty(), program.readAllStandardError().constData());
    left = QDir(sessionFolder()).filePath(left);
    QVERIFY(readListFile(left).document.list.rows() == rows);
    // While it runs, its list is not offered.
    QVERIFY(MainForm->lastListFile() != left);
    if (terminated)
        program.terminate();
    else
        program.kill();
    QVERIFY(program.waitForFinished());
    // Ended by the signal, as without a handler.
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    QVERIFY(readListFile(left).document.list.rows() == rows);

    QCOMPARE(MainForm->lastListFile(), left);
    emit MainForm->MenuOpen->aboutToShow();
    QVERIFY(MainForm->ActionOpenLast->isEnabled());
    MainForm->ActionOpenLast->trigger();
    QVERIFY(MainForm->Pipes.rows() == rows);
    // Back as an unsaved list of this program, which keeps it from now on.
    QVERIFY(MainForm->ListFilePath.isEmpty());
    QVERIFY(MainForm->ListModified);
    QCOMPARE(MainForm->windowTitle(), textSlot(slot::ListUntitled) + QStringLiteral("* - ") + caption());
    QVERIFY(!QFile::exists(left));
    QVERIFY(MainForm->lastListFile() != left);
}

QTEST_MAIN(TestListFiles)
#include "test_listfiles.moc"
