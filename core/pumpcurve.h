// A pump's head against its flow, read from (flow, head) points as EPANET 2.2 reads pump curves
// (L. A. Rossman et al., EPANET 2.2 User Manual, EPA/600/R-20/133, 2020, section 3.1, "Pump
// Curve"): one point, a power curve through it; three points starting at zero flow, the power
// curve through all three; any other set, straight lines between the points.
#pragma once

#include "core/line.h"

#include <span>
#include <vector>

enum class PumpCurveFault { None, NoPoints, NotFalling, NoFit };

class PumpCurve {
public:
    // Flows (L/s) must rise strictly from zero or more and heads (m) fall strictly, none below
    // zero; a single point needs both above zero.
    static PumpCurveFault check(std::span<const PumpPoint> points);
    // Only for points check() passes.
    explicit PumpCurve(std::span<const PumpPoint> points);

    // Head in m at flow L/s (0 or more); none off the curve: beyond the last point of a
    // multipoint curve, beyond zero head of a power curve.
    std::optional<double> head(double flow) const;
    // The same without the limit, for a transient that runs past the curve: a power curve goes on,
    // a multipoint curve continues its last straight line.
    double extendedHead(double flow) const;
    double shutoffHead() const { return extendedHead(0); }
    // The largest flow on the curve, L/s.
    double maxFlow() const;

    bool isPowerCurve() const { return power_; }
    // H = a − b Qᶜ with Q in L/s, for a power curve.
    double a() const { return a_; }
    double b() const { return b_; }
    double c() const { return c_; }

private:
    bool power_ = false;
    double a_ = 0, b_ = 0, c_ = 0;
    std::vector<PumpPoint> points_; // a multipoint curve, its shut-off point added at zero flow
};
