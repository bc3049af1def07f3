// The nodes table's model over the window's rows.
#include "line/linenodesmodel.h"

#include "core/lineediting.h"
#include "core/numbertext.h"
#include "texts/cs.h"
#include "texts/linetexts.h"
#include "texts/profiletexts.h"

namespace {

// Each column's title, from the command line's profile titles where it has one.
constexpr int ColumnTitles[LineNodeColumnCount] = {
    ProfileText::ColumnName,     ProfileText::ColumnChainage, ProfileText::ColumnElevation,
    ProfileText::ColumnGround,   LineText::ColumnOfftake,     LineText::ColumnPipe,
    LineText::ColumnFamily,      LineText::ColumnDiameter,    LineText::ColumnC,
    LineText::ColumnRoughness,   LineText::ColumnWall,        LineText::ColumnYoungs,
    LineText::ColumnPoisson,     ProfileText::ColumnRating,   LineText::ColumnAllowance,
    LineText::ColumnMinorK,      ProfileText::ColumnHgl,      ProfileText::ColumnPressureHead,
    ProfileText::ColumnPressure, ProfileText::ColumnMaxHead,  ProfileText::ColumnMinHead,
};

constexpr auto NumberAlignment = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

LineNodesModel::LineNodesModel(std::vector<LineDocumentRow> &rows, std::span<const CatalogueEntry> catalogue,
                               QObject *parent)
    : QAbstractTableModel(parent), rows_(rows), catalogue_(catalogue)
{
}

int LineNodesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int LineNodesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : LineNodeColumnCount;
}

QString LineNodesModel::faultText(int row, int column) const
{
    QStringList reasons;
    for (const LineDocumentFault &f : faults_)
        if (f.field == LineField::Cell && f.row == row && (f.column == column || (f.column < 0 && column == 0)))
            reasons << f.reason;
    return reasons.join(u'\n');
}

QString LineNodesModel::resultText(int row, int column) const
{
    if (!profile_ || row < 0 || row >= int(nodeOfRow_.size()) || nodeOfRow_[std::size_t(row)] < 0)
        return {};
    const NodeResult &n = profile_->nodes[std::size_t(nodeOfRow_[std::size_t(row)])];
    switch (column - LineFileColumnCount) {
    case NodeHgl:
        return formatFixed(n.hgl, 2);
    case NodePressureHead:
        return formatFixed(n.pressureHead, 2);
    case NodePressure:
        return formatFixed(n.pressure, 2);
    case NodeMaxHead:
        return n.maxHead ? formatFixed(*n.maxHead, 2) : QString();
    case NodeMinHead:
        return n.minHead ? formatFixed(*n.minHead, 2) : QString();
    default:
        return {};
    }
}

QVariant LineNodesModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row(), column = index.column();
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= LineNodeColumnCount)
        return {};
    const bool input = column < LineFileColumnCount;
    switch (role) {
    case Qt::DisplayRole:
        return input ? cellText(column, rows_[std::size_t(row)].cells[std::size_t(column)], u'.', catalogue_)
                     : resultText(row, column);
    case Qt::EditRole:
        return input ? rows_[std::size_t(row)].cells[std::size_t(column)] : QVariant();
    case Qt::ToolTipRole: {
        const QString why = input ? faultText(row, column) : QString();
        if (!why.isEmpty())
            return why;
        if (column == LineColumn::Pipe)
            return cellText(column, rows_[std::size_t(row)].cells[std::size_t(column)], u'.', catalogue_);
        return {};
    }
    case Qt::BackgroundRole:
        return input && !faultText(row, column).isEmpty() ? QVariant(warningGround_) : QVariant();
    case Qt::ForegroundRole:
        return input && !faultText(row, column).isEmpty() ? QVariant(warningInk_) : QVariant();
    case Qt::TextAlignmentRole:
        return int(column == LineColumn::Name || column == LineColumn::Pipe || column == LineColumn::Family
                       ? Qt::AlignLeft | Qt::AlignVCenter
                       : NumberAlignment);
    default:
        return {};
    }
}

bool LineNodesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int row = index.row(), column = index.column();
    if (role != Qt::EditRole || row < 0 || row >= int(rows_.size()) || column < 0 || column >= LineFileColumnCount)
        return false;
    QString &cell = rows_[std::size_t(row)].cells[std::size_t(column)];
    const QString text = cellFromText(column, value.toString(), u'.', catalogue_);
    if (cell == text)
        return true;
    cell = text;
    // A pipe brings its own family; a family of another pipe would only be a fault.
    if (column == LineColumn::Pipe && !text.isEmpty())
        if (const CatalogueEntry *e = findCatalogueEntry(catalogue_, text))
            rows_[std::size_t(row)].cells[LineColumn::Family] = familyCode(e->family);
    // A ΣK typed over summed fittings replaces them.
    if (column == LineColumn::MinorK)
        rows_[std::size_t(row)].fittings.clear();
    emit dataChanged(this->index(row, 0), this->index(row, LineFileColumnCount - 1));
    emit edited();
    return true;
}

Qt::ItemFlags LineNodesModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() < LineFileColumnCount ? base | Qt::ItemIsEditable : base;
}

QVariant LineNodesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= LineNodeColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return textSlot(ColumnTitles[section]);
    if (role == Qt::ToolTipRole && section > LineColumn::Pipe && section < LineFileColumnCount)
        return textSlot(LineText::MissingColumnsHint);
    return {};
}

void LineNodesModel::reset()
{
    beginResetModel();
    endResetModel();
}

void LineNodesModel::insertRowAt(int row)
{
    row = std::clamp(row, 0, int(rows_.size()));
    beginInsertRows({}, row, row);
    rows_.insert(rows_.begin() + row, LineDocumentRow{});
    nodeOfRow_.clear(); // the outcome that follows the edit sets them again
    endInsertRows();
    emit edited();
}

void LineNodesModel::removeRowsAt(int first, int count)
{
    first = std::clamp(first, 0, int(rows_.size()));
    count = std::clamp(count, 0, int(rows_.size()) - first);
    if (count == 0)
        return;
    beginRemoveRows({}, first, first + count - 1);
    rows_.erase(rows_.begin() + first, rows_.begin() + first + count);
    nodeOfRow_.clear();
    endRemoveRows();
    emit edited();
}

void LineNodesModel::setOutcome(std::vector<LineDocumentFault> faults, std::optional<LineProfile> profile,
                                std::vector<int> nodeRows)
{
    faults_ = std::move(faults);
    profile_ = std::move(profile);
    nodeOfRow_.assign(rows_.size(), -1);
    if (profile_)
        for (std::size_t n = 0; n < nodeRows.size() && n < profile_->nodes.size(); ++n)
            if (nodeRows[n] >= 0 && nodeRows[n] < int(nodeOfRow_.size()))
                nodeOfRow_[std::size_t(nodeRows[n])] = int(n);
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, LineNodeColumnCount - 1));
}

void LineNodesModel::setWarningColours(const QBrush &ground, const QBrush &ink)
{
    warningGround_ = ground;
    warningInk_ = ink;
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, LineFileColumnCount - 1));
}

QString LineNodesModel::copyText(int top, int left, int bottom, int right, QChar decimal) const
{
    QStringList lines;
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c) {
            if (c < LineFileColumnCount) {
                cells << cellText(c, rows_[std::size_t(r)].cells[std::size_t(c)], decimal, catalogue_);
            } else {
                QString result = resultText(r, c);
                cells << (decimal == u'.' ? result : result.replace(u'.', decimal));
            }
        }
        lines << cells.join(u'\t');
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
