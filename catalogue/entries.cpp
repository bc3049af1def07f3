// Catalogue entries built on the selection cascade, so they list exactly what the tabs offer.
#include "catalogue/entries.h"

#include "catalogue/lookup.h"
#include "catalogue/selection.h"
#include "catalogue/tables.h"
#include "core/numbertext.h"
#include "texts/cs.h"

#include <algorithm>
#include <iterator>

namespace {

// The list whose item is a family's rating, and whose item is its nominal diameter.
constexpr std::array<int, FamilyCount> PressureLists{ListPressurePo, ListPressureDi, -1, ListPressurePe, ListPressurePu,
                                                     ListPressureFr, ListPressureAc};
constexpr std::array<int, FamilyCount> DiameterLists{ListDiameterPo, ListDiameterDi, ListDiameterSt, ListDiameterPe,
                                                     ListDiameterPu, ListDiameterFr, ListDiameterAc};

std::optional<double> known(double value)
{
    return value > 0 ? std::optional<double>(value) : std::nullopt;
}

QString withoutBlanks(const QString &text)
{
    QString result;
    for (const QChar c : text)
        if (!c.isSpace())
            result += c;
    return result;
}

double steelDiameter(int position)
{
    return position >= 0 && std::size_t(position) < std::size(DiametersSt) ? DiametersSt[std::size_t(position)] : 0;
}

// The rating as the tab shows it: Di's operating pressure field, St's to whole bars, the others' pressure list.
std::optional<double> rating(Family family, const SelectablePipe &pipe)
{
    switch (family) {
    case FamilyDi:
        return parseDecimal(
            operatingPressureDi(pipe.positions.value(ListPressureDi), pipe.positions.value(ListDiameterDi)));
    case FamilySt:
        return parseDecimal(formatFixed(pipe.dimensions.pressure, 0));
    default:
        return parseDecimal(pipe.items.value(PressureLists[std::size_t(family)]));
    }
}

CatalogueEntry entry(Family family, const SelectablePipe &pipe)
{
    CatalogueEntry e;
    e.family = family;
    e.selection.family = family;
    e.selection.positions.assign(pipe.positions.begin(), pipe.positions.end());
    e.selection.items = pipe.items;
    e.selection.lined = pipe.lined;
    e.selection.liningThickness = pipe.dimensions.lining;
    e.description = pipeDescription(e.selection);

    QStringList parts{familyCode(family)};
    for (int list = 0; list < int(pipe.items.size()); ++list) {
        if (family == FamilySt && list == ListDiameterSt)
            parts << formatGeneral(steelDiameter(pipe.positions.value(list)));
        else
            parts << withoutBlanks(pipe.items[list]);
    }
    if (pipe.lined)
        parts << QStringLiteral("lined");
    e.id = parts.join(u'-');

    e.pressure = rating(family, pipe);
    e.nominalDiameter = family == FamilySt ? known(steelDiameter(pipe.positions.value(ListDiameterSt)))
                                           : parseDecimal(pipe.items.value(DiameterLists[std::size_t(family)]));
    e.outerDiameter = known(pipe.dimensions.outer);
    e.wallThickness = known(pipe.dimensions.wall);
    e.innerDiameter = pipe.dimensions.inner;
    return e;
}

} // namespace

QString familyCode(int family)
{
    if (family < 0 || family >= FamilyCount)
        return {};
    return QString::fromLatin1(FamilyCodes[std::size_t(family)]).toLower();
}

QString familyCodeList()
{
    QStringList codes;
    for (int f = 0; f < FamilyCount; ++f)
        codes << familyCode(f);
    return codes.join(QStringLiteral(", "));
}

std::optional<Family> familyFromCode(QStringView code)
{
    for (int f = 0; f < FamilyCount; ++f)
        if (code.compare(QLatin1String(FamilyCodes[std::size_t(f)]), Qt::CaseInsensitive) == 0)
            return Family(f);
    return std::nullopt;
}

std::vector<CatalogueEntry> catalogueEntries(std::span<const Family> families)
{
    initTexts();
    std::vector<CatalogueEntry> entries;
    for (int f = 0; f < FamilyCount; ++f) {
        if (std::find(families.begin(), families.end(), Family(f)) == families.end())
            continue;
        for (const SelectablePipe &pipe : selectablePipes(Family(f)))
            entries.push_back(entry(Family(f), pipe));
    }
    return entries;
}

std::vector<CatalogueEntry> catalogueEntries()
{
    constexpr std::array<Family, FamilyCount> all{FamilyPo, FamilyDi, FamilySt, FamilyPe, FamilyPu, FamilyFr, FamilyAc};
    return catalogueEntries(all);
}

std::optional<CatalogueEntry> withLining(const CatalogueEntry &entry, double lining)
{
    if (entry.family != FamilySt || !entry.selection.lined)
        return entry;
    const int diameter = entry.selection.positions.empty() ? -1 : entry.selection.positions[ListDiameterSt];
    const CoatingCheck check = coatingCheckSt(diameter, lining);
    if (check.invalid && !check.replacement)
        return std::nullopt;
    CatalogueEntry e = entry;
    e.selection.liningThickness = check.replacement.value_or(lining);
    e.description = pipeDescription(e.selection);
    // The tab's own formula: the outer diameter less twice the wall and the lining.
    e.innerDiameter = e.outerDiameter.value_or(0) - 2 * (e.wallThickness.value_or(0) + e.selection.liningThickness);
    return e;
}

const CatalogueEntry *findCatalogueEntry(std::span<const CatalogueEntry> entries, const QString &id)
{
    for (const CatalogueEntry &e : entries)
        if (e.id == id)
            return &e;
    const QString loose = withoutBlanks(id);
    for (const CatalogueEntry &e : entries)
        if (e.id.compare(loose, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}
