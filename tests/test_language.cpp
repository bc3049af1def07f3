// The language a run starts in, as the user chooses it (option, PIPELOSS_LANGUAGE, the window's menu), and
// the menu that keeps the choice for the next start. Start-up runs once a process, so CTest runs each
// function in a process of its own.
#include "app/startup.h"
#include "main/mainunit.h"
#include "texts/cs.h"
#include "texts/language.h"
#include "texts/slotnames.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>

class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void menuKeepsTheChoice();
    void environmentChoosesEnglish();
    void optionWinsOverEnvironment();
    void badValueTellsAndSpeaksTurkish();
    void unsavedChoiceIsTold();

private:
    QTemporaryDir home;
};

namespace {

void keep(const QString &value)
{
    QSettings settings(QStringLiteral("pipeloss"), QStringLiteral("pipeloss"));
    settings.setValue(QLatin1String(LanguageKey), value);
    settings.sync();
}

QString kept()
{
    return QSettings(QStringLiteral("pipeloss"), QStringLiteral("pipeloss"))
        .value(QLatin1String(LanguageKey))
        .toString();
}

// Line slot + 1 of a language's texts file.
QString fileText(Language language, int slot)
{
    QFile file(QString::fromUtf8(language == Language::English ? PIPELOSS_TEXTS_EN : PIPELOSS_TEXTS_TR));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll().split('\n').value(slot));
}

QAction *action(const char *name)
{
    return MainForm->findChild<QAction *>(QLatin1String(name));
}

QMessageBox *message(const char *name)
{
    return MainForm->findChild<QMessageBox *>(QLatin1String(name));
}

// The window as the user sees it: its title, the toolkit's own button words and the menu's marks.
void verifySpeaks(Language language)
{
    QCOMPARE(textLanguage(), language);
    QCOMPARE(MainForm->windowTitle(), fileText(language, 0));
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Cancel);
    const QString cancel = box.button(QMessageBox::Cancel)->text();
    QVERIFY2(language == Language::English ? cancel == QStringLiteral("Cancel") : cancel != QStringLiteral("Cancel"),
             qPrintable(cancel));
    QCOMPARE(action("ActionLanguageTr")->isChecked(), language == Language::Turkish);
    QCOMPARE(action("ActionLanguageEn")->isChecked(), language == Language::English);
}

} // namespace

void TestLanguage::initTestCase()
{
    QVERIFY(home.isValid());
    QVERIFY(QDir::setCurrent(home.path()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.filePath(QStringLiteral("config")));
    qunsetenv(LanguageVariable);
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestLanguage::init()
{
    if (MainForm)
        QSKIP("start-up runs once a process: run one function at a time");
}

void TestLanguage::menuKeepsTheChoice()
{
    startUp();
    verifySpeaks(Language::Turkish);
    QCOMPARE(MainForm->ToolButtonSettings->popupMode(), QToolButton::MenuButtonPopup);
    QMenu *menu = MainForm->ToolButtonSettings->menu();
    QVERIFY(menu);
    QAction *tr = action("ActionLanguageTr");
    QAction *en = action("ActionLanguageEn");
    QVERIFY(menu->actions().contains(tr) && menu->actions().contains(en));
    QCOMPARE(tr->text(), textSlot(slot::LanguageMenuTurkish));
    QCOMPARE(en->text(), textSlot(slot::LanguageMenuEnglish));
    // The menu itself says that a choice waits for the next start.
    QVERIFY(std::any_of(menu->actions().cbegin(), menu->actions().cend(),
                        [](const QAction *a) { return a->text() == textSlot(slot::LanguageMenuHeading); }));

    en->trigger();
    QCOMPARE(kept(), QStringLiteral("en"));
    QVERIFY(en->isChecked() && !tr->isChecked());
    QMessageBox *note = message("MessageBoxLanguageNextStart");
    QVERIFY(note);
    QTRY_VERIFY(note->isVisible());
    QCOMPARE(note->text(), textSlot(slot::LanguageNextStart));
    note->close();
    QTRY_VERIFY(!message("MessageBoxLanguageNextStart"));
    // Until then the window speaks as it started.
    QCOMPARE(textLanguage(), Language::Turkish);
    QCOMPARE(MainForm->windowTitle(), fileText(Language::Turkish, 0));

    // Back to the language in force: kept, and nothing to wait for.
    tr->trigger();
    QCOMPARE(kept(), QStringLiteral("tr"));
    QVERIFY(tr->isChecked() && !en->isChecked());
    QVERIFY(!message("MessageBoxLanguageNextStart"));
}

void TestLanguage::environmentChoosesEnglish()
{
    keep(QStringLiteral("tr"));
    qputenv(LanguageVariable, "en");
    startUp();
    verifySpeaks(Language::English);
    QVERIFY(!message("MessageBoxLanguage"));
}

void TestLanguage::optionWinsOverEnvironment()
{
    keep(QStringLiteral("en"));
    qputenv(LanguageVariable, "en");
    startUp(QStringLiteral("tr"));
    verifySpeaks(Language::Turkish);
    QVERIFY(!message("MessageBoxLanguage"));
}

// A value that names no language is told, and the window speaks Turkish; the kept choice below it does not decide.
void TestLanguage::badValueTellsAndSpeaksTurkish()
{
    keep(QStringLiteral("en"));
    qputenv(LanguageVariable, "fr");
    startUp();
    verifySpeaks(Language::Turkish);
    QMessageBox *box = message("MessageBoxLanguage");
    QVERIFY(box);
    QTRY_VERIFY(box->isVisible());
    QVERIFY2(box->text().contains(QStringLiteral("PIPELOSS_LANGUAGE=fr")), qPrintable(box->text()));
    QVERIFY(box->text().contains(textSlot(slot::LanguageUnknown)));
    QVERIFY(box->text().contains(textSlot(slot::LanguageStartedTurkish)));
    QCOMPARE(kept(), QStringLiteral("en"));
}

// A store that cannot be written: the choice is told lost, not promised for the next start.
void TestLanguage::unsavedChoiceIsTold()
{
    QFile blocker(home.filePath(QStringLiteral("not-a-folder")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocker.fileName());
    startUp();
    action("ActionLanguageEn")->trigger();
    QMessageBox *box = message("MessageBoxLanguageNotKept");
    QVERIFY(box);
    QCOMPARE(box->text(), textSlot(slot::LanguageNotKept));
    QVERIFY(!message("MessageBoxLanguageNextStart"));
}

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
