// The main window driven as a user would: start-up state, number fields, tabs, layout.
#include "app/startup.h"
#include "core/coefficients.h"
#include "core/family.h"
#include "core/numbertext.h"
#include "main/mainunit.h"
#include "main/selectedpipe.h"
#include "texts/cs.h"
#include "ui/fonts.h"
#include "ui/toolbarnavigation.h"
#include "windows/helpunit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {

// Every key the main window defines, as a user presses it.
const QList<QKeyCombination> &windowKeys()
{
    static const QList<QKeyCombination> keys{
        Qt::CTRL | Qt::Key_O,
        Qt::CTRL | Qt::SHIFT | Qt::Key_O,
        Qt::CTRL | Qt::Key_S,
        Qt::CTRL | Qt::SHIFT | Qt::Key_S,
        Qt::CTRL | Qt::Key_E,
        Qt::CTRL | Qt::Key_R,
        Qt::CTRL | Qt::SHIFT | Qt::Key_P,
        Qt::CTRL | Qt::Key_P,
        Qt::CTRL | Qt::Key_B,
        Qt::CTRL | Qt::Key_L,
        QKeyCombination(Qt::Key_F1),
        QKeyCombination(Qt::Key_F10),
    };
    return keys;
}

// The window's action or shortcut bound to the key, as a signal spy watches it.
std::unique_ptr<QSignalSpy> spyOnKey(QKeyCombination key)
{
    const QKeySequence keys(key);
    for (QAction *action : MainForm->actions())
        if (action->shortcuts().contains(keys))
            return std::make_unique<QSignalSpy>(action, &QAction::triggered);
    for (QShortcut *shortcut : MainForm->findChildren<QShortcut *>(Qt::FindDirectChildrenOnly))
        if (shortcut->context() != Qt::WidgetShortcut && shortcut->keys().contains(keys))
            return std::make_unique<QSignalSpy>(shortcut, &QShortcut::activated);
    return {};
}

// Closes whatever a key opened (a dialog, a menu, the sizing window, the tool bar's turn) and answers nothing.
class Closer : public QObject {
public:
    Closer()
    {
        timer.callOnTimeout(&Closer::closeAll);
        timer.start(20);
    }
    ~Closer() override
    {
        closeAll();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("FormSizing") && top->isVisible())
                top->close();
        if (MainForm->ToolBarKeys->current())
            QTest::keyClick(MainForm->ToolBarKeys->current(), Qt::Key_Escape);
    }

private:
    QTimer timer;
    static void closeAll()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            modal->reject();
    }
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void startUpState();
    void fontsAndPopUpsAtStart();
    void flowFieldHasTheFocusAtStart();
    void captions();
    void layoutAdjustments();
    void typing_data();
    void typing();
    void maxLength_data();
    void maxLength();
    void pasteRepair_data();
    void pasteRepair();
    void ctrlVDoesNotPaste();
    void resultsAndRuleA();
    void tabChange();
    void invalidLiningAndRuleB();
    void header();
    void readOnlyFieldsShowTheirStart();
    void sameResultsShowTheirStart_data();
    void sameResultsShowTheirStart();
    void selectAndType_data();
    void selectAndType();
    void editsAsAPlainField_data();
    void editsAsAPlainField();
    void toolBarGeometry();
    void tabUnderTheMouseIsHighlighted();
    void tabChain_data();
    void tabChain();
    void enterAddsThePipe_data();
    void enterAddsThePipe();
    void deleteInThePipeList_data();
    void deleteInThePipeList();
    void copyInThePipeList();
    void f1OpensHelp_data();
    void f1OpensHelp();
    void selectAllAndCopyInNumberFields_data();
    void selectAllAndCopyInNumberFields();
    void typingKeysBeatWindowShortcuts_data();
    void typingKeysBeatWindowShortcuts();
    void windowKeysFromEveryField_data();
    void windowKeysFromEveryField();
    void everyWindowKeyIsTried();
    void toolBarByKeyboard();
    void toolBarButtonPressedByKey_data();
    void toolBarButtonPressedByKey();
    void helpNamesEveryWindowKey();

private:
    template <typename T> T *control(const char *name)
    {
        auto *w = MainForm->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // Controls of the main window itself, not of the dialogs it owns.
    template <typename T> QList<T *> ownControls()
    {
        QList<T *> own;
        for (T *w : MainForm->findChildren<T *>())
            if (w->window() == MainForm)
                own << w;
        return own;
    }
    void typeInto(QLineEdit *field, const QString &keys) { QTest::keyClicks(field, keys); }
    // Keys that act through the window's shortcuts need the window active and the widget focused.
    static void focusOn(QWidget *widget)
    {
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        widget->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), widget);
    }
    // Flow 10, length 1000 and a result, so ButtonAdd lists the pipe.
    void addPipes(int count)
    {
        typeInto(MainForm->EditFlow, QStringLiteral("10"));
        typeInto(MainForm->EditLength, QStringLiteral("1000"));
        for (int i = 0; i < count; ++i)
            MainForm->ButtonAdd->click();
    }
    static QImage tabImage(int index)
    {
        QTabBar *bar = MainForm->PControlPipes->tabBar();
        return bar->grab(bar->tabRect(index)).toImage();
    }
};

void TestMainWindow::initTestCase()
{
    QGuiApplication::clipboard()->clear();
    startUp();
    QVERIFY(MainForm);
}

// Every test starts with empty fields, the Po tab and a 100 mm pipe.
void TestMainWindow::init()
{
    MainForm->PControlPipes->setCurrentWidget(MainForm->TSheetPo);
    MainForm->CheckBoxInnerConcreateSt->setChecked(false);
    MainForm->EditFlow->clear();
    MainForm->EditLength->clear();
    MainForm->EditCoatingThicknessSt->clear();
    RoughnessCoefficients = DefaultRoughnessCoefficients;
    InnerDiameter = 100;
    MainForm->calculate();
}

