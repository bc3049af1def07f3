// The settings dialog driven as a user would, opened from the main window's tool button.
#include "app/startup.h"
#include "core/coefficientfile.h"
#include "core/coefficients.h"
#include "core/coefficientstore.h"
#include "core/family.h"
#include "core/savemessage.h"
#include "main/mainunit.h"
#include "settings/settingsunit.h"
#include "texts/cs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

class TestSettingsDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void opensAtFactoryValues();
    void stepShowsHintAndEnablesButtons();
    void bounds_data();
    void bounds();
    void typingDoesNothing();
    void saveStoresAndRecomputes();
    void saveDefaultsRestoresAfterAWait();
    void cancelRestoresFields();
    void windowCloseCountsAsCancel();
    void changedValueShowsHintFromTheStart();
    void failedSaveTellsWhy();
    void opensWithFocusOnCancel();
    void everyStepIsOne_data();
    void everyStepIsOne();
    void clickDuringWait_data();
    void clickDuringWait();
    void centredOnTheScreen();

private:
    // Opens the dialog through the tool button and runs `inside` while it is shown.
    void withDialog(const std::function<void()> &inside)
    {
        bool ran = false;
        QTimer::singleShot(0, this, [&] {
            QVERIFY(FormSettings->isVisible());
            QVERIFY(!MainForm->ToolButtonSettings->isEnabled());
            inside();
            ran = true;
            if (FormSettings->isVisible())
                FormSettings->ButtonCancel->click();
        });
        MainForm->ToolButtonSettings->click();
        QVERIFY(ran);
        QVERIFY(!FormSettings->isVisible());
        QVERIFY(MainForm->ToolButtonSettings->isEnabled());
    }
    QSpinBox *spin(int family)
    {
        return FormSettings->findChild<QSpinBox *>(QStringLiteral("SpinEditEx") + FamilyCodes[std::size_t(family)]);
    }
    QByteArray fileBytes()
    {
        QFile file(QStringLiteral("rf3.dat"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

void TestSettingsDialog::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    startUp();
    QVERIFY(FormSettings);
    // Flow and length so that the active family shows results.
    QTest::keyClicks(MainForm->EditFlow, QStringLiteral("10"));
    QTest::keyClicks(MainForm->EditLength, QStringLiteral("1000"));
}

void TestSettingsDialog::init()
{
    QFile::setPermissions(QStringLiteral("rf3.dat"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(QStringLiteral("rf3.dat"));
    QDir().rmdir(QStringLiteral("rf3.dat")); // left by a failed-save test that stopped early
    RoughnessCoefficients = DefaultRoughnessCoefficients;
    withDialog([] {}); // fields back to the values in force
}

void TestSettingsDialog::opensAtFactoryValues()
{
    withDialog([this] {
        QVERIFY(!FormSettings->ButtonSave->isEnabled());
        QVERIFY(!FormSettings->ButtonSaveDefaults->isEnabled());
        QVERIFY(FormSettings->ButtonCancel->isEnabled());
        for (int f = 0; f < FamilyCount; ++f) {
            QCOMPARE(spin(f)->value(), DefaultRoughnessCoefficients[std::size_t(f)]);
            QVERIFY(FormSettings->findChild<QLabel *>(QStringLiteral("LabelLeft") + FamilyCodes[std::size_t(f)])
                        ->isHidden());
        }
        QCOMPARE(FormSettings->windowTitle(), textSlot(150));
        QCOMPARE(FormSettings->findChild<QLabel *>(QStringLiteral("LabelSettingsSt"))->text(), textSlot(154));
        QCOMPARE(FormSettings->findChild<QLabel *>(QStringLiteral("LabelSt"))->text(), QStringLiteral("130"));
    });
    QVERIFY(!QFile::exists(QStringLiteral("rf3.dat")));
}

void TestSettingsDialog::stepShowsHintAndEnablesButtons()
{
    withDialog([] {
        QSpinBox *st = FormSettings->SpinEditExSt;
        QTest::keyClick(st, Qt::Key_Up);
        QCOMPARE(st->value(), 131);
        QVERIFY(FormSettings->LabelLeftSt->isVisible());
        QVERIFY(FormSettings->LabelSt->isVisible());
        QVERIFY(FormSettings->ButtonSave->isEnabled());
        QVERIFY(FormSettings->ButtonSaveDefaults->isEnabled());
        QTest::keyClick(st, Qt::Key_Down);
        QVERIFY(!FormSettings->LabelLeftSt->isVisible());
        QVERIFY(!FormSettings->ButtonSave->isEnabled());
        QVERIFY(!FormSettings->ButtonSaveDefaults->isEnabled());
    });
}

void TestSettingsDialog::bounds_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::newRow("St") << int(FamilySt) << 85 << 150;
    QTest::newRow("Fr") << int(FamilyFr) << 130 << 160;
    QTest::newRow("Po") << int(FamilyPo) << 120 << 160;
}

void TestSettingsDialog::bounds()
{
    QFETCH(int, family);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    withDialog([&] {
        QSpinBox *field = spin(family);
        for (int i = 0; i < 100; ++i)
            QTest::keyClick(field, Qt::Key_Down);
        QCOMPARE(field->value(), minimum);
        for (int i = 0; i < 100; ++i)
            QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(field->value(), maximum);
    });
}

void TestSettingsDialog::typingDoesNothing()
{
    withDialog([] {
        QSpinBox *po = FormSettings->SpinEditExPo;
        QTest::keyClicks(po, QStringLiteral("12"));
        QTest::keyClick(po, Qt::Key_Backspace);
        QCOMPARE(po->value(), 150);
        QCOMPARE(po->text(), QStringLiteral("150"));
    });
}

void TestSettingsDialog::saveStoresAndRecomputes()
{
    MainForm->PControlPipes->setCurrentWidget(MainForm->TSheetSt);
    const QString before = MainForm->EditHeadLoss->text();
    withDialog([] {
        QTest::keyClick(FormSettings->SpinEditExSt, Qt::Key_Down);
        QTest::keyClick(FormSettings->SpinEditExSt, Qt::Key_Down);
        FormSettings->ButtonSave->click();
        QCOMPARE(FormSettings->result(), 1);
    });
    QCOMPARE(RoughnessCoefficients[FamilySt], 128);
    QCOMPARE(fileBytes(), QByteArray(coefficientFileText(RoughnessCoefficients).c_str()));
    QCOMPARE(MainForm->windowTitle(), textSlot(0) + QStringLiteral(" - ") + textSlot(4));
    if (!before.isEmpty())
        QVERIFY(MainForm->EditHeadLoss->text() != before);
    QCOMPARE(MainForm->currentRoughnessCoefficient(), QStringLiteral("128"));
    MainForm->PControlPipes->setCurrentWidget(MainForm->TSheetPo);
}

void TestSettingsDialog::saveDefaultsRestoresAfterAWait()
{
    RoughnessCoefficients[FamilyAc] = 120;
    MainForm->updateHeader();
    withDialog([] {}); // fields take the values in force
    QElapsedTimer clock;
    withDialog([&] {
        QVERIFY(FormSettings->ButtonSaveDefaults->isEnabled());
        QVERIFY(!FormSettings->ButtonSave->isEnabled());
        clock.start();
        FormSettings->ButtonSaveDefaults->click();
        QVERIFY(clock.elapsed() >= 790);
        QCOMPARE(FormSettings->result(), 3);
        QCOMPARE(FormSettings->SpinEditExAc->value(), 140);
        QVERIFY(!FormSettings->LabelLeftAc->isVisible());
    });
    QCOMPARE(RoughnessCoefficients, DefaultRoughnessCoefficients);
    QCOMPARE(fileBytes().size(), 77);
    QCOMPARE(MainForm->windowTitle(), textSlot(0));
}

void TestSettingsDialog::cancelRestoresFields()
{
    QElapsedTimer clock;
    withDialog([&] {
        QTest::keyClick(FormSettings->SpinEditExDi, Qt::Key_Up);
        clock.start();
        FormSettings->ButtonCancel->click();
        QVERIFY(clock.elapsed() >= 390);
        QCOMPARE(FormSettings->result(), 2);
        QCOMPARE(FormSettings->SpinEditExDi->value(), 140);
    });
    QCOMPARE(RoughnessCoefficients, DefaultRoughnessCoefficients);
    QVERIFY(!QFile::exists(QStringLiteral("rf3.dat")));

    withDialog([&] {
        clock.start();
        FormSettings->ButtonCancel->click();
        QVERIFY(clock.elapsed() < 300); // nothing changed: closes at once
    });
}

void TestSettingsDialog::windowCloseCountsAsCancel()
{
    withDialog([] {
        QTest::keyClick(FormSettings->SpinEditExPu, Qt::Key_Up);
        FormSettings->close();
        QCOMPARE(FormSettings->SpinEditExPu->value(), 150);
    });
    QCOMPARE(RoughnessCoefficients, DefaultRoughnessCoefficients);
}

// Coefficients loaded from a file that differ from the factory values show their hints at once.
void TestSettingsDialog::changedValueShowsHintFromTheStart()
{
    RoughnessCoefficients[FamilyFr] = 140;
    TFormSettings fresh;
    QVERIFY(!fresh.LabelLeftFr->isHidden());
    QVERIFY(!fresh.LabelFr->isHidden());
    QVERIFY(fresh.LabelLeftPo->isHidden());
    QVERIFY(fresh.ButtonSaveDefaults->isEnabled());
    QVERIFY(!fresh.ButtonSave->isEnabled());
    RoughnessCoefficients = DefaultRoughnessCoefficients;
}

// A save that fails says why in the program's language, and the new values stay in force;
// the directory in the file's place keeps its permissions.
void TestSettingsDialog::failedSaveTellsWhy()
{
    QVERIFY(QDir().mkdir(QStringLiteral("rf3.dat")));
    const QFileDevice::Permissions folderMode = QFile::permissions(QStringLiteral("rf3.dat"));
    QString title;
    QString text;
    // The box runs its own loop inside the click on Save.
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            box->accept();
        }
    });
    watcher.start(20);
    withDialog([] {
        QTest::keyClick(FormSettings->SpinEditExSt, Qt::Key_Up);
        FormSettings->ButtonSave->click();
    });
    watcher.stop();
    QCOMPARE(title, saveFailureTitle());
    QCOMPARE(text,
             saveFailureMessage(SaveFailure::IsDirectory, coefficientFilePath(QStringLiteral("rf3.dat")), QString()));
    QVERIFY(text.contains(QDir::current().absoluteFilePath(QStringLiteral("rf3.dat"))));
    QCOMPARE(RoughnessCoefficients[FamilySt], 131);
    QCOMPARE(QFile::permissions(QStringLiteral("rf3.dat")), folderMode);
    QVERIFY(QDir().rmdir(QStringLiteral("rf3.dat")));
}

