// The toolkit's own words (field context menus, message-box buttons) in the language of the program's texts,
// whatever the user's locale. CTest runs the Turkish program under an English locale and the English one
// under a Turkish locale, choosing it as a user would, with PIPELOSS_LANGUAGE.
#include "app/startup.h"
#include "texts/cs.h"
#include "texts/language.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestToolkitTexts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fieldMenu_data();
    void fieldMenu();
    void messageBoxButtons_data();
    void messageBoxButtons();

private:
    QTemporaryDir dir;
};

void TestToolkitTexts::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    startUp();
    QCOMPARE(languageCode(textLanguage()), qEnvironmentVariable(LanguageVariable, QStringLiteral("tr")));
}

void TestToolkitTexts::fieldMenu_data()
{
    QTest::addColumn<QString>("english");
    for (const char *text : {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"})
        QTest::newRow(text) << QString::fromLatin1(text);
}

void TestToolkitTexts::fieldMenu()
{
    QFETCH(QString, english);
    QLineEdit field;
    field.setText(QStringLiteral("12.5"));
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList shown;
    for (const QAction *action : menu->actions())
        shown << action->text().section(QLatin1Char('\t'), 0, 0);
    const QString translated = QCoreApplication::translate("QLineEdit", english.toLatin1().constData());
    if (textLanguage() == Language::English) {
        QCOMPARE(translated, english);
    } else {
        QVERIFY2(translated != english, "no Turkish translation of the toolkit loaded");
        QVERIFY2(!shown.contains(english), qPrintable(shown.join(QStringLiteral(" | "))));
    }
    QVERIFY2(shown.contains(translated), qPrintable(shown.join(QStringLiteral(" | "))));
}

void TestToolkitTexts::messageBoxButtons_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("button");
    QTest::addColumn<QString>("english");
    QTest::newRow("OK") << QMessageBox::Ok << QStringLiteral("OK");
    QTest::newRow("Cancel") << QMessageBox::Cancel << QStringLiteral("Cancel");
    QTest::newRow("Yes") << QMessageBox::Yes << QStringLiteral("&Yes");
    QTest::newRow("No") << QMessageBox::No << QStringLiteral("&No");
    QTest::newRow("Close") << QMessageBox::Close << QStringLiteral("Close");
}

void TestToolkitTexts::messageBoxButtons()
{
    QFETCH(QMessageBox::StandardButton, button);
    QFETCH(QString, english);
    QMessageBox box;
    box.setStandardButtons(button);
    const QString shown = box.button(button)->text();
    if (textLanguage() == Language::English)
        QCOMPARE(shown, english);
    else
        QVERIFY2(!shown.isEmpty() && shown != english, qPrintable(shown));
}

QTEST_MAIN(TestToolkitTexts)
#include "test_toolkittexts.moc"