void TestMainWindow::startUpState()
{
    // Checked before any test changes the fields: init() ran, but left them as start-up does.
    QCOMPARE(MainForm->PControlPipes->currentWidget(), MainForm->TSheetPo);
    QCOMPARE(PipeFamily, int(FamilyPo));
    QCOMPARE(MainForm->size(), QSize(790, 676));
    QCOMPARE(MainForm->minimumSize(), MainForm->maximumSize());
    QVERIFY(FlowInvalid);
    QVERIFY(LengthInvalid);
    QVERIFY(!MainForm->ButtonAdd->isEnabled());
    QVERIFY(!MainForm->ButtonRemove->isEnabled());
    QVERIFY(MainForm->ButtonCopy->isEnabled());
    QVERIFY(MainForm->ButtonClose->isEnabled());
    QVERIFY(MainForm->EditCoatingThicknessSt->isHidden());
    QVERIFY(MainForm->LabelCoatingThicknessSt->isHidden());
    QVERIFY(MainForm->EditHeadLoss->text().isEmpty());
    QCOMPARE(MainForm->StringGridPipes->rowCount(), 1); // the sum row under the titles
    QCOMPARE(MainForm->StringGridPipes->item(0, 4)->text(), textSlot(197));
    QCOMPARE(MainForm->StringGridPipes->item(0, 5)->text(), textSlot(207));
    QCOMPARE(MainForm->PControlPipes->count(), FamilyCount);
    QVERIFY(MainForm->isVisible());
}

// Before any test opens a list: a font set on a drop-down list itself builds its pop-up at start-up.
void TestMainWindow::fontsAndPopUpsAtStart()
{
    const QList<QComboBox *> lists = ownControls<QComboBox>();
    QVERIFY(!lists.isEmpty());
    for (QComboBox *list : lists) {
        QVERIFY2(!list->findChild<QAbstractItemView *>(), qPrintable(list->objectName()));
        QCOMPARE(list->font(), valueFont());
        QCOMPARE(list->view()->font(), valueFont());
    }
    for (QLineEdit *field : ownControls<QLineEdit>())
        QCOMPARE(field->font(), valueFont());
    QCOMPARE(MainForm->PControlPipes->tabBar()->font(), valueFont());
    for (QLabel *label : ownControls<QLabel>())
        QCOMPARE(label->font(), label == MainForm->LabelSeriesSt ? noteFont() : labelFont());
    QCOMPARE(MainForm->CheckBoxInnerConcreateSt->font(), labelFont());
    for (QGroupBox *group : ownControls<QGroupBox>())
        QCOMPARE(group->font(), labelFont());
}

void TestMainWindow::flowFieldHasTheFocusAtStart()
{
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    QTRY_COMPARE(QApplication::focusWidget(), MainForm->EditFlow);
    // Typed at once, the keys land in the flow field.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("25"));
    QCOMPARE(MainForm->EditFlow->text(), QStringLiteral("25"));
    QCOMPARE(Flow, 25.0);
}

void TestMainWindow::captions()
{
    const struct {
        const char *name;
        int slot;
    } labels[] = {{"LabelFlow", 6},
                  {"LabelLength", 7},
                  {"LabelHeadLoss", 9},
                  {"LabelTotalHeadLoss", 10},
                  {"LabelVelocity", 11},
                  {"LabelTable", 198},
                  {"LabelPressurePo", 13},
                  {"LabelMaterialClassPo", 15},
                  {"LabelConcThicknessDi", 27},
                  {"LabelQualitySt", 33},
                  {"LabelCoatingThicknessSt", 39},
                  {"LabelStiffnessFr", 55},
                  {"LabelInnerDiameterAc", 66},
                  {"LabelSeriesSt", 212}};
    for (const auto &l : labels)
        QCOMPARE(control<QLabel>(l.name)->text(), textSlot(l.slot));

    const struct {
        const char *name;
        int caption;
        int hint;
    } buttons[] = {
        {"ButtonAdd", 173, 200}, {"ButtonRemove", 174, 201}, {"ButtonCopy", 175, 202}, {"ButtonClose", 74, 199}};
    for (const auto &b : buttons) {
        QCOMPARE(control<QPushButton>(b.name)->text(), textSlot(b.caption));
        QCOMPARE(control<QPushButton>(b.name)->toolTip(), textSlot(b.hint));
    }
    QCOMPARE(MainForm->ToolButtonSettings->toolTip(), textSlot(1));
    QCOMPARE(MainForm->ToolButtonHelp->toolTip(), textSlot(2));
    QCOMPARE(MainForm->ToolButtonAbout->toolTip(), textSlot(3));
    QCOMPARE(MainForm->GroupBoxFlowLength->title(), textSlot(5));
    QCOMPARE(MainForm->GroupBoxResults->title(), textSlot(8));
    QCOMPARE(control<QGroupBox>("GroupBoxFrSel")->title(), textSlot(54));
    QCOMPARE(control<QGroupBox>("GroupBoxDiPro")->title(), textSlot(24));
    QCOMPARE(MainForm->CheckBoxInnerConcreateSt->text(), textSlot(34));
    for (int f = 0; f < FamilyCount; ++f)
        QCOMPARE(MainForm->PControlPipes->tabText(f), textSlot(67 + f));
    for (int c = 0; c < 6; ++c)
        QCOMPARE(MainForm->StringGridPipes->horizontalHeaderItem(c)->text(), textSlot(191 + c));
    QCOMPARE(MainForm->StringGridPipes->horizontalHeaderItem(6)->text(), textSlot(218));

    const QStringList hint = MainForm->ComboBoxDiameterSt->toolTip().split(QLatin1Char('\n'));
    QCOMPARE(hint, (QStringList{textSlot(208), textSlot(209), textSlot(210), textSlot(211)}));
    QCOMPARE(MainForm->LabelSeriesSt->toolTip(), MainForm->ComboBoxDiameterSt->toolTip());
    QCOMPARE(MainForm->LabelDiameterSt->toolTip(), MainForm->ComboBoxDiameterSt->toolTip());

    // A label sized to its text shows it whole.
    for (QLabel *label : ownControls<QLabel>())
        if (label != MainForm->LabelSeriesSt)
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
}

