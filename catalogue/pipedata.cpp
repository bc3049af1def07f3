// TMainForm: set-up of the catalogue.
#include "main/mainunit.h"

#include "settings/coefficients.h"

void TMainForm::initPipeData()
{
    RoughnessCoefficients = DefaultRoughnessCoefficients;
}
