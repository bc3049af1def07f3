// Number-field filters: only the pieces of a decimal number get through.
#include "core/numberinput.h"

#include "core/numbertext.h"

int virtualKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (keypad ? vk::Numpad0 : vk::Digit0) + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return vk::KeyA + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return vk::F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Period:
        return keypad ? vk::Decimal : vk::Period;
    case Qt::Key_Comma:
        return keypad ? vk::Decimal : vk::Comma;
    case Qt::Key_Backspace:
        return vk::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vk::Enter;
    case Qt::Key_Space:
        return vk::Space;
    case Qt::Key_Delete:
        return vk::Delete;
    case Qt::Key_Home:
        return vk::Home;
    case Qt::Key_End:
        return vk::End;
    case Qt::Key_Left:
        return vk::Left;
    case Qt::Key_Up:
        return vk::Up;
    case Qt::Key_Right:
        return vk::Right;
    case Qt::Key_Down:
        return vk::Down;
    case Qt::Key_Minus:
        return vk::Minus;
    default:
        return vk::Other;
    }
}

QString textWithoutSelection(QStringView text, int selectionStart, int selectionLength)
{
    QString rest = text.toString();
    if (selectionStart >= 0 && selectionLength > 0 && selectionStart < rest.size())
        rest.remove(selectionStart, selectionLength);
    return rest;
}

bool numberKeyDown(int &key, bool fieldEmpty)
{
    bool startWithZero = false;
    if (key == vk::Period || key == vk::Comma || key == vk::Decimal) {
        if (!fieldEmpty)
            return false;
        startWithZero = true;
        key = vk::End;
    }
    const bool passes = key == vk::Enter || key == vk::Tab || key == vk::Backspace || key == vk::Delete ||
                        (key >= vk::End && key <= vk::Down) || (key >= vk::Digit0 && key <= vk::Digit0 + 9) ||
                        (key >= vk::Numpad0 && key <= vk::Numpad0 + 9);
    if (!passes)
        key = 0;
    return startWithZero;
}

void numberKeyPress(QChar &ch, QStringView text)
{
    if (ch == u',' || ch == u'.') {
        if (text.contains(u'.')) {
            ch = QChar();
            return;
        }
        ch = u'.';
    }
    if (ch >= u'0' && ch <= u'9' && text == u"0")
        ch = QChar();
}

NumberFieldState parseNumberField(const QString &text)
{
    NumberFieldState state;
    if (text.isEmpty())
        return state;
    if (const auto value = parseDecimal(text)) {
        state.value = *value;
        state.invalid = false;
        return state;
    }
    QString repaired = text;
    repaired.replace(u',', u'.');
    if (const auto value = parseDecimal(repaired)) {
        state.value = *value;
        state.invalid = false;
        state.rewrite = repaired;
    } else {
        state.rewrite = QString();
    }
    return state;
}
