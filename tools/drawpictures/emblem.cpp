// emblem.cpp: the program's emblem (about picture, splash) and its simplified window icon
#include "drawing.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

Palette normalPalette()
{
    return {QColor(0x0c, 0x22, 0x38), QColor(0xd9, 0xe1, 0xe7), QColor(0x7d, 0x8b, 0x97),
            QColor(0x22, 0x5c, 0x92), QColor(0x11, 0x34, 0x58), QColor(0x3f, 0xb8, 0xb6),
            QColor(0x17, 0x83, 0x8a), QColor(0xf2, 0xa1, 0x22), QColor(0xff, 0xff, 0xff)};
}

Palette hotPalette()
{
    return {QColor(0x0c, 0x2a, 0x48), QColor(0xf2, 0xf6, 0xf9), QColor(0x92, 0xa3, 0xb1),
            QColor(0x2f, 0x80, 0xcc), QColor(0x18, 0x4c, 0x84), QColor(0x52, 0xd6, 0xd0),
            QColor(0x1c, 0x9e, 0xa4), QColor(0xff, 0xb8, 0x2e), QColor(0xff, 0xff, 0xff)};
}

QLinearGradient vertical(double top, double bottom, const QColor &a, const QColor &b)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

QImage blankCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

namespace {

// Where things sit on the unit face (radius 1): the word mark lifts the pipe run.
struct Scene {
    double pipeY;      // pipe axis
    double gradeLeft;  // grade line height at x = -0.8
    double gradeRight; // grade line height at x = +0.8
    bool wordMark;
};

double gradeAt(const Scene &s, double x)
{
    return s.gradeLeft + (x + 0.8) / 1.6 * (s.gradeRight - s.gradeLeft);
}

// Cylinder shading: lit just above the axis of the wall, shaded at the edges.
QLinearGradient steelBand(double top, double bottom, const Palette &p)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, p.steelDark);
    g.setColorAt(0.35, p.steelLight);
    g.setColorAt(1, p.steelDark);
    return g;
}

void drawArrowHead(QPainter &p, QPointF tip, QPointF dir, double len, double half)
{
    const QPointF n(-dir.y(), dir.x());
    const QPointF base = tip - dir * len;
    p.drawPolygon(QPolygonF{tip, base + n * half, base - n * half});
}

void drawPipeRun(QPainter &p, const Scene &s, const Palette &pal, double unitPx)
{
    const double outer = 0.14, wall = 0.042;
    const double top = s.pipeY - outer, bottom = s.pipeY + outer;
    const double boreTop = top + wall, boreBottom = bottom - wall;
    const double tubeXs[] = {-0.4, 0.0, 0.4};
    const double tubeHalf = 0.038, glass = 0.014;
    const double tubeTop = s.gradeLeft - 0.12;

    p.setPen(Qt::NoPen);
    p.setBrush(steelBand(top, boreTop, pal));
    p.drawRect(QRectF(-1, top, 2, wall));
    p.setBrush(steelBand(boreBottom, bottom, pal));
    p.drawRect(QRectF(-1, boreBottom, 2, wall));
    p.setBrush(vertical(boreTop, boreBottom, pal.water, pal.waterDeep));
    p.drawRect(QRectF(-1, boreTop, 2, boreBottom - boreTop));

    // Flanged joints, so the run reads as pipework rather than a bar.
    for (double fx : {-0.6, 0.6}) {
        const QRectF flange(fx - 0.03, s.pipeY - 0.185, 0.06, 0.37);
        QLinearGradient g(flange.left(), 0, flange.right(), 0);
        g.setColorAt(0, pal.steelLight);
        g.setColorAt(1, pal.steelDark);
        p.setBrush(g);
        p.setPen(QPen(pal.rim, 1.0 / unitPx));
        p.drawRect(flange);
    }

    // Piezometer tubes: open glass standpipes whose water stands at the grade line.
    for (double tx : tubeXs) {
        const double level = gradeAt(s, tx);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 28));
        p.drawRect(QRectF(tx - tubeHalf, tubeTop, 2 * tubeHalf, top - tubeTop));
        p.setBrush(vertical(level, boreTop, pal.water, pal.waterDeep));
        p.drawRect(QRectF(tx - tubeHalf + glass, level, 2 * (tubeHalf - glass), boreTop - level));
        p.setBrush(pal.steelLight);
        p.drawRect(QRectF(tx - tubeHalf, tubeTop, glass, top - tubeTop));
        p.drawRect(QRectF(tx + tubeHalf - glass, tubeTop, glass, top - tubeTop));
    }

    const double mid = (boreTop + boreBottom) / 2;
    const double stroke = (boreBottom - boreTop) * 0.16;
    QColor arrow = pal.glyph;
    arrow.setAlpha(215);
    p.setPen(QPen(arrow, stroke, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(-0.32, mid), QPointF(0.22, mid));
    p.setPen(Qt::NoPen);
    p.setBrush(arrow);
    drawArrowHead(p, QPointF(0.34, mid), QPointF(1, 0), 0.13, (boreBottom - boreTop) * 0.3);
}