void TestMainWindow::layoutAdjustments()
{
    QCOMPARE(MainForm->PControlPipes->geometry(), QRect(16, 72, 760, 253));
    QCOMPARE(MainForm->LabelFlow->y(), 11);
    QCOMPARE(MainForm->EditFlow->y(), 8);
    QCOMPARE(MainForm->LabelDiameterSt->y(), 11);
    QCOMPARE(MainForm->ComboBoxDiameterSt->y(), 8);
    QCOMPARE(MainForm->LabelWallThicknessDi->y(), 43);
    QCOMPARE(MainForm->LabelConcThicknessDi->y(), 59);
    QCOMPARE(MainForm->EditWallThicknessDi->y(), 48);
    QCOMPARE(MainForm->LabelPressureOperatingDi->y(), 131);
    QCOMPARE(MainForm->LabelSeriesSt->y(), 35);
    QCOMPARE(MainForm->LabelTable->y(), 496);
    const QList<QLineEdit *> edits = ownControls<QLineEdit>();
    QCOMPARE(edits.size(), 26);
    for (QLineEdit *edit : edits)
        QVERIFY2(edit->textMargins().left() == 5, qPrintable(edit->objectName()));
}

void TestMainWindow::typing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    for (const char *field : {"EditFlow", "EditLength"}) {
        const QString f = QString::fromLatin1(field);
        QTest::addRow("%s: point in empty field", field) << f << "."
                                                         << "0." << 0.0;
        QTest::addRow("%s: comma in empty field", field) << f << ","
                                                         << "0." << 0.0;
        QTest::addRow("%s: then digits", field) << f << ".5"
                                                << "0.5" << 0.5;
        QTest::addRow("%s: comma after digits", field) << f << "12,5"
                                                       << "12.5" << 12.5;
        QTest::addRow("%s: second separator ignored", field) << f << "1.2.3,4"
                                                             << "1.234" << 1.234;
        QTest::addRow("%s: no digit after lone zero", field) << f << "05"
                                                             << "0" << 0.0;
        QTest::addRow("%s: zero point five", field) << f << "0.5"
                                                    << "0.5" << 0.5;
        QTest::addRow("%s: letters, signs and spaces swallowed", field) << f << "a1 -+b2e"
                                                                        << "12" << 12.0;
    }
    QTest::newRow("lining field too") << "EditCoatingThicknessSt"
                                      << ",75"
                                      << "0.75" << 0.75;
}

void TestMainWindow::typing()
{
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(double, value);
    auto *edit = MainForm->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    typeInto(edit, keys);
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->cursorPosition(), text.size());
    const double stored = edit == MainForm->EditFlow     ? Flow
                          : edit == MainForm->EditLength ? PipeLength
                                                         : LiningThickness;
    QCOMPARE(stored, value);
}

void TestMainWindow::maxLength_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("max");
    QTest::newRow("flow") << "EditFlow" << 10;
    QTest::newRow("length") << "EditLength" << 10;
    QTest::newRow("lining") << "EditCoatingThicknessSt" << 4;
}

void TestMainWindow::maxLength()
{
    QFETCH(QString, field);
    QFETCH(int, max);
    auto *edit = MainForm->findChild<QLineEdit *>(field);
    // Below 1, so the steel coating rule never replaces the lining thickness typed so far.
    typeInto(edit, QStringLiteral("0.123456789012345"));
    QCOMPARE(edit->text(), QStringLiteral("0.123456789012345").left(max));
}

void TestMainWindow::pasteRepair_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("flow");
    QTest::addColumn<bool>("invalid");

    QTest::newRow("comma repaired") << "1,5"
                                    << "1.5" << 1.5 << false;
    QTest::newRow("letters emptied") << "abc"
                                     << "" << 0.0 << true;
    QTest::newRow("negative kept") << "-2"
                                   << "-2" << -2.0 << false;
    QTest::newRow("too long cut") << "1234567890123"
                                  << "1234567890" << 1234567890.0 << false;
    QTest::newRow("space emptied") << "1 5"
                                   << "" << 0.0 << true;
}

// What the field's context menu does: paste() inserts the clipboard's text.
void TestMainWindow::pasteRepair()
{
    QFETCH(QString, clipboard);
    QGuiApplication::clipboard()->setText(clipboard);
    MainForm->EditFlow->paste();
    QTEST(MainForm->EditFlow->text(), "text");
    QTEST(Flow, "flow");
    QTEST(FlowInvalid, "invalid");
    if (!FlowInvalid)
        QCOMPARE(MainForm->EditFlow->cursorPosition(), MainForm->EditFlow->text().size());
}

