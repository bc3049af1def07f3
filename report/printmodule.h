// What the report menu sees of the printing module (libpipeloss_report), which it loads when the
// report is first printed or previewed: Qt Print Support comes with it.
#pragma once

#include <QString>
#include <QtPlugin>
#include <optional>

class QWidget;
struct Report;

class ReportPrinting {
public:
    virtual ~ReportPrinting() = default;
    // The print preview on A4, across the page when wide; modal over parent.
    virtual void preview(const Report &report, bool wide, QWidget *parent) = 0;
    // The print dialog, then the report printed: the printer's (or its file's) name when the
    // pages could not be painted, none when printed or cancelled.
    virtual std::optional<QString> print(const Report &report, bool wide, QWidget *parent) = 0;
};

Q_DECLARE_INTERFACE(ReportPrinting, "org.pipeloss.ReportPrinting/1")
