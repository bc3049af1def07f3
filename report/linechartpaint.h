// The line's profile drawn as vectors for the report, from the profile alone (no chart widget).
#pragma once

#include "core/linereport.h"

#include <QRectF>

class QFont;
class QPainter;

// Axes with their scales, ground, pipe axis, static and grade lines, the head envelopes, each
// segment's rating lines, and a legend that tells the lines apart by their strokes.
void paintLineChart(QPainter &painter, const QRectF &area, const LineReport &report, const QFont &font);