// An arrow key pressed at once must not change a value: the focus starts on Cancel, every time.
void TestSettingsDialog::opensWithFocusOnCancel()
{
    withDialog([] { FormSettings->SpinEditExPo->setFocus(); });
    withDialog([this] {
        QCOMPARE(FormSettings->focusWidget(), static_cast<QWidget *>(FormSettings->ButtonCancel));
        QTest::keyClick(FormSettings->focusWidget(), Qt::Key_Up);
        for (int f = 0; f < FamilyCount; ++f)
            QCOMPARE(spin(f)->value(), DefaultRoughnessCoefficients[std::size_t(f)]);
    });
}

// Page keys, the Ctrl-held keys and the Ctrl-held wheel step by one like every other step.
void TestSettingsDialog::everyStepIsOne_data()
{
    QTest::addColumn<int>("key");   // 0: a wheel turn instead
    QTest::addColumn<int>("wheel"); // angle in eighths of a degree, 120 a notch
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("change");
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 0 << 0 << 1;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << 0 << -1;
    QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << 0 << 1 << 1;
    QTest::newRow("Ctrl+Down") << int(Qt::Key_Down) << 0 << 1 << -1;
    QTest::newRow("Ctrl+Page Up") << int(Qt::Key_PageUp) << 0 << 1 << 1;
    QTest::newRow("wheel up") << 0 << 120 << 0 << 1;
    QTest::newRow("Ctrl+wheel up") << 0 << 120 << 1 << 1;
    QTest::newRow("Ctrl+wheel down") << 0 << -120 << 1 << -1;
    QTest::newRow("two notches at once") << 0 << 240 << 0 << 2;
}

