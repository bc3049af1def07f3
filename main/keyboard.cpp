// TMainForm: the keyboard reaches what the mouse reaches, though the buttons are no tab stops.
#include "main/mainunit.h"

#include "ui/toolbarnavigation.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>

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
    onKey(QKeySequence(LineKeys), this, Qt::WindowShortcut, ToolButtonLine);
    ToolBarKeys = new ToolBarNavigation(ToolBar1, QKeySequence(MenuKeys));
    // The result and property fields take the focus on a click; the window's keys must pass them too.
    for (QLineEdit *field : findChildren<QLineEdit *>())
        if (field->window() == this && field->isReadOnly())
            field->installEventFilter(this);

    // The lining is typed right after ticking it; the field is no tab stop while hidden.
    EditCoatingThicknessSt->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(CheckBoxInnerConcreateSt, EditCoatingThicknessSt);

    // Typing right after start goes to the flow, the first thing to fill in.
    EditFlow->setFocus();
}

bool TMainForm::isWindowShortcut(const QKeyEvent *event) const
{
    const QKeySequence keys(event->keyCombination());
    const QList<QAction *> own = actions();
    if (std::any_of(own.begin(), own.end(), [&keys](const QAction *a) { return a->shortcuts().contains(keys); }))
        return true;
    const QList<QShortcut *> shortcuts = findChildren<QShortcut *>(Qt::FindDirectChildrenOnly);
    return std::any_of(shortcuts.begin(), shortcuts.end(), [&keys](const QShortcut *s) {
        return s->context() != Qt::WidgetShortcut && s->keys().contains(keys);
    });
}

// A line edit claims some of the window's keys as its own editing keys where the platform binds them
// (Ctrl+E is "end of line" under X11); the window's keys win in every field.
bool TMainForm::leaveWindowKeyToWindow(QKeyEvent *event) const
{
    if (event->type() != QEvent::ShortcutOverride || !isWindowShortcut(event))
        return false;
    event->ignore();
    return true;
}
