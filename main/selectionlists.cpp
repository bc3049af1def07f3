// TMainForm: the selection lists of the family tabs; what they hold and what a pick refills come from
// the cascade rules of catalogue/selection.h, so the window and other front ends walk the catalogue alike.
#include "main/mainunit.h"

#include "catalogue/lookup.h"
#include "catalogue/selection.h"
#include "core/coefficients.h"
#include "main/selectedpipe.h"
#include "texts/cs.h"
#include "texts/language.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <array>
#include <utility>
#include <vector>

namespace {

// Each tab's lists in tab order, as catalogue/selection.h numbers them.
using ListMember = QComboBox *TMainForm::*;
struct TabLists {
    std::array<ListMember, 4> lists;
};

constexpr TabLists Tabs[FamilyCount] = {
    {{&TMainForm::ComboBoxPressurePo, &TMainForm::ComboBoxDesignCoeffPo, &TMainForm::ComboBoxMaterialClassPo,
      &TMainForm::ComboBoxDiameterPo}},
    {{&TMainForm::ComboBoxPressureDi, &TMainForm::ComboBoxDiameterDi}},
    {{&TMainForm::ComboBoxDiameterSt, &TMainForm::ComboBoxWallThicknessSt, &TMainForm::ComboBoxQualitySt}},
    {{&TMainForm::ComboBoxPressurePe, &TMainForm::ComboBoxDiameterPe}},
    {{&TMainForm::ComboBoxPressurePu, &TMainForm::ComboBoxDiameterPu}},
    {{&TMainForm::ComboBoxStiffnessFr, &TMainForm::ComboBoxPressureFr, &TMainForm::ComboBoxDiameterFr}},
    {{&TMainForm::ComboBoxPressureAc, &TMainForm::ComboBoxDiameterAc}},
};

QComboBox *listOf(const TMainForm &form, Family family, int list)
{
    return form.*Tabs[family].lists[std::size_t(list)];
}

// A tab's selections as its lists show them.
SelectionState selectionOf(const TMainForm &form, Family family)
{
    std::vector<ListFill> lists;
    for (int l = 0; l < SelectionListCounts[family]; ++l) {
        const QComboBox *combo = listOf(form, family, l);
        ListFill content;
        for (int i = 0; i < combo->count(); ++i)
            content.items << combo->itemText(i);
        content.selected = combo->currentIndex();
        lists.push_back(std::move(content));
    }
    return selectionFromLists(family, std::move(lists), form.CheckBoxInnerConcreateSt->isChecked());
}

// Filling or positioning a list from code never runs its change handler. Items that stay the same are
// only repositioned.
void show(QComboBox *combo, const ListFill &content)
{
    const QSignalBlocker blocker(combo);
    bool same = combo->count() == content.items.size();
    for (int i = 0; same && i < combo->count(); ++i)
        same = combo->itemText(i) == content.items[i];
    if (!same) {
        combo->clear();
        combo->addItems(content.items);
    }
    combo->setCurrentIndex(content.selected);
}

// A list filled from the positions of the lists above it.
void draw(TMainForm &form, Family family, int list)
{
    show(listOf(form, family, list), fillList(selectionOf(form, family), list));
}

// The active family's pipe again, then its results.
void recompute(TMainForm &form)
{
    form.getProperties();
    form.showProperties();
    form.calculate();
}

// A pick in one of a tab's lists: the lists it resets below it, then the pipe and its results.
void picked(TMainForm &form, Family family, int list)
{
    SelectionState state = selectionOf(form, family);
    for (const int refilled : choose(state, list, state.position(list)))
        show(listOf(form, family, refilled), state.lists[std::size_t(refilled)]);
    if (family == FamilyPo)
        MaterialColumnsPo = state.materialColumns;
    recompute(form);
}

// Each list with the handler its change runs; two handlers serve two lists each.
struct ListHandler {
    QComboBox *TMainForm::*list;
    void (TMainForm::*handler)();
};

constexpr ListHandler ListHandlers[] = {
    {&TMainForm::ComboBoxPressurePo, &TMainForm::ComboBoxPressurePoChange},
    {&TMainForm::ComboBoxDesignCoeffPo, &TMainForm::ComboBoxDesignCoeffPoChange},
    {&TMainForm::ComboBoxMaterialClassPo, &TMainForm::ComboBoxMaterialClassPoChange},
    {&TMainForm::ComboBoxDiameterPo, &TMainForm::ComboBoxDiameterPoChange},
    {&TMainForm::ComboBoxPressureDi, &TMainForm::ComboBoxPressureDiChange},
    {&TMainForm::ComboBoxDiameterDi, &TMainForm::ComboBoxDiameterDiChange},
    {&TMainForm::ComboBoxDiameterSt, &TMainForm::ComboBoxDiameterStChange},
    {&TMainForm::ComboBoxWallThicknessSt, &TMainForm::ComboBoxWallThicknessStChange},
    {&TMainForm::ComboBoxQualitySt, &TMainForm::ComboBoxWallThicknessStChange},
    {&TMainForm::ComboBoxPressurePe, &TMainForm::ComboBoxPressurePeChange},
    {&TMainForm::ComboBoxDiameterPe, &TMainForm::ComboBoxDiameterPeChange},
    {&TMainForm::ComboBoxPressurePu, &TMainForm::ComboBoxPressurePuChange},
    {&TMainForm::ComboBoxDiameterPu, &TMainForm::ComboBoxDiameterPuChange},
    {&TMainForm::ComboBoxStiffnessFr, &TMainForm::ComboBoxStiffnessFrChange},
    {&TMainForm::ComboBoxPressureFr, &TMainForm::ComboBoxPressureFrChange},
    {&TMainForm::ComboBoxDiameterFr, &TMainForm::ComboBoxDiameterFrChange},
    {&TMainForm::ComboBoxPressureAc, &TMainForm::ComboBoxPressureAcChange},
    {&TMainForm::ComboBoxDiameterAc, &TMainForm::ComboBoxDiameterPeChange},
};

} // namespace

