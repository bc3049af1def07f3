// Small builders shared by the windows: named controls and self-sizing labels.
#pragma once

#include <QLabel>
#include <QString>

// The object name is the member's name, so tests and acceptance checks find the control.
template <typename T> T *named(T *object, const char *name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

// A 13 px label at (x, y) that sizes itself to its caption.
QLabel *makeLabel(QWidget *parent, const char *name, int x, int y);
void setCaption(QLabel *label, const QString &text);

class QLineEdit;
// After the character filter: true when the key is handled here (dropped, or typed as the
// filter's replacement), false when the field should type it as it came.
bool typeFilteredCharacter(QLineEdit *field, QChar typed, QChar filtered);

// Puts a computed text into a read-only field (caret at the start). An unchanged text is not set
// again: that would redo the field's text layout and signals for the same pixels.
void showFieldText(QLineEdit *field, const QString &text);