void TestMainWindow::ctrlVDoesNotPaste()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    typeInto(MainForm->EditFlow, QStringLiteral("7"));
    QTest::keyClick(MainForm->EditFlow, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(MainForm->EditFlow, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(MainForm->EditFlow->text(), QStringLiteral("7"));
}

void TestMainWindow::resultsAndRuleA()
{
    typeInto(MainForm->EditFlow, QStringLiteral("10"));
    QVERIFY(!MainForm->ButtonAdd->isEnabled());
    QVERIFY(!MainForm->EditHeadLoss->text().isEmpty()); // gradient without a length
    QVERIFY(MainForm->EditTotalHeadLoss->text().isEmpty());
    typeInto(MainForm->EditLength, QStringLiteral("1000"));
    QVERIFY(MainForm->ButtonAdd->isEnabled());

    RoughnessCoefficients[FamilyPo] = 140;
    MainForm->calculate();
    QCOMPARE(MainForm->EditHeadLoss->text(), QStringLiteral("0.016622"));
    QCOMPARE(MainForm->EditVelocity->text(), QStringLiteral("1.27"));
    QCOMPARE(MainForm->EditTotalHeadLoss->text(), QStringLiteral("16.62"));
    QCOMPARE(MainForm->currentRoughnessCoefficient(), QStringLiteral("140"));

    // Backspace back to an empty flow empties the results and disables the button.
    QTest::keyClick(MainForm->EditFlow, Qt::Key_Backspace);
    QTest::keyClick(MainForm->EditFlow, Qt::Key_Backspace);
    QVERIFY(MainForm->EditHeadLoss->text().isEmpty());
    QVERIFY(!MainForm->ButtonAdd->isEnabled());
    QVERIFY(MainForm->currentRoughnessCoefficient().isEmpty());

    // Flow 0 is a number: the button follows rule A although there is no result.
    typeInto(MainForm->EditFlow, QStringLiteral("0"));
    QVERIFY(MainForm->ButtonAdd->isEnabled());
    QVERIFY(MainForm->EditHeadLoss->text().isEmpty());
}

void TestMainWindow::tabChange()
{
    typeInto(MainForm->EditFlow, QStringLiteral("10"));
    typeInto(MainForm->EditLength, QStringLiteral("1000"));
    const QString po = MainForm->EditHeadLoss->text();
    MainForm->PControlPipes->setCurrentWidget(MainForm->TSheetDi);
    QCOMPARE(PipeFamily, int(FamilyDi));
    QVERIFY(MainForm->ButtonAdd->isEnabled());
    QVERIFY(MainForm->EditHeadLoss->text() != po); // C 140 instead of 150
    QCOMPARE(MainForm->currentRoughnessCoefficient(), QStringLiteral("140"));

    MainForm->EditFlow->clear();
    for (QWidget *sheet : {MainForm->TSheetSt, MainForm->TSheetAc, MainForm->TSheetPo}) {
        MainForm->PControlPipes->setCurrentWidget(sheet);
        QVERIFY(!MainForm->ButtonAdd->isEnabled());
        QVERIFY(MainForm->EditHeadLoss->text().isEmpty());
    }
    QCOMPARE(PipeFamily, int(FamilyPo));
}

void TestMainWindow::invalidLiningAndRuleB()
{
    typeInto(MainForm->EditFlow, QStringLiteral("10"));
    typeInto(MainForm->EditLength, QStringLiteral("100"));
    // On the steel tab first: entering it puts the standard lining back into the field.
    MainForm->PControlPipes->setCurrentWidget(MainForm->TSheetSt);
    MainForm->CheckBoxInnerConcreateSt->setChecked(true);
    MainForm->EditCoatingThicknessSt->setText(QStringLiteral("x")); // emptied: no lining thickness
    QVERIFY(CoatingThicknessInvalid);
    QVERIFY(!MainForm->ButtonAdd->isEnabled());
    for (QWidget *sheet : {MainForm->TSheetSt, MainForm->TSheetPe}) {
        MainForm->PControlPipes->setCurrentWidget(sheet);
        QVERIFY(MainForm->EditHeadLoss->text().isEmpty());
    }
    // The flow field follows rule A: enabled although no results are shown.
    typeInto(MainForm->EditFlow, QStringLiteral("5"));
    QVERIFY(MainForm->ButtonAdd->isEnabled());
    QVERIFY(MainForm->EditHeadLoss->text().isEmpty());

    MainForm->CheckBoxInnerConcreateSt->setChecked(false);
    MainForm->calculate();
    QVERIFY(!MainForm->EditHeadLoss->text().isEmpty());
}

void TestMainWindow::header()
{
    MainForm->updateHeader();
    QCOMPARE(MainForm->windowTitle(), textSlot(0));
    RoughnessCoefficients[FamilyAc] = 120;
    MainForm->updateHeader();
    QCOMPARE(MainForm->windowTitle(), textSlot(0) + QStringLiteral(" - ") + textSlot(4));
    RoughnessCoefficients = DefaultRoughnessCoefficients;
    MainForm->updateHeader();
    QCOMPARE(MainForm->windowTitle(), textSlot(0));
}

// A result or property longer than its field shows its leading digits, not its tail.
void TestMainWindow::readOnlyFieldsShowTheirStart()
{
    // A huge flow through a 100 mm pipe: the gradient and total head loss outgrow their fields.
    typeInto(MainForm->EditFlow, QStringLiteral("9999999999"));
    typeInto(MainForm->EditLength, QStringLiteral("9999999999"));
    for (QLineEdit *result : {MainForm->EditHeadLoss, MainForm->EditTotalHeadLoss, MainForm->EditVelocity}) {
        QVERIFY2(result->text().size() > 12, qPrintable(result->text()));
        QVERIFY2(result->cursorPosition() == 0, qPrintable(result->objectName()));
    }

    int readOnly = 0;
    for (QLineEdit *edit : ownControls<QLineEdit>()) {
        if (!edit->isReadOnly())
            continue;
        ++readOnly;
        const QString saved = edit->text();
        edit->setText(QStringLiteral("45062.880477123456789"));
        QVERIFY2(edit->cursorPosition() == 0, qPrintable(edit->objectName()));
        edit->setText(saved);
        QVERIFY2(edit->cursorPosition() == 0, qPrintable(edit->objectName()));
    }
    QCOMPARE(readOnly, 23);

    // The lining field, built like the read-only ones, keeps the caret where typing left it.
    typeInto(MainForm->EditCoatingThicknessSt, QStringLiteral("0.7"));
    QCOMPARE(MainForm->EditCoatingThicknessSt->text(), QStringLiteral("0.7"));
    QCOMPARE(MainForm->EditCoatingThicknessSt->cursorPosition(), 3);
}

// Typing over a selection: the filters judge the text the selection leaves behind.
void TestMainWindow::sameResultsShowTheirStart_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    for (const char *field : {"EditHeadLoss", "EditTotalHeadLoss", "EditVelocity"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 selected").arg(QLatin1String(field)))) << field << 1 << 2;
        QTest::newRow(qPrintable(QStringLiteral("%1 caret moved").arg(QLatin1String(field)))) << field << 3 << 0;
    }
}

// A recalculation that keeps a result's text still drops the user's selection and brings the
// caret home, as a new text would.
void TestMainWindow::sameResultsShowTheirStart()
{
    QFETCH(QString, field);
    QFETCH(int, start);
    QFETCH(int, length);
    typeInto(MainForm->EditFlow, QStringLiteral("10"));
    typeInto(MainForm->EditLength, QStringLiteral("1000"));
    auto *result = control<QLineEdit>(field.toLatin1().constData());
    const QString text = result->text();
    QVERIFY(text.size() > 3);
    result->setSelection(start, length);
    QCOMPARE(result->cursorPosition(), start + length);

    typeInto(MainForm->EditFlow, QStringLiteral(".")); // "10." is the same flow
    QCOMPARE(MainForm->EditFlow->text(), QStringLiteral("10."));
    QCOMPARE(result->text(), text);
    QCOMPARE(result->cursorPosition(), 0);
    QVERIFY(!result->hasSelectedText());
}

void TestMainWindow::selectAndType_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");

    for (const char *field : {"EditFlow", "EditLength"}) {
        const QString f = QString::fromLatin1(field);
        QTest::addRow("%s: point over all", field) << f << "12.5" << 0 << 4 << ".5"
                                                   << "0.5";
        QTest::addRow("%s: comma over all", field) << f << "12.5" << 0 << 4 << ",5"
                                                   << "0.5";
        QTest::addRow("%s: digit over a lone zero", field) << f << "0" << 0 << 1 << "7"
                                                           << "7";
        QTest::addRow("%s: point over the decimals", field) << f << "1.25" << 1 << 3 << ".5"
                                                            << "1.5";
        QTest::addRow("%s: point kept out while another stays", field) << f << "1.25" << 0 << 1 << "."
                                                                       << "1.25";
        QTest::addRow("%s: digit over the head of 0.5", field) << f << "0.5" << 0 << 1 << "3"
                                                               << "3.5";
        QTest::addRow("%s: no digit after what becomes a lone zero", field) << f << "10" << 0 << 1 << "0"
                                                                            << "10";
    }
    QTest::newRow("lining field too") << "EditCoatingThicknessSt"
                                      << "4.5" << 0 << 3 << ".8"
                                      << "0.8";
}

