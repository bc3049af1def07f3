// The pipe list's rules: descriptions, the sum of the shown texts, the clipboard text.
#include "core/pipelist.h"

#include "catalogue/tables.h"
#include "core/numbertext.h"
#include "texts/cs.h"

#include <iterator>

namespace {

constexpr std::array<int, PipeColumnCount> TitleSlots{191, 192, 193, 194, 195, 196, 218};
constexpr int SumLabelSlot = 197;
constexpr int NoSumYetSlot = 207;

// Description slots: each family's opening, then the pieces between the selections.
constexpr std::array<int, FamilyCount> OpeningSlots{176, 181, 183, 186, 187, 188, 190};
constexpr int BeforeDiameter = 177, BeforePressure = 178, BeforeCoefficient = 179, BeforeMaterial = 180, Between = 182,
              AfterThickness = 184, AfterLining = 185, AfterStiffness = 189;

// Lists per family, in tab order, that a description needs.
constexpr std::array<int, FamilyCount> ListCounts{4, 2, 3, 2, 2, 3, 2};

} // namespace

QString trimmedText(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= u' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= u' ')
        --last;
    return text.mid(first, last - first);
}

QString pipeDescription(const PipeSelection &s)
{
    if (s.family < 0 || s.family >= FamilyCount || s.items.size() < ListCounts[std::size_t(s.family)])
        return {};
    const auto item = [&s](int i) { return trimmedText(s.items[i]); };
    const auto slot = [](int i) { return textSlot(i); };
    QString text = slot(OpeningSlots[std::size_t(s.family)]) + slot(BeforeDiameter);
    switch (s.family) {
    case FamilyPo:
        return text + item(3) + slot(BeforePressure) + item(0) + slot(BeforeCoefficient) + item(1) +
               slot(BeforeMaterial) + item(2);
    case FamilyDi:
        return text + item(1) + slot(Between) + item(0);
    case FamilySt: {
        // The nominal diameter alone: the list's item also carries the series.
        const int row = s.positions.empty() ? -1 : s.positions.front();
        if (row >= 0 && row < int(std::size(DiametersSt)))
            text += QString::number(DiametersSt[std::size_t(row)]);
        text += slot(Between) + item(1) + slot(AfterThickness) + slot(Between) + item(2);
        if (s.lined)
            text += slot(Between) + trimmedText(formatGeneral(s.liningThickness)) + slot(AfterThickness) +
                    slot(AfterLining);
        return text;
    }
    case FamilyPe:
    case FamilyPu:
    case FamilyAc:
        return text + item(1) + slot(BeforePressure) + item(0);
    case FamilyFr:
        return text + item(2) + slot(BeforePressure) + item(1) + slot(Between) + item(0) + slot(AfterStiffness);
    default:
        return {};
    }
}

PipeCells PipeList::titles()
{
    PipeCells cells;
    for (int c = 0; c < PipeColumnCount; ++c)
        cells[std::size_t(c)] = textSlot(TitleSlots[std::size_t(c)]);
    return cells;
}

bool PipeList::add(PipeRow row)
{
    const QString &total = row.cells[ColumnHeadLoss];
    if (total.isEmpty())
        return false;
    // The sum adds what the list shows, so it equals the sum of the listed values.
    sum_ += parseDecimal(total).value_or(0);
    changed_ = true;
    rows_.push_back(std::move(row));
    return true;
}

bool PipeList::remove(std::size_t index)
{
    if (index >= rows_.size())
        return false;
    const auto it = rows_.begin() + std::ptrdiff_t(index);
    sum_ -= parseDecimal(it->cells[ColumnHeadLoss]).value_or(0);
    rows_.erase(it);
    if (rows_.empty())
        sum_ = 0;
    changed_ = true;
    return true;
}

PipeCells PipeList::sumCells() const
{
    PipeCells cells;
    cells[ColumnGradient] = textSlot(SumLabelSlot);
    cells[ColumnHeadLoss] = changed_ ? formatFixed(sum_, 2) : textSlot(NoSumYetSlot);
    return cells;
}

QString PipeList::clipboardText(const QString &decimalPoint) const
{
    const bool comma = decimalPoint == QStringLiteral(",");
    const QString lineEnd = QStringLiteral("\r\n");
    const auto line = [&](const PipeCells &cells, bool convert) {
        QStringList parts;
        for (QString cell : cells) {
            if (convert)
                cell.replace(QLatin1Char('.'), QLatin1Char(','));
            parts << cell;
        }
        return parts.join(QLatin1Char('\t')) + lineEnd;
    };
    QString text = line(titles(), false);
    for (const PipeRow &row : rows_)
        text += line(row.cells, comma);
    return text + line(sumCells(), comma);
}
