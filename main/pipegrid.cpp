// TMainForm: the list of calculated pipes with its sum row.
#include "main/mainunit.h"

#include "core/coefficients.h"
#include "core/family.h"
#include "main/selectedpipe.h"
#include "texts/cs.h"
#include "texts/language.h"
#include "ui/fonts.h"
#include "ui/palettes.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QTextLayout>
#include <algorithm>

namespace {

// Designed pixel widths of the grid's data columns (the row numbers take 32 more). A column is
// wider only where its title needs it; the description takes what the others leave.
constexpr int ColumnWidths[7] = {276, 76, 66, 68, 132, 86, 64};
// The widest numbers the columns hold in practice. The English titles, longer, have no designed
// widths: a number column is as wide as these or its title, and the description has the rest.
constexpr const char *WidestCells[7] = {"", "99999.99", "9999.99", "99.99", "0.000000", "99999.99", "9999"};
constexpr Qt::Alignment CellAlignments[7] = {Qt::AlignLeft,    Qt::AlignRight, Qt::AlignHCenter, Qt::AlignHCenter,
                                             Qt::AlignHCenter, Qt::AlignRight, Qt::AlignLeft};
constexpr int RowHeight = 18;
// The row numbers' width up to three digits, as designed.
constexpr int RowNumberWidth = 32;

// Wide enough for the highest row number as the header draws it (bold while its row is chosen),
// so that 10000 and up are never cut.
void fitRowNumbers(QHeaderView *rows, int count)
{
    QStyleOptionHeader option;
    option.initFrom(rows);
    option.orientation = Qt::Vertical;
    option.text = QString::number(std::max(count, 1));
    QFont font = rows->font();
    font.setBold(true);
    option.fontMetrics = QFontMetrics(font);
    const int needed = rows->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), rows).width();
    const int width = std::max(RowNumberWidth, needed);
    if (rows->width() != width)
        rows->setFixedWidth(width);
}

// True when the header, wrapping title into width as it does, breaks it only at blanks and into
// two lines at most (it would also break after the "/" of a unit).
bool wrapsAtBlanks(const QFont &font, const QString &title, int width)
{
    QTextLayout layout(title, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    bool blanks = true;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
        const int end = line.textStart() + line.textLength();
        blanks = blanks && line.naturalTextWidth() <= width && (end >= title.size() || title.at(end - 1).isSpace());
    }
    layout.endLayout();
    return blanks && lines <= 2;
}

// The narrowest width from least on at which a title shows whole, on the header's two lines
// broken at blanks; a wider column may break elsewhere, so each width is tried as it is.
int titleWidth(const QHeaderView *titles, const QString &title, int least)
{
    // The header's margins on both sides and the line between sections.
    const int margins = 2 * titles->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles) + 1;
    const int oneLine = titles->fontMetrics().horizontalAdvance(title) + 1;
    int width = std::max(least - margins, 1);
    while (width < oneLine && !wrapsAtBlanks(titles->font(), title, width))
        ++width;
    return width + margins;
}

int cellWidth(const QTableWidget *grid, int column)
{
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return grid->fontMetrics().horizontalAdvance(QLatin1String(WidestCells[column])) + 2 * margin + 1;
}

} // namespace

void TMainForm::initPipesGrid()
{
    QTableWidget *grid = StringGridPipes;
    grid->setColumnCount(PipeColumnCount);
    grid->setRowCount(1);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    // Every second row in the tooltip colour where the theme's text reads on it; a dark theme with light
    // tooltips keeps its own alternate colour, made for its text.
    derivePalette(grid, [](QPalette &palette) {
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QColor tooltip = palette.color(group, QPalette::ToolTipBase);
            if (contrastRatio(tooltip, palette.color(group, QPalette::Text)) >= ReadableContrast)
                palette.setColor(group, QPalette::AlternateBase, tooltip);
        }
    });
    grid->setFont(gridFont());
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    QHeaderView *rows = grid->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(RowHeight);
    rows->setDefaultSectionSize(RowHeight);
    rows->setFixedWidth(RowNumberWidth);
    rows->setDefaultAlignment(Qt::AlignCenter);
    // The sum row is numbered too.
    const auto fit = [grid, rows] { fitRowNumbers(rows, grid->rowCount()); };
    connect(grid->model(), &QAbstractItemModel::rowsInserted, rows, fit);
    connect(grid->model(), &QAbstractItemModel::rowsRemoved, rows, fit);

    QHeaderView *titles = grid->horizontalHeader();
    titles->setSectionResizeMode(QHeaderView::Fixed);
    titles->setHighlightSections(false);
    titles->setDefaultAlignment(Qt::AlignCenter);
    titles->setFixedHeight(2 * grid->fontMetrics().height() + 6);

    const PipeCells titleTexts = PipeList::titles();
    const bool english = textLanguage() == Language::English;
    for (int column = 0; column < PipeColumnCount; ++column) {
        auto *title = new QTableWidgetItem(titleTexts[std::size_t(column)]);
        Qt::Alignment alignment = Qt::AlignCenter;
        if (column == 6)
            alignment = Qt::AlignLeft | Qt::AlignVCenter;
        if (english && column >= 1)
            alignment = Qt::AlignRight | Qt::AlignVCenter;
        // Titles wrap onto a second line where a column is narrow.
        title->setData(Qt::TextAlignmentRole, int(alignment) | Qt::TextWordWrap);
        grid->setHorizontalHeaderItem(column, title);
        const int least = english ? cellWidth(grid, column) : ColumnWidths[column];
        grid->setColumnWidth(column, titleWidth(titles, title->text(), least));
    }
    // The widths add up to more than the grid shows beside its row numbers and scroll bar; the
    // description column gives way (a long one shows whole in its tooltip).
    titles->setSectionResizeMode(0, QHeaderView::Stretch);

    setRowCells(0, Pipes.sumCells());
    ButtonRemove->setEnabled(false);
}

