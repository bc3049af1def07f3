// TMainForm: the tool bar's buttons open their windows; each button is off while its window is up.
// The sizing window is the one that is not modal, and is built only when first asked for.
#include "main/mainunit.h"

#include "settings/settingsunit.h"
#include "sizing/sizingunit.h"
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

void TMainForm::ToolButtonSizingClick()
{
    if (!FormSizing) {
        FormSizing = new TFormSizing(this);
        connect(FormSizing, &TFormSizing::closed, ToolButtonSizing, [this] { ToolButtonSizing->setEnabled(true); });
    }
    ToolButtonSizing->setEnabled(false);
    FormSizing->show();
    FormSizing->raise();
    FormSizing->activateWindow();
}
