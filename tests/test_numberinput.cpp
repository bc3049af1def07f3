// Key filter, character filter and repair of the number fields, without widgets.
#include "core/numberinput.h"

#include <QTest>

class TestNumberInput : public QObject {
    Q_OBJECT

private slots:
    void virtualKeys_data();
    void virtualKeys();
    void textWithoutSelection_data();
    void textWithoutSelection();
    void keyDown_data();
    void keyDown();
    void keyPress_data();
    void keyPress();
    void fieldText_data();
    void fieldText();
};

void TestNumberInput::virtualKeys_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("expected");

    QTest::newRow("digit 7") << int(Qt::Key_7) << false << 0x37;
    QTest::newRow("keypad 7") << int(Qt::Key_7) << true << 0x67;
    QTest::newRow("full stop") << int(Qt::Key_Period) << false << vk::Period;
    QTest::newRow("comma") << int(Qt::Key_Comma) << false << vk::Comma;
    QTest::newRow("keypad decimal as point") << int(Qt::Key_Period) << true << vk::Decimal;
    QTest::newRow("keypad decimal as comma") << int(Qt::Key_Comma) << true << vk::Decimal;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << true << vk::Enter;
    QTest::newRow("shift tab") << int(Qt::Key_Backtab) << false << vk::Tab;
    QTest::newRow("letter V") << int(Qt::Key_V) << false << 0x56;
    QTest::newRow("exclamation mark") << int(Qt::Key_Exclam) << false << vk::Other;
}

void TestNumberInput::virtualKeys()
{
    QFETCH(int, qtKey);
    QFETCH(bool, keypad);
    QTEST(virtualKey(qtKey, keypad ? Qt::KeypadModifier : Qt::NoModifier), "expected");
}

void TestNumberInput::textWithoutSelection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("rest");

    QTest::newRow("no selection") << "12.5" << -1 << 0 << "12.5";
    QTest::newRow("all") << "12.5" << 0 << 4 << "";
    QTest::newRow("the decimals") << "12.5" << 2 << 2 << "12";
    QTest::newRow("the head") << "0.5" << 0 << 1 << ".5";
    QTest::newRow("a lone zero") << "0" << 0 << 1 << "";
    QTest::newRow("empty length") << "12.5" << 2 << 0 << "12.5";
    QTest::newRow("past the end") << "12" << 5 << 1 << "12";
    QTest::newRow("longer than the rest") << "12.5" << 1 << 9 << "1";
}

void TestNumberInput::textWithoutSelection()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QTEST(::textWithoutSelection(text, start, length), "rest");
}

void TestNumberInput::keyDown_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("startWithZero");

    QTest::newRow("point in empty field") << vk::Period << true << vk::End << true;
    QTest::newRow("comma in empty field") << vk::Comma << true << vk::End << true;
    QTest::newRow("keypad decimal in empty field") << vk::Decimal << true << vk::End << true;
    QTest::newRow("point after digits") << vk::Period << false << vk::Period << false;
    QTest::newRow("comma after digits") << vk::Comma << false << vk::Comma << false;
    for (int key : {vk::Enter, vk::Tab, vk::Backspace, vk::Delete, vk::Home, vk::End, vk::Left, vk::Up, vk::Right,
                    vk::Down, 0x30, 0x39, 0x60, 0x69})
        QTest::addRow("passes 0x%02X", key) << key << false << key << false;
    for (int key : {vk::Space, vk::Minus, 0x41, 0x56, vk::F1, vk::Other, 0x6B /* keypad plus */})
        QTest::addRow("swallows 0x%02X", key) << key << true << 0 << false;
}

void TestNumberInput::keyDown()
{
    QFETCH(int, key);
    QFETCH(bool, empty);
    const bool startWithZero = numberKeyDown(key, empty);
    QTEST(key, "after");
    QTEST(startWithZero, "startWithZero");
}

void TestNumberInput::keyPress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("typed");
    QTest::addColumn<QChar>("result");

    QTest::newRow("comma becomes point") << "12" << QChar(u',') << QChar(u'.');
    QTest::newRow("point stays") << "12" << QChar(u'.') << QChar(u'.');
    QTest::newRow("second point dropped") << "1.2" << QChar(u'.') << QChar();
    QTest::newRow("comma after point dropped") << "1.2" << QChar(u',') << QChar();
    QTest::newRow("digit after lone zero dropped") << "0" << QChar(u'5') << QChar();
    QTest::newRow("point after lone zero") << "0" << QChar(u'.') << QChar(u'.');
    QTest::newRow("digit after 0.") << "0." << QChar(u'5') << QChar(u'5');
    QTest::newRow("digit after 10") << "10" << QChar(u'0') << QChar(u'0');
    QTest::newRow("other character passes") << "1" << QChar(u'!') << QChar(u'!');
    // A selected lone "0" leaves an empty text behind: the digit replaces it.
    QTest::newRow("digit where a selected lone zero was") << "" << QChar(u'5') << QChar(u'5');
}

void TestNumberInput::keyPress()
{
    QFETCH(QString, text);
    QFETCH(QChar, typed);
    numberKeyPress(typed, text);
    QTEST(typed, "result");
}

void TestNumberInput::fieldText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<bool>("rewritten");
    QTest::addColumn<QString>("rewrite");

    QTest::newRow("empty") << "" << 0.0 << true << false << "";
    QTest::newRow("number") << "12.5" << 12.5 << false << false << "";
    QTest::newRow("0.") << "0." << 0.0 << false << false << "";
    QTest::newRow("comma repaired") << "1,5" << 1.5 << false << true << "1.5";
    QTest::newRow("trailing comma repaired") << "7," << 7.0 << false << true << "7.";
    QTest::newRow("two commas emptied") << "1,2,3" << 0.0 << true << true << "";
    QTest::newRow("letters emptied") << "abc" << 0.0 << true << true << "";
    QTest::newRow("negative kept") << "-3" << -3.0 << false << false << "";
    QTest::newRow("digit run longer than a double")
        << "3.14159265358979323846" << 3.14159265358979323846 << false << false << "";
}

void TestNumberInput::fieldText()
{
    QFETCH(QString, text);
    const NumberFieldState state = parseNumberField(text);
    QTEST(state.value, "value");
    QTEST(state.invalid, "invalid");
    QTEST(state.rewrite.has_value(), "rewritten");
    if (state.rewrite)
        QTEST(*state.rewrite, "rewrite");
}

QTEST_GUILESS_MAIN(TestNumberInput)
#include "test_numberinput.moc"
