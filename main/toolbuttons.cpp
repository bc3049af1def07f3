// TMainForm: the tool bar's buttons open their windows; each button is off while its window is up.
#include "main/mainunit.h"

#include "settings/settingsunit.h"
#include "windows/aboutunit.h"
#include "windows/helpunit.h"

#include <QListWidget>
#include <QToolButton>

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

void TMainForm::ToolButtonHelpClick()
{
    ToolButtonHelp->setEnabled(false);
    FormHelp->ListBoxItems->setCurrentRow(0);
    FormHelp->exec();
    ToolButtonHelp->setEnabled(true);
}

void TMainForm::ToolButtonAboutClick()
{
    ToolButtonAbout->setEnabled(false);
    FormAbout->exec();
    ToolButtonAbout->setEnabled(true);
}
