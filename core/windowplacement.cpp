// The place of least overlap, from the few places where an edge meets an edge.
#include "core/windowplacement.h"

#include <algorithm>
#include <array>
#include <limits>

QPoint leastCoveringPosition(const QRect &area, const QRect &keep, const QSize &size)
{
    // The least overlap is reached with each axis against an edge of the area or of `keep`.
    const auto clamp = [](int x, int low, int high) { return high < low ? low : std::clamp(x, low, high); };
    const int right = area.right() + 1 - size.width(), bottom = area.bottom() + 1 - size.height();
    const std::array<int, 4> xs{area.left(), keep.left() - size.width(), keep.right() + 1, right};
    const std::array<int, 4> ys{area.top(), keep.top() - size.height(), keep.bottom() + 1, bottom};
    QPoint best = area.topLeft();
    long long bestOverlap = std::numeric_limits<long long>::max(), bestDistance = 0;
    for (const int x0 : xs)
        for (const int y0 : ys) {
            const QPoint at(clamp(x0, area.left(), right), clamp(y0, area.top(), bottom));
            const QRect covered = QRect(at, size).intersected(keep);
            const long long overlap = covered.isEmpty() ? 0 : (long long)covered.width() * covered.height();
            const QPoint between = QRect(at, size).center() - keep.center();
            const long long distance = (long long)between.x() * between.x() + (long long)between.y() * between.y();
            if (overlap < bestOverlap || (overlap == bestOverlap && distance < bestDistance)) {
                best = at;
                bestOverlap = overlap;
                bestDistance = distance;
            }
        }
    return best;
}
