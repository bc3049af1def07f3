// Paste, copy and the pipe list for the line window's table.
#include "core/lineediting.h"

#include "core/plainnumber.h"

#include <algorithm>
#include <cmath>

namespace {

bool isNumberColumn(int column)
{
    return column != LineColumn::Name && column != LineColumn::Pipe && column != LineColumn::Family;
}

QString numberText(double x)
{
    return QString::fromLatin1(shortestText(x));
}

} // namespace

std::vector<QStringList> clipboardBlock(const QString &text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(u'\r', u'\n');
    if (plain.endsWith(u'\n'))
        plain.chop(1);
    std::vector<QStringList> out;
    if (plain.isEmpty())
        return out;
    for (const QString &line : plain.split(u'\n'))
        out.push_back(line.split(u'\t'));
    return out;
}

QString numberFromText(const QString &text, QChar decimal)
{
    const QString given = text.trimmed();
    QString plain = given;
    if (decimal != u'.' && !plain.contains(u'.'))
        plain.replace(decimal, u'.');
    if (!plain.contains(u'.') && plain.count(u',') == 1)
        plain.replace(u',', u'.');
    return parsePlainNumber(plain) ? plain : given;
}

QString cellFromText(int column, const QString &text, QChar decimal, std::span<const CatalogueEntry> catalogue)
{
    const QString given = text.trimmed();
    if (column == LineColumn::Pipe) {
        if (given.isEmpty() || findCatalogueEntry(catalogue, given))
            return given;
        for (const CatalogueEntry &e : catalogue)
            if (e.description == given)
                return e.id;
        return given;
    }
    return isNumberColumn(column) ? numberFromText(given, decimal) : given;
}

QString cellText(int column, const QString &cell, QChar decimal, std::span<const CatalogueEntry> catalogue)
{
    if (column == LineColumn::Pipe) {
        const CatalogueEntry *e = cell.isEmpty() ? nullptr : findCatalogueEntry(catalogue, cell);
        return e ? e->description : cell;
    }
    if (!isNumberColumn(column) || decimal == u'.' || !parsePlainNumber(cell))
        return cell;
    QString out = cell;
    return out.replace(u'.', decimal);
}

int pasteBlock(std::vector<LineDocumentRow> &rows, int row, int column, const std::vector<QStringList> &block,
               QChar decimal, std::span<const CatalogueEntry> catalogue)
{
    int leftOut = 0;
    row = std::max(row, 0);
    column = std::clamp(column, 0, LineFileColumnCount - 1);
    for (std::size_t r = 0; r < block.size(); ++r) {
        const std::size_t at = std::size_t(row) + r;
        if (rows.size() <= at)
            rows.resize(at + 1);
        const QStringList &cells = block[r];
        for (int c = 0; c < int(cells.size()); ++c) {
            const int to = column + c;
            if (to >= LineFileColumnCount) {
                leftOut += int(!cells[c].trimmed().isEmpty());
                continue;
            }
            rows[at].cells[std::size_t(to)] = cellFromText(to, cells[c], decimal, catalogue);
        }
    }
    return leftOut;
}

LineFromList lineFromPipeList(std::span<const PipeRow> pipes, std::span<const CatalogueEntry> catalogue)
{
    LineFromList out;
    if (pipes.empty())
        return out;
    LineDocumentRow start;
    start.cells[LineColumn::Chainage] = QStringLiteral("0");
    out.rows.push_back(start);
    double chainage = 0;
    for (const PipeRow &pipe : pipes) {
        chainage += pipe.length;
        LineDocumentRow row;
        row.cells[LineColumn::Chainage] = numberText(chainage);
        const PipeSelection &s = pipe.selection;
        const CatalogueEntry *entry = nullptr;
        for (const CatalogueEntry &e : catalogue)
            if (e.selection.family == s.family && e.selection.items == s.items && e.selection.lined == s.lined) {
                entry = &e;
                break;
            }
        if (entry)
            row.cells[LineColumn::Pipe] = entry->id;
        else
            row.cells[LineColumn::Family] = familyCode(s.family);
        // The bore the list computed with wins where it is not the catalogue's (a lining of its own).
        if (!entry || std::abs(entry->innerDiameter - pipe.innerDiameter) > 1e-9)
            row.cells[LineColumn::Diameter] = numberText(pipe.innerDiameter);
        out.rows.push_back(row);
    }
    out.flow = numberText(pipes.front().flow);
    return out;
}
