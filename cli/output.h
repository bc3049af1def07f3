// The command line's three output forms: an aligned text table rounded like the window, and
// CSV and JSON with full precision under fixed English field names.
#pragma once

#include "catalogue/entries.h"
#include "cli/commandline.h"
#include "core/sizing.h"

#include <QByteArray>
#include <optional>
#include <span>

// One pipe at one flow, as calc and size report it.
struct ResultRow {
    const CatalogueEntry *pipe = nullptr; // none for calc --diameter
    double innerDiameter = 0;             // mm
    double flow = 0;                      // L/s
    std::optional<double> length;         // m
    HydraulicParameters parameters;
    std::optional<double> temperature; // °C, none when the viscosity was given
    PipeResult result;
    std::optional<bool> pass; // size --all
};

QByteArray catalogueOutput(std::span<const CatalogueEntry> entries, OutputFormat format);

// calc: JSON is one object unless asArray (--flows); size: an array, with "pass" when withPass (--all).
QByteArray calcOutput(std::span<const ResultRow> rows, OutputFormat format, bool asArray);
QByteArray sizeOutput(std::span<const ResultRow> rows, OutputFormat format, bool withPass);
