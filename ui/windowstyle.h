// The main window's adjustments of the application style for its tool bar and its tabs.
#pragma once

#include <QProxyStyle>

class MainWindowStyle : public QProxyStyle {
public:
    // Extra space of a tool bar around its buttons, on every side.
    static constexpr int ToolBarMargin = 1;

    // Builds on a fresh instance of the application style, whatever that is.
    MainWindowStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    using QProxyStyle::polish;
    void polish(QWidget *widget) override;
};
