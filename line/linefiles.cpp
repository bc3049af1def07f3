// TFormLine: rows from the pipe list, the line file in and out, and a segment's fittings.
#include "core/csvrecord.h"
#include "core/lineediting.h"
#include "core/listfile.h"
#include "core/numbertext.h"
#include "line/fittingsdialog.h"
#include "line/linenodesmodel.h"
#include "line/lineunit.h"
#include "main/mainunit.h"
#include "texts/cs.h"
#include "texts/linetexts.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTableView>

namespace {

// The rows of a line as its file gives them: every value in force, in the program's form.
std::vector<LineDocumentRow> rowsOf(const Line &line)
{
    std::vector<LineDocumentRow> rows;
    const QStringList records =
        QString::fromUtf8(writeLineFile(line)).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"));
    for (qsizetype r = 1; r < records.size(); ++r) {
        if (records[r].isEmpty())
            continue;
        const QStringList fields = csvRecordFields(records[r], u',');
        LineDocumentRow row;
        for (int c = 0; c < LineFileColumnCount && c < int(fields.size()); ++c)
            row.cells[std::size_t(c)] = fields[c];
        rows.push_back(row);
    }
    return rows;
}

bool hasTypedRows(const LineDocument &document)
{
    return std::any_of(document.rows.begin(), document.rows.end(),
                       [](const LineDocumentRow &row) { return row != LineDocumentRow{}; });
}

} // namespace

void TFormLine::ButtonFromListLineClick()
{
    if (!MainForm)
        return;
    if (MainForm->Pipes.isEmpty()) {
        QMessageBox::information(this, textSlot(LineText::WindowTitle), textSlot(LineText::FromListEmpty));
        return;
    }
    if (hasTypedRows(document_) && QMessageBox::question(this, textSlot(LineText::ReplaceQuestionTitle),
                                                         textSlot(LineText::FromListQuestion)) != QMessageBox::Yes)
        return;
    LineFromList made = lineFromPipeList(MainForm->Pipes.rows(), catalogue_);
    document_.rows = std::move(made.rows);
    document_.downstream = DownstreamKind::Outlet;
    document_.flow = made.flow;
    NodesModel->reset();
    showEnds();
    edited();
}

void TFormLine::ButtonImportLineClick()
{
    const QString name = QFileDialog::getOpenFileName(this, textSlot(LineText::ImportCaption), QString(),
                                                      textSlot(LineText::FilterLineFiles));
    if (!name.isEmpty())
        importLineFile(name);
}

void TFormLine::ButtonExportLineClick()
{
    if (!resolution_.line) {
        QMessageBox::warning(this, textSlot(LineText::WindowTitle), textSlot(LineText::ExportNeedsLine));
        return;
    }
    const QString name = QFileDialog::getSaveFileName(this, textSlot(LineText::ExportCaption), QString(),
                                                      textSlot(LineText::FilterLineFiles));
    if (!name.isEmpty())
        exportLineFile(name);
}

bool TFormLine::importLineFile(const QString &fileName)
{
    QFile file(fileName);
    const auto failed = [&](const QString &why) {
        QMessageBox box(QMessageBox::Warning, textSlot(LineText::WindowTitle), textSlot(LineText::ImportFailure),
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("MessageImportLine"));
        box.setInformativeText(why);
        box.exec();
        return false;
    };
    if (!file.open(QIODevice::ReadOnly))
        return failed(fileName + QStringLiteral(": ") + file.errorString());
    const LineFile read =
        readLineFile(file.readAll(), lineDefaults(RoughnessCoefficients, hydraulic_), catalogue_, document_.formula);
    if (read.fault) {
        const QString where = lineFileFaultSubject(*read.fault);
        return failed(fileName + QStringLiteral(": ") + (where.isEmpty() ? QString() : where + QStringLiteral(": ")) +
                      read.fault->reason);
    }
    document_.rows = rowsOf(read.line);
    NodesModel->reset();
    edited();
    return true;
}

bool TFormLine::exportLineFile(const QString &fileName)
{
    if (!resolution_.line)
        return false;
    const SaveResult saved = writeFileAtomically(fileName, writeLineFile(*resolution_.line));
    if (!saved)
        QMessageBox::warning(this, textSlot(LineText::WindowTitle),
                             writeFailureMessage(LineText::ExportFailure, fileName, saved));
    return bool(saved);
}

void TFormLine::editFittings()
{
    const QModelIndex current = TableLineNodes->currentIndex();
    // The first row ends no segment.
    if (!current.isValid() || current.row() == 0 || current.row() >= int(document_.rows.size()))
        return;
    LineDocumentRow &row = document_.rows[std::size_t(current.row())];
    FittingsDialog dialog(row.fittings, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    row.fittings = dialog.fittings();
    // As the dialog shows the sum: 2 × 1.8 + 0.2 is 3.8, not its binary neighbour.
    row.cells[LineColumn::MinorK] = row.fittings.empty() ? QString() : formatGeneral(dialog.sumK());
    NodesModel->reset();
    TableLineNodes->setCurrentIndex(NodesModel->index(current.row(), LineColumn::MinorK));
    edited();
}
