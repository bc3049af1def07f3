// The sizing table's numbers, rows and texts.
#include "sizing/sizingmodel.h"

#include "core/numbertext.h"
#include "texts/cs.h"
#include "texts/slotnames.h"

#include <QStringList>
#include <algorithm>
#include <numeric>

namespace {

std::vector<SweepPipe> sweepPipes(const std::vector<CatalogueEntry> &entries)
{
    std::vector<SweepPipe> pipes;
    pipes.reserve(entries.size());
    for (const CatalogueEntry &e : entries)
        pipes.push_back({e.innerDiameter, e.family});
    return pipes;
}

QString signedFixed(double x, int decimals)
{
    const QString text = formatFixed(x, decimals);
    return x > 0 && text != formatFixed(0, decimals) ? QStringLiteral("+") + text : text;
}

// The Darcy–Weisbach gradient against the Hazen–Williams one, %.
std::optional<double> difference(const PipeResult &r)
{
    if (!(r.hwGradient > 0))
        return std::nullopt;
    return (r.dw.gradient - r.hwGradient) / r.hwGradient * 100;
}

constexpr Qt::Alignment NumberAlignment = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

SizingModel::SizingModel(QObject *parent) : SizingModel(catalogueEntries(), parent)
{
}

SizingModel::SizingModel(std::vector<CatalogueEntry> entries, QObject *parent)
    : QAbstractTableModel(parent), entries_(std::move(entries)), sweep_(sweepPipes(entries_)),
      results_(entries_.size()), passes_(entries_.size(), false), rowOfEntry_(entries_.size(), -1)
{
    const std::vector<SweepPipe> pipes = sweepPipes(entries_);
    byDiameter_ = byInnerDiameter(pipes);
}

int SizingModel::entryOf(int row) const
{
    return row >= 0 && std::size_t(row) < rows_.size() ? rows_[std::size_t(row)] : -1;
}

int SizingModel::rowOf(int entry) const
{
    return entry >= 0 && std::size_t(entry) < rowOfEntry_.size() ? rowOfEntry_[std::size_t(entry)] : -1;
}

void SizingModel::setInput(const SizingInput &input)
{
    input_ = input;
    if (input_.flow)
        sweep_.run(*input_.flow, input_.length, input_.parameters, results_);
    else
        std::fill(results_.begin(), results_.end(), std::nullopt);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        passes_[i] =
            input_.criteria && results_[i] && meetsCriteria(*results_[i], entries_[i].pressure, *input_.criteria);

    std::vector<int> rows = visibleEntries();
    const int before = int(rows_.size());
    const int after = int(rows.size());
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        rows_ = std::move(rows);
        endInsertRows();
    } else if (after < before) {
        beginRemoveRows({}, after, before - 1);
        rows_ = std::move(rows);
        endRemoveRows();
    } else {
        rows_ = std::move(rows);
    }
    std::fill(rowOfEntry_.begin(), rowOfEntry_.end(), -1);
    for (std::size_t r = 0; r < rows_.size(); ++r)
        rowOfEntry_[std::size_t(rows_[r])] = int(r);
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, SizingColumnCount - 1));
}

std::optional<double> SizingModel::sortKey(int entry, int column) const
{
    const CatalogueEntry &e = entries_[std::size_t(entry)];
    const std::optional<PipeResult> &r = results_[std::size_t(entry)];
    switch (column) {
    case SizingColumnMark:
        return passes_[std::size_t(entry)] ? 0 : 1;
    case SizingColumnFamily:
        return double(e.family);
    case SizingColumnPressure:
        return e.pressure;
    case SizingColumnInnerDiameter:
        return e.innerDiameter;
    default:
        break;
    }
    if (!r)
        return std::nullopt;
    switch (column) {
    case SizingColumnVelocity:
        return r->velocity;
    case SizingColumnHwGradient:
        return r->hwGradient;
    case SizingColumnHwHeadLoss:
        return r->hwHeadLoss;
    case SizingColumnDwGradient:
        return r->dw.gradient;
    case SizingColumnDwHeadLoss:
        return r->dw.headLoss;
    case SizingColumnDifference:
        return difference(*r);
    default:
        return std::nullopt;
    }
}

// The chosen families' pipes (only the passing ones if asked) in the sort order; ties, and the
// inner diameter itself, in the order of the bores, ties in catalogue order, as the command line lists.
std::vector<int> SizingModel::visibleEntries() const
{
    std::vector<int> rows;
    rows.reserve(entries_.size());
    for (const std::size_t i : byDiameter_) {
        const int family = entries_[i].family;
        if (family < 0 || family >= FamilyCount || !input_.families[std::size_t(family)])
            continue;
        if (input_.passingOnly && !passes_[i])
            continue;
        rows.push_back(int(i));
    }
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    if (sortColumn_ == SizingColumnDescription) {
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            const int c = entries_[std::size_t(a)].description.compare(entries_[std::size_t(b)].description);
            return descending ? c > 0 : c < 0;
        });
    } else if (sortColumn_ == SizingColumnInnerDiameter) {
        if (descending)
            std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
                return entries_[std::size_t(a)].innerDiameter > entries_[std::size_t(b)].innerDiameter;
            });
    } else {
        std::vector<std::pair<std::optional<double>, int>> keyed;
        keyed.reserve(rows.size());
        for (const int e : rows)
            keyed.emplace_back(sortKey(e, sortColumn_), e);
        // Pipes without a number go last either way.
        std::stable_sort(keyed.begin(), keyed.end(), [&](const auto &a, const auto &b) {
            if (!a.first || !b.first)
                return a.first.has_value() && !b.first.has_value();
            return descending ? *a.first > *b.first : *a.first < *b.first;
        });
        for (std::size_t n = 0; n < keyed.size(); ++n)
            rows[n] = keyed[n].second;
    }
    return rows;
}

void SizingModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= SizingColumnCount)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> entriesBefore;
    entriesBefore.reserve(std::size_t(before.size()));
    for (const QModelIndex &i : before)
        entriesBefore.push_back(entryOf(i.row()));
    sortColumn_ = column;
    sortOrder_ = order;
    rows_ = visibleEntries();
    std::fill(rowOfEntry_.begin(), rowOfEntry_.end(), -1);
    for (std::size_t r = 0; r < rows_.size(); ++r)
        rowOfEntry_[std::size_t(rows_[r])] = int(r);
    QModelIndexList after;
    for (qsizetype n = 0; n < before.size(); ++n) {
        const int row = rowOf(entriesBefore[std::size_t(n)]);
        after << (row < 0 ? QModelIndex() : index(row, before[n].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void SizingModel::setPassBrush(const QBrush &brush)
{
    passBrush_ = brush;
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, SizingColumnCount - 1), {Qt::BackgroundRole});
}

QString SizingModel::title(int column)
{
    return column >= 0 && column < SizingColumnCount ? textSlot(SizingText::ColumnMark + column) : QString();
}

QString SizingModel::cellText(int entry, int column) const
{
    const CatalogueEntry &e = entries_[std::size_t(entry)];
    switch (column) {
    case SizingColumnMark:
        return passes_[std::size_t(entry)] ? textSlot(SizingText::PassMark) : QString();
    case SizingColumnFamily:
        return textSlot(SizingText::FamilyNames + e.family);
    case SizingColumnDescription:
        return e.description;
    case SizingColumnPressure:
        return e.pressure ? formatGeneral(*e.pressure) : QString();
    case SizingColumnInnerDiameter:
        return formatGeneral(e.innerDiameter);
    default:
        break;
    }
    const std::optional<PipeResult> &r = results_[std::size_t(entry)];
    if (!r)
        return {};
    switch (column) {
    case SizingColumnVelocity:
        return formatFixed(r->velocity, 2);
    case SizingColumnHwGradient:
        return formatFixed(r->hwGradient * 1000, 3);
    case SizingColumnHwHeadLoss:
        return r->hwHeadLoss ? formatFixed(*r->hwHeadLoss, 2) : QString();
    case SizingColumnDwGradient:
        return formatFixed(r->dw.gradient * 1000, 3);
    case SizingColumnDwHeadLoss:
        return r->dw.headLoss ? formatFixed(*r->dw.headLoss, 2) : QString();
    case SizingColumnDifference: {
        const std::optional<double> d = difference(*r);
        return d ? signedFixed(*d, 1) : QString();
    }
    default:
        return {};
    }
}

int SizingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int SizingModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : SizingColumnCount;
}

QVariant SizingModel::data(const QModelIndex &index, int role) const
{
    const int entry = entryOf(index.row());
    if (entry < 0 || index.column() < 0 || index.column() >= SizingColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(entry, index.column());
    case Qt::ToolTipRole:
        return index.column() == SizingColumnDescription ? entries_[std::size_t(entry)].description : QVariant();
    case Qt::TextAlignmentRole:
        if (index.column() == SizingColumnMark)
            return int(Qt::AlignCenter);
        return int(index.column() <= SizingColumnDescription ? Qt::AlignLeft | Qt::AlignVCenter : NumberAlignment);
    case Qt::BackgroundRole:
        return passes_[std::size_t(entry)] && passBrush_.style() != Qt::NoBrush ? QVariant(passBrush_) : QVariant();
    default:
        return {};
    }
}

QVariant SizingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return title(section);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter | Qt::TextWordWrap);
    return {};
}

QString SizingModel::copyText(const QString &decimalPoint) const
{
    const bool comma = decimalPoint == QStringLiteral(",");
    const QString lineEnd = QStringLiteral("\r\n");
    QStringList titles;
    for (int c = 0; c < SizingColumnCount; ++c)
        titles << title(c);
    QString text = titles.join(u'\t') + lineEnd;
    for (const int entry : rows_) {
        QStringList cells;
        for (int c = 0; c < SizingColumnCount; ++c) {
            QString cell = cellText(entry, c);
            if (comma)
                cell.replace(u'.', u',');
            cells << cell;
        }
        text += cells.join(u'\t') + lineEnd;
    }
    return text;
}
