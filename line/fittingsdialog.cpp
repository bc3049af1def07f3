// The fittings dialog: one row per fitting of the table, its count in a spin box, ΣK kept up to date.
#include "line/fittingsdialog.h"

#include "core/fittings.h"
#include "core/numbertext.h"
#include "texts/cs.h"
#include "texts/linecharttexts.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

enum Column { ColumnName, ColumnK, ColumnSource, ColumnCount, ColumnTotal };

constexpr int MaxFittingCount = 999;

} // namespace

struct FittingsDialog::Parts {
    QTableWidget *table = nullptr;
    std::array<QSpinBox *, FittingTable.size()> counts{};
    QLabel *sum = nullptr;
    QLabel *unknown = nullptr;
    // Fittings the table does not know: given back untouched, so nothing read from a file is lost.
    std::vector<LineFitting> unknownFittings;
};

FittingsDialog::FittingsDialog(std::vector<LineFitting> fittings, QWidget *parent) : QDialog(parent), parts_(new Parts)
{
    Parts &p = *parts_;
    setObjectName(QStringLiteral("FormFittings"));
    setWindowTitle(textSlot(LineChartText::FittingsTitle));

    p.table = new QTableWidget(static_cast<int>(FittingTable.size()), ColumnTotal, this);
    p.table->setObjectName(QStringLiteral("TableFittings"));
    // The spin boxes take the keyboard, one after the other, then the buttons.
    p.table->setFocusPolicy(Qt::NoFocus);
    p.table->setTabKeyNavigation(false);
    p.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p.table->setSelectionMode(QAbstractItemView::NoSelection);
    p.table->verticalHeader()->hide();
    p.table->setHorizontalHeaderLabels({textSlot(LineChartText::ColumnFitting), textSlot(LineChartText::ColumnK),
                                        textSlot(LineChartText::ColumnSource), textSlot(LineChartText::ColumnCount)});
    for (std::size_t row = 0; row < FittingTable.size(); ++row) {
        const FittingType &type = FittingTable[row];
        const int r = static_cast<int>(row);
        p.table->setItem(r, ColumnName, new QTableWidgetItem(textSlot(type.nameSlot)));
        auto *k = new QTableWidgetItem(formatGeneral(type.k));
        k->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        p.table->setItem(r, ColumnK, k);
        p.table->setItem(r, ColumnSource,
                         new QTableWidgetItem(textSlot(FittingSourceSlots[static_cast<std::size_t>(type.source)])));
        auto *count = new QSpinBox(p.table);
        count->setObjectName(QStringLiteral("SpinBoxFitting_") + QLatin1StringView(type.id.data(), type.id.size()));
        count->setRange(0, MaxFittingCount);
        count->setAccessibleName(textSlot(type.nameSlot));
        p.table->setCellWidget(r, ColumnCount, count);
        p.counts[row] = count;
    }
    p.table->resizeColumnsToContents();
    // The header's title alone would leave the spin boxes' arrows cut off.
    p.table->setColumnWidth(ColumnCount,
                            std::max(p.table->columnWidth(ColumnCount), p.counts.front()->sizeHint().width() + 4));
    p.table->horizontalHeader()->setStretchLastSection(true);

    for (const LineFitting &fitting : fittings) {
        const FittingType *type = findFitting(fitting.id);
        if (!type) {
            p.unknownFittings.push_back(fitting);
            continue;
        }
        QSpinBox *count = p.counts[static_cast<std::size_t>(type - FittingTable.data())];
        count->setValue(count->value() + std::max(0, fitting.count));
    }

    p.sum = new QLabel(this);
    p.sum->setObjectName(QStringLiteral("LabelSumKFittings"));
    p.unknown = new QLabel(this);
    p.unknown->setObjectName(QStringLiteral("LabelUnknownFittings"));
    p.unknown->setWordWrap(true);
    const FittingsSum unknown = sumFittings(p.unknownFittings);
    p.unknown->setText(textSlot(LineChartText::UnknownFittings).arg(unknown.unknownIds.join(QStringLiteral(", "))));
    p.unknown->setVisible(!unknown.unknownIds.isEmpty());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ButtonBoxFittings"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p.table);
    layout->addWidget(p.unknown);
    layout->addWidget(p.sum);
    layout->addWidget(buttons);

    const auto showSum = [this] { parts_->sum->setText(textSlot(LineChartText::SumK).arg(formatGeneral(sumK()))); };
    for (QSpinBox *count : p.counts)
        connect(count, &QSpinBox::valueChanged, this, showSum);
    showSum();

    // Wide enough for every row without a scroll bar across.
    int width = 0;
    for (int c = 0; c < ColumnTotal; ++c)
        width += p.table->columnWidth(c);
    p.table->setMinimumWidth(width + 2 * p.table->frameWidth() + 4);
    p.table->setMinimumHeight(p.table->horizontalHeader()->height() + p.table->verticalHeader()->length() +
                              2 * p.table->frameWidth());
    p.counts.front()->setFocus();
}

FittingsDialog::~FittingsDialog()
{
    delete parts_;
}

std::vector<LineFitting> FittingsDialog::fittings() const
{
    std::vector<LineFitting> result;
    for (std::size_t row = 0; row < FittingTable.size(); ++row)
        if (const int count = parts_->counts[row]->value(); count > 0)
            result.push_back(
                {QString::fromLatin1(FittingTable[row].id.data(), static_cast<qsizetype>(FittingTable[row].id.size())),
                 count});
    result.insert(result.end(), parts_->unknownFittings.begin(), parts_->unknownFittings.end());
    return result;
}

double FittingsDialog::sumK() const
{
    return sumFittings(fittings()).sumK;
}
