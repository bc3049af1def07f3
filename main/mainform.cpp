// TMainForm: creation of the controls, caption binding, window title, tabs.
#include "main/mainunit.h"

#include "core/coefficients.h"
#include "core/family.h"
#include "main/selectedpipe.h"
#include "texts/cs.h"
#include "texts/linetexts.h"
#include "texts/slotnames.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/palettes.h"
#include "ui/pictures.h"
#include "ui/windowstyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

TMainForm *MainForm = nullptr;

namespace {

using LabelMember = QLabel *TMainForm::*;
using ComboMember = QComboBox *TMainForm::*;
using EditMember = QLineEdit *TMainForm::*;
using GroupMember = QGroupBox *TMainForm::*;

enum Group { Selection, Properties };

// One label and the list or field beside it on a family tab; the label shows text slot `slot`.
struct FieldRow {
    int family;
    Group group;
    LabelMember label;
    const char *labelName;
    int slot;
    ComboMember combo;
    EditMember edit;
    const char *fieldName;
    int top;
};

#define LABEL(name) &TMainForm::name, #name
#define COMBO(name) &TMainForm::name, nullptr, #name
#define EDIT(name) nullptr, &TMainForm::name, #name
#define NO_FIELD nullptr, nullptr, nullptr

constexpr FieldRow FieldRows[] = {
    {FamilyPo, Selection, LABEL(LabelPressurePo), 13, COMBO(ComboBoxPressurePo), 8},
    {FamilyPo, Selection, LABEL(LabelDesignCoeffPo), 14, COMBO(ComboBoxDesignCoeffPo), 48},
    {FamilyPo, Selection, LABEL(LabelMaterialClassPo), 15, COMBO(ComboBoxMaterialClassPo), 88},
    {FamilyPo, Selection, LABEL(LabelDiameterPo), 16, COMBO(ComboBoxDiameterPo), 128},
    {FamilyPo, Properties, LABEL(LabelInnerDiameterPo), 18, EDIT(EditInnerDiameterPo), 8},
    {FamilyPo, Properties, LABEL(LabelWallThicknessPo), 19, EDIT(EditWallThicknessPo), 48},
    {FamilyPo, Properties, LABEL(LabelOuterDiameterPo), 20, EDIT(EditOuterDiameterPo), 88},

    {FamilyDi, Selection, LABEL(LabelPressureDi), 22, COMBO(ComboBoxPressureDi), 8},
    {FamilyDi, Selection, LABEL(LabelDiameterDi), 23, COMBO(ComboBoxDiameterDi), 48},
    {FamilyDi, Properties, LABEL(LabelInnerDiameterDi), 25, EDIT(EditInnerDiameterDi), 8},
    {FamilyDi, Properties, LABEL(LabelWallThicknessDi), 26, EDIT(EditWallThicknessDi), 48},
    {FamilyDi, Properties, LABEL(LabelConcThicknessDi), 27, NO_FIELD, 64},
    {FamilyDi, Properties, LABEL(LabelOuterDiameterDi), 28, EDIT(EditOuterDiameterDi), 88},
    {FamilyDi, Properties, LABEL(LabelPressureOperatingDi), 29, EDIT(EditPressureDi), 128},

    {FamilySt, Selection, LABEL(LabelDiameterSt), 31, COMBO(ComboBoxDiameterSt), 8},
    {FamilySt, Selection, LABEL(LabelWallThicknessSt), 32, COMBO(ComboBoxWallThicknessSt), 58},
    {FamilySt, Selection, LABEL(LabelQualitySt), 33, COMBO(ComboBoxQualitySt), 98},
    {FamilySt, Properties, LABEL(LabelInnerDiameterSt), 36, EDIT(EditInnerDiameterSt), 8},
    {FamilySt, Properties, LABEL(LabelOuterDiameterSt), 37, EDIT(EditOuterDiameterSt), 48},
    {FamilySt, Properties, LABEL(LabelPressureOperatingSt), 38, EDIT(EditPressureSt), 88},
    {FamilySt, Properties, LABEL(LabelCoatingThicknessSt), 39, EDIT(EditCoatingThicknessSt), 128},

    {FamilyPe, Selection, LABEL(LabelPressurePe), 41, COMBO(ComboBoxPressurePe), 8},
    {FamilyPe, Selection, LABEL(LabelDiameterPe), 42, COMBO(ComboBoxDiameterPe), 48},
    {FamilyPe, Properties, LABEL(LabelInnerDiameterPe), 44, EDIT(EditInnerDiameterPe), 8},
    {FamilyPe, Properties, LABEL(LabelWallThicknessPe), 45, EDIT(EditWallThicknessPe), 48},
    {FamilyPe, Properties, LABEL(LabelOuterDiameterPe), 46, EDIT(EditOuterDiameterPe), 88},

    {FamilyPu, Selection, LABEL(LabelPressurePu), 48, COMBO(ComboBoxPressurePu), 8},
    {FamilyPu, Selection, LABEL(LabelDiameterPu), 49, COMBO(ComboBoxDiameterPu), 48},
    {FamilyPu, Properties, LABEL(LabelInnerDiameterPu), 51, EDIT(EditInnerDiameterPu), 8},
    {FamilyPu, Properties, LABEL(LabelWallThicknessPu), 52, EDIT(EditWallThicknessPu), 48},
    {FamilyPu, Properties, LABEL(LabelOuterDiameterPu), 53, EDIT(EditOuterDiameterPu), 88},

    {FamilyFr, Selection, LABEL(LabelStiffnessFr), 55, COMBO(ComboBoxStiffnessFr), 8},
    {FamilyFr, Selection, LABEL(LabelPressureFr), 56, COMBO(ComboBoxPressureFr), 48},
    {FamilyFr, Selection, LABEL(LabelDiameterFr), 57, COMBO(ComboBoxDiameterFr), 88},
    {FamilyFr, Properties, LABEL(LabelInnerDiameterFr), 59, EDIT(EditInnerDiameterFr), 8},
    {FamilyFr, Properties, LABEL(LabelWallThicknessFr), 60, EDIT(EditWallThicknessFr), 48},
    {FamilyFr, Properties, LABEL(LabelOuterDiameterFr), 61, EDIT(EditOuterDiameterFr), 88},

    {FamilyAc, Selection, LABEL(LabelPressureAc), 63, COMBO(ComboBoxPressureAc), 8},
    {FamilyAc, Selection, LABEL(LabelDiameterAc), 64, COMBO(ComboBoxDiameterAc), 48},
    {FamilyAc, Properties, LABEL(LabelInnerDiameterAc), 66, EDIT(EditInnerDiameterAc), 8},
};

// A family tab with its two group boxes and their caption slots.
struct FamilyPage {
    QWidget *TMainForm::*sheet;
    const char *sheetName;
    int tabSlot;
    GroupMember selection;
    const char *selectionName;
    int selectionSlot;
    GroupMember properties;
    const char *propertiesName;
    int propertiesSlot;
};

#define SHEET(name) &TMainForm::name, #name
#define GROUP(name) &TMainForm::name, #name

constexpr FamilyPage FamilyPages[FamilyCount] = {
    {SHEET(TSheetPo), 67, GROUP(GroupBoxPoSel), 12, GROUP(GroupBoxPoPro), 17},
    {SHEET(TSheetDi), 68, GROUP(GroupBoxDiSel), 21, GROUP(GroupBoxDiPro), 24},
    {SHEET(TSheetSt), 69, GROUP(GroupBoxStSel), 30, GROUP(GroupBoxStPro), 35},
    {SHEET(TSheetPe), 70, GROUP(GroupBoxPeSel), 40, GROUP(GroupBoxPePro), 43},
    {SHEET(TSheetPu), 71, GROUP(GroupBoxPuSel), 47, GROUP(GroupBoxPuPro), 50},
    {SHEET(TSheetFr), 72, GROUP(GroupBoxFrSel), 54, GROUP(GroupBoxFrPro), 58},
    {SHEET(TSheetAc), 73, GROUP(GroupBoxAcSel), 62, GROUP(GroupBoxAcPro), 65},
};

#undef LABEL
#undef COMBO
#undef EDIT
#undef NO_FIELD
#undef SHEET
#undef GROUP

constexpr int ComboLeft = 174, ComboWidth = 104;
constexpr int PropertyLeft = 256, PropertyWidth = 112;
constexpr int FieldHeight = 27;
constexpr int LabelLeft = 24;
constexpr int ToolBarIndent = 8;

// Child positions in a group box count from below its caption, so controls
// get their own client widget that starts there. Its value controls inherit the value font
// (labels set their own): a font set on each drop-down list would build its pop-up at once.
QWidget *clientArea(QGroupBox *group)
{
    auto *client = new QWidget(group);
    client->setFont(valueFont());
    const int caption = group->fontMetrics().height() + 4;
    client->setGeometry(0, caption, group->width(), group->height() - caption);
    return client;
}

QGroupBox *makeGroup(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *group = named(new QGroupBox(parent), name);
    group->setGeometry(x, y, w, h);
    return group;
}

QLineEdit *makeField(QWidget *parent, const char *name, int x, int y, int w)
{
    auto *edit = named(new QLineEdit(parent), name);
    edit->setGeometry(x, y, w, FieldHeight);
    return edit;
}

// Result and property fields: read-only, button-face background, not on the Tab chain.
QLineEdit *makeResultField(QWidget *parent, const char *name, int x, int y, int w)
{
    auto *edit = makeField(parent, name, x, y, w);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    derivePalette(edit, [](QPalette &palette) {
        copyRole(palette, QPalette::Base, QPalette::Button);
        copyRole(palette, QPalette::Text, QPalette::ButtonText);
    });
    // setText leaves the caret at the end, which scrolls a long number to its tail; its
    // leading digits matter most. The lining field is built here too but stays editable.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
        if (edit->isReadOnly())
            edit->setCursorPosition(0);
    });
    return edit;
}

