// A zero of a function of one variable between two points where it takes opposite signs.
#pragma once

#include <cmath>
#include <limits>

// Brent's method, inverse quadratic interpolation guarded by bisection: R. P. Brent, "Algorithms
// for Minimization without Derivatives", Prentice-Hall 1973, chapter 4 (the procedure zero).
// fa = f(a) and fb = f(b) must not have the same sign. The result is within
// 2 ε |x| + absoluteTolerance of a sign change of f; a NaN from f ends the search with NaN.
template <class Function>
double brentRoot(Function f, double a, double b, double fa, double fb, double absoluteTolerance)
{
    constexpr double Epsilon = std::numeric_limits<double>::epsilon();
    constexpr int MaxIterations = 300; // bisection alone halves a double's range in far fewer
    double c = a, fc = fa, d = b - a, e = d;
    for (int i = 0; i < MaxIterations; ++i) {
        if (std::isnan(fb))
            return fb;
        if ((fb > 0 && fc > 0) || (fb < 0 && fc < 0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::abs(fc) < std::abs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tolerance = 2 * Epsilon * std::abs(b) + 0.5 * absoluteTolerance;
        const double m = 0.5 * (c - b);
        if (std::abs(m) <= tolerance || fb == 0)
            return b;
        if (std::abs(e) < tolerance || std::abs(fa) <= std::abs(fb)) {
            d = e = m;
        } else {
            const double s = fb / fa;
            double p, q;
            if (a == c) {
                p = 2 * m * s;
                q = 1 - s;
            } else {
                const double qa = fa / fc, r = fb / fc;
                p = s * (2 * m * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0)
                q = -q;
            else
                p = -p;
            if (2 * p < 3 * m * q - std::abs(tolerance * q) && p < std::abs(0.5 * e * q)) {
                e = d;
                d = p / q;
            } else {
                d = e = m;
            }
        }
        a = b;
        fa = fb;
        b += std::abs(d) > tolerance ? d : (m > 0 ? tolerance : -tolerance);
        fb = f(b);
    }
    return b;
}
