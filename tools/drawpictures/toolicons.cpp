// toolicons.cpp: the 48 px tool-button icons (settings, help, about, sizing, line) and their states
#include "drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace {

// Built like the emblem: dark hairline, steel ring (the gear's teeth stand in for it),
// blue face, white glyph, one amber dot. Radii are whole pixels about (24, 24).
constexpr double C = 24;

void disc(QPainter &p, double r, const QBrush &brush)
{
    p.setBrush(brush);
    p.drawEllipse(QPointF(C, C), r, r);
}

void drawBadge(QPainter &p, const Palette &pal)
{
    disc(p, 22, pal.rim);
    disc(p, 21, vertical(2, 46, pal.steelLight, pal.steelDark));
    disc(p, 19, pal.rim);
    disc(p, 18, vertical(6, 42, pal.faceTop, pal.faceBottom));
}

// Eight straight-flanked teeth on a root circle; the top tooth's flanks fall on pixel edges.
QPainterPath gear(double tip, double root, double halfTip, double halfRoot)
{
    QPainterPath body;
    body.addEllipse(QPointF(C, C), root, root);
    QPainterPath tooth;
    tooth.addPolygon(QPolygonF{{C - halfRoot, C - root + 3},
                               {C - halfRoot, C - root},
                               {C - halfTip, C - tip},
                               {C + halfTip, C - tip},
                               {C + halfRoot, C - root},
                               {C + halfRoot, C - root + 3}});
    tooth.closeSubpath();
    for (int i = 0; i < 8; ++i) {
        QTransform t;
        t.translate(C, C).rotate(45.0 * i).translate(-C, -C);
        body = body.united(t.map(tooth));
    }
    return body.simplified();
}

void drawSettings(QPainter &p, const Palette &pal)
{
    p.setBrush(pal.rim);
    p.drawPath(gear(22, 17, 3, 4.5));
    p.setBrush(vertical(2, 46, pal.faceTop, pal.faceBottom));
    p.drawPath(gear(21, 16, 2, 3.5));
    disc(p, 9.5, pal.glyph);
    disc(p, 6.5, vertical(17, 31, pal.faceTop, pal.faceBottom));
    disc(p, 3.5, pal.accent);
}

void drawHelp(QPainter &p, const Palette &pal)
{
    drawBadge(p, pal);
    QPainterPath hook;
    const QRectF bowl(C - 6.5, 19.5 - 6.5, 13, 13);
    hook.arcMoveTo(bowl, 180);
    hook.arcTo(bowl, 180, -225);
    hook.cubicTo(QPointF(26.2, 25.8), QPointF(C, 26.2), QPointF(C, 29));
    hook.lineTo(QPointF(C, 30.5));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pal.glyph, 6, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(hook);
    // Round the free end of the bowl only; the stem keeps a square, pixel-aligned foot.
    p.setPen(Qt::NoPen);
    p.setBrush(pal.glyph);
    p.drawEllipse(QPointF(C - 6.5, 19.5), 3, 3);
    p.setBrush(pal.accent);
    p.drawEllipse(QPointF(C, 35.5), 3.5, 3.5);
}

void drawAbout(QPainter &p, const Palette &pal)
{
    drawBadge(p, pal);
    p.setBrush(pal.accent);
    p.drawEllipse(QPointF(C, 14.5), 3.5, 3.5);
    p.setBrush(pal.glyph);
    p.drawRect(QRectF(21, 21, 6, 15));
}

// A pipe's section with its bore measured across: the white wall ring, an amber double arrow.
void drawSizing(QPainter &p, const Palette &pal)
{
    drawBadge(p, pal);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pal.glyph, 3.5));
    p.drawEllipse(QPointF(C, C), 11.25, 11.25);
    p.setPen(Qt::NoPen);
    p.setBrush(pal.accent);
    p.drawRect(QRectF(19, 22.5, 10, 3));
    p.drawPolygon(QPolygonF{{14.5, C}, {20, 19}, {20, 29}});
    p.drawPolygon(QPolygonF{{33.5, C}, {28, 19}, {28, 29}});
}

// A line's profile: the white ground falling and rising, an amber grade line falling above it.
void drawLine(QPainter &p, const Palette &pal)
{
    drawBadge(p, pal);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pal.glyph, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF{{12.5, 27}, {20, 33}, {27, 29.5}, {35.5, 35}});
    p.setPen(QPen(pal.accent, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(12.5, 15), QPointF(35.5, 22.5));
}

} // namespace

QImage drawToolIcon(Tool tool, const Palette &palette)
{
    QImage image = blankCanvas(48, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    switch (tool) {
    case Tool::Settings:
        drawSettings(p, palette);
        break;
    case Tool::Help:
        drawHelp(p, palette);
        break;
    case Tool::About:
        drawAbout(p, palette);
        break;
    case Tool::Sizing:
        drawSizing(p, palette);
        break;
    case Tool::Line:
        drawLine(p, palette);
        break;
    }
    return image;
}

// Greyscale, lifted towards white and at half strength, like a dimmed control.
QImage disabledLook(const QImage &normal)
{
    QImage out = normal.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            const int luma = (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
            const int grey = 90 + luma * 150 / 255;
            line[x] = qRgba(grey, grey, grey, qAlpha(c) * 50 / 100);
        }
    }
    return out;
}
