// TMainForm: the coefficients in force at start-up, and the settings dialog.
#include "main/mainunit.h"

#include "core/coefficientfile.h"
#include "core/coefficientstore.h"
#include "settings/settingsunit.h"

#include <QToolButton>

void TMainForm::loadSettings()
{
    RoughnessCoefficients = readCoefficientFile(QString::fromLatin1(CoefficientFileName));
}

void TMainForm::ToolButtonSettingsClick()
{
    ToolButtonSettings->setEnabled(false);
    FormSettings->exec();
    getProperties();
    showProperties();
    calculate();
    updateHeader();
    ToolButtonSettings->setEnabled(true);
}
