// The nodes table: the typed line's cells under the line file's columns, each node's results after
// them, and the faults of each cell in the warning colour with their reasons.
#pragma once

#include "catalogue/entries.h"
#include "core/linedocument.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <optional>
#include <span>
#include <vector>

// The read-only columns after the line file's: each node's results.
enum LineNodeResult : int { NodeHgl, NodePressureHead, NodePressure, NodeMaxHead, NodeMinHead, NodeResultCount };
inline constexpr int LineNodeColumnCount = LineFileColumnCount + NodeResultCount;

class LineNodesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    LineNodesModel(std::vector<LineDocumentRow> &rows, std::span<const CatalogueEntry> catalogue,
                   QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Rows changed behind the model's back (a pasted block, a file, the pipe list): shown anew.
    void reset();
    void insertRowAt(int row);
    void removeRowsAt(int first, int count);

    // The faults of the rows, and the profile of the nodes that made it; the rows of the nodes.
    void setOutcome(std::vector<LineDocumentFault> faults, std::optional<LineProfile> profile,
                    std::vector<int> nodeRows);
    void setWarningColours(const QBrush &ground, const QBrush &ink);
    // The reasons for a cell, one a line; empty when it is usable.
    QString faultText(int row, int column) const;

    // Tab-separated lines of the rectangle's cells as the table shows them, with `decimal`.
    QString copyText(int top, int left, int bottom, int right, QChar decimal) const;

signals:
    // After every change the user made.
    void edited();

private:
    QString resultText(int row, int column) const;

    std::vector<LineDocumentRow> &rows_;
    std::span<const CatalogueEntry> catalogue_;
    std::vector<LineDocumentFault> faults_;
    std::optional<LineProfile> profile_;
    std::vector<int> nodeOfRow_; // −1 for a row with no node in the profile
    QBrush warningGround_, warningInk_;
};
