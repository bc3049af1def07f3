// Tool-bar buttons reached and pressed with the keyboard alone.
#include "ui/toolbarnavigation.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

ToolBarNavigation::ToolBarNavigation(QToolBar *bar, const QKeySequence &keys) : QObject(bar), bar_(bar)
{
    QWidget *window = bar->window();
    auto *action = new QAction(window);
    action->setObjectName(QStringLiteral("ActionToolBarKeys"));
    action->setShortcut(keys);
    window->addAction(action);
    connect(action, &QAction::triggered, this, [this] {
        if (current_)
            leave(true);
        else
            enter();
    });
    // A click elsewhere, or another window, ends it as it ends a menu bar's.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (current_ && !openMenu_ && now != current_)
            leave(false);
    });
}

// In the bar's order, the buttons added later included; greyed or hidden ones are passed over.
QList<QToolButton *> ToolBarNavigation::buttons() const
{
    QList<QToolButton *> found;
    for (QAction *action : bar_->actions())
        if (auto *button = qobject_cast<QToolButton *>(bar_->widgetForAction(action)))
            if (button->isEnabled() && button->isVisibleTo(bar_))
                found << button;
    return found;
}

void ToolBarNavigation::enter()
{
    const QList<QToolButton *> all = buttons();
    if (all.isEmpty())
        return;
    returnTo_ = QApplication::focusWidget();
    moveTo(all.front());
}

void ToolBarNavigation::leave(bool giveBack)
{
    QPointer<QToolButton> was = current_;
    current_ = nullptr;
    if (was) {
        was->removeEventFilter(this);
        if (giveBack && returnTo_ && returnTo_->isEnabled() && returnTo_->isVisible())
            returnTo_->setFocus(Qt::ShortcutFocusReason);
        else if (giveBack)
            was->clearFocus();
        was->setFocusPolicy(Qt::NoFocus);
    }
    returnTo_ = nullptr;
}

void ToolBarNavigation::moveTo(QToolButton *button)
{
    QToolButton *was = current_;
    // Set first, so the focus change it causes is not taken for the user leaving.
    current_ = button;
    if (was && was != button) {
        was->removeEventFilter(this);
        was->setFocusPolicy(Qt::NoFocus);
    }
    button->installEventFilter(this);
    button->setFocusPolicy(Qt::StrongFocus);
    // A shortcut's focus shows the style's focus mark, as Tab's does.
    button->setFocus(Qt::ShortcutFocusReason);
}

void ToolBarNavigation::step(int by)
{
    const QList<QToolButton *> all = buttons();
    if (all.isEmpty())
        return;
    const qsizetype at = all.indexOf(current_);
    const qsizetype next = at < 0 ? 0 : (at + by + all.size()) % all.size();
    moveTo(all[next]);
}

// After the key that asked for it, as QToolButton runs the menu's own event loop; its first entry is lit so
// Enter and the arrows act at once. A chosen entry ends the bar's turn, Escape only closes the menu.
void ToolBarNavigation::openMenu(QToolButton *button)
{
    QMenu *menu = button->menu();
    if (!menu)
        return;
    QTimer::singleShot(0, button, [this, button, menu] {
        if (button != current_)
            return;
        openMenu_ = menu;
        menu->installEventFilter(this);
        QTimer::singleShot(0, menu, [menu] {
            for (QAction *a : menu->actions())
                if (a->isEnabled() && a->isVisible() && !a->isSeparator()) {
                    menu->setActiveAction(a);
                    break;
                }
        });
        bool chosen = false;
        const QMetaObject::Connection watch = connect(menu, &QMenu::triggered, this, [&chosen] { chosen = true; });
        button->showMenu();
        disconnect(watch);
        menu->removeEventFilter(this);
        const bool moved = openMenu_ != menu;
        if (!moved)
            openMenu_ = nullptr;
        if (chosen)
            leave(true);
        else if (current_ && !moved)
            current_->setFocus(Qt::ShortcutFocusReason);
    });
}

// Left and Right in an open menu go on to the neighbouring button, opening its menu if it has one, as they go
// from menu to menu on a menu bar; a submenu keeps them.
bool ToolBarNavigation::menuKey(QMenu *menu, int key)
{
    if ((key != Qt::Key_Left && key != Qt::Key_Right) || (menu->activeAction() && menu->activeAction()->menu()))
        return false;
    openMenu_ = nullptr;
    menu->hide();
    step(key == Qt::Key_Right ? 1 : -1);
    if (current_ && current_->menu())
        openMenu(current_);
    return true;
}

bool ToolBarNavigation::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    const int key = keyEvent->key();
    if (auto *menu = qobject_cast<QMenu *>(watched))
        return menu == openMenu_ && menuKey(menu, key);
    if (watched != current_)
        return false;
    // Shift+Tab comes as Backtab with Shift.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        leave(true);
        return true;
    }
    if ((keyEvent->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        step(key == Qt::Key_Right ? 1 : -1);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (const QList<QToolButton *> all = buttons(); !all.isEmpty())
            moveTo(key == Qt::Key_Home ? all.front() : all.back());
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        openMenu(current_);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
        QToolButton *pressed = current_;
        leave(true);
        pressed->click();
        return true;
    }
    case Qt::Key_Escape:
        leave(true);
        return true;
    default:
        return false;
    }
}
