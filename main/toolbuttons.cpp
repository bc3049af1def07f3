// TMainForm: the tool bar's buttons open their windows; each modal window's button is off while it
// is up. The sizing and line windows are not modal: their buttons bring them back to the front.
// Each is built only when first asked for, from its module (app/modules.h).
#include "main/mainunit.h"

#include "app/modules.h"
#include "line/linemodule.h"
#include "settings/settingsunit.h"
#include "sizing/sizingmodule.h"
#include "texts/linetexts.h"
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

namespace {

// Open already, behind the main window or minimised: the same window comes to the front.
void bringToFront(QWidget *window)
{
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void TMainForm::ToolButtonSizingClick()
{
    // Missing or unloadable: the message is shown and the button stays as it was.
    if (auto *factory = loadModule<SizingWindowFactory>(ProgramModule::Sizing, slot::ModuleSizingHeadline, this))
        bringToFront(factory->sizingWindow(this));
}

void TMainForm::ToolButtonLineClick()
{
    if (auto *factory = loadModule<LineWindowFactory>(ProgramModule::Line, LineText::ModuleHeadline, this))
        bringToFront(factory->lineWindow(this));
}