QPushButton *makeButton(QWidget *parent, const char *name, int y)
{
    auto *button = named(new QPushButton(parent), name);
    button->setGeometry(694, y, 80, 25);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QToolButton *makeToolButton(QToolBar *bar, const char *name, const QString &icon)
{
    auto *button = named(new QToolButton(bar), name);
    button->setIcon(storedToolIcon(icon));
    button->setIconSize(QSize(48, 48));
    button->setFixedSize(60, 60);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(button);
    return button;
}

void setCaption(QLabel *label, int slot)
{
    setCaption(label, textSlot(slot));
}

} // namespace

TMainForm::TMainForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    createControls();
    connectHandlers();
    FormCreate();
    setUpKeyboard();
}

void TMainForm::createControls()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(790, 676);
    setFont(labelFont());
    setWindowIcon(storedWindowIcon());

    auto *style = new MainWindowStyle;

    ToolBar1 = named(new QToolBar(this), "ToolBar1");
    ToolBar1->setStyle(style);
    ToolBar1->setGeometry(0, 0, width(), 62);
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(48, 48));
    // The bar's layout puts its own margin on every side; the rest of the indent is a gap.
    auto *indent = named(new QWidget(ToolBar1), "ToolBar1Indent");
    indent->setFixedSize(ToolBarIndent - MainWindowStyle::ToolBarMargin, 1);
    ToolBar1->addWidget(indent);
    ToolButtonSettings = makeToolButton(ToolBar1, "ToolButtonSettings", QStringLiteral("settings"));
    ToolButtonHelp = makeToolButton(ToolBar1, "ToolButtonHelp", QStringLiteral("help"));
    ToolButtonAbout = makeToolButton(ToolBar1, "ToolButtonAbout", QStringLiteral("about"));
    ToolButtonSizing = makeToolButton(ToolBar1, "ToolButtonSizing", QStringLiteral("sizing"));
    ToolButtonLine = makeToolButton(ToolBar1, "ToolButtonLine", QStringLiteral("line"));
    ToolButtonOpen = makeToolButton(ToolBar1, "ToolButtonOpen", QStringLiteral("open"));
    ToolButtonSave = makeToolButton(ToolBar1, "ToolButtonSave", QStringLiteral("save"));
    ToolButtonReport = makeToolButton(ToolBar1, "ToolButtonReport", QStringLiteral("report"));
    createListFileMenus();
    createLanguageMenu();

    PControlPipes = named(new QTabWidget(this), "PControlPipes");
    PControlPipes->setGeometry(16, 72, 758, 253);
    PControlPipes->tabBar()->setFont(valueFont());
    PControlPipes->tabBar()->setStyle(style);
    createFamilyPages();

    GroupBoxFlowLength = makeGroup(this, "GroupBoxFlowLength", 16, 336, 290, 153);
    QWidget *inputs = clientArea(GroupBoxFlowLength);
    LabelFlow = makeLabel(inputs, "LabelFlow", LabelLeft, 8);
    EditFlow = makeField(inputs, "EditFlow", 162, 8, 104);
    LabelLength = makeLabel(inputs, "LabelLength", LabelLeft, 48);
    EditLength = makeField(inputs, "EditLength", 162, 48, 104);
    EditFlow->setMaxLength(10);
    EditLength->setMaxLength(10);

    GroupBoxResults = makeGroup(this, "GroupBoxResults", 330, 336, 340, 153);
    QWidget *results = clientArea(GroupBoxResults);
    LabelHeadLoss = makeLabel(results, "LabelHeadLoss", LabelLeft, 8);
    EditHeadLoss = makeResultField(results, "EditHeadLoss", 204, 8, 112);
    LabelTotalHeadLoss = makeLabel(results, "LabelTotalHeadLoss", LabelLeft, 48);
    EditTotalHeadLoss = makeResultField(results, "EditTotalHeadLoss", 204, 48, 112);
    LabelVelocity = makeLabel(results, "LabelVelocity", LabelLeft, 88);
    EditVelocity = makeResultField(results, "EditVelocity", 204, 88, 112);

    ButtonAdd = makeButton(this, "ButtonAdd", 344);
    ButtonRemove = makeButton(this, "ButtonRemove", 384);
    ButtonCopy = makeButton(this, "ButtonCopy", 424);
    ButtonClose = makeButton(this, "ButtonClose", 464);

    LabelTable = makeLabel(this, "LabelTable", 16, 496);
    StringGridPipes = named(new QTableWidget(this), "StringGridPipes");
    StringGridPipes->setGeometry(16, 512, 758, 148);

    // The designed layout leaves the steel page in front; creation must still start on Po.
    PControlPipes->setCurrentWidget(TSheetSt);
    // The last child, so it is deleted after the widgets that paint with it.
    style->setParent(this);
}

