// The line window's chart (object name ChartLine): chainage across, elevation up — ground, pipe
// axis, static line, grade line, with a transient the envelopes of the highest and lowest head,
// each segment's rating and its rating with the surge allowance, and the segments that fail a
// check marked. A tooltip at the pointer gives chainage, elevation, grade line and pressure.
#pragma once

#include "core/line.h"

#include <QChartView>
#include <optional>

class LineChart : public QChartView {
    Q_OBJECT

public:
    explicit LineChart(QWidget *parent = nullptr);
    ~LineChart() override;

    // The line as it stands, with its profile when it has one (none: only what the line alone
    // gives, ground and pipe axis; an empty line: an empty chart).
    void showLine(const Line &line, const std::optional<LineProfile> &profile);
    // While a transient is computed beside the window: a busy mark, until the next showLine or
    // setBusy(false).
    void setBusy(bool busy);
    bool isBusy() const;

private:
    struct Parts;
    Parts *parts_;
};
