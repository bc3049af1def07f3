// drawing.h: palette and entry points of the picture generator
#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>

// One palette for every picture; the tool icons' "hot" state swaps in a brighter one.
struct Palette {
    QColor rim;        // dark hairline that outlines a shape on light desktops
    QColor steelLight; // steel ring and pipe walls, lit side
    QColor steelDark;  // steel, shaded side
    QColor faceTop;    // deep-blue face, top of its gradient
    QColor faceBottom; // deep-blue face, bottom of its gradient
    QColor water;      // teal water, lit side
    QColor waterDeep;  // teal water, shaded side
    QColor accent;     // amber: hydraulic grade line and the icons' single dot
    QColor glyph;      // white details on the blue face
};

Palette normalPalette();
Palette hotPalette();

QLinearGradient vertical(double top, double bottom, const QColor &from, const QColor &to);

// Transparent, premultiplied canvas of the given size, ready to save.
QImage blankCanvas(int width, int height);

QImage drawAboutEmblem(int size);
QImage drawSplash(int size);
QImage drawWindowIcon(int size);

enum class Tool { Settings, Help, About, Sizing, Line };
QImage drawToolIcon(Tool tool, const Palette &palette);
QImage disabledLook(const QImage &normal);

enum class ListTool { Open, Save, Report };
QImage drawListToolIcon(ListTool tool, const Palette &palette);
