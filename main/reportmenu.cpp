// TMainForm: the report button: a PDF in one go, or the report printed with or without a preview.
// Printing is the module of report/printmodule.h, loaded once printing or the preview is first chosen.
#include "main/mainunit.h"

#include "app/modules.h"
#include "core/coefficients.h"
#include "core/hydraulicprefs.h"
#include "core/report.h"
#include "report/printmodule.h"
#include "report/reportpages.h"
#include "texts/cs.h"
#include "texts/slotnames.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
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
        if (auto *printing = loadModule<ReportPrinting>(ProgramModule::Printing, slot::ModulePrintingHeadline, this)) {
            const Report report = currentReport();
            printing->preview(report, wideReport(report), this);
        }
    });
    connect(ActionPrint, &QAction::triggered, this, [this] {
        auto *printing = loadModule<ReportPrinting>(ProgramModule::Printing, slot::ModulePrintingHeadline, this);
        if (!printing)
            return;
        const Report report = currentReport();
        if (const std::optional<QString> failed = printing->print(report, wideReport(report), this))
            reportFailure(this, *failed, {SaveFailure::Other, {}});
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
    input.line = &LineDoc;
    input.sizing = loadSizingPrefs();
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
    const Report report = currentReport();
    const QByteArray pdf = reportPdf(report, wideReport(report));
    const SaveResult saved = pdf.isEmpty() ? SaveResult{SaveFailure::Other, {}} : writeFileAtomically(path, pdf);
    if (!saved)
        reportFailure(this, QFileInfo(path).absoluteFilePath(), saved);
    return bool(saved);
}
