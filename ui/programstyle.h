// The application's style: Fusion, drawing what it keeps as PNG pictures without the image-format plug-ins.
#pragma once

#include <QProxyStyle>

class ProgramStyle : public QProxyStyle {
public:
    // Builds on a fresh Fusion: the layout is placed in pixels, so one style everywhere.
    ProgramStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    void drawCheckBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;

    mutable QPixmap groupBoxFrame_;
};