void TMainForm::createFamilyPages()
{
    QWidget *clients[FamilyCount][2] = {};
    for (int f = 0; f < FamilyCount; ++f) {
        const FamilyPage &page = FamilyPages[f];
        QWidget *sheet = named(new QWidget, page.sheetName);
        this->*page.sheet = sheet;
        PControlPipes->addTab(sheet, QString());
        QGroupBox *selection = makeGroup(sheet, page.selectionName, 16, 16, 302, 192);
        QGroupBox *properties = makeGroup(sheet, page.propertiesName, 342, 16, 392, 192);
        this->*page.selection = selection;
        this->*page.properties = properties;
        clients[f][Selection] = clientArea(selection);
        clients[f][Properties] = clientArea(properties);
    }

    for (const FieldRow &row : FieldRows) {
        QWidget *client = clients[row.family][row.group];
        this->*row.label = makeLabel(client, row.labelName, LabelLeft, row.top);
        if (row.combo) {
            auto *combo = named(new QComboBox(client), row.fieldName);
            combo->setGeometry(ComboLeft, row.top, ComboWidth, FieldHeight);
            this->*row.combo = combo;
        } else if (row.edit) {
            this->*row.edit = makeResultField(client, row.fieldName, PropertyLeft, row.top, PropertyWidth);
        }
    }

    // Pressure and stiffness lists are short; the others open with up to 50 items in view.
    for (QComboBox *combo : {ComboBoxDesignCoeffPo, ComboBoxMaterialClassPo, ComboBoxDiameterPo, ComboBoxDiameterDi,
                             ComboBoxDiameterSt, ComboBoxWallThicknessSt, ComboBoxQualitySt, ComboBoxDiameterPe,
                             ComboBoxDiameterPu, ComboBoxDiameterFr, ComboBoxDiameterAc})
        combo->setMaxVisibleItems(50);

    // The lining thickness is the one editable field on a tab.
    EditCoatingThicknessSt->setReadOnly(false);
    derivePalette(EditCoatingThicknessSt, {});
    EditCoatingThicknessSt->setMaxLength(4);

    QWidget *steel = clients[FamilySt][Selection];
    LabelSeriesSt = named(new QLabel(steel), "LabelSeriesSt");
    LabelSeriesSt->setGeometry(ComboLeft, 35, ComboWidth, 13);
    LabelSeriesSt->setAlignment(Qt::AlignCenter);
    LabelSeriesSt->setFont(noteFont());
    // Grey that reads in light and dark themes: the theme's text colour toned down towards its background.
    derivePalette(LabelSeriesSt, [](QPalette &palette) {
        palette.setColor(QPalette::WindowText,
                         mixColours(palette.color(QPalette::WindowText), palette.color(QPalette::Window), 0.6));
    });

    CheckBoxInnerConcreateSt = named(new QCheckBox(steel), "CheckBoxInnerConcreateSt");
    CheckBoxInnerConcreateSt->setFont(labelFont());
    CheckBoxInnerConcreateSt->setGeometry(LabelLeft, 138, 20, 19);
}

