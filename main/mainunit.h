// The main window: family tabs, number fields, results and the pipe list.
#pragma once

#include "core/linedocument.h"
#include "core/listfile.h"
#include "core/pipelist.h"
#include "core/session.h"

#include <QWidget>
#include <memory>

class QAction;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QToolButton;
class ToolBarNavigation;
struct Report;
enum class Language : unsigned char;

// Opens the sizing window; the number fields let it through to the window.
inline constexpr QKeyCombination SizingKeys(Qt::ControlModifier, Qt::Key_B);
inline constexpr QKeyCombination LineKeys(Qt::ControlModifier, Qt::Key_L);
// Moves the keyboard onto the tool bar as a menu bar's key does.
inline constexpr QKeyCombination MenuKeys(Qt::NoModifier, Qt::Key_F10);

class TMainForm : public QWidget {
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // Tool bar
    QToolBar *ToolBar1 = nullptr;
    QToolButton *ToolButtonSettings = nullptr;
    QToolButton *ToolButtonHelp = nullptr;
    QToolButton *ToolButtonAbout = nullptr;
    QToolButton *ToolButtonSizing = nullptr;
    QToolButton *ToolButtonLine = nullptr;
    QToolButton *ToolButtonOpen = nullptr;
    QToolButton *ToolButtonSave = nullptr;
    QToolButton *ToolButtonReport = nullptr;
    ToolBarNavigation *ToolBarKeys = nullptr; // F10 and the arrows on the tool bar

    // Family tabs
    QTabWidget *PControlPipes = nullptr;
    QWidget *TSheetPo = nullptr, *TSheetDi = nullptr, *TSheetSt = nullptr, *TSheetPe = nullptr, *TSheetPu = nullptr,
            *TSheetFr = nullptr, *TSheetAc = nullptr;

    QGroupBox *GroupBoxPoSel = nullptr, *GroupBoxPoPro = nullptr;
    QLabel *LabelPressurePo = nullptr, *LabelDesignCoeffPo = nullptr, *LabelMaterialClassPo = nullptr,
           *LabelDiameterPo = nullptr, *LabelInnerDiameterPo = nullptr, *LabelWallThicknessPo = nullptr,
           *LabelOuterDiameterPo = nullptr;
    QComboBox *ComboBoxPressurePo = nullptr, *ComboBoxDesignCoeffPo = nullptr, *ComboBoxMaterialClassPo = nullptr,
              *ComboBoxDiameterPo = nullptr;
    QLineEdit *EditInnerDiameterPo = nullptr, *EditWallThicknessPo = nullptr, *EditOuterDiameterPo = nullptr;

    QGroupBox *GroupBoxDiSel = nullptr, *GroupBoxDiPro = nullptr;
    QLabel *LabelPressureDi = nullptr, *LabelDiameterDi = nullptr, *LabelInnerDiameterDi = nullptr,
           *LabelWallThicknessDi = nullptr, *LabelConcThicknessDi = nullptr, *LabelOuterDiameterDi = nullptr,
           *LabelPressureOperatingDi = nullptr;
    QComboBox *ComboBoxPressureDi = nullptr, *ComboBoxDiameterDi = nullptr;
    QLineEdit *EditInnerDiameterDi = nullptr, *EditWallThicknessDi = nullptr, *EditOuterDiameterDi = nullptr,
              *EditPressureDi = nullptr;

    QGroupBox *GroupBoxStSel = nullptr, *GroupBoxStPro = nullptr;
    QLabel *LabelDiameterSt = nullptr, *LabelSeriesSt = nullptr, *LabelWallThicknessSt = nullptr,
           *LabelQualitySt = nullptr, *LabelInnerDiameterSt = nullptr, *LabelOuterDiameterSt = nullptr,
           *LabelPressureOperatingSt = nullptr, *LabelCoatingThicknessSt = nullptr;
    QComboBox *ComboBoxDiameterSt = nullptr, *ComboBoxWallThicknessSt = nullptr, *ComboBoxQualitySt = nullptr;
    QCheckBox *CheckBoxInnerConcreateSt = nullptr;
    QLineEdit *EditInnerDiameterSt = nullptr, *EditOuterDiameterSt = nullptr, *EditPressureSt = nullptr,
              *EditCoatingThicknessSt = nullptr;

    QGroupBox *GroupBoxPeSel = nullptr, *GroupBoxPePro = nullptr;
    QLabel *LabelPressurePe = nullptr, *LabelDiameterPe = nullptr, *LabelInnerDiameterPe = nullptr,
           *LabelWallThicknessPe = nullptr, *LabelOuterDiameterPe = nullptr;
    QComboBox *ComboBoxPressurePe = nullptr, *ComboBoxDiameterPe = nullptr;
    QLineEdit *EditInnerDiameterPe = nullptr, *EditWallThicknessPe = nullptr, *EditOuterDiameterPe = nullptr;

