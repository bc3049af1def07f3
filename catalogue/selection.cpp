// The cascade rules of the family tabs: one home for the window and for any other front end.
#include "catalogue/selection.h"

#include "catalogue/tables.h"
#include "texts/cs.h"

#include <cstddef>
#include <utility>

namespace {

constexpr int GradePrefixSlot = 215;
constexpr int SeriesSeparatorSlot = 216;

constexpr unsigned bit(int list)
{
    return 1u << list;
}

// Per family and picked list, the lists below it that the pick refills and resets to their preselection.
// A Po pressure class resets the design coefficient to 1.6 before the materials and diameters follow;
// the St grade list and every Fr list are the same whatever is picked above them, so they never refill.
constexpr std::array<std::array<unsigned, 4>, FamilyCount> Refills{{
    {bit(ListDesignCoefficientPo) | bit(ListMaterialPo) | bit(ListDiameterPo),
     bit(ListMaterialPo) | bit(ListDiameterPo), bit(ListDiameterPo), 0},
    {bit(ListDiameterDi), 0},
    {bit(ListWallThicknessSt), 0, 0},
    {bit(ListDiameterPe), 0},
    {bit(ListDiameterPu), 0},
    {0, 0, 0},
    {bit(ListDiameterAc), 0},
}};

bool knownFamily(Family family)
{
    return family >= 0 && family < FamilyCount;
}

int listCount(Family family)
{
    return knownFamily(family) ? SelectionListCounts[std::size_t(family)] : 0;
}

// A list builder may run before the window has set up the texts, say in a command line.
QString text(int slot)
{
    initTexts();
    return textSlot(slot);
}

double standardLiningSt(int diameter)
{
    return diameter >= 0 && std::size_t(diameter) < std::size(LiningThicknessesSt)
               ? LiningThicknessesSt[std::size_t(diameter)]
               : 0;
}

// What a tab derives from its positions: the Po material columns, the St lining every recomputation puts back.
void settle(SelectionState &state)
{
    if (state.family == FamilyPo)
        state.materialColumns =
            materialColumnsPo(state.position(ListPressurePo), state.position(ListDesignCoefficientPo));
    if (state.family == FamilySt) {
        const int diameter = state.position(ListDiameterSt);
        state.lining = state.lined ? standardLiningSt(diameter) : 0;
        state.liningInvalid = coatingCheckSt(diameter, state.lining).invalid;
    }
}

bool selectable(const SelectionState &state)
{
    const CalculationInput in = calculationInput(state);
    return in.innerDiameter > 0 && !in.liningInvalid;
}

void collect(const SelectionState &state, std::vector<SelectablePipe> &pipes)
{
    if (!selectable(state))
        return;
    SelectablePipe pipe;
    for (int list = 0; list < int(state.lists.size()); ++list) {
        pipe.positions << state.position(list);
        pipe.items << state.item(list).trimmed();
    }
    pipe.lined = state.lined;
    pipe.dimensions = pipeDimensions(state);
    pipes.push_back(std::move(pipe));
}

void walk(SelectionState &state, int list, std::vector<SelectablePipe> &pipes)
{
    if (list == int(state.lists.size())) {
        if (state.family != FamilySt) {
            collect(state, pipes);
            return;
        }
        for (const bool lined : {false, true}) {
            chooseLining(state, lined);
            collect(state, pipes);
        }
        return;
    }
    // An empty list offers nothing to pick, so the walk ends there.
    for (int position = 0; position < int(state.lists[std::size_t(list)].items.size()); ++position) {
        choose(state, list, position);
        walk(state, list + 1, pipes);
    }
}

} // namespace

int SelectionState::position(int list) const
{
    if (list < 0 || std::size_t(list) >= lists.size())
        return -1;
    return lists[std::size_t(list)].selected;
}

QString SelectionState::item(int list) const
{
    if (list < 0 || std::size_t(list) >= lists.size())
        return {};
    return lists[std::size_t(list)].items.value(lists[std::size_t(list)].selected);
}

SelectionState startSelection(Family family)
{
    SelectionState state;
    if (!knownFamily(family))
        return state;
    state.family = family;
    state.lists.resize(std::size_t(listCount(family)));
    for (int list = 0; list < listCount(family); ++list) {
        settle(state);
        state.lists[std::size_t(list)] = fillList(state, list);
    }
    settle(state);
    return state;
}

SelectionState selectionFromLists(Family family, std::vector<ListFill> lists, bool lined)
{
    SelectionState state;
    if (!knownFamily(family))
        return state;
    state.family = family;
    state.lists = std::move(lists);
    state.lists.resize(std::size_t(listCount(family)));
    state.lined = family == FamilySt && lined;
    settle(state);
    return state;
}