// The family's selection lists in tab order, as the field table places them.
QList<QComboBox *> TMainForm::selectionLists(int family) const
{
    QList<QComboBox *> lists;
    for (const FieldRow &row : FieldRows)
        if (row.family == family && row.combo)
            lists << this->*row.combo;
    return lists;
}

void TMainForm::setTexts()
{
    ToolButtonSettings->setToolTip(textSlot(1));
    ToolButtonHelp->setToolTip(textSlot(2));
    ToolButtonAbout->setToolTip(textSlot(3));
    ToolButtonSizing->setToolTip(textSlot(SizingText::ToolHint));
    ToolButtonLine->setToolTip(textSlot(LineText::ToolHint));
    setListFileTexts();
    setLanguageMenuTexts();
    GroupBoxFlowLength->setTitle(textSlot(5));
    setCaption(LabelFlow, 6);
    setCaption(LabelLength, 7);
    GroupBoxResults->setTitle(textSlot(8));
    setCaption(LabelHeadLoss, 9);
    setCaption(LabelTotalHeadLoss, 10);
    setCaption(LabelVelocity, 11);
    ButtonClose->setText(textSlot(74));
    ButtonClose->setToolTip(textSlot(199));
    ButtonAdd->setText(textSlot(173));
    ButtonAdd->setToolTip(textSlot(200));
    ButtonRemove->setText(textSlot(174));
    ButtonRemove->setToolTip(textSlot(201));
    ButtonCopy->setText(textSlot(175));
    ButtonCopy->setToolTip(textSlot(202));
    setCaption(LabelTable, 198);

    for (int f = 0; f < FamilyCount; ++f) {
        const FamilyPage &page = FamilyPages[f];
        PControlPipes->setTabText(f, textSlot(page.tabSlot));
        (this->*page.selection)->setTitle(textSlot(page.selectionSlot));
        (this->*page.properties)->setTitle(textSlot(page.propertiesSlot));
    }
    for (const FieldRow &row : FieldRows)
        setCaption(this->*row.label, row.slot);

    CheckBoxInnerConcreateSt->setText(textSlot(34));
    CheckBoxInnerConcreateSt->resize(CheckBoxInnerConcreateSt->sizeHint().width(), 19);
}

