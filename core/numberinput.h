// Key filter, character filter and text repair shared by the three number fields.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <Qt>
#include <optional>

// Windows virtual-key codes the filters speak.
namespace vk {
inline constexpr int Backspace = 0x08, Tab = 0x09, Enter = 0x0D, Space = 0x20, Home = 0x24, End = 0x23, Left = 0x25,
                     Up = 0x26, Right = 0x27, Down = 0x28, Delete = 0x2E, Digit0 = 0x30, KeyA = 0x41, Numpad0 = 0x60,
                     Decimal = 0x6E, F1 = 0x70, Comma = 0xBC, Minus = 0xBD, Period = 0xBE, Other = 0xFF;
}

// The virtual key of a Qt key event; keys without one of their own map to vk::Other.
int virtualKey(int qtKey, Qt::KeyboardModifiers modifiers);

// The text the filters judge: the field's text once a typed key has replaced the selection
// (start -1 or length 0: none).
QString textWithoutSelection(QStringView text, int selectionStart, int selectionLength);

// Key down: true when an empty field must first become "0." (key is then End);
// key 0 means the key is swallowed. fieldEmpty: textWithoutSelection is empty.
bool numberKeyDown(int &key, bool fieldEmpty);

// Character typed into a field whose textWithoutSelection is `text`: a null character drops it.
void numberKeyPress(QChar &ch, QStringView text);

struct NumberFieldState {
    double value = 0;
    bool invalid = true;
    std::optional<QString> rewrite; // the field's text must become this (repaired or emptied)
};

NumberFieldState parseNumberField(const QString &text);