    QGroupBox *GroupBoxPuSel = nullptr, *GroupBoxPuPro = nullptr;
    QLabel *LabelPressurePu = nullptr, *LabelDiameterPu = nullptr, *LabelInnerDiameterPu = nullptr,
           *LabelWallThicknessPu = nullptr, *LabelOuterDiameterPu = nullptr;
    QComboBox *ComboBoxPressurePu = nullptr, *ComboBoxDiameterPu = nullptr;
    QLineEdit *EditInnerDiameterPu = nullptr, *EditWallThicknessPu = nullptr, *EditOuterDiameterPu = nullptr;

    QGroupBox *GroupBoxFrSel = nullptr, *GroupBoxFrPro = nullptr;
    QLabel *LabelStiffnessFr = nullptr, *LabelPressureFr = nullptr, *LabelDiameterFr = nullptr,
           *LabelInnerDiameterFr = nullptr, *LabelWallThicknessFr = nullptr, *LabelOuterDiameterFr = nullptr;
    QComboBox *ComboBoxStiffnessFr = nullptr, *ComboBoxPressureFr = nullptr, *ComboBoxDiameterFr = nullptr;
    QLineEdit *EditInnerDiameterFr = nullptr, *EditWallThicknessFr = nullptr, *EditOuterDiameterFr = nullptr;

    QGroupBox *GroupBoxAcSel = nullptr, *GroupBoxAcPro = nullptr;
    QLabel *LabelPressureAc = nullptr, *LabelDiameterAc = nullptr, *LabelInnerDiameterAc = nullptr;
    QComboBox *ComboBoxPressureAc = nullptr, *ComboBoxDiameterAc = nullptr;
    QLineEdit *EditInnerDiameterAc = nullptr;

    // Flow, length and results
    QGroupBox *GroupBoxFlowLength = nullptr, *GroupBoxResults = nullptr;
    QLabel *LabelFlow = nullptr, *LabelLength = nullptr, *LabelHeadLoss = nullptr, *LabelTotalHeadLoss = nullptr,
           *LabelVelocity = nullptr;
    QLineEdit *EditFlow = nullptr, *EditLength = nullptr, *EditHeadLoss = nullptr, *EditTotalHeadLoss = nullptr,
              *EditVelocity = nullptr;

    // Pipe list
    QPushButton *ButtonAdd = nullptr, *ButtonRemove = nullptr, *ButtonCopy = nullptr, *ButtonClose = nullptr;
    QLabel *LabelTable = nullptr;
    QTableWidget *StringGridPipes = nullptr;

    // Creation and texts
    void FormCreate();
    void setTexts();
    void updateHeader();

    // Layout adjustments
    void fixControlsSize();
    void fixLabelsVerticalAlignment();
    void fixControlsLeftMargins();

    // Calculation
    void calculate();
    void clearResults();
    QString currentRoughnessCoefficient() const;

    // Number fields
    void EditFlowKeyDown(int &key);
    void EditFlowKeyPress(QChar &ch);
    void EditFlowChange();
    void EditLengthKeyDown(int &key);
    void EditLengthKeyPress(QChar &ch);
    void EditLengthChange();
    void EditCoatingThicknessStKeyDown(int &key);
    void EditCoatingThicknessStKeyPress(QChar &ch);
    void EditCoatingThicknessStChange();

    // Catalogue: set-up, selection lists and their change handlers (catalogue/)
    void initPipeData();
    void drawStiffnesses();
    void drawPressures();
    void drawDesignCoeffs();
    void drawMaterials();
    void drawMaterialsPo();
    void drawMaterialsSt();
    void drawDiameters();
    void drawDiametersPo();
    void drawDiametersDi();
    void drawDiametersSt();
    void drawDiametersPe();
    void drawDiametersPu();
    void drawDiametersFr();
    void drawDiametersAc();
    void drawThicknesses();
    void drawThicknessesSt();
    void getMaterialColumnsPo();
    void ComboBoxPressurePoChange();
    void ComboBoxDesignCoeffPoChange();
    void ComboBoxMaterialClassPoChange();
    void ComboBoxDiameterPoChange();
    void ComboBoxPressureDiChange();
    void ComboBoxDiameterDiChange();
    void ComboBoxDiameterStChange();
    void ComboBoxWallThicknessStChange();
    void CheckBoxInnerConcreateStChange();
    void ComboBoxPressurePeChange();
    void ComboBoxDiameterPeChange();
    void ComboBoxPressurePuChange();
    void ComboBoxDiameterPuChange();
    void ComboBoxStiffnessFrChange();
    void ComboBoxPressureFrChange();
    void ComboBoxDiameterFrChange();
    void ComboBoxPressureAcChange();

    // Catalogue: properties of the selected pipe (catalogue/)
    void clearProperties();
    void getProperties();
    void showProperties();
    void showAllProperties();
    void getPropertiesPo();
    void getPropertiesDi();
    void getPropertiesSt();
    void getPropertiesPe();
    void getPropertiesPu();
    void getPropertiesFr();
    void getPropertiesAc();
    void showPropertiesPo();
    void showPropertiesDi();
    void showPropertiesSt();
    void showPropertiesPe();
    void showPropertiesPu();
    void showPropertiesFr();
    void showPropertiesAc();
    void coatingRuleSt();
    void connectCatalogueHandlers();

