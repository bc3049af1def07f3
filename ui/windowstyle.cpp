// Tool buttons as tall as their bar allows, and tabs that light up under the mouse.
#include "ui/windowstyle.h"

#include <QPainter>
#include <QStyleOption>
#include <QTabBar>
#include <QToolBar>

int MainWindowStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // The base style frames a tool bar and pads its items by 4 px in all, which pushes
    // 60 px buttons out of a 62 px bar; the buttons sit side by side like a row of keys.
    if (qobject_cast<const QToolBar *>(widget)) {
        switch (metric) {
        case PM_ToolBarFrameWidth:
        case PM_ToolBarItemSpacing:
            return 0;
        case PM_ToolBarItemMargin:
            return ToolBarMargin;
        default:
            break;
        }
    }
    return ProgramStyle::pixelMetric(metric, option, widget);
}

void MainWindowStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    ProgramStyle::drawControl(element, option, painter, widget);
    // The label is drawn after the shape, so the tint lies under the text. The current tab
    // stands out already; the tint marks the one a click would open.
    const State hovered = State_MouseOver | State_Enabled;
    if (element != CE_TabBarTabShape || (option->state & hovered) != hovered || (option->state & State_Selected))
        return;
    QColor tint = option->palette.color(QPalette::Highlight);
    tint.setAlpha(60);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(tint);
    painter->drawRoundedRect(QRectF(option->rect).adjusted(1.5, 3.5, -1.5, -0.5), 2, 2);
    painter->restore();
}

void MainWindowStyle::polish(QWidget *widget)
{
    ProgramStyle::polish(widget);
    // A tab bar learns which tab is under the mouse only from hover events.
    if (qobject_cast<QTabBar *>(widget))
        widget->setAttribute(Qt::WA_Hover);
}
