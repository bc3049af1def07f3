// The keyboard on a tool bar as on a menu bar: a key moves onto it, the arrows go from button to button.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

// `keys` (a window shortcut) moves the focus to the bar's first button and back again. On a button, Left and
// Right go round the enabled buttons, Enter or Space presses it, Down or Up opens its menu, whose Left and Right
// go on to the neighbouring buttons; Escape, or pressing a button, gives the focus back to where it was.
// The buttons take the focus only meanwhile: they are no tab stops.
class ToolBarNavigation : public QObject {
public:
    ToolBarNavigation(QToolBar *bar, const QKeySequence &keys);

    QToolButton *current() const { return current_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QToolButton *> buttons() const;
    void enter();
    void leave(bool giveBack);
    void moveTo(QToolButton *button);
    void step(int by);
    void openMenu(QToolButton *button);
    bool menuKey(QMenu *menu, int key);

    QToolBar *bar_;
    QPointer<QWidget> returnTo_;
    QPointer<QToolButton> current_;
    QPointer<QMenu> openMenu_;
};