void TMainForm::initPipeData()
{
    RoughnessCoefficients = DefaultRoughnessCoefficients;
    MaterialColumnsPo.fill(-1);
}

void TMainForm::connectCatalogueHandlers()
{
    for (const ListHandler &h : ListHandlers)
        connect(this->*h.list, &QComboBox::currentIndexChanged, this, h.handler);
    connect(CheckBoxInnerConcreateSt, &QCheckBox::toggled, this, &TMainForm::CheckBoxInnerConcreateStChange);
}

// ---- Fill methods: each list from the positions above it, as the cascade fills it

void TMainForm::drawStiffnesses()
{
    draw(*this, FamilyFr, ListStiffnessFr);
}

void TMainForm::drawPressures()
{
    draw(*this, FamilyPo, ListPressurePo);
    draw(*this, FamilyDi, ListPressureDi);
    draw(*this, FamilyPe, ListPressurePe);
    draw(*this, FamilyPu, ListPressurePu);
    draw(*this, FamilyAc, ListPressureAc);
    draw(*this, FamilyFr, ListPressureFr);
}

void TMainForm::drawDesignCoeffs()
{
    draw(*this, FamilyPo, ListDesignCoefficientPo);
}

void TMainForm::getMaterialColumnsPo()
{
    MaterialColumnsPo = materialColumnsPo(ComboBoxPressurePo->currentIndex(), ComboBoxDesignCoeffPo->currentIndex());
}

void TMainForm::drawMaterials()
{
    drawMaterialsPo();
    drawMaterialsSt();
}

void TMainForm::drawMaterialsPo()
{
    draw(*this, FamilyPo, ListMaterialPo);
}

void TMainForm::drawMaterialsSt()
{
    draw(*this, FamilySt, ListGradeSt);
}

void TMainForm::drawDiameters()
{
    drawDiametersPe();
    drawDiametersDi();
    drawDiametersSt();
    drawDiametersPo();
    drawDiametersPu();
    drawDiametersFr();
    drawDiametersAc();
}

