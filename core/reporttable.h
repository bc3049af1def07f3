// A table of the report: its titles, rows and total as printed.
#pragma once

#include <QStringList>
#include <vector>

struct ReportTable {
    QStringList headers;
    std::vector<bool> numeric; // per column: right-aligned numbers
    std::vector<QStringList> rows;
    QStringList total; // empty: no total row
    // The least share of the width the first wordy column takes; 0: its own width, for a table of
    // many numbers that needs the room.
    double minTextShare = 0.18;
};
