#include "ui/besidemainwindow.h"

#include "core/windowplacement.h"
#include "main/mainunit.h"

#include <QScreen>

void placeBesideMainWindow(QWidget *window)
{
    QScreen *where = MainForm ? MainForm->screen() : window->screen();
    window->setScreen(where);
    const QRect area = where->availableGeometry();
    // Until the window system frames this window, the main window's frame stands in for its own.
    const QSize frame = window->isVisible() ? window->frameGeometry().size() - window->geometry().size()
                        : MainForm          ? MainForm->frameGeometry().size() - MainForm->geometry().size()
                                            : QSize();
    window->resize(window->size().boundedTo(area.size() - frame));
    if (!MainForm) {
        window->move(area.center() - window->rect().center());
        return;
    }
    window->move(leastCoveringPosition(area, MainForm->frameGeometry(), window->size() + frame));
}
