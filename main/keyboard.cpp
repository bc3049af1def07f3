// TMainForm: the keyboard reaches what the mouse reaches, though the buttons are no tab stops.
#include "main/mainunit.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>

namespace {

void onKey(const QKeySequence &keys, QWidget *where, Qt::ShortcutContext context, QAbstractButton *button)
{
    auto *shortcut = new QShortcut(keys, where);
    shortcut->setContext(context);
    // click() does nothing while the button is disabled, as a mouse click would not.
    QObject::connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
}

} // namespace

void TMainForm::setUpKeyboard()
{
    // Tab moves on to the next control instead of from cell to cell, so the list can be left.
    StringGridPipes->setTabKeyNavigation(false);

    for (QLineEdit *field : {EditFlow, EditLength})
        connect(field, &QLineEdit::returnPressed, ButtonAdd, &QPushButton::click);
    onKey(QKeySequence(Qt::Key_Delete), StringGridPipes, Qt::WidgetShortcut, ButtonRemove);
    // The whole list, as the copy button gives it, rather than the current cell alone.
    onKey(QKeySequence::Copy, StringGridPipes, Qt::WidgetShortcut, ButtonCopy);
    onKey(QKeySequence::HelpContents, this, Qt::WindowShortcut, ToolButtonHelp);
    onKey(QKeySequence(SizingKeys), this, Qt::WindowShortcut, ToolButtonSizing);

    // Typing right after start goes to the flow, the first thing to fill in.
    EditFlow->setFocus();
}
