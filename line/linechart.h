// The line window's chart (object name ChartLine): chainage across, elevation up — ground, pipe
// axis, static line, grade line, with a transient the envelopes of the highest and lowest head,
// each segment's rating and its rating with the surge allowance, and the segments that fail a
// check marked. A tooltip at the pointer gives chainage, elevation, grade line and pressure.
#pragma once

#include "core/line.h"

#include <QChartView>
#include <QString>
#include <optional>

// What the line gives at a chainage, interpolated linearly between the nodes either side.
struct LinePoint {
    double chainage = 0;            // m
    double elevation = 0;           // m, the pipe axis
    std::optional<double> ground;   // m, where both nodes give it
    std::optional<double> hgl;      // m, with a profile
    std::optional<double> pressure; // bar, from the two above
    int segment = 0;                // the segment the chainage lies on
};
// None outside the line, or for a line of fewer than two nodes or a profile that does not fit it.
std::optional<LinePoint> linePointAt(const Line &line, const LineProfile *profile, double chainage);
// The tooltip's text at a chainage; empty outside the line.
QString lineTipText(const Line &line, const LineProfile *profile, double chainage);

class LineChart : public QChartView {
    Q_OBJECT

public:
    explicit LineChart(QWidget *parent = nullptr);
    ~LineChart() override;

    // The line as it stands, with its profile when it has one (none: only what the line alone
    // gives, ground and pipe axis; an empty line: an empty chart); busy as setBusy takes it.
    void showLine(const Line &line, const std::optional<LineProfile> &profile, bool busy = false);
    // While a transient is computed beside the window: a busy mark, until the next showLine
    // without it or setBusy(false).
    void setBusy(bool busy);
    bool isBusy() const;

protected:
    // The tip follows the pointer; the scene, which holds no tips of its own, would hide it.
    bool viewportEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyPalette();
    // Ticks on round numbers, as many as the plot has room for.
    void placeTicks();
    void placeBusyMark();
    void showTip(QPoint atViewport, QPoint atScreen);

    struct Parts;
    Parts *parts_;
};
