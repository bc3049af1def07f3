// listicons.cpp: the 48 px icons of the list-file buttons (open, save, report), in the badge
// style of the other tool icons: steel ring, blue face, white glyph, one amber dot.
#include "drawing.h"

#include <QPainter>
#include <QPainterPath>

namespace {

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

// A folder: its tab, its back, and the front flap opening towards the viewer.
void drawOpen(QPainter &p, const Palette &pal)
{
    drawBadge(p, pal);
    p.setBrush(pal.glyph);
    QPainterPath back;
    back.moveTo(13, 17);
    back.lineTo(20, 17);
    back.lineTo(22, 19);
    back.lineTo(33, 19);
    back.lineTo(33, 22);
    back.lineTo(13, 22);
    back.closeSubpath();
    p.drawPath(back);
    p.drawRect(QRectF(13, 21, 3, 11));
    QPainterPath front;
    front.moveTo(17, 24);
    front.lineTo(36, 24);
    front.lineTo(32, 33);
    front.lineTo(13, 33);
    front.closeSubpath();
    p.drawPath(front);
    p.setBrush(pal.accent);
    p.drawEllipse(QPointF(C, 38.5), 2.5, 2.5);
}

// An arrow down into a tray.
void drawSave(QPainter &p, const Palette &pal)
{
    drawBadge(p, pal);
    p.setBrush(pal.glyph);
    p.drawRect(QRectF(21, 11, 6, 10));
    QPainterPath head;
    head.moveTo(15.5, 20);
    head.lineTo(32.5, 20);
    head.lineTo(C, 29);
    head.closeSubpath();
    p.drawPath(head);
    QPainterPath tray;
    tray.moveTo(12, 27);
    tray.lineTo(15, 27);
    tray.lineTo(15, 31);
    tray.lineTo(33, 31);
    tray.lineTo(33, 27);
    tray.lineTo(36, 27);
    tray.lineTo(36, 34);
    tray.lineTo(12, 34);
    tray.closeSubpath();
    p.drawPath(tray);
    p.setBrush(pal.accent);
    p.drawEllipse(QPointF(C, 38.5), 2.5, 2.5);
}

// A page with a folded corner and lines of a table, the last one the amber total.
void drawReport(QPainter &p, const Palette &pal)
{
    drawBadge(p, pal);
    QPainterPath page;
    page.moveTo(15, 11);
    page.lineTo(28, 11);
    page.lineTo(33, 16);
    page.lineTo(33, 37);
    page.lineTo(15, 37);
    page.closeSubpath();
    p.setBrush(pal.glyph);
    p.drawPath(page);
    p.setBrush(pal.faceBottom);
    QPainterPath fold;
    fold.moveTo(28, 11);
    fold.lineTo(28, 16);
    fold.lineTo(33, 16);
    fold.closeSubpath();
    p.drawPath(fold);
    p.setBrush(pal.faceTop);
    for (const double y : {19.0, 23.0, 27.0})
        p.drawRect(QRectF(18, y, 12, 2));
    p.setBrush(pal.accent);
    p.drawRect(QRectF(23, 31, 7, 2.5));
}

} // namespace

QImage drawListToolIcon(ListTool tool, const Palette &palette)
{
    QImage image = blankCanvas(48, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    switch (tool) {
    case ListTool::Open:
        drawOpen(p, palette);
        break;
    case ListTool::Save:
        drawSave(p, palette);
        break;
    case ListTool::Report:
        drawReport(p, palette);
        break;
    }
    return image;
}