void TestMainWindow::selectAndType()
{
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, keys);
    auto *edit = MainForm->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    edit->setText(before);
    edit->setSelection(start, length);
    typeInto(edit, keys);
    QTEST(edit->text(), "after");
    QCOMPARE(parseDecimal(edit->text()).has_value(), true);
}

// Keys the filters let through unchanged are typed by the window itself: the field ends as a plain QLineEdit
// given the same keys, caret, selection and undo included. Backspace is '\b' here.
void TestMainWindow::editsAsAPlainField_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("keys");
    QTest::newRow("digits at the end") << "12" << 2 << 0 << "345";
    QTest::newRow("digits in the middle") << "1.5" << 1 << 0 << "27";
    QTest::newRow("over a selection") << "12.5" << 1 << 2 << "9";
    QTest::newRow("backspace at the end") << "12.5" << 4 << 0 << "\b\b";
    QTest::newRow("backspace over a selection") << "12.5" << 0 << 2 << "\b";
    QTest::newRow("backspace at the start") << "12.5" << 0 << 0 << "\b";
    QTest::newRow("typed and taken back") << "12" << 2 << 0 << "3\b4";
    QTest::newRow("up to the length limit") << "123456789" << 9 << 0 << "0123";
}

void TestMainWindow::editsAsAPlainField()
{
    QFETCH(QString, before);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, keys);
    QLineEdit plain;
    plain.setMaxLength(MainForm->EditFlow->maxLength());
    for (QLineEdit *edit : {MainForm->EditFlow, &plain}) {
        edit->setText(before);
        edit->setSelection(start, length);
        if (length == 0)
            edit->setCursorPosition(start);
        for (const QChar key : keys)
            key == QLatin1Char('\b') ? QTest::keyClick(edit, Qt::Key_Backspace) : QTest::keyClick(edit, key.toLatin1());
    }
    QLineEdit *field = MainForm->EditFlow;
    QCOMPARE(field->text(), plain.text());
    QCOMPARE(field->cursorPosition(), plain.cursorPosition());
    QCOMPARE(field->selectedText(), plain.selectedText());
    QCOMPARE(Flow, parseDecimal(field->text()).value_or(0));
    // Undone step by step as the plain field is.
    QCOMPARE(field->isUndoAvailable(), plain.isUndoAvailable());
    while (plain.isUndoAvailable()) {
        plain.undo();
        field->undo();
        QCOMPARE(field->text(), plain.text());
    }
    QCOMPARE(field->isUndoAvailable(), false);
}

