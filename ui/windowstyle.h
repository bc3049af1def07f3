// The main window's adjustments of the application style for its tool bar and its tabs.
#pragma once

#include "ui/programstyle.h"

class MainWindowStyle : public ProgramStyle {
public:
    // Extra space of a tool bar around its buttons, on every side.
    static constexpr int ToolBarMargin = 1;

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    using ProgramStyle::polish;
    void polish(QWidget *widget) override;
};
