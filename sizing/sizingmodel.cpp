// The sizing table's numbers, rows and texts.
#include "sizing/sizingmodel.h"

#include "core/numbertext.h"
#include "texts/cs.h"
#include "texts/slotnames.h"

#include <QCollator>
#include <QLocale>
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

std::vector<QCollatorSortKey> collationKeys(const std::vector<CatalogueEntry> &entries)
{
    // The program's language, not the system's: the C locale's collator ignores numeric mode.
    QCollator collator{QLocale(textSlot(SizingText::CollationLocale))};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(entries.size());
    for (const CatalogueEntry &e : entries)
        keys.push_back(collator.sortKey(e.description));
    return keys;
}

constexpr Qt::Alignment NumberAlignment = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

SizingModel::SizingModel(QObject *parent) : SizingModel(catalogueEntries(), parent)
{
}

SizingModel::SizingModel(std::vector<CatalogueEntry> entries, QObject *parent)
    : QAbstractTableModel(parent), catalogue_(std::move(entries)), entries_(catalogue_),
      descriptionKeys_(collationKeys(entries_)), sweep_(sweepPipes(entries_)), results_(entries_.size()),
      passes_(entries_.size(), false), kept_(entries_.size(), true), rowOfEntry_(entries_.size(), -1)
{
    const std::vector<SweepPipe> pipes = sweepPipes(entries_);
    byDiameter_ = byInnerDiameter(pipes);
}

void SizingModel::setLining(std::optional<double> lining)
{
    if (lining == lining_)
        return;
    lining_ = lining;
    applyLining();
}

void SizingModel::applyLining()
{
    bool changed = false;
    for (std::size_t i = 0; i < catalogue_.size(); ++i) {
        const CatalogueEntry &base = catalogue_[i];
        if (base.family != FamilySt || !base.selection.lined)
            continue;
        CatalogueEntry e = base;
        if (lining_) {
            // A lining the steel tab refuses for this bore leaves the pipe without results.
            const std::optional<CatalogueEntry> lined = withLining(base, *lining_);
            e = lined.value_or(base);
            if (!lined) {
                e.selection.liningThickness = *lining_;
                e.description = pipeDescription(e.selection);
                e.innerDiameter = 0;
            }
        }
        changed = changed || e.innerDiameter != entries_[i].innerDiameter || e.description != entries_[i].description;
        entries_[i] = std::move(e);
    }
    if (!changed)
        return;
    const std::vector<SweepPipe> pipes = sweepPipes(entries_);
    sweep_ = CatalogueSweep(pipes);
    byDiameter_ = byInnerDiameter(pipes);
    descriptionKeys_ = collationKeys(entries_);
    ++revision_;
}

QStringList SizingModel::extremeTexts(int column) const
{
    if (column < SizingColumnVelocity || column >= SizingColumnCount)
        return {};
    int low = -1, high = -1;
    std::optional<double> lowest, highest;
    for (const int entry : rows_) {
        const std::optional<double> x = sortKey(entry, column);
        if (!x)
            continue;
        if (!lowest || *x < *lowest) {
            lowest = x;
            low = entry;
        }
        if (!highest || *x > *highest) {
            highest = x;
            high = entry;
        }
    }
    if (low < 0)
        return {};
    return {cellText(low, column), cellText(high, column)};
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
    if (input_.perBore) {
        std::vector<BorePipe> pipes;
        pipes.reserve(entries_.size());
        for (std::size_t i = 0; i < entries_.size(); ++i)
            pipes.push_back({entries_[i].family, entries_[i].innerDiameter, entries_[i].pressure, passes_[i]});
        kept_ = onePerBore(pipes);
    } else {
        std::fill(kept_.begin(), kept_.end(), true);
    }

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
        if ((input_.passingOnly && !passes_[i]) || !kept_[i])
            continue;
        rows.push_back(int(i));
    }
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    if (sortColumn_ == SizingColumnDescription) {
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            const int c = descriptionKeys_[std::size_t(a)].compare(descriptionKeys_[std::size_t(b)]);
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
    if (column == SizingColumnPressure)
        return textSlot(SizingText::ColumnPressureClass);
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
        return e.innerDiameter > 0 ? formatGeneral(e.innerDiameter) : QString();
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

NoPass SizingModel::whyNonePasses() const
{
    if (!input_.criteria)
        return {NoPassReason::NoResult, {}, {}};
    std::vector<std::optional<PipeResult>> results;
    std::vector<std::optional<double>> pressures;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const int family = entries_[i].family;
        if (family < 0 || family >= FamilyCount || !input_.families[std::size_t(family)])
            continue;
        results.push_back(results_[i]);
        pressures.push_back(entries_[i].pressure);
    }
    return ::whyNonePasses(results, pressures, *input_.criteria);
}