void TestMainWindow::toolBarGeometry()
{
    QToolBar *bar = MainForm->ToolBar1;
    QCOMPARE(bar->geometry(), QRect(0, 0, 790, 62));
    // In this order from the left: the list-file buttons come after the sizing button.
    const QList<QToolButton *> buttons{
        MainForm->ToolButtonSettings, MainForm->ToolButtonHelp, MainForm->ToolButtonAbout, MainForm->ToolButtonSizing,
        MainForm->ToolButtonOpen,     MainForm->ToolButtonSave, MainForm->ToolButtonReport};
    QCOMPARE(buttons.front()->x(), 8);
    int right = 0;
    for (QToolButton *button : buttons) {
        QVERIFY(button->isVisible());
        // The list-file buttons are wider by their menu arrow.
        QCOMPARE(button->height(), 60);
        QCOMPARE(button->width(), button->popupMode() == QToolButton::MenuButtonPopup ? 74 : 60);
        // The hover frame is painted inside the button, so the whole button must lie in the bar.
        QVERIFY2(bar->rect().contains(button->geometry()), qPrintable(button->objectName()));
        QVERIFY2(button->x() >= right, qPrintable(button->objectName()));
        right = button->geometry().right() + 1;
    }
}

void TestMainWindow::tabUnderTheMouseIsHighlighted()
{
    QTabBar *bar = MainForm->PControlPipes->tabBar();
    const QPoint away = MainForm->GroupBoxResults->geometry().center();
    QTest::mouseMove(MainForm, away);
    const int hovered = 3;
    QVERIFY(bar->currentIndex() != hovered);
    const QImage plain = tabImage(hovered);
    const QImage neighbour = tabImage(hovered + 1);

    QTest::mouseMove(bar, bar->tabRect(hovered).center());
    QTRY_VERIFY(tabImage(hovered) != plain);
    QCOMPARE(tabImage(hovered + 1), neighbour);

    // The mouse on the next tab moves the highlight with it.
    QTest::mouseMove(bar, bar->tabRect(hovered + 1).center());
    QTRY_COMPARE(tabImage(hovered), plain);
    QVERIFY(tabImage(hovered + 1) != neighbour);

    QTest::mouseMove(MainForm, away);
    QTRY_COMPARE(tabImage(hovered + 1), neighbour);
}

// Tab and Shift+Tab pass through the fields and the pipe list; none of them keeps the focus.
void TestMainWindow::tabChain_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("to"); // empty: anywhere but where it was

    QTest::newRow("flow to length") << "EditFlow" << false << "EditLength";
    QTest::newRow("length to the list") << "EditLength" << false << "StringGridPipes";
    QTest::newRow("the list onwards") << "StringGridPipes" << false << "";
    QTest::newRow("the list back to length") << "StringGridPipes" << true << "EditLength";
    QTest::newRow("length back to flow") << "EditLength" << true << "EditFlow";
    QTest::newRow("lining box to lining") << "CheckBoxInnerConcreateSt" << false << "EditCoatingThicknessSt";
    QTest::newRow("lining back to its box") << "EditCoatingThicknessSt" << true << "CheckBoxInnerConcreateSt";
}

void TestMainWindow::tabChain()
{
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    QFETCH(QString, to);
    addPipes(2); // cells to move between, if the list kept Tab for itself
    // The lining field shows while its box is ticked.
    MainForm->PControlPipes->setCurrentWidget(MainForm->TSheetSt);
    MainForm->CheckBoxInnerConcreateSt->setChecked(true);
    auto *start = MainForm->findChild<QWidget *>(from);
    QVERIFY(start);
    focusOn(start);
    if (auto *grid = qobject_cast<QTableWidget *>(start))
        grid->setCurrentCell(0, 1);
    QTest::keyClick(start, backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QWidget *now = QApplication::focusWidget();
    QVERIFY(now);
    if (to.isEmpty())
        QVERIFY2(now != start, qPrintable(now->objectName()));
    else
        QCOMPARE(now->objectName(), to);
}

void TestMainWindow::enterAddsThePipe_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("flow");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("added");

    QTest::newRow("Return in flow") << "EditFlow"
                                    << "10" << int(Qt::Key_Return) << 1;
    QTest::newRow("keypad Enter in flow") << "EditFlow"
                                          << "10" << int(Qt::Key_Enter) << 1;
    QTest::newRow("Return in length") << "EditLength"
                                      << "10" << int(Qt::Key_Return) << 1;
    QTest::newRow("no flow: button disabled") << "EditLength"
                                              << "" << int(Qt::Key_Return) << 0;
    QTest::newRow("flow 0: nothing to list") << "EditFlow"
                                             << "0" << int(Qt::Key_Return) << 0;
}

void TestMainWindow::enterAddsThePipe()
{
    QFETCH(QString, field);
    QFETCH(QString, flow);
    QFETCH(int, key);
    QFETCH(int, added);
    typeInto(MainForm->EditFlow, flow);
    typeInto(MainForm->EditLength, QStringLiteral("1000"));
    QCOMPARE(MainForm->ButtonAdd->isEnabled(), !flow.isEmpty());
    const int rows = MainForm->StringGridPipes->rowCount();
    auto *edit = MainForm->findChild<QLineEdit *>(field);
    const Qt::KeyboardModifiers keypad = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(edit, Qt::Key(key), keypad);
    QCOMPARE(MainForm->StringGridPipes->rowCount(), rows + added);
    QCOMPARE(edit->text(), field == QLatin1String("EditFlow") ? flow : QStringLiteral("1000"));
}

void TestMainWindow::deleteInThePipeList_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("removed");
    QTest::newRow("a pipe row") << 0 << 1;
    QTest::newRow("the sum row") << -1 << 0;
}