void drawGradeLine(QPainter &p, const Scene &s, const Palette &pal, double unitPx)
{
    // Reference level and the head-loss dimension between it and the grade line.
    const double dimX = 0.68;
    QColor guide = pal.glyph;
    guide.setAlpha(150);
    QPen dashed(guide, 1.6 / unitPx, Qt::CustomDashLine, Qt::FlatCap);
    dashed.setDashPattern({4, 3});
    p.setPen(dashed);
    p.drawLine(QPointF(-0.8, s.gradeLeft), QPointF(dimX + 0.1, s.gradeLeft));

    const double head = 0.07, half = 0.028;
    const double y0 = s.gradeLeft, y1 = gradeAt(s, dimX);
    p.setPen(QPen(guide, 1.6 / unitPx, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(dimX, y0 + head), QPointF(dimX, y1 - head));
    p.setPen(Qt::NoPen);
    p.setBrush(guide);
    drawArrowHead(p, QPointF(dimX, y0), QPointF(0, -1), head, half);
    drawArrowHead(p, QPointF(dimX, y1), QPointF(0, 1), head, half);

    p.setPen(QPen(pal.accent, 0.04, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-0.8, s.gradeLeft), QPointF(0.8, s.gradeRight));
}

void drawWordMark(QPainter &p, const Palette &pal, double centreY, double width)
{
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath word;
    word.addText(0, 0, font, QStringLiteral("pipeloss"));
    const QRectF box = word.boundingRect();
    const double k = width / box.width();
    QTransform t;
    t.translate(-box.center().x() * k, centreY - box.center().y() * k);
    t.scale(k, k);
    p.setPen(Qt::NoPen);
    p.setBrush(pal.glyph);
    p.drawPath(t.map(word));
}

// The round emblem on a transparent canvas, centred, radius in pixels.
void drawEmblem(QPainter &p, QPointF centre, double radius, const Scene &s)
{
    const Palette pal = normalPalette();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(centre);
    p.scale(radius, radius);

    p.setPen(Qt::NoPen);
    p.setBrush(pal.rim);
    p.drawEllipse(QPointF(0, 0), 1.0, 1.0);
    p.setBrush(vertical(-1, 1, pal.steelLight, pal.steelDark));
    p.drawEllipse(QPointF(0, 0), 0.975, 0.975);
    p.setBrush(pal.rim);
    p.drawEllipse(QPointF(0, 0), 0.905, 0.905);
    p.setBrush(vertical(-0.9, 0.9, pal.faceTop, pal.faceBottom));
    p.drawEllipse(QPointF(0, 0), 0.895, 0.895);

    QPainterPath face;
    face.addEllipse(QPointF(0, 0), 0.895, 0.895);
    p.setClipPath(face);

    // Faint drawing-sheet grid behind the scene.
    p.setPen(QPen(QColor(255, 255, 255, 13), 1.0 / radius));
    for (int i = -6; i <= 6; ++i) {
        p.drawLine(QPointF(i * 0.15, -1), QPointF(i * 0.15, 1));
        p.drawLine(QPointF(-1, i * 0.15), QPointF(1, i * 0.15));
    }

    drawPipeRun(p, s, pal, radius);
    drawGradeLine(p, s, pal, radius);
    if (s.wordMark)
        drawWordMark(p, pal, 0.6, 1.02);
    p.restore();
}

} // namespace