void TMainForm::FormCreate()
{
    // Number texts and parsing never follow the user's locale; only the clipboard copy does.
    QLocale numbers(QLocale::C);
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(numbers);

    fixControlsSize();
    fixLabelsVerticalAlignment();
    fixControlsLeftMargins();

    LabelCoatingThicknessSt->hide();
    EditCoatingThicknessSt->hide();
    ButtonAdd->setEnabled(false);
    LabelSeriesSt->setText(textSlot(212));
    const QString seriesHint =
        QStringList{textSlot(208), textSlot(209), textSlot(210), textSlot(211)}.join(QLatin1Char('\n'));
    for (QWidget *w : std::initializer_list<QWidget *>{LabelSeriesSt, ComboBoxDiameterSt, LabelDiameterSt})
        w->setToolTip(seriesHint);

    initPipesGrid();
    setTexts();
    initPipeData();
    loadSettings();
    updateHeader();

    drawStiffnesses();
    drawPressures();
    drawDesignCoeffs();
    getMaterialColumnsPo();
    drawMaterials();
    drawDiameters();
    drawThicknesses();

    {
        const QSignalBlocker blocker(PControlPipes);
        PControlPipes->setCurrentWidget(TSheetPo);
    }
    PipeFamily = FamilyPo;
    showAllProperties();
    getProperties();
    showProperties();
    calculate();

    move(screen()->availableGeometry().center() - rect().center());
}

