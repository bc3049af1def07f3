// Where a second window goes so that the window it works with stays in sight.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The top left corner for a window of `size` (frame included) inside `area` that covers
// `keep` least; among equal places the one nearest to `keep`. A window larger than the area
// goes to the area's top left corner.
QPoint leastCoveringPosition(const QRect &area, const QRect &keep, const QSize &size);
