// Shared control builders.
#include "ui/controls.h"

#include "ui/fonts.h"

#include <QLineEdit>

QLabel *makeLabel(QWidget *parent, const char *name, int x, int y)
{
    auto *label = named(new QLabel(parent), name);
    label->setFont(labelFont());
    label->move(x, y);
    return label;
}

void setCaption(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

bool typeFilteredCharacter(QLineEdit *field, QChar typed, QChar filtered)
{
    if (filtered.isNull())
        return true;
    if (filtered != typed) {
        field->insert(QString(filtered));
        return true;
    }
    return false;
}

void showFieldText(QLineEdit *field, const QString &text)
{
    if (field->text() != text) {
        field->setText(text);
        return;
    }
    // Setting it again would still drop a selection the user made and bring the caret home.
    if (field->cursorPosition() != 0 || field->hasSelectedText())
        field->setCursorPosition(0);
}
