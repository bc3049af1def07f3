// TMainForm: the selected pipe's properties per family, their fields, and the steel coating rule.
#include "main/mainunit.h"

#include "catalogue/lookup.h"
#include "core/family.h"
#include "core/numbertext.h"
#include "main/selectedpipe.h"
#include "texts/cs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

using Method = void (TMainForm::*)();

// Indexed by PipeFamily.
constexpr Method GetProperties[FamilyCount] = {
    &TMainForm::getPropertiesPo, &TMainForm::getPropertiesDi, &TMainForm::getPropertiesSt, &TMainForm::getPropertiesPe,
    &TMainForm::getPropertiesPu, &TMainForm::getPropertiesFr, &TMainForm::getPropertiesAc,
};
constexpr Method ShowProperties[FamilyCount] = {
    &TMainForm::showPropertiesPo, &TMainForm::showPropertiesDi, &TMainForm::showPropertiesSt,
    &TMainForm::showPropertiesPe, &TMainForm::showPropertiesPu, &TMainForm::showPropertiesFr,
    &TMainForm::showPropertiesAc,
};

void store(const PipeDimensions &pipe)
{
    OuterDiameter = pipe.outer;
    InnerDiameter = pipe.inner;
    WallThickness = pipe.wall;
    LiningThickness = pipe.lining;
    OperatingPressure = pipe.pressure;
}

// Inner diameter, wall thickness, outer diameter: the fields of Po, Pe, Pu and Fr.
void showPipe(QLineEdit *inner, QLineEdit *wall, QLineEdit *outer)
{
    inner->setText(formatGeneral(InnerDiameter));
    wall->setText(formatGeneral(WallThickness));
    outer->setText(formatGeneral(OuterDiameter));
}

} // namespace

void TMainForm::clearProperties()
{
    store(PipeDimensions{});
}

void TMainForm::getProperties()
{
    if (PipeFamily >= 0 && PipeFamily < FamilyCount)
        (this->*GetProperties[PipeFamily])();
}

void TMainForm::showProperties()
{
    if (PipeFamily >= 0 && PipeFamily < FamilyCount)
        (this->*ShowProperties[PipeFamily])();
}

void TMainForm::showAllProperties()
{
    for (int f = 0; f < FamilyCount; ++f) {
        (this->*GetProperties[f])();
        (this->*ShowProperties[f])();
    }
}

// ---- Get: positions of the family's lists to the selected-pipe values

void TMainForm::getPropertiesPo()
{
    clearProperties();
    getMaterialColumnsPo();
    store(dimensionsPo(MaterialColumnsPo, ComboBoxPressurePo->currentIndex(), ComboBoxDesignCoeffPo->currentIndex(),
                       ComboBoxMaterialClassPo->currentIndex(), ComboBoxDiameterPo->currentIndex(),
                       ComboBoxDiameterPo->currentText()));
}

void TMainForm::getPropertiesDi()
{
    clearProperties();
    store(dimensionsDi(ComboBoxPressureDi->currentIndex(), ComboBoxDiameterDi->currentIndex()));
}

void TMainForm::getPropertiesSt()
{
    clearProperties();
    store(dimensionsSt(ComboBoxDiameterSt->currentIndex(), ComboBoxWallThicknessSt->currentIndex(),
                       ComboBoxQualitySt->currentIndex(), CheckBoxInnerConcreateSt->isChecked()));
}

void TMainForm::getPropertiesPe()
{
    clearProperties();
    store(dimensionsPe(ComboBoxPressurePe->currentIndex(), ComboBoxDiameterPe->currentIndex()));
}

void TMainForm::getPropertiesPu()
{
    clearProperties();
    store(dimensionsPu(ComboBoxPressurePu->currentIndex(), ComboBoxDiameterPu->currentIndex()));
}

void TMainForm::getPropertiesFr()
{
    clearProperties();
    store(dimensionsFr(ComboBoxStiffnessFr->currentIndex(), ComboBoxPressureFr->currentIndex(),
                       ComboBoxDiameterFr->currentIndex()));
}

void TMainForm::getPropertiesAc()
{
    clearProperties();
    store(dimensionsAc(ComboBoxPressureAc->currentIndex(), ComboBoxDiameterAc->currentIndex()));
}

// ---- Show: the selected-pipe values into the family's fields

void TMainForm::showPropertiesPo()
{
    showPipe(EditInnerDiameterPo, EditWallThicknessPo, EditOuterDiameterPo);
}

void TMainForm::showPropertiesDi()
{
    EditWallThicknessDi->setText(formatGeneral(WallThickness) + textSlot(217) + formatGeneral(LiningThickness));
    EditPressureDi->setText(
        operatingPressureDi(ComboBoxPressureDi->currentIndex(), ComboBoxDiameterDi->currentIndex()));
    EditInnerDiameterDi->setText(formatGeneral(InnerDiameter));
    EditOuterDiameterDi->setText(formatGeneral(OuterDiameter));
}

void TMainForm::showPropertiesSt()
{
    EditInnerDiameterSt->setText(formatGeneral(InnerDiameter));
    EditOuterDiameterSt->setText(formatGeneral(OuterDiameter));
    // A new text runs EditCoatingThicknessStChange, and so the coating rule, before this goes on.
    // The same text runs no change handler, yet the row may be another one with another range,
    // so the rule must judge the text again.
    const QString lining = formatGeneral(LiningThickness);
    if (EditCoatingThicknessSt->text() == lining)
        EditCoatingThicknessStChange();
    else
        EditCoatingThicknessSt->setText(lining);
    EditPressureSt->setText(formatFixed(OperatingPressure, 0));
}

void TMainForm::showPropertiesPe()
{
    showPipe(EditInnerDiameterPe, EditWallThicknessPe, EditOuterDiameterPe);
}

void TMainForm::showPropertiesPu()
{
    showPipe(EditInnerDiameterPu, EditWallThicknessPu, EditOuterDiameterPu);
}

void TMainForm::showPropertiesFr()
{
    showPipe(EditInnerDiameterFr, EditWallThicknessFr, EditOuterDiameterFr);
}

void TMainForm::showPropertiesAc()
{
    EditInnerDiameterAc->setText(formatGeneral(InnerDiameter));
}

// The lining thickness just parsed into LiningThickness, against the steel diameter's range.
void TMainForm::coatingRuleSt()
{
    const CoatingCheck check = coatingCheckSt(ComboBoxDiameterSt->currentIndex(), LiningThickness);
    CoatingThicknessInvalid = check.invalid;
    if (check.replacement) {
        LiningThickness = *check.replacement;
        // Runs EditCoatingThicknessStChange again at once, which finds the standard lining in range.
        EditCoatingThicknessSt->setText(formatFixed(*check.replacement, 1));
        CoatingThicknessInvalid = false;
    }
    InnerDiameter = OuterDiameter - 2 * (WallThickness + LiningThickness);
    EditInnerDiameterSt->setText(formatGeneral(InnerDiameter));
    calculate();
}