void TestSettingsDialog::everyStepIsOne()
{
    QFETCH(int, key);
    QFETCH(int, wheel);
    QFETCH(int, control);
    QFETCH(int, change);
    withDialog([&] {
        QSpinBox *st = FormSettings->SpinEditExSt; // 130, bounds 85 and 150: room for ten either way
        const Qt::KeyboardModifiers modifiers = control ? Qt::ControlModifier : Qt::NoModifier;
        if (key) {
            QTest::keyClick(st, Qt::Key(key), modifiers);
        } else {
            const QPointF at = st->rect().center();
            QWheelEvent turn(at, st->mapToGlobal(at), QPoint(), QPoint(0, wheel), Qt::NoButton, modifiers,
                             Qt::NoScrollPhase, false);
            QApplication::sendEvent(st, &turn);
        }
        QCOMPARE(st->value(), 130 + change);
    });
}

enum class Button { SaveDefaults, Cancel };

// A button clicked during another's wait runs at once, but the dialog stays open until the
// first wait is over, and closes with the result of the last button clicked.
void TestSettingsDialog::clickDuringWait_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("result");
    QTest::newRow("Cancel during the wait after Save defaults")
        << int(Button::SaveDefaults) << int(Button::Cancel) << 2;
    QTest::newRow("Cancel during the wait after Cancel") << int(Button::Cancel) << int(Button::Cancel) << 2;
    QTest::newRow("Save defaults during the wait after Cancel")
        << int(Button::Cancel) << int(Button::SaveDefaults) << 3;
}