void TMainForm::updateHeader()
{
    const bool factory = RoughnessCoefficients == DefaultRoughnessCoefficients;
    const QString caption = factory ? textSlot(0) : textSlot(0) + QStringLiteral(" - ") + textSlot(4);
    if (ListFilePath.isEmpty() && !hasUnsavedPipes()) {
        setWindowTitle(caption);
        return;
    }
    // The list's file (or "untitled"), marked while it holds changes, before the caption.
    const QString name = ListFilePath.isEmpty() ? textSlot(slot::ListUntitled) : QFileInfo(ListFilePath).fileName();
    setWindowTitle(name + (ListModified ? QStringLiteral("*") : QString()) + QStringLiteral(" - ") + caption);
}

void TMainForm::PControlPipesChange()
{
    PipeFamily = FamilyNone;
    QWidget *active = PControlPipes->currentWidget();
    for (int f = 0; f < FamilyCount; ++f)
        if (active && active == this->*FamilyPages[f].sheet)
            PipeFamily = f;
    getProperties();
    showProperties();
    calculate();
}

void TMainForm::ButtonCloseClick()
{
    close();
}

void TMainForm::connectHandlers()
{
    connect(PControlPipes, &QTabWidget::currentChanged, this, &TMainForm::PControlPipesChange);
    connect(ButtonClose, &QPushButton::clicked, this, &TMainForm::ButtonCloseClick);
    connect(ButtonAdd, &QPushButton::clicked, this, &TMainForm::ButtonAddClick);
    connect(ButtonRemove, &QPushButton::clicked, this, &TMainForm::ButtonRemoveClick);
    connect(ButtonCopy, &QPushButton::clicked, this, &TMainForm::ButtonCopyClick);
    connect(StringGridPipes, &QTableWidget::itemSelectionChanged, this, &TMainForm::StringGridPipesAfterSelection);
    connect(ToolButtonSettings, &QToolButton::clicked, this, &TMainForm::ToolButtonSettingsClick);
    connect(ToolButtonHelp, &QToolButton::clicked, this, &TMainForm::ToolButtonHelpClick);
    connect(ToolButtonAbout, &QToolButton::clicked, this, &TMainForm::ToolButtonAboutClick);
    connect(ToolButtonSizing, &QToolButton::clicked, this, &TMainForm::ToolButtonSizingClick);
    connect(ToolButtonLine, &QToolButton::clicked, this, &TMainForm::ToolButtonLineClick);
    connect(EditFlow, &QLineEdit::textChanged, this, &TMainForm::EditFlowChange);
    connect(EditLength, &QLineEdit::textChanged, this, &TMainForm::EditLengthChange);
    connect(EditCoatingThicknessSt, &QLineEdit::textChanged, this, &TMainForm::EditCoatingThicknessStChange);
    connectCatalogueHandlers();
    for (QLineEdit *field : {EditFlow, EditLength, EditCoatingThicknessSt})
        field->installEventFilter(this);
}
