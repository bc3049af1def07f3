// TMainForm: the tool bar's buttons open their windows; each modal window's button is off while it
// is up. The sizing window is the one that is not modal: its button brings it back to the front. It
// is built only when first asked for, from its module (app/modules.h).
#include "main/mainunit.h"

#include "app/modules.h"
#include "settings/settingsunit.h"
#include "sizing/sizingmodule.h"
#include "texts/slotnames.h"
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
    // Missing or unloadable: the message is shown and the button stays as it was.
    auto *factory = loadModule<SizingWindowFactory>(ProgramModule::Sizing, slot::ModuleSizingHeadline, this);
    if (!factory)
        return;
    // Open already, behind this one or minimised: the same window comes to the front.
    QWidget *window = factory->sizingWindow(this);
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}
