// TMainForm: the selection lists of the family tabs, how they fill and what their changes refill.
#include "main/mainunit.h"

#include "catalogue/lookup.h"
#include "catalogue/pipedata.h"
#include "core/coefficients.h"
#include "texts/cs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Filling or positioning a list from code never runs its change handler.
void fill(QComboBox *list, const ListFill &content)
{
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(content.items);
    list->setCurrentIndex(content.selected);
}

void select(QComboBox *list, int position)
{
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(position);
}

// The active family's pipe again, then its results.
void recompute(TMainForm &form)
{
    form.getProperties();
    form.showProperties();
    form.calculate();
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

// ---- Fill methods

void TMainForm::drawStiffnesses()
{
    fill(ComboBoxStiffnessFr, stiffnessListFr());
}

void TMainForm::drawPressures()
{
    fill(ComboBoxPressurePo, pressureListPo());
    fill(ComboBoxPressureDi, pressureListDi());
    fill(ComboBoxPressurePe, pressureListPe());
    fill(ComboBoxPressurePu, pressureListPu());
    fill(ComboBoxPressureAc, pressureListAc());
    fill(ComboBoxPressureFr, pressureListFr());
}

void TMainForm::drawDesignCoeffs()
{
    fill(ComboBoxDesignCoeffPo, designCoefficientListPo());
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
    fill(ComboBoxMaterialClassPo, materialListPo(MaterialColumnsPo, ComboBoxDesignCoeffPo->currentIndex()));
}

void TMainForm::drawMaterialsSt()
{
    fill(ComboBoxQualitySt, gradeListSt(textSlot(215)));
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
    const int series = seriesColumnPo(MaterialColumnsPo, ComboBoxPressurePo->currentIndex(),
                                      ComboBoxDesignCoeffPo->currentIndex(), ComboBoxMaterialClassPo->currentIndex());
    fill(ComboBoxDiameterPo, diameterListPo(series));
}

void TMainForm::drawDiametersDi()
{
    fill(ComboBoxDiameterDi, diameterListDi(ComboBoxPressureDi->currentIndex()));
}

void TMainForm::drawDiametersSt()
{
    fill(ComboBoxDiameterSt, diameterListSt(textSlot(216)));
}

void TMainForm::drawDiametersPe()
{
    fill(ComboBoxDiameterPe, diameterListPe(ComboBoxPressurePe->currentIndex()));
}

void TMainForm::drawDiametersPu()
{
    fill(ComboBoxDiameterPu, diameterListPu(ComboBoxPressurePu->currentIndex()));
}

void TMainForm::drawDiametersFr()
{
    fill(ComboBoxDiameterFr, diameterListFr());
}

void TMainForm::drawDiametersAc()
{
    fill(ComboBoxDiameterAc, diameterListAc(ComboBoxPressureAc->currentIndex()));
}

void TMainForm::drawThicknesses()
{
    drawThicknessesSt();
}

void TMainForm::drawThicknessesSt()
{
    fill(ComboBoxWallThicknessSt, thicknessListSt(ComboBoxDiameterSt->currentIndex()));
}

// ---- Change handlers

void TMainForm::ComboBoxPressurePoChange()
{
    select(ComboBoxDesignCoeffPo, 1);
    getMaterialColumnsPo();
    drawMaterialsPo();
    drawDiametersPo();
    recompute(*this);
}

void TMainForm::ComboBoxDesignCoeffPoChange()
{
    getMaterialColumnsPo();
    drawMaterialsPo();
    drawDiametersPo();
    recompute(*this);
}

void TMainForm::ComboBoxMaterialClassPoChange()
{
    drawDiametersPo();
    recompute(*this);
}

void TMainForm::ComboBoxPressureDiChange()
{
    drawDiametersDi();
    recompute(*this);
}

void TMainForm::ComboBoxDiameterStChange()
{
    LabelSeriesSt->setText(seriesCaptionSt(ComboBoxDiameterSt->currentIndex(), textSlot(213), EnglishTexts));
    drawThicknessesSt();
    recompute(*this);
}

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
    drawDiametersPe();
    recompute(*this);
}

void TMainForm::ComboBoxPressurePuChange()
{
    drawDiametersPu();
    recompute(*this);
}

void TMainForm::ComboBoxPressureAcChange()
{
    drawDiametersAc();
    recompute(*this);
}

// Lists that refill nothing below them only recompute.
void TMainForm::ComboBoxDiameterPoChange()
{
    recompute(*this);
}
void TMainForm::ComboBoxDiameterDiChange()
{
    recompute(*this);
}
void TMainForm::ComboBoxWallThicknessStChange()
{
    recompute(*this);
}
void TMainForm::ComboBoxDiameterPeChange()
{
    recompute(*this);
}
void TMainForm::ComboBoxDiameterPuChange()
{
    recompute(*this);
}
void TMainForm::ComboBoxStiffnessFrChange()
{
    recompute(*this);
}
void TMainForm::ComboBoxPressureFrChange()
{
    recompute(*this);
}
void TMainForm::ComboBoxDiameterFrChange()
{
    recompute(*this);
}
