// TMainForm: the list of calculated pipes with its sum row.
#include "main/mainunit.h"

#include "texts/cs.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Pixel widths of the grid's data columns (the row numbers take 32 more).
constexpr int ColumnWidths[7] = {276, 76, 66, 68, 132, 86, 64};
constexpr int EnglishColumnWidths[7] = {252, 67, 90, 88, 124, 83, 100};
constexpr Qt::Alignment CellAlignments[7] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignHCenter,
                                             Qt::AlignHCenter, Qt::AlignRight, Qt::AlignLeft};
constexpr int TitleSlots[7] = {191, 192, 193, 194, 195, 196, 218};
constexpr int SumLabelColumn = 4;
constexpr int SumColumn = 5;
constexpr int RowHeight = 18;

} // namespace

void TMainForm::initPipesGrid()
{
    QTableWidget *grid = StringGridPipes;
    grid->setColumnCount(7);
    grid->setRowCount(1);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    QPalette palette = grid->palette();
    palette.setColor(QPalette::AlternateBase, palette.color(QPalette::ToolTipBase));
    grid->setPalette(palette);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    QHeaderView *rows = grid->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(RowHeight);
    rows->setDefaultSectionSize(RowHeight);
    rows->setFixedWidth(32);
    rows->setDefaultAlignment(Qt::AlignCenter);

    QHeaderView *titles = grid->horizontalHeader();
    titles->setSectionResizeMode(QHeaderView::Fixed);
    titles->setDefaultAlignment(Qt::AlignCenter);
    titles->setFixedHeight(2 * grid->fontMetrics().height() + 6);

    for (int column = 0; column < 7; ++column) {
        auto *title = new QTableWidgetItem(textSlot(TitleSlots[column]));
        Qt::Alignment alignment = Qt::AlignCenter;
        if (column == 6)
            alignment = Qt::AlignLeft | Qt::AlignVCenter;
        if (EnglishTexts && column >= 1)
            alignment = Qt::AlignRight | Qt::AlignVCenter;
        // Titles wrap onto a second line where a column is narrow.
        title->setData(Qt::TextAlignmentRole, int(alignment) | Qt::TextWordWrap);
        grid->setHorizontalHeaderItem(column, title);
        grid->setColumnWidth(column, EnglishTexts ? EnglishColumnWidths[column] : ColumnWidths[column]);
    }

    for (int column = 0; column < 7; ++column) {
        auto *cell = new QTableWidgetItem;
        cell->setTextAlignment(CellAlignments[column] | Qt::AlignVCenter);
        grid->setItem(0, column, cell);
    }
    grid->item(0, SumLabelColumn)->setText(textSlot(197));
    grid->item(0, SumColumn)->setText(textSlot(207));

    ButtonRemove->setEnabled(false);
}
