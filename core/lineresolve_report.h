// The typed line resolved into a line and its conditions, for the report until the line window's
// own resolution (core/linedocument.cpp) takes its place.
#pragma once

#include "catalogue/entries.h"
#include "core/hydraulicprefs.h"
#include "core/line.h"
#include "core/linedocument.h"
#include "core/linefile.h"

#include <optional>
#include <span>

struct LineResolution {
    std::optional<Line> line; // none: a cell or an end gives no usable value
    LineConditions conditions;
    std::optional<LineFileFault> fault; // the first cell that cannot be used
};

LineResolution resolveLineDocument(const LineDocument &document, const LineDefaults &defaults,
                                   std::span<const CatalogueEntry> catalogue, const HydraulicPrefs &hydraulics,
                                   const SizingPrefs &sizing);