ListFill fillList(const SelectionState &state, int list)
{
    const auto at = [&state](int l) { return state.position(l); };
    switch (state.family) {
    case FamilyPo:
        switch (list) {
        case ListPressurePo:
            return pressureListPo();
        case ListDesignCoefficientPo:
            return designCoefficientListPo();
        case ListMaterialPo:
            return materialListPo(state.materialColumns, at(ListDesignCoefficientPo));
        case ListDiameterPo:
            return diameterListPo(seriesColumnPo(state.materialColumns, at(ListPressurePo), at(ListDesignCoefficientPo),
                                                 at(ListMaterialPo)));
        }
        break;
    case FamilyDi:
        switch (list) {
        case ListPressureDi:
            return pressureListDi();
        case ListDiameterDi:
            return diameterListDi(at(ListPressureDi));
        }
        break;
    case FamilySt:
        switch (list) {
        case ListDiameterSt:
            return diameterListSt(text(SeriesSeparatorSlot));
        case ListWallThicknessSt:
            return thicknessListSt(at(ListDiameterSt));
        case ListGradeSt:
            return gradeListSt(text(GradePrefixSlot));
        }
        break;
    case FamilyPe:
        switch (list) {
        case ListPressurePe:
            return pressureListPe();
        case ListDiameterPe:
            return diameterListPe(at(ListPressurePe));
        }
        break;
    case FamilyPu:
        switch (list) {
        case ListPressurePu:
            return pressureListPu();
        case ListDiameterPu:
            return diameterListPu(at(ListPressurePu));
        }
        break;
    case FamilyFr:
        switch (list) {
        case ListStiffnessFr:
            return stiffnessListFr();
        case ListPressureFr:
            return pressureListFr();
        case ListDiameterFr:
            return diameterListFr();
        }
        break;
    case FamilyAc:
        switch (list) {
        case ListPressureAc:
            return pressureListAc();
        case ListDiameterAc:
            return diameterListAc(at(ListPressureAc));
        }
        break;
    case FamilyNone:
        break;
    }
    return {};
}

QList<int> choose(SelectionState &state, int list, int position)
{
    if (list < 0 || list >= listCount(state.family) || std::size_t(list) >= state.lists.size())
        return {};
    ListFill &picked = state.lists[std::size_t(list)];
    picked.selected = position >= 0 && position < picked.items.size() ? position : -1;
    const unsigned refills = Refills[std::size_t(state.family)][std::size_t(list)];
    QList<int> refilled;
    // Top down, so each list fills from the positions just settled above it.
    for (int below = list + 1; below < listCount(state.family); ++below) {
        if (!(refills & bit(below)))
            continue;
        settle(state);
        state.lists[std::size_t(below)] = fillList(state, below);
        refilled << below;
    }
    settle(state);
    return refilled;
}

void chooseLining(SelectionState &state, bool lined)
{
    if (state.family != FamilySt)
        return;
    state.lined = lined;
    settle(state);
}

CoatingCheck typeLining(SelectionState &state, double thickness)
{
    const CoatingCheck check = coatingCheckSt(state.position(ListDiameterSt), thickness);
    if (state.family != FamilySt || !state.lined)
        return check;
    state.lining = check.replacement.value_or(thickness);
    // The standard lining put in place of a thicker one is always accepted.
    state.liningInvalid = check.replacement ? false : check.invalid;
    return check;
}

PipeDimensions pipeDimensions(const SelectionState &state)
{
    const auto at = [&state](int l) { return state.position(l); };
    switch (state.family) {
    case FamilyPo:
        return dimensionsPo(state.materialColumns, at(ListPressurePo), at(ListDesignCoefficientPo), at(ListMaterialPo),
                            at(ListDiameterPo), state.item(ListDiameterPo));
    case FamilyDi:
        return dimensionsDi(at(ListPressureDi), at(ListDiameterDi));
    case FamilySt: {
        PipeDimensions pipe = dimensionsSt(at(ListDiameterSt), at(ListWallThicknessSt), at(ListGradeSt), false);
        // The lining in use may be a typed one, not the standard one.
        pipe.lining = state.lined ? state.lining : 0;
        pipe.inner = pipe.outer - 2 * (pipe.wall + pipe.lining);
        return pipe;
    }
    case FamilyPe:
        return dimensionsPe(at(ListPressurePe), at(ListDiameterPe));
    case FamilyPu:
        return dimensionsPu(at(ListPressurePu), at(ListDiameterPu));
    case FamilyFr:
        return dimensionsFr(at(ListStiffnessFr), at(ListPressureFr), at(ListDiameterFr));
    case FamilyAc:
        return dimensionsAc(at(ListPressureAc), at(ListDiameterAc));
    case FamilyNone:
        break;
    }
    return {};
}

CalculationInput calculationInput(const SelectionState &state)
{
    CalculationInput in;
    in.innerDiameter = pipeDimensions(state).inner;
    in.liningInvalid = state.family == FamilySt && state.lined && state.liningInvalid;
    return in;
}

std::vector<SelectablePipe> selectablePipes(Family family)
{
    std::vector<SelectablePipe> pipes;
    SelectionState state = startSelection(family);
    walk(state, 0, pipes);
    return pipes;
}
