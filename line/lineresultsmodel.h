// The segments' results: one row per segment, its checks by name, passing rows tinted and marked as
// the sizing window marks them, failing ones in the warning colour.
#pragma once

#include "core/line.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <optional>

enum LineResultColumn : int {
    ResultMark,
    ResultSegment,
    ResultFlow,
    ResultVelocity,
    ResultHeadLoss,
    ResultWaveSpeed,
    ResultRating,
    ResultMaxPressure,
    ResultAllowableSurge,
    ResultTestPressure,
    ResultChecks,
    ResultColumnCount
};

// The names of the checks a segment fails, from the text table, joined by ", ".
QString failedCheckNames(unsigned checks);

class LineResultsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The line and its profile, or none: an empty table.
    void setProfile(const Line &line, const std::optional<LineProfile> &profile);
    void setColours(const QBrush &pass, const QBrush &failGround, const QBrush &failInk);
    QString cellText(int row, int column) const;

private:
    Line line_;
    std::optional<LineProfile> profile_;
    QBrush pass_, failGround_, failInk_;
};