void TMainForm::drawDiametersPo()
{
    getMaterialColumnsPo();
    draw(*this, FamilyPo, ListDiameterPo);
}

void TMainForm::drawDiametersDi()
{
    draw(*this, FamilyDi, ListDiameterDi);
}

void TMainForm::drawDiametersSt()
{
    draw(*this, FamilySt, ListDiameterSt);
}

void TMainForm::drawDiametersPe()
{
    draw(*this, FamilyPe, ListDiameterPe);
}

void TMainForm::drawDiametersPu()
{
    draw(*this, FamilyPu, ListDiameterPu);
}

void TMainForm::drawDiametersFr()
{
    draw(*this, FamilyFr, ListDiameterFr);
}

void TMainForm::drawDiametersAc()
{
    draw(*this, FamilyAc, ListDiameterAc);
}

void TMainForm::drawThicknesses()
{
    drawThicknessesSt();
}

void TMainForm::drawThicknessesSt()
{
    draw(*this, FamilySt, ListWallThicknessSt);
}

// ---- Change handlers: the cascade's rules (catalogue/selection.cpp) decide what each pick refills.

void TMainForm::ComboBoxPressurePoChange()
{
    picked(*this, FamilyPo, ListPressurePo);
}

void TMainForm::ComboBoxDesignCoeffPoChange()
{
    picked(*this, FamilyPo, ListDesignCoefficientPo);
}

void TMainForm::ComboBoxMaterialClassPoChange()
{
    picked(*this, FamilyPo, ListMaterialPo);
}

void TMainForm::ComboBoxDiameterPoChange()
{
    picked(*this, FamilyPo, ListDiameterPo);
}

void TMainForm::ComboBoxPressureDiChange()
{
    picked(*this, FamilyDi, ListPressureDi);
}

void TMainForm::ComboBoxDiameterDiChange()
{
    picked(*this, FamilyDi, ListDiameterDi);
}

void TMainForm::ComboBoxDiameterStChange()
{
    LabelSeriesSt->setText(
        seriesCaptionSt(ComboBoxDiameterSt->currentIndex(), textSlot(213), textLanguage() == Language::English));
    picked(*this, FamilySt, ListDiameterSt);
}

// Bound to the wall-thickness and the grade lists alike; neither refills another list.
void TMainForm::ComboBoxWallThicknessStChange()
{
    picked(*this, FamilySt, ListWallThicknessSt);
}

// The box refills no list; its lining reaches the pipe through getPropertiesSt.
void TMainForm::CheckBoxInnerConcreateStChange()
{
    getPropertiesSt();
    showPropertiesSt();
    calculate();
    const bool lined = CheckBoxInnerConcreateSt->isChecked();
    LabelCoatingThicknessSt->setVisible(lined);
    EditCoatingThicknessSt->setVisible(lined);
}

void TMainForm::ComboBoxPressurePeChange()
{
    picked(*this, FamilyPe, ListPressurePe);
}

// Bound to the Pe and the Ac diameter lists alike; neither refills another list.
void TMainForm::ComboBoxDiameterPeChange()
{
    picked(*this, FamilyPe, ListDiameterPe);
}

void TMainForm::ComboBoxPressurePuChange()
{
    picked(*this, FamilyPu, ListPressurePu);
}

void TMainForm::ComboBoxDiameterPuChange()
{
    picked(*this, FamilyPu, ListDiameterPu);
}

void TMainForm::ComboBoxStiffnessFrChange()
{
    picked(*this, FamilyFr, ListStiffnessFr);
}

void TMainForm::ComboBoxPressureFrChange()
{
    picked(*this, FamilyFr, ListPressureFr);
}

void TMainForm::ComboBoxDiameterFrChange()
{
    picked(*this, FamilyFr, ListDiameterFr);
}

void TMainForm::ComboBoxPressureAcChange()
{
    picked(*this, FamilyAc, ListPressureAc);
}
