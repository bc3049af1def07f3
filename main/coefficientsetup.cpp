// TMainForm: the coefficients in force at start-up.
#include "main/mainunit.h"

#include "core/coefficientfile.h"
#include "core/coefficientstore.h"

void TMainForm::loadSettings()
{
    RoughnessCoefficients = readCoefficientFile(QString::fromLatin1(CoefficientFileName));
}