    // Coefficient file (settings/)
    void loadSettings();

    // Pipe list: the rows and the sum live in Pipes; the grid shows them.
    PipeList Pipes;
    void initPipesGrid();
    QString pipeToString() const;
    void ButtonAddClick();
    void ButtonRemoveClick();
    void ButtonCopyClick();
    void StringGridPipesAfterSelection();

    // Tabs and buttons
    void PControlPipesChange();
    void ButtonCloseClick();
    void ToolButtonSettingsClick();
    void ToolButtonHelpClick();
    void ToolButtonAboutClick();
    void ToolButtonSizingClick();
    void ToolButtonLineClick();

    // The settings button's menu: the settings, and the language of the next start (main/languagemenu.cpp).
    QMenu *MenuSettings = nullptr;
    QAction *ActionSettings = nullptr, *MenuLanguageHeading = nullptr, *ActionLanguageTr = nullptr,
            *ActionLanguageEn = nullptr;

    // A catalogue pipe picked as a user would: its tab, then each list in tab order (so every
    // handler runs), then for steel the lining.
    void selectPipe(const PipeSelection &selection);

    // List files, CSV export and the report (main/listfiles.cpp, main/reportmenu.cpp).
    QMenu *MenuOpen = nullptr, *MenuSave = nullptr, *MenuReport = nullptr;
    QAction *ActionOpen = nullptr, *ActionOpenLast = nullptr, *ActionSave = nullptr, *ActionSaveAs = nullptr,
            *ActionExportCsv = nullptr, *ActionProjectTitle = nullptr, *ActionReportPdf = nullptr,
            *ActionPrintPreview = nullptr, *ActionPrint = nullptr, *ActionDarcyColumns = nullptr;
    QString ListFilePath;      // the file the list was opened from or last saved to; empty: none
    QString ProjectTitle;      // kept in the list file, printed on the report
    bool ListModified = false; // changed since opened or saved (or since start)
    // What ListFilePath held when opened or last saved, to notice another program's save over it.
    ListFileStamp ListFileOnDisk;
    // A typed line is work to lose as much as pipes are.
    bool hasUnsavedPipes() const { return ListModified && (!Pipes.isEmpty() || !LineDoc.isEmpty()); }
    bool openListFile(const QString &path); // false, with a message, when the file is refused
    bool saveListFile(const QString &path); // false, with a message, when it cannot be written
    bool saveList();                        // to its file, or asks for one
    bool saveListAs();
    bool openLastList();
    bool exportCsvFile(const QString &path);
    bool writeReportPdf(const QString &path);
    QString lastListFile() const;
    QStringList recentListFiles() const;
    void listChanged(); // after every change of the rows or the title: the title bar and the session file
    // The line window's line, kept with the pipe list: the window edits it through
    // setLineDocument; opening a list file replaces it and says so with lineDocumentReplaced.
    LineDocument LineDoc;
    void setLineDocument(LineDocument document);
    void ToolButtonOpenClick();
    void ToolButtonSaveClick();
    void ToolButtonReportClick();

signals:
    void lineDocumentReplaced();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void createFamilyPages();
    void connectHandlers();
    void setUpKeyboard();
    void numberFieldKeyDown(QLineEdit *field, int &key);
    bool filterNumberFieldKey(QLineEdit *field, QKeyEvent *event);
    bool isWindowShortcut(const QKeyEvent *event) const;
    bool leaveWindowKeyToWindow(QKeyEvent *event) const;
    void setRowCells(int row, const PipeCells &cells);
    QList<QComboBox *> selectionLists(int family) const;
    PipeSelection selectedPipe() const;
    void updateAddButtonRuleA();
    void updateAddButtonRuleB();
    void createListFileMenus();
    void setListFileTexts();
    void fillOpenMenu();
    void showList(ListDocument document);
    void rememberRecent(const QString &path);
    bool keepUnsavedPipes(int questionSlot); // true: go on (saved or discarded); false: the user cancelled
    QString suggestedFolder() const;
    QString askForFile(bool save, int captionSlot, int filterSlot, const char *suffix);
    ListDocument currentDocument() const;
    void connectReportMenu();
    void createLanguageMenu();
    void setLanguageMenuTexts();
    void keepLanguageChoice(Language language);
    Report currentReport() const;
    std::unique_ptr<SessionFile> Session;
};

extern TMainForm *MainForm;

// Index of the active family (main/family.h); FamilyNone before the window exists.
extern int PipeFamily;

// Values of the number fields: flow in L/s, length in m; the flags are true while a field holds no number.
extern double Flow;
extern double PipeLength;
extern bool FlowInvalid;
extern bool LengthInvalid;

// Sum of the total head losses listed in the pipe list, m.
extern double TotalHeadLossSum;
