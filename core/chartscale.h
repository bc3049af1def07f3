// Chart scales a reader expects: ticks on round numbers, as the line window, the sizing window and
// the report draw them.
#pragma once

// The smallest of 1, 2, 2.5 or 5 × 10ⁿ that splits span into at most `count` steps; 1 for a span
// or count that gives none.
double niceStep(double span, int count);

struct AxisTicks {
    double first = 0; // the first tick at or above the range's low end
    double step = 1;
};
// Ticks for the range low..high with at most `count` steps between them.
AxisTicks niceTicks(double low, double high, int count);
