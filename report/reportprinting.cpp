// The printing module: the report's print preview and print dialog on a QPrinter.
#include "core/report.h"
#include "report/printmodule.h"
#include "report/reportpages.h"

#include <QObject>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

class PrintingPlugin : public QObject, public ReportPrinting {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.pipeloss.ReportPrinting/1")
    Q_INTERFACES(ReportPrinting)

public:
    void preview(const Report &report, bool wide, QWidget *parent) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(report.heading);
        setUpReportPage(&printer, wide);
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral("PrintPreviewDialog"));
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
                [&report](QPrinter *target) { paintReport(report, target); });
        dialog.exec();
    }

    std::optional<QString> print(const Report &report, bool wide, QWidget *parent) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(report.heading);
        setUpReportPage(&printer, wide);
        QPrintDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        if (dialog.exec() != QDialog::Accepted || paintReport(report, &printer) != 0)
            return std::nullopt;
        return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    }
};

} // namespace

#include "reportprinting.moc"
