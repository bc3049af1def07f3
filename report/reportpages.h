// The report (core/report.h) laid out on pages: A4, page numbers, tables that carry their
// titles onto the next page.
#pragma once

#include "core/report.h"

#include <QByteArray>

class QFontMetricsF;
class QPagedPaintDevice;

// The narrowest width at which a column title wraps at its blanks into two lines at most.
qreal columnTitleWidth(const QString &title, const QFontMetricsF &metrics);

// Across the page for the wide tables: the Darcy–Weisbach columns or the line's.
bool wideReport(const Report &report);

// A4 with 15 mm margins; across the page when the table is wide (the Darcy–Weisbach columns).
void setUpReportPage(QPagedPaintDevice *device, bool wide);

// Paints the report on the device as it is set up; the number of pages, 0 when the device
// cannot be painted on.
int paintReport(const Report &report, QPagedPaintDevice *device);

// The report as PDF bytes, set up as above.
QByteArray reportPdf(const Report &report, bool wide);
