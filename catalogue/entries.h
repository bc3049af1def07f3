// The catalogue as a flat list: every pipe the tabs let a user pick, with a stable ID, the
// pipe list's description, the rating the tab shows and the dimensions.
#pragma once

#include "core/family.h"
#include "core/pipelist.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <span>
#include <vector>

struct CatalogueEntry {
    Family family = FamilyNone;
    // The family code in lower case, then the selected items as the lists show them without
    // blanks, joined by "-": steel's diameter without its series and "lined" last for a lined
    // steel pipe ("po-10-1.6-450-160", "st-200-5.6-St37-lined").
    QString id;
    QString description;
    std::optional<double> pressure;        // bar: the nominal pressure, or the operating pressure the tab shows
    std::optional<double> nominalDiameter; // the diameter list's number
    std::optional<double> outerDiameter;   // mm
    std::optional<double> wallThickness;   // mm
    double innerDiameter = 0;              // mm, lining included
    PipeSelection selection;
};

// "po" ... "ac"; empty outside the families.
QString familyCode(int family);
// Every family's code in tab order, joined by ", ", for a message that lists them.
QString familyCodeList();
// A code as familyCode gives it, in any case.
std::optional<Family> familyFromCode(QStringView code);

// The pipes of the families given, family by family in tab order, each family's pipes in the
// order of the tabs' lists (selectablePipes); steel unlined and with its standard lining.
std::vector<CatalogueEntry> catalogueEntries(std::span<const Family> families);
std::vector<CatalogueEntry> catalogueEntries();

// The entry with this ID: exactly, else ignoring case and blanks as typed by hand
// ("PO-10-1.6-450 - 160"); none when no entry has it.
const CatalogueEntry *findCatalogueEntry(std::span<const CatalogueEntry> entries, const QString &id);

// A lined steel pipe with another lining, mm, as the steel tab's coating rule takes it: more
// than twice the standard gives the standard; none where the tab accepts the thickness not.
// Any other pipe comes back as it is.
std::optional<CatalogueEntry> withLining(const CatalogueEntry &entry, double lining);