void TestSettingsDialog::clickDuringWait()
{
    QFETCH(int, first);
    QFETCH(int, second);
    RoughnessCoefficients[FamilyAc] = 120; // Save defaults has something to do
    MainForm->updateHeader();
    withDialog([] {}); // fields take the values in force
    auto button = [](int which) {
        return Button(which) == Button::Cancel ? FormSettings->ButtonCancel : FormSettings->ButtonSaveDefaults;
    };
    bool openAfterSecond = false;
    withDialog([&] {
        if (Button(first) == Button::Cancel)
            QTest::keyClick(FormSettings->SpinEditExDi, Qt::Key_Up); // Cancel then waits
        QTimer::singleShot(100, this, [&] {
            QVERIFY(button(second)->isEnabled());
            button(second)->click();
        });
        QTimer::singleShot(300, this, [&] { openAfterSecond = FormSettings->isVisible(); });
        button(first)->click();
        QVERIFY(!FormSettings->isVisible());
        QTEST(FormSettings->result(), "result");
    });
    QVERIFY(openAfterSecond);
    const bool savedDefaults = first == int(Button::SaveDefaults) || second == int(Button::SaveDefaults);
    QCOMPARE(RoughnessCoefficients[FamilyAc], savedDefaults ? 140 : 120);
    QCOMPARE(RoughnessCoefficients[FamilyDi], 140);
}

// Like help and about: in the middle of the screen, wherever the main window is.
void TestSettingsDialog::centredOnTheScreen()
{
    const QPoint mainAt = MainForm->pos();
    MainForm->move(mainAt + QPoint(150, 100));
    QPoint at;
    QPoint centred;
    withDialog([&] {
        at = FormSettings->pos();
        centred = FormSettings->screen()->availableGeometry().center() - FormSettings->rect().center();
    });
    MainForm->move(mainAt);
    QCOMPARE(at, centred);
}

QTEST_MAIN(TestSettingsDialog)
#include "test_settingsdialog.moc"
