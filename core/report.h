// The report's content without a page: its texts, tables and numbers, built from the list, the
// coefficients and preferences in force and the text table. report/ lays it out on pages.
#pragma once

#include "core/coefficients.h"
#include "core/hydraulicprefs.h"
#include "core/linereport.h"
#include "core/pipelist.h"
#include "core/reporttable.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

struct ReportInput {
    const PipeList *list = nullptr;
    QString title;    // the project title; empty when none
    QString listFile; // the list's file; empty when it has none
    QString date;     // as printed
    Coefficients coefficients = DefaultRoughnessCoefficients;
    HydraulicPrefs prefs;
    bool darcyWeisbach = false;         // add the Darcy–Weisbach columns and constants
    const LineDocument *line = nullptr; // the line window's; none or empty: no line section
    SizingPrefs sizing;                 // the velocity band the line is checked against
};

struct Report {
    QString heading;
    std::vector<std::pair<QString, QString>> facts; // label and value
    QString hwHeading;
    QString hwFormula;
    QString hwSymbols;
    QString coefficientsHeading;
    ReportTable constants; // family, C, and k with Darcy–Weisbach
    QString coefficientNote;
    QString dwHeading; // empty without Darcy–Weisbach
    QString dwFormula;
    QString dwSymbols;
    std::vector<std::pair<QString, QString>> dwConstants;
    QString pipesHeading;
    ReportTable pipes;
    QString noPipes;        // instead of the table when the list is empty
    QString dwTotalMissing; // under the table: the rows without a Darcy–Weisbach head loss, so no total
    std::optional<LineReport> line;
};

Report buildReport(const ReportInput &input);

// Darcy–Weisbach of one listed pipe with k and the temperature given: the gradient (6 decimals),
// head loss (2), Reynolds number (0) and friction factor (6); empty texts where it gives no result.
struct DarcyWeisbachTexts {
    QString gradient, headLoss, reynolds, frictionFactor;
};
DarcyWeisbachTexts darcyWeisbachTexts(const PipeRow &row, double roughness, double temperature);
