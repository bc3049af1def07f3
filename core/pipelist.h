// The pipe list without widgets: its rows as shown, what made each one, the running sum
// of the shown head losses and the text copied for a spreadsheet.
#pragma once

#include "core/family.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <vector>

// What the user picked on a family tab: the selection lists' positions and their texts
// (trimmed) in tab order, and for steel the lining.
struct PipeSelection {
    int family = FamilyNone;
    std::vector<int> positions;
    QStringList items;
    bool lined = false;         // St: inner concrete lining switched on
    double liningThickness = 0; // St, mm
    friend bool operator==(const PipeSelection &, const PipeSelection &) = default;
};

// Blanks and control characters off both ends, as a list's or a field's text is quoted.
QString trimmedText(const QString &text);

// The pipe in words, built from the text table; empty for no family or too few items.
QString pipeDescription(const PipeSelection &selection);

// The list's columns, in the order the grid and the copy show them.
enum PipeColumn : int {
    ColumnDescription,
    ColumnLength,
    ColumnFlow,
    ColumnVelocity,
    ColumnGradient,
    ColumnHeadLoss,
    ColumnCoefficient,
    PipeColumnCount
};
using PipeCells = std::array<QString, PipeColumnCount>;

struct PipeRow {
    PipeSelection selection;
    double innerDiameter = 0; // mm, as calculated
    double flow = 0;          // L/s
    double length = 0;        // m
    int coefficient = 0;      // Hazen–Williams C
    PipeCells cells;          // the texts shown, which the sum adds
    friend bool operator==(const PipeRow &, const PipeRow &) = default;
};

class PipeList {
public:
    static PipeCells titles();

    const std::vector<PipeRow> &rows() const { return rows_; }
    bool isEmpty() const { return rows_.empty(); }

    // Appends the row unless its head-loss cell is empty (no result to list).
    bool add(PipeRow row);
    // Removes pipe row index; an index past the pipes (the sum row) changes nothing.
    bool remove(std::size_t index);

    double sum() const { return sum_; }
    // The sum row's cells: its label and the sum, or the "nothing yet" slot before the first change.
    PipeCells sumCells() const;

    // Title line, the pipes and the sum row, tab-separated, each line ending in CR LF; with a
    // "," decimal separator every "." in the rows becomes ",".
    QString clipboardText(const QString &decimalPoint) const;

private:
    std::vector<PipeRow> rows_;
    double sum_ = 0;
    bool changed_ = false;
};
