// TMainForm: the result fields follow the selected pipe, flow, length and C.
#include "main/mainunit.h"

#include "core/coefficients.h"
#include "core/family.h"
#include "core/hazenwilliams.h"
#include "main/selectedpipe.h"
#include "ui/controls.h"

#include <QCheckBox>
#include <QLineEdit>

void TMainForm::clearResults()
{
    EditHeadLoss->clear();
    EditVelocity->clear();
    EditTotalHeadLoss->clear();
}

void TMainForm::calculate()
{
    if (PipeFamily < 0 || PipeFamily >= FamilyCount) {
        clearResults();
        return;
    }
    CalculationInput in;
    in.innerDiameter = InnerDiameter;
    in.flow = Flow;
    in.flowInvalid = FlowInvalid;
    in.length = PipeLength;
    in.lengthInvalid = LengthInvalid;
    // An invalid steel lining withholds the results on every tab, not only on the steel one.
    in.liningInvalid = CheckBoxInnerConcreateSt->isChecked() && CoatingThicknessInvalid;
    in.coefficient = RoughnessCoefficients[static_cast<std::size_t>(PipeFamily)];
    const ResultTexts texts = resultTexts(in);
    showFieldText(EditHeadLoss, texts.headLoss);
    showFieldText(EditTotalHeadLoss, texts.totalHeadLoss);
    showFieldText(EditVelocity, texts.velocity);
}

QString TMainForm::currentRoughnessCoefficient() const
{
    if (FlowInvalid || LengthInvalid || PipeFamily < 0 || PipeFamily >= FamilyCount)
        return {};
    return QString::number(RoughnessCoefficients[static_cast<std::size_t>(PipeFamily)]);
}
