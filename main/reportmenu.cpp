// TMainForm: the report button: a PDF in one go, or the report printed with or without a preview.
// Print Support is touched only here, and only once one of these is chosen.
#include "main/mainunit.h"

#include "core/coefficients.h"
#include "core/hydraulicprefs.h"
#include "core/report.h"
#include "report/reportpages.h"
#include "texts/cs.h"
#include "texts/slotnames.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

constexpr char StoreName[] = "pipeloss";
constexpr char DarcyKey[] = "report/darcyWeisbach";

void reportFailure(QWidget *parent, const QString &path, const SaveResult &result)
{
    QMessageBox box(QMessageBox::Warning, textSlot(slot::SaveFailureTitle),
                    writeFailureMessage(slot::ListReportFailureHeadline, QDir::toNativeSeparators(path), result),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageBoxSaveFailure"));
    box.exec();
}

// The check is read from the preferences when first needed, not at start-up.
bool darcyColumns(QAction *check)
{
    if (!check->property("loaded").toBool()) {
        const QSignalBlocker blocker(check);
        check->setChecked(QSettings(QLatin1String(StoreName), QLatin1String(StoreName))
                              .value(QLatin1String(DarcyKey), false)
                              .toBool());
        check->setProperty("loaded", true);
    }
    return check->isChecked();
}

} // namespace

void TMainForm::connectReportMenu()
{
    connect(MenuReport, &QMenu::aboutToShow, this, [this] { darcyColumns(ActionDarcyColumns); });
    connect(ActionDarcyColumns, &QAction::toggled, this, [this](bool on) {
        ActionDarcyColumns->setProperty("loaded", true);
        QSettings(QLatin1String(StoreName), QLatin1String(StoreName)).setValue(QLatin1String(DarcyKey), on);
    });
    connect(ToolButtonReport, &QToolButton::clicked, this, &TMainForm::ToolButtonReportClick);
    connect(ActionReportPdf, &QAction::triggered, this, &TMainForm::ToolButtonReportClick);
    connect(ActionPrintPreview, &QAction::triggered, this, [this] {
        const Report report = currentReport();
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(report.heading);
        setUpReportPage(&printer, darcyColumns(ActionDarcyColumns));
        QPrintPreviewDialog preview(&printer, this);
        preview.setObjectName(QStringLiteral("PrintPreviewDialog"));
        connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                [&report](QPrinter *target) { paintReport(report, target); });
        preview.exec();
    });
    connect(ActionPrint, &QAction::triggered, this, [this] {
        const Report report = currentReport();
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(report.heading);
        setUpReportPage(&printer, darcyColumns(ActionDarcyColumns));
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        if (dialog.exec() != QDialog::Accepted)
            return;
        if (paintReport(report, &printer) == 0)
            reportFailure(this, printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName(),
                          {SaveFailure::Other, {}});
    });
}

Report TMainForm::currentReport() const
{
    ReportInput input;
    input.list = &Pipes;
    input.title = ProjectTitle;
    input.listFile = ListFilePath.isEmpty() ? QString() : QDir::toNativeSeparators(ListFilePath);
    input.date = QDate::currentDate().toString(Qt::ISODate);
    input.coefficients = RoughnessCoefficients;
    input.prefs = loadHydraulicPrefs();
    input.darcyWeisbach = darcyColumns(ActionDarcyColumns);
    return buildReport(input);
}

void TMainForm::ToolButtonReportClick()
{
    const QString path = askForFile(true, slot::ListCaptionReportPdf, slot::ListFilterPdf, "pdf");
    if (!path.isEmpty())
        writeReportPdf(path);
}

bool TMainForm::writeReportPdf(const QString &path)
{
    const QByteArray pdf = reportPdf(currentReport(), darcyColumns(ActionDarcyColumns));
    const SaveResult saved = pdf.isEmpty() ? SaveResult{SaveFailure::Other, {}} : writeFileAtomically(path, pdf);
    if (!saved)
        reportFailure(this, QFileInfo(path).absoluteFilePath(), saved);
    return bool(saved);
}
