// Editing a typed line as the line window does: cells pasted from and copied to a spreadsheet,
// and rows made from the main window's pipe list.
#pragma once

#include "catalogue/entries.h"
#include "core/linedocument.h"
#include "core/pipelist.h"

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

// A block as a spreadsheet copies it: rows by line ends (CR LF or LF), cells by tabs; the empty
// line after the last line end is no row.
std::vector<QStringList> clipboardBlock(const QString &text);

// A number typed or pasted, in the program's form: `decimal` becomes "." (and a lone "," too when
// no "." is in the text); a text that is then no number stays as given.
QString numberFromText(const QString &text, QChar decimal);

// A cell typed or pasted, in the document's form: in a number column `decimal` becomes "." (a
// "," is taken as the decimal point too when the program's "." is not in the text); a pipe given by
// its description as the table shows it becomes its catalogue ID. Anything else stays as given, for
// the reader to name.
QString cellFromText(int column, const QString &text, QChar decimal, std::span<const CatalogueEntry> catalogue);

// A cell as the table shows it and the copy gives it: numbers with `decimal`, a catalogue pipe by
// its description.
QString cellText(int column, const QString &cell, QChar decimal, std::span<const CatalogueEntry> catalogue);

// Pastes the block with its top left at (row, column), adding rows as it needs; cells past the
// last column are left out, and their count returned, so the caller can say so.
int pasteBlock(std::vector<LineDocumentRow> &rows, int row, int column, const std::vector<QStringList> &block,
               QChar decimal, std::span<const CatalogueEntry> catalogue);

// One segment per pipe: the first node at chainage 0, each later one a pipe length further on,
// with its catalogue ID (or its family and bore where the catalogue has no such pipe, as a steel
// pipe with a lining of its own); elevations are left to the user. The flow is the first pipe's.
struct LineFromList {
    std::vector<LineDocumentRow> rows;
    QString flow;
};
LineFromList lineFromPipeList(std::span<const PipeRow> pipes, std::span<const CatalogueEntry> catalogue);
