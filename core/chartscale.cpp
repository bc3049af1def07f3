// Round tick steps for chart scales.
#include "core/chartscale.h"

#include <algorithm>
#include <cmath>

double niceStep(double span, int count)
{
    if (!(span > 0) || !std::isfinite(span) || count < 1)
        return 1;
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // A hair of slack, so a span that divides exactly keeps its step despite rounding.
    for (const double m : {1.0, 2.0, 2.5, 5.0})
        if (m * power >= raw * (1 - 1e-9))
            return m * power;
    return 10 * power;
}

AxisTicks niceTicks(double low, double high, int count)
{
    AxisTicks ticks;
    ticks.step = niceStep(high - low, count);
    if (!std::isfinite(low))
        return ticks;
    // A low end a rounding error above a tick keeps that tick.
    ticks.first = std::ceil(low / ticks.step - 1e-9) * ticks.step;
    // -0 prints as "-0".
    if (ticks.first == 0)
        ticks.first = 0;
    return ticks;
}
