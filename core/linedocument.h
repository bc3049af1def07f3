// A line as the user typed it: every node row's cells under the line file's columns, each
// segment's fittings, both ends and the options. The line window edits it; the list file and the
// session file keep it with the pipe list, so nothing typed is lost, usable or not.
#pragma once

#include "core/line.h"
#include "core/linefile.h"

#include <QString>
#include <array>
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
