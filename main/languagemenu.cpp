// TMainForm: the settings button's menu, which opens the settings and chooses the language of the
// texts. The texts are deciphered once at start-up, so a new choice is kept for the next start.
#include "main/mainunit.h"

#include "texts/cs.h"
#include "texts/language.h"
#include "texts/slotnames.h"
#include "ui/controls.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>

namespace {

void tell(QWidget *parent, QMessageBox::Icon icon, const char *name, int textSlotNumber)
{
    auto *box = new QMessageBox(icon, textSlot(slot::ProgramName), textSlot(textSlotNumber), QMessageBox::Ok, parent);
    box->setObjectName(QLatin1String(name));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace

void TMainForm::createLanguageMenu()
{
    // As wide as the list-file buttons, whose menus it shares the look of.
    ToolButtonSettings->setPopupMode(QToolButton::MenuButtonPopup);
    ToolButtonSettings->setFixedSize(ToolButtonOpen->size());
    MenuSettings = named(new QMenu(this), "MenuSettings");
    ActionSettings = named(MenuSettings->addAction(QString()), "ActionSettings");
    MenuSettings->addSeparator();
    // A greyed entry, not a section, whose caption some styles cut to the menu's width.
    MenuLanguageHeading = MenuSettings->addAction(QString());
    MenuLanguageHeading->setEnabled(false);
    auto *group = new QActionGroup(MenuSettings);
    const auto entry = [&](const char *name, Language language) {
        QAction *action = named(MenuSettings->addAction(QString()), name);
        action->setCheckable(true);
        action->setChecked(language == textLanguage());
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, language] { keepLanguageChoice(language); });
        return action;
    };
    ActionLanguageTr = entry("ActionLanguageTr", Language::Turkish);
    ActionLanguageEn = entry("ActionLanguageEn", Language::English);
    ToolButtonSettings->setMenu(MenuSettings);
    connect(ActionSettings, &QAction::triggered, this, &TMainForm::ToolButtonSettingsClick);
}

void TMainForm::setLanguageMenuTexts()
{
    ActionSettings->setText(textSlot(1));
    MenuLanguageHeading->setText(textSlot(slot::LanguageMenuHeading));
    ActionLanguageTr->setText(textSlot(slot::LanguageMenuTurkish));
    ActionLanguageEn->setText(textSlot(slot::LanguageMenuEnglish));
}

void TMainForm::keepLanguageChoice(Language language)
{
    if (!keepLanguage(language))
        tell(this, QMessageBox::Warning, "MessageBoxLanguageNotKept", slot::LanguageNotKept);
    else if (language != textLanguage())
        tell(this, QMessageBox::Information, "MessageBoxLanguageNextStart", slot::LanguageNextStart);
}
