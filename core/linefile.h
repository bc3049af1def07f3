// The line file: a CSV table of a line's nodes, each row also holding the segment that ends at
// its node. The command line's profile command and the line window read it; the window writes it.
#pragma once

#include "catalogue/entries.h"
#include "core/line.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <span>
#include <vector>

// The columns a line file may hold, in the order the writer writes them.
inline constexpr const char *LineFileColumns[] = {"name",          "chainage_m",        "elevation_m",
                                                  "ground_m",      "offtake_lps",       "pipe",
                                                  "family",        "inner_diameter_mm", "c",
                                                  "roughness_mm",  "wall_thickness_mm", "youngs_modulus_gpa",
                                                  "poisson_ratio", "rating_bar",        "surge_allowance",
                                                  "minor_k"};
inline constexpr int LineFileColumnCount = int(std::size(LineFileColumns));
// Where the segment's columns start in LineFileColumns.
inline constexpr int FirstSegmentColumn = 5;
// The columns' indexes in LineFileColumns.
namespace LineColumn {
enum : int {
    Name,
    Chainage,
    Elevation,
    Ground,
    Offtake,
    Pipe,
    Family,
    Diameter,
    C,
    Roughness,
    Wall,
    Youngs,
    Poisson,
    Rating,
    Allowance,
    MinorK,
};
static_assert(MinorK + 1 == LineFileColumnCount);
static_assert(Pipe == FirstSegmentColumn);
} // namespace LineColumn

// What is wrong with a file, and where: its line (1-based, the header is line 1; 0 for the file
// as a whole), the column and the value as written; reason is from the text table.
struct LineFileFault {
    int line = 0;
    QString column;
    QString value;
    QString reason;
};

struct LineFile {
    Line line;
    std::vector<int> nodeLines; // the file line of each node, for faults found later
    std::optional<LineFileFault> fault;
};

// One row of a line file, its cells under LineFileColumns (empty: not given), read as the file
// reader reads a row; the line window reads its table with it.
struct LineRowRules {
    const LineDefaults &defaults;
    std::span<const CatalogueEntry> catalogue;
    SizingFormula formula = SizingFormula::HazenWilliams;
    QChar decimal = u'.';
};
// A cell that cannot be used: its column in LineFileColumns, the value as given, why.
struct LineCellFault {
    int column = 0;
    QString value;
    QString reason;
};
struct LineRowRead {
    LineNode node;
    std::optional<LineSegment> segment; // none on the first row and while the segment has a fault
    std::vector<LineCellFault> faults;  // every one, in the order a file reader meets them
};
// first: the line's first node, which has no segment; previousChainage: the node before's.
LineRowRead readLineRow(std::span<const QString, LineFileColumnCount> cells, const LineRowRules &rules, bool first,
                        std::optional<double> previousChainage);

// The bytes as read (UTF-8, a byte-order mark and CR LF line ends tolerated, blank lines skipped).
// The header decides the form: with a ";" in it fields are separated by ";" and numbers take ",",
// else "," and ".". A segment with a pipe takes that catalogue entry's bore, wall, rating and
// family, and the family's defaults; each value the row gives overrides. The formula decides what
// a segment must have: C for Hazen–Williams, k for Darcy–Weisbach.
LineFile readLineFile(const QByteArray &bytes, const LineDefaults &defaults, std::span<const CatalogueEntry> catalogue,
                      SizingFormula formula);

// The "," form with every value in force, every column present; read back it gives the same line.
QByteArray writeLineFile(const Line &line);

// The node row and column (−1: none) a profile's fault is about, with the value in force there;
// node −1 for a fault of no row.
struct LineFaultCell {
    int node = -1;
    int column = -1;
    std::optional<double> value;
};
LineFaultCell lineFaultCell(const Line &line, const LineFault &fault);

// A profile's fault where the file gave its cause: the file line and the column of the node or
// segment it names (a segment is on its downstream node's row); line 0 for a fault of no row.
LineFileFault lineFileFault(const LineFile &file, const LineFault &fault);

// The fault as one line: "line 3, pipe "xy": unknown pipe ID" ("line 3, pipe "xy"" is the subject).
QString lineFileFaultSubject(const LineFileFault &fault);

// Why a profile failed, from the text table.
QString lineFaultReason(LineFaultKind kind);