void TestMainWindow::deleteInThePipeList()
{
    QFETCH(int, row);
    QFETCH(int, removed);
    QTableWidget *grid = MainForm->StringGridPipes;
    addPipes(1);
    MainForm->EditFlow->clear();
    typeInto(MainForm->EditFlow, QStringLiteral("20"));
    MainForm->ButtonAdd->click();
    const int rows = grid->rowCount();
    const QString second = grid->item(rows - 2, 5)->text();
    focusOn(grid);
    grid->selectRow(row < 0 ? rows - 1 : rows - 3);
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(grid->rowCount(), rows - removed);
    QCOMPARE(grid->item(grid->rowCount() - 2, 5)->text(), second);
}

void TestMainWindow::copyInThePipeList()
{
    QTableWidget *grid = MainForm->StringGridPipes;
    addPipes(2);
    MainForm->ButtonCopy->click();
    const QString whole = QGuiApplication::clipboard()->text();
    QVERIFY(whole.count(QStringLiteral("\r\n")) >= 4);
    QGuiApplication::clipboard()->clear();
    focusOn(grid);
    grid->setCurrentCell(0, 1);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), whole);
}

void TestMainWindow::f1OpensHelp_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("from the flow field") << "EditFlow";
    QTest::newRow("from the pipe list") << "StringGridPipes";
    QTest::newRow("from a selection list") << "ComboBoxPressurePo";
}

void TestMainWindow::f1OpensHelp()
{
    QFETCH(QString, focus);
    auto *widget = MainForm->findChild<QWidget *>(focus);
    QVERIFY(widget);
    focusOn(widget);
    FormHelp->ListBoxItems->setCurrentRow(2);
    bool opened = false;
    bool firstPage = false;
    // Dies with this test if the help never opens, so it cannot fire into a later one.
    QTimer closer;
    closer.setSingleShot(true);
    connect(&closer, &QTimer::timeout, this, [&] {
        opened = FormHelp->isVisible() && FormHelp->isModal();
        firstPage = FormHelp->ListBoxItems->currentRow() == 0;
        FormHelp->reject();
    });
    closer.start(0);
    QTest::keyClick(widget, Qt::Key_F1);
    QVERIFY(opened);
    QVERIFY(firstPage);
    QVERIFY(!FormHelp->isVisible());
    QVERIFY(MainForm->ToolButtonHelp->isEnabled());
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        QVERIFY(edit->text().isEmpty());
}

// Selecting all and copying out work in the number fields; pasting by key stays swallowed.
void TestMainWindow::selectAllAndCopyInNumberFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("flow") << "EditFlow";
    QTest::newRow("length") << "EditLength";
}

void TestMainWindow::selectAllAndCopyInNumberFields()
{
    QFETCH(QString, field);
    auto *edit = MainForm->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    focusOn(edit);
    typeInto(edit, QStringLiteral("12.5"));
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(edit->selectedText(), QStringLiteral("12.5"));
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12.5"));
    QCOMPARE(edit->text(), QStringLiteral("12.5"));

    // Still swallowed over the selection: pasting, cutting, undoing.
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("12.5"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7"));
    // The selection stays: a digit typed now replaces it.
    typeInto(edit, QStringLiteral("3"));
    QCOMPARE(edit->text(), QStringLiteral("3"));
}

void TestMainWindow::typingKeysBeatWindowShortcuts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const int none = Qt::NoModifier;
    QTest::newRow("digit") << int(Qt::Key_5) << none;
    QTest::newRow("keypad digit") << int(Qt::Key_5) << int(Qt::KeypadModifier);
    QTest::newRow("point") << int(Qt::Key_Period) << none;
    QTest::newRow("comma") << int(Qt::Key_Comma) << none;
    QTest::newRow("letter the filter drops") << int(Qt::Key_A) << none;
    QTest::newRow("shifted digit") << int(Qt::Key_5) << int(Qt::ShiftModifier);
    QTest::newRow("space") << int(Qt::Key_Space) << none;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << none;
    QTest::newRow("delete") << int(Qt::Key_Delete) << none;
    QTest::newRow("home") << int(Qt::Key_Home) << none;
    QTest::newRow("shift end") << int(Qt::Key_End) << int(Qt::ShiftModifier);
    QTest::newRow("left") << int(Qt::Key_Left) << none;
    QTest::newRow("right") << int(Qt::Key_Right) << none;
}

// A window shortcut on a typing or editing key never fires while a number field has the focus:
// the field claims the key first.
void TestMainWindow::typingKeysBeatWindowShortcuts()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    for (QLineEdit *field : {MainForm->EditFlow, MainForm->EditLength}) {
        focusOn(field);
        typeInto(field, QStringLiteral("12"));
        QShortcut shortcut(QKeySequence(QKeyCombination(mods, Qt::Key(key))), MainForm);
        QSignalSpy activated(&shortcut, &QShortcut::activated);
        QSignalSpy ambiguous(&shortcut, &QShortcut::activatedAmbiguously);
        QTest::keyClick(field, Qt::Key(key), mods);
        QCOMPARE(activated.count() + ambiguous.count(), 0);
        field->clear();
    }
}

void TestMainWindow::windowKeysFromEveryField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QKeyCombination>("key");
    // The typed fields, the lining field while shown, and read-only ones, which take the focus on a click.
    for (const char *field :
         {"EditFlow", "EditLength", "EditCoatingThicknessSt", "EditHeadLoss", "EditInnerDiameterPo"})
        for (const QKeyCombination key : windowKeys())
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(field), QKeySequence(key).toString())))
                << QString::fromLatin1(field) << key;
}

