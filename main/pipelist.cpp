// TMainForm: the list of calculated pipes with its sum row.
#include "main/mainunit.h"

#include "catalogue/selectedpipe.h"
#include "catalogue/tables.h"
#include "main/family.h"
#include "main/fonts.h"
#include "main/numbertext.h"
#include "main/palettes.h"
#include "texts/cs.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

double TotalHeadLossSum = 0;

namespace {

// Pixel widths of the grid's data columns (the row numbers take 32 more).
constexpr int ColumnWidths[7] = {276, 76, 66, 68, 132, 86, 64};
constexpr int EnglishColumnWidths[7] = {252, 67, 90, 88, 124, 83, 100};
constexpr Qt::Alignment CellAlignments[7] = {Qt::AlignLeft,    Qt::AlignRight, Qt::AlignHCenter, Qt::AlignHCenter,
                                             Qt::AlignHCenter, Qt::AlignRight, Qt::AlignLeft};
constexpr int TitleSlots[7] = {191, 192, 193, 194, 195, 196, 218};
constexpr int SumColumn = 5;
constexpr int RowHeight = 18;
constexpr int ColumnCount = 7;

// Blanks and control characters off both ends, as a list's text is quoted.
QString trimmed(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= u' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= u' ')
        --last;
    return text.mid(first, last - first);
}

QString listText(const QComboBox *list)
{
    return trimmed(list->currentText());
}

QString cellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

void TMainForm::initPipesGrid()
{
    QTableWidget *grid = StringGridPipes;
    grid->setColumnCount(ColumnCount);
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
    rows->setFixedWidth(32);
    rows->setDefaultAlignment(Qt::AlignCenter);

    QHeaderView *titles = grid->horizontalHeader();
    titles->setSectionResizeMode(QHeaderView::Fixed);
    titles->setHighlightSections(false);
    titles->setDefaultAlignment(Qt::AlignCenter);
    titles->setFixedHeight(2 * grid->fontMetrics().height() + 6);

    for (int column = 0; column < ColumnCount; ++column) {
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
    // The designed widths add up to more than the grid shows beside its row numbers and
    // scroll bar; the description column gives way (a long one shows whole in its tooltip).
    titles->setSectionResizeMode(0, QHeaderView::Stretch);

    setRowCells(0, {QString(), QString(), QString(), QString(), textSlot(197), textSlot(207), QString()});
    ButtonRemove->setEnabled(false);
}

void TMainForm::setRowCells(int row, const QStringList &cells)
{
    for (int column = 0; column < ColumnCount; ++column) {
        auto *cell = new QTableWidgetItem(cells.value(column));
        cell->setTextAlignment(CellAlignments[column] | Qt::AlignVCenter);
        if (column == 0)
            cell->setToolTip(cells.value(column)); // a long description is elided in its cell
        StringGridPipes->setItem(row, column, cell);
    }
}

QString TMainForm::pipeToString() const
{
    if (FlowInvalid || LengthInvalid)
        return {};
    const QString diameter = textSlot(177);
    const QString pressure = textSlot(178);
    const QString next = textSlot(182);
    switch (PipeFamily) {
    case FamilyPo:
        return textSlot(176) + diameter + listText(ComboBoxDiameterPo) + pressure + listText(ComboBoxPressurePo) +
               textSlot(179) + listText(ComboBoxDesignCoeffPo) + textSlot(180) + listText(ComboBoxMaterialClassPo);
    case FamilyDi:
        return textSlot(181) + diameter + listText(ComboBoxDiameterDi) + next + listText(ComboBoxPressureDi);
    case FamilySt: {
        const int row = ComboBoxDiameterSt->currentIndex();
        const QString nominal =
            row >= 0 && row < int(std::size(DiametersSt)) ? QString::number(DiametersSt[std::size_t(row)]) : QString();
        QString text = textSlot(183) + diameter + nominal + next + listText(ComboBoxWallThicknessSt) + textSlot(184) +
                       next + listText(ComboBoxQualitySt);
        if (CheckBoxInnerConcreateSt->isChecked())
            text += next + trimmed(formatGeneral(LiningThickness)) + textSlot(184) + textSlot(185);
        return text;
    }
    case FamilyPe:
        return textSlot(186) + diameter + listText(ComboBoxDiameterPe) + pressure + listText(ComboBoxPressurePe);
    case FamilyPu:
        return textSlot(187) + diameter + listText(ComboBoxDiameterPu) + pressure + listText(ComboBoxPressurePu);
    case FamilyFr:
        return textSlot(188) + diameter + listText(ComboBoxDiameterFr) + pressure + listText(ComboBoxPressureFr) +
               next + listText(ComboBoxStiffnessFr) + textSlot(189);
    case FamilyAc:
        return textSlot(190) + diameter + listText(ComboBoxDiameterAc) + pressure + listText(ComboBoxPressureAc);
    default:
        return {};
    }
}

void TMainForm::ButtonAddClick()
{
    const QString description = pipeToString();
    if (description.isEmpty())
        return;
    const QString total = trimmed(EditTotalHeadLoss->text());
    // Valid flow and length but no result (no pipe, flow 0, invalid lining): nothing to list.
    if (total.isEmpty())
        return;
    TotalHeadLossSum += parseDecimal(total).value_or(0);
    const int sumRow = StringGridPipes->rowCount() - 1;
    StringGridPipes->insertRow(sumRow);
    setRowCells(sumRow,
                {description, trimmed(EditLength->text()), trimmed(EditFlow->text()), trimmed(EditVelocity->text()),
                 trimmed(EditHeadLoss->text()), total, currentRoughnessCoefficient()});
    StringGridPipes->item(sumRow + 1, SumColumn)->setText(formatFixed(TotalHeadLossSum, 2));
    StringGridPipes->selectRow(sumRow + 1);
    StringGridPipes->scrollToBottom();
    ButtonRemove->setEnabled(false);
}

void TMainForm::ButtonRemoveClick()
{
    const int row = StringGridPipes->currentRow();
    const int sumRow = StringGridPipes->rowCount() - 1;
    if (row < 0 || row >= sumRow)
        return;
    const double removed = parseDecimal(cellText(StringGridPipes, row, SumColumn)).value_or(0);
    StringGridPipes->removeRow(row);
    // The row that moved up into the removed one's place is selected, as before.
    StringGridPipes->selectRow(row);
    StringGridPipesAfterSelection();
    TotalHeadLossSum -= removed;
    if (StringGridPipes->rowCount() == 1)
        TotalHeadLossSum = 0;
    StringGridPipes->item(StringGridPipes->rowCount() - 1, SumColumn)->setText(formatFixed(TotalHeadLossSum, 2));
}

void TMainForm::StringGridPipesAfterSelection()
{
    const QList<QTableWidgetItem *> selected = StringGridPipes->selectedItems();
    const int row = selected.isEmpty() ? -1 : selected.first()->row();
    ButtonRemove->setEnabled(row >= 0 && row < StringGridPipes->rowCount() - 1);
}

void TMainForm::ButtonCopyClick()
{
    const bool comma = QLocale::system().decimalPoint() == QStringLiteral(",");
    const QString lineEnd = QStringLiteral("\r\n");
    QStringList titles;
    for (int column = 0; column < ColumnCount; ++column)
        titles << StringGridPipes->horizontalHeaderItem(column)->text();
    QString text = titles.join(QLatin1Char('\t')) + lineEnd;
    for (int row = 0; row < StringGridPipes->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < ColumnCount; ++column) {
            QString cell = cellText(StringGridPipes, row, column);
            if (comma)
                cell.replace(QLatin1Char('.'), QLatin1Char(','));
            cells << cell;
        }
        text += cells.join(QLatin1Char('\t')) + lineEnd;
    }
    QGuiApplication::clipboard()->setText(text);
}
