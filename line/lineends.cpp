// TFormLine: the ends and options between the document and their controls.
#include "core/lineediting.h"
#include "line/linenodesmodel.h"
#include "line/lineunit.h"
#include "main/mainunit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>

namespace {

void showText(QLineEdit *field, const QString &text)
{
    if (field->text() != text)
        field->setText(text);
}

QString typedNumber(const QLineEdit *field)
{
    return numberFromText(field->text(), QLocale::system().decimalPoint().front());
}

} // namespace

void TFormLine::loadDocument()
{
    document_ = MainForm ? MainForm->LineDoc : LineDocument{};
    // A new line has one row to type into.
    if (document_.rows.empty())
        document_.rows.resize(1);
    NodesModel->reset();
    showEnds();
    recompute();
}

void TFormLine::showEnds()
{
    loading_ = true;
    ComboBoxUpstreamLine->setCurrentIndex(int(document_.upstream));
    ComboBoxDownstreamLine->setCurrentIndex(int(document_.downstream));
    ComboBoxFormulaLine->setCurrentIndex(int(document_.formula));
    ComboBoxSupportLine->setCurrentIndex(int(document_.support));
    showText(EditHeadStartLine, document_.headStart);
    showText(EditSumpLevelLine, document_.sumpLevel);
    showText(EditFlowLine, document_.flow);
    showText(EditHeadEndLine, document_.headEnd);
    showText(EditClosureTimeLine, document_.closureTime);
    showPump();
    loading_ = false;
}

void TFormLine::showPump()
{
    const bool was = loading_;
    loading_ = true;
    // One empty row after the points to type the next one into.
    TableLinePump->setRowCount(int(document_.pump.size()) + 1);
    for (int r = 0; r < TableLinePump->rowCount(); ++r) {
        const LinePumpPointText point =
            r < int(document_.pump.size()) ? document_.pump[std::size_t(r)] : LinePumpPointText{};
        for (int c = 0; c < 2; ++c) {
            const QString &text = c == 0 ? point.flow : point.head;
            QTableWidgetItem *item = TableLinePump->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                TableLinePump->setItem(r, c, item);
            }
            if (item->text() != text)
                item->setText(text);
        }
    }
    // What does not apply to the chosen ends is hidden.
    const bool pump = document_.upstream == UpstreamKind::Pump;
    const bool tank = document_.downstream == DownstreamKind::Tank;
    for (QWidget *w : std::initializer_list<QWidget *>{LabelHeadStartLine, EditHeadStartLine})
        w->setVisible(!pump);
    for (QWidget *w :
         std::initializer_list<QWidget *>{LabelSumpLevelLine, EditSumpLevelLine, LabelPumpLine, TableLinePump})
        w->setVisible(pump);
    for (QWidget *w : std::initializer_list<QWidget *>{LabelFlowLine, EditFlowLine})
        w->setVisible(!tank);
    for (QWidget *w : std::initializer_list<QWidget *>{LabelHeadEndLine, EditHeadEndLine})
        w->setVisible(tank);
    loading_ = was;
}

void TFormLine::readEnds()
{
    document_.upstream = UpstreamKind(std::max(ComboBoxUpstreamLine->currentIndex(), 0));
    document_.downstream = DownstreamKind(std::max(ComboBoxDownstreamLine->currentIndex(), 0));
    document_.formula = SizingFormula(std::max(ComboBoxFormulaLine->currentIndex(), 0));
    document_.support = PipeSupport(std::max(ComboBoxSupportLine->currentIndex(), 0));
    document_.headStart = typedNumber(EditHeadStartLine);
    document_.sumpLevel = typedNumber(EditSumpLevelLine);
    document_.flow = typedNumber(EditFlowLine);
    document_.headEnd = typedNumber(EditHeadEndLine);
    document_.closureTime = typedNumber(EditClosureTimeLine);
    showPump();
    edited();
}

void TFormLine::readPump()
{
    const QChar decimal = QLocale::system().decimalPoint().front();
    std::vector<LinePumpPointText> points;
    for (int r = 0; r < TableLinePump->rowCount(); ++r) {
        const auto cell = [&](int c) {
            const QTableWidgetItem *item = TableLinePump->item(r, c);
            return item ? numberFromText(item->text(), decimal) : QString();
        };
        points.push_back({cell(0), cell(1)});
    }
    // Empty rows at the end are no points; one between points stays, to be filled.
    while (!points.empty() && points.back().flow.isEmpty() && points.back().head.isEmpty())
        points.pop_back();
    document_.pump = std::move(points);
    showPump();
    edited();
}
