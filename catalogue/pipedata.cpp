// TMainForm: set-up of the catalogue; the tables themselves are compile-time data (catalogue/tables.h).
#include "main/mainunit.h"

#include "catalogue/pipedata.h"
#include "settings/coefficients.h"

TMaterialColumns MaterialColumnsPo{-1, -1, -1, -1, -1};

void TMainForm::initPipeData()
{
    RoughnessCoefficients = DefaultRoughnessCoefficients;
    MaterialColumnsPo.fill(-1);
}
