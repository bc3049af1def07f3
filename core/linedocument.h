// A line as the user typed it: every node row's cells under the line file's columns, each
// segment's fittings, both ends and the options. The line window edits it; the list file and the
// session file keep it with the pipe list, so nothing typed is lost, usable or not.
#pragma once

#include "catalogue/entries.h"
#include "core/hydraulicprefs.h"
#include "core/line.h"
#include "core/linefile.h"

#include <QString>
#include <array>
#include <optional>
#include <span>
#include <vector>

// Fittings of one kind on a segment; id is a key of the fittings table, count how many.
struct LineFitting {
    QString id;
    int count = 1;
    friend bool operator==(const LineFitting &, const LineFitting &) = default;
};

struct LineDocumentRow {
    // As typed, numbers in the program's own form ("." decimals), under LineFileColumns.
    std::array<QString, LineFileColumnCount> cells;
    // The segment's fittings; when there are any, minor_k holds their sum.
    std::vector<LineFitting> fittings;
    friend bool operator==(const LineDocumentRow &, const LineDocumentRow &) = default;
};

struct LinePumpPointText {
    QString flow; // L/s, as typed
    QString head; // m, as typed
    friend bool operator==(const LinePumpPointText &, const LinePumpPointText &) = default;
};

struct LineDocument {
    std::vector<LineDocumentRow> rows;
    UpstreamKind upstream = UpstreamKind::Reservoir;
    QString headStart; // m, the reservoir's level
    std::vector<LinePumpPointText> pump;
    QString sumpLevel; // m
    DownstreamKind downstream = DownstreamKind::Outlet;
    QString flow;    // L/s entering the line
    QString headEnd; // m, the tank's level
    SizingFormula formula = SizingFormula::HazenWilliams;
    QString closureTime; // s; empty: no water hammer
    PipeSupport support = PipeSupport::ExpansionJoints;
    friend bool operator==(const LineDocument &, const LineDocument &) = default;

    // Nothing typed anywhere: a list file without a line stays a version-1 file.
    bool isEmpty() const { return *this == LineDocument{}; }
};

// What a fault of a typed line is about: a node row's cell, a pump point's field, or an end's field.
enum class LineField { Cell, PumpFlow, PumpHead, HeadStart, SumpLevel, Flow, HeadEnd, ClosureTime };

struct LineDocumentFault {
    LineField field = LineField::Cell;
    int row = -1;    // the document row or pump point; −1 for none
    int column = -1; // in LineFileColumns, for a cell; −1 for the whole row
    QString reason;  // from the text table
};

// A typed line made ready for profileLine. Rows with nothing typed are passed over; every other
// cell is read as the line file's reader reads it, and every fault is kept, not only the first.
struct LineResolution {
    std::optional<Line> line;  // when every row is usable and there are at least two nodes
    LineConditions conditions; // the ends and options, each usable field in force
    bool conditionsUsable = false;
    std::vector<int> nodeRows; // the document row of each node of line
    std::vector<LineDocumentFault> faults;

    bool usable() const { return line && conditionsUsable; }
};

// C, k, E and the allowance per family from defaults; the water temperature from hydraulic, the
// velocity band from sizing.
LineResolution resolveLineDocument(const LineDocument &document, const LineDefaults &defaults,
                                   std::span<const CatalogueEntry> catalogue, const HydraulicPrefs &hydraulic,
                                   const SizingPrefs &sizing);

// The field or cell a profile's fault is about, for a resolution that gave that line.
LineDocumentFault lineDocumentFault(const LineResolution &resolution, const LineFault &fault);
