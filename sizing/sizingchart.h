// The curves of one pipe: gradient against flow by both formulas, with the design flow and
// the flows at the ends of the velocity band. The only user of Qt Charts.
#pragma once

#include "core/sizing.h"

#include <QChartView>
#include <QString>
#include <optional>

class QLineSeries;
class QValueAxis;

struct CurveInput {
    QString title;
    double innerDiameter = 0; // mm
    double flow = 0;          // L/s, the design flow
    HydraulicParameters parameters;
    double minVelocity = DefaultMinVelocity; // m/s
    double maxVelocity = DefaultMaxVelocity; // m/s
};

// Flows from 0 to twice the design flow and the gradients there, m/km; a point the formula
// gives no result for is left out.
struct Curve {
    QList<QPointF> hazenWilliams, darcyWeisbach;
};
Curve pipeCurves(const CurveInput &input, int steps);

class SizingChart : public QChartView {
    Q_OBJECT

public:
    explicit SizingChart(QWidget *parent = nullptr);

    // None: no pipe, the chart says how to get one.
    void showCurves(const std::optional<CurveInput> &input);

private:
    void applyPalette();
    QLineSeries *addSeries(const char *name, const QString &label, Qt::PenStyle style, qreal width);

    QChart *chart_ = nullptr;
    QValueAxis *axisX_ = nullptr, *axisY_ = nullptr;
    // Built once and refilled at each change, which costs a fraction of building them anew.
    QLineSeries *hazenWilliams_ = nullptr, *darcyWeisbach_ = nullptr;
    QLineSeries *designFlow_ = nullptr, *minVelocity_ = nullptr, *maxVelocity_ = nullptr;
};