// The window's keys act from every field, and leave its text alone, also where the platform makes one of
// them an editing key of a line edit (Ctrl+E is "end of line" under X11).
void TestMainWindow::windowKeysFromEveryField()
{
    QFETCH(QString, field);
    QFETCH(QKeyCombination, key);
    auto *edit = MainForm->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    if (edit == MainForm->EditCoatingThicknessSt) {
        MainForm->PControlPipes->setCurrentWidget(MainForm->TSheetSt);
        MainForm->CheckBoxInnerConcreateSt->setChecked(true);
    } else if (edit == MainForm->EditInnerDiameterPo) {
        MainForm->PControlPipes->setCurrentWidget(MainForm->TSheetPo);
    }
    focusOn(edit);
    if (!edit->isReadOnly())
        typeInto(edit, QStringLiteral("12"));
    const QString text = edit->text();
    const std::unique_ptr<QSignalSpy> acted = spyOnKey(key);
    QVERIFY2(acted, "the window has no such key");
    {
        Closer closer;
        QTest::keyClick(edit, key.key(), key.keyboardModifiers());
        QTRY_COMPARE(acted->count(), 1);
    }
    QCOMPARE(edit->text(), text);
}

// A key added to the window is tried from the fields too.
void TestMainWindow::everyWindowKeyIsTried()
{
    QList<QKeySequence> defined;
    for (const QAction *action : MainForm->actions())
        defined << action->shortcuts();
    for (const QShortcut *shortcut : MainForm->findChildren<QShortcut *>(Qt::FindDirectChildrenOnly))
        if (shortcut->context() != Qt::WidgetShortcut)
            defined << shortcut->keys();
    for (const QKeySequence &keys : defined)
        QVERIFY2(keys.count() == 1 && windowKeys().contains(keys[0]), qPrintable(keys.toString()));
}

// F10 puts the keyboard on the first tool button; Left and Right go round every button of the bar, each
// marked while the keyboard is on it; Escape gives the focus back to the field.
void TestMainWindow::toolBarByKeyboard()
{
    QList<QToolButton *> bar;
    for (QToolButton *button : MainForm->ToolBar1->findChildren<QToolButton *>())
        if (button->isVisibleTo(MainForm->ToolBar1))
            bar << button;
    std::sort(bar.begin(), bar.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
    QVERIFY(bar.size() >= 7);
    focusOn(MainForm->EditFlow);
    typeInto(MainForm->EditFlow, QStringLiteral("12"));
    QList<QImage> plain;
    for (QToolButton *button : bar)
        plain << button->grab().toImage();

    QTest::keyClick(MainForm->EditFlow, Qt::Key_F10);
    for (qsizetype i = 0; i <= bar.size(); ++i) {
        QToolButton *expected = bar[i % bar.size()];
        QCOMPARE(QApplication::focusWidget(), expected);
        QVERIFY2(expected->grab().toImage() != plain[i % bar.size()], qPrintable(expected->objectName()));
        QTest::keyClick(expected, Qt::Key_Right);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), bar.back());
    QTest::keyClick(bar.back(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), bar.front());
    // A button without a menu opens none.
    const auto plainButton = std::find_if(bar.cbegin(), bar.cend(), [](QToolButton *b) { return !b->menu(); });
    QVERIFY(plainButton != bar.cend());
    for (auto at = bar.cbegin(); at != plainButton; ++at)
        QTest::keyClick(*at, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), *plainButton);
    QTest::keyClick(*plainButton, Qt::Key_Down);
    QTest::qWait(50);
    QVERIFY(!QApplication::activePopupWidget());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), MainForm->EditFlow);
    QCOMPARE(MainForm->EditFlow->text(), QStringLiteral("12"));
    // The buttons are no tab stops again, and show no mark.
    for (qsizetype i = 0; i < bar.size(); ++i) {
        QCOMPARE(bar[i]->focusPolicy(), Qt::NoFocus);
        QCOMPARE(bar[i]->grab().toImage(), plain[i]);
    }
    // F10 on the bar leaves it as well.
    QTest::keyClick(MainForm->EditFlow, Qt::Key_F10);
    QCOMPARE(QApplication::focusWidget(), bar.front());
    QTest::keyClick(bar.front(), Qt::Key_F10);
    QCOMPARE(QApplication::focusWidget(), MainForm->EditFlow);
}

void TestMainWindow::toolBarButtonPressedByKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
}

// The about button, reachable only by the mouse before: pressed by key, it opens its window, and the focus is
// back in the field afterwards.
void TestMainWindow::toolBarButtonPressedByKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    focusOn(MainForm->EditLength);
    QTest::keyClick(MainForm->EditLength, Qt::Key_F10);
    while (QApplication::focusWidget() != MainForm->ToolButtonAbout &&
           QApplication::focusWidget() != MainForm->EditLength)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), MainForm->ToolButtonAbout);
    QString opened;
    QTimer::singleShot(0, this, [&opened] {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            opened = modal->objectName();
            modal->reject();
        }
    });
    QTest::keyClick(MainForm->ToolButtonAbout, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(opened, QStringLiteral("FormAbout"));
    // The window gives it back when active again.
    QCOMPARE(MainForm->focusWidget(), MainForm->EditLength);
    QCOMPARE(MainForm->ToolButtonAbout->focusPolicy(), Qt::NoFocus);
}

// The help's page of keys names every key of the window, the tool bar's too.
void TestMainWindow::helpNamesEveryWindowKey()
{
    QString page;
    for (const QLabel *line : FormHelp->PageKeys->findChildren<QLabel *>())
        page += line->text() + QLatin1Char('\n');
    for (const QKeyCombination key : windowKeys()) {
        const QString name = QKeySequence(key).toString(QKeySequence::PortableText);
        QVERIFY2(QRegularExpression(QStringLiteral("(^|[^+\\w])%1($|[^+\\w])").arg(QRegularExpression::escape(name)))
                     .match(page)
                     .hasMatch(),
                 qPrintable(name));
    }
    for (const char *key : {"Tab", "Enter", "Delete", "Ctrl+C", "Escape"})
        QVERIFY2(page.contains(QLatin1String(key)), key);
}

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