void TMainForm::setRowCells(int row, const PipeCells &cells)
{
    for (int column = 0; column < PipeColumnCount; ++column) {
        const QString &text = cells[std::size_t(column)];
        auto *cell = new QTableWidgetItem(text);
        cell->setTextAlignment(CellAlignments[column] | Qt::AlignVCenter);
        if (column == ColumnDescription)
            cell->setToolTip(text); // a long description is elided in its cell
        StringGridPipes->setItem(row, column, cell);
    }
}

// The active family's lists as they stand, with the steel lining.
PipeSelection TMainForm::selectedPipe() const
{
    PipeSelection selection;
    selection.family = PipeFamily;
    for (const QComboBox *list : selectionLists(PipeFamily)) {
        selection.positions.push_back(list->currentIndex());
        selection.items << trimmedText(list->currentText());
    }
    if (PipeFamily == FamilySt) {
        selection.lined = CheckBoxInnerConcreateSt->isChecked();
        selection.liningThickness = LiningThickness;
    }
    return selection;
}

QString TMainForm::pipeToString() const
{
    if (FlowInvalid || LengthInvalid)
        return {};
    return pipeDescription(selectedPipe());
}

void TMainForm::ButtonAddClick()
{
    PipeRow row;
    row.cells[ColumnDescription] = pipeToString();
    if (row.cells[ColumnDescription].isEmpty())
        return;
    row.selection = selectedPipe();
    row.innerDiameter = InnerDiameter;
    row.flow = Flow;
    row.length = PipeLength;
    row.coefficient = PipeFamily >= 0 && PipeFamily < FamilyCount ? RoughnessCoefficients[std::size_t(PipeFamily)] : 0;
    row.cells[ColumnLength] = trimmedText(EditLength->text());
    row.cells[ColumnFlow] = trimmedText(EditFlow->text());
    row.cells[ColumnVelocity] = trimmedText(EditVelocity->text());
    row.cells[ColumnGradient] = trimmedText(EditHeadLoss->text());
    row.cells[ColumnHeadLoss] = trimmedText(EditTotalHeadLoss->text());
    row.cells[ColumnCoefficient] = currentRoughnessCoefficient();
    // Valid flow and length but no result (no pipe, flow 0, invalid lining): nothing to list.
    const PipeCells cells = row.cells;
    if (!Pipes.add(std::move(row)))
        return;
    TotalHeadLossSum = Pipes.sum();
    const int sumRow = StringGridPipes->rowCount() - 1;
    StringGridPipes->insertRow(sumRow);
    setRowCells(sumRow, cells);
    StringGridPipes->item(sumRow + 1, ColumnHeadLoss)->setText(Pipes.sumCells()[ColumnHeadLoss]);
    StringGridPipes->selectRow(sumRow + 1);
    StringGridPipes->scrollToBottom();
    ButtonRemove->setEnabled(false);
    ListModified = true;
    listChanged();
}

void TMainForm::ButtonRemoveClick()
{
    const int row = StringGridPipes->currentRow();
    if (row < 0 || !Pipes.remove(std::size_t(row)))
        return;
    StringGridPipes->removeRow(row);
    // The row that moved up into the removed one's place is selected, as before.
    StringGridPipes->selectRow(row);
    StringGridPipesAfterSelection();
    TotalHeadLossSum = Pipes.sum();
    StringGridPipes->item(StringGridPipes->rowCount() - 1, ColumnHeadLoss)->setText(Pipes.sumCells()[ColumnHeadLoss]);
    ListModified = true;
    listChanged();
}

void TMainForm::StringGridPipesAfterSelection()
{
    const QList<QTableWidgetItem *> selected = StringGridPipes->selectedItems();
    const int row = selected.isEmpty() ? -1 : selected.first()->row();
    ButtonRemove->setEnabled(row >= 0 && row < StringGridPipes->rowCount() - 1);
}

void TMainForm::ButtonCopyClick()
{
    QGuiApplication::clipboard()->setText(Pipes.clipboardText(QLocale::system().decimalPoint()));
}