QImage drawAboutEmblem(int size)
{
    QImage image = blankCanvas(size, size);
    QPainter p(&image);
    drawEmblem(p, QPointF(size / 2.0, size / 2.0), size / 2.0 - 1, {0.38, -0.5, -0.1, false});
    return image;
}

QImage drawSplash(int size)
{
    QImage image = blankCanvas(size, size);
    QPainter p(&image);
    drawEmblem(p, QPointF(size / 2.0, size / 2.0), size / 2.0 - 2, {0.2, -0.6, -0.22, true});
    return image;
}

QImage drawWindowIcon(int size)
{
    const Palette pal = normalPalette();
    QImage image = blankCanvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);

    // Designed on a 256 grid; features are at least 8 units so they survive 32 px.
    const QRectF tile(8, 8, 240, 240);
    QPainterPath outer;
    outer.addRoundedRect(tile, 54, 54);
    p.setPen(Qt::NoPen);
    p.setBrush(pal.rim);
    p.drawPath(outer);
    QPainterPath ring;
    ring.addRoundedRect(tile.adjusted(3, 3, -3, -3), 51, 51);
    p.setBrush(vertical(8, 248, pal.steelLight, pal.steelDark));
    p.drawPath(ring);
    QPainterPath face;
    face.addRoundedRect(tile.adjusted(13, 13, -13, -13), 42, 42);
    p.setBrush(vertical(21, 235, pal.faceTop, pal.faceBottom));
    p.drawPath(face);
    p.setClipPath(face);

    const double top = 152, bottom = 214, wall = 14;
    p.setBrush(steelBand(top, top + wall, pal));
    p.drawRect(QRectF(0, top, 256, wall));
    p.setBrush(steelBand(bottom - wall, bottom, pal));
    p.drawRect(QRectF(0, bottom - wall, 256, wall));
    p.setBrush(vertical(top + wall, bottom - wall, pal.water, pal.waterDeep));
    p.drawRect(QRectF(0, top + wall, 256, bottom - top - 2 * wall));

    // Two standpipes only; their glass is faint so it fades out when scaled down.
    const QPointF from(34, 60), to(222, 122);
    auto gradeY = [&](double x) { return from.y() + (x - from.x()) * (to.y() - from.y()) / (to.x() - from.x()); };
    QColor glass = pal.steelLight;
    glass.setAlpha(140);
    for (double tx : {98.0, 166.0}) {
        const double level = gradeY(tx);
        p.setBrush(vertical(level, top + wall, pal.water, pal.waterDeep));
        p.drawRect(QRectF(tx - 13, level, 26, top + wall - level));
        p.setBrush(glass);
        p.drawRect(QRectF(tx - 18, 40, 5, top - 40));
        p.drawRect(QRectF(tx + 13, 40, 5, top - 40));
    }
    QColor arrow = pal.glyph;
    arrow.setAlpha(215);
    const double mid = (top + bottom) / 2;
    p.setPen(QPen(arrow, 8, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(52, mid), QPointF(164, mid));
    p.setPen(Qt::NoPen);
    p.setBrush(arrow);
    drawArrowHead(p, QPointF(196, mid), QPointF(1, 0), 34, 13);

    p.setPen(QPen(pal.accent, 20, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    return image;
}
