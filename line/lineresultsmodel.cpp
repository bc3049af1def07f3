// The segments' results table.
#include "line/lineresultsmodel.h"

#include "core/numbertext.h"
#include "texts/cs.h"
#include "texts/linetexts.h"
#include "texts/profiletexts.h"
#include "texts/slotnames.h"

namespace {

constexpr int Titles[ResultColumnCount] = {
    -1,
    LineText::ColumnSegment,
    LineText::ColumnFlow,
    LineText::ColumnVelocity,
    ProfileText::ColumnHeadLoss,
    ProfileText::ColumnWaveSpeed,
    ProfileText::ColumnRating,
    ProfileText::ColumnMaxPressure,
    ProfileText::ColumnAllowableSurge,
    ProfileText::ColumnTestPressure,
    ProfileText::ColumnChecks,
};

// In the order of LineCheck's bits.
constexpr int CheckTitles[LineCheckCount] = {ProfileText::CheckClass, ProfileText::CheckSurgeClass,
                                             ProfileText::CheckSubAtmospheric, ProfileText::CheckColumnSeparation,
                                             ProfileText::CheckVelocity};

QString optionalFixed(const std::optional<double> &x, int decimals)
{
    return x ? formatFixed(*x, decimals) : QString();
}

} // namespace

QString failedCheckNames(unsigned checks)
{
    QStringList names;
    for (int c = 0; c < LineCheckCount; ++c)
        if (checks & (1u << c))
            names << textSlot(CheckTitles[c]);
    return names.join(QStringLiteral(", "));
}

int LineResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !profile_ ? 0 : int(profile_->segments.size());
}

int LineResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ResultColumnCount;
}

QString LineResultsModel::cellText(int row, int column) const
{
    if (!profile_ || row < 0 || row >= int(profile_->segments.size()))
        return {};
    const SegmentResult &s = profile_->segments[std::size_t(row)];
    switch (column) {
    case ResultMark:
        return s.checks == 0 ? textSlot(SizingText::PassMark) : QString();
    case ResultSegment: {
        const LineNode &from = line_.nodes[std::size_t(row)], &to = line_.nodes[std::size_t(row) + 1];
        const auto name = [](const LineNode &n) { return n.name.isEmpty() ? formatGeneral(n.chainage) : n.name; };
        return name(from) + QStringLiteral(" – ") + name(to);
    }
    case ResultFlow:
        return formatFixed(s.flow, 2);
    case ResultVelocity:
        return formatFixed(s.velocity, 2);
    case ResultHeadLoss:
        return formatFixed(s.headLoss, 2);
    case ResultWaveSpeed:
        return optionalFixed(s.waveSpeed, 0);
    case ResultRating:
        return optionalFixed(s.rating, 1);
    case ResultMaxPressure:
        return formatFixed(s.maxPressure, 2);
    case ResultAllowableSurge:
        return optionalFixed(s.allowableSurge, 1);
    case ResultTestPressure:
        return formatFixed(s.testPressure, 2);
    case ResultChecks:
        return failedCheckNames(s.checks);
    default:
        return {};
    }
}

QVariant LineResultsModel::data(const QModelIndex &index, int role) const
{
    if (!profile_ || index.row() >= int(profile_->segments.size()))
        return {};
    const bool fails = profile_->segments[std::size_t(index.row())].checks != 0;
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case Qt::BackgroundRole: {
        const QBrush &brush = fails ? failGround_ : pass_;
        return brush.style() != Qt::NoBrush ? QVariant(brush) : QVariant();
    }
    case Qt::ForegroundRole:
        return fails && failInk_.style() != Qt::NoBrush ? QVariant(failInk_) : QVariant();
    case Qt::TextAlignmentRole:
        if (index.column() == ResultMark)
            return int(Qt::AlignCenter);
        return int(index.column() == ResultSegment || index.column() == ResultChecks
                       ? Qt::AlignLeft | Qt::AlignVCenter
                       : Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant LineResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role != Qt::DisplayRole || section < 0 || section >= ResultColumnCount || Titles[section] < 0)
        return {};
    return textSlot(Titles[section]);
}

void LineResultsModel::setProfile(const Line &line, const std::optional<LineProfile> &profile)
{
    beginResetModel();
    line_ = line;
    profile_ = profile;
    endResetModel();
}

void LineResultsModel::setColours(const QBrush &pass, const QBrush &failGround, const QBrush &failInk)
{
    pass_ = pass;
    failGround_ = failGround;
    failInk_ = failInk;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ResultColumnCount - 1));
}
