// The help window: a list of nine pages and the pages of rich-text lines.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QListWidget;
class QScrollArea;
class QStackedWidget;

class TFormHelp : public QDialog {
    Q_OBJECT

public:
    explicit TFormHelp(QWidget *parent = nullptr);

    QListWidget *ListBoxItems = nullptr;
    QFrame *PanelHelp = nullptr;
    QStackedWidget *NotebookHelp = nullptr;
    QWidget *PageStart = nullptr, *PageGeneral = nullptr, *PageTechnical = nullptr, *PageVersions = nullptr,
            *PageLicense = nullptr, *PageFormulas = nullptr, *PageLine = nullptr, *PageLineModel = nullptr,
            *PageKeys = nullptr;
    // The formulas and the two line pages are longer than the others: their lines scroll below their header.
    QScrollArea *ScrollAreaFormulas = nullptr, *ScrollAreaLine = nullptr, *ScrollAreaLineModel = nullptr;
    QWidget *PageFormulasContent = nullptr, *PageLineContent = nullptr, *PageLineModelContent = nullptr;
    // The line pages' scrolling parts and labels (JLabelLineHeader, JLabelLine1, ..., JLabelLineModelHeader,
    // JLabelLineModel1, ...) are made when their page is first shown: start-up does not pay for them.
    QLabel *ImageA = nullptr;

    QLabel *JLabelStartHeader = nullptr, *JLabelGeneralHeader = nullptr, *JLabelTechnicalHeader = nullptr,
           *JLabelVersionsHeader = nullptr, *JLabelLicenseHeader = nullptr, *JLabelFormulasHeader = nullptr,
           *JLabelKeysHeader = nullptr;
    QLabel *JLabelStart1 = nullptr, *JLabelStart2 = nullptr;
    QLabel *JLabelGeneral1 = nullptr, *JLabelGeneral2 = nullptr, *JLabelGeneral3 = nullptr, *JLabelGeneral4 = nullptr,
           *JLabelGeneral5 = nullptr, *JLabelGeneral6 = nullptr, *JLabelGeneral7 = nullptr, *JLabelGeneral8 = nullptr,
           *JLabelGeneral9 = nullptr, *JLabelGeneral10 = nullptr, *JLabelGeneral11 = nullptr,
           *JLabelGeneral12 = nullptr, *JLabelGeneral13 = nullptr, *JLabelGeneral14 = nullptr;
    QLabel *JLabelTechnical1 = nullptr, *JLabelTechnical2 = nullptr, *JLabelTechnical3 = nullptr,
           *JLabelTechnical4 = nullptr, *JLabelTechnical5 = nullptr, *JLabelTechnical6 = nullptr,
           *JLabelTechnical7 = nullptr, *JLabelTechnical8 = nullptr, *JLabelTechnical9 = nullptr,
           *JLabelTechnical10 = nullptr, *JLabelTechnical11 = nullptr, *JLabelTechnical12 = nullptr,
           *JLabelTechnical13 = nullptr, *JLabelTechnical14 = nullptr, *JLabelTechnical15 = nullptr,
           *JLabelTechnical16 = nullptr, *JLabelTechnical17 = nullptr, *JLabelTechnical18 = nullptr,
           *JLabelTechnical19 = nullptr, *JLabelTechnical20 = nullptr, *JLabelTechnical21 = nullptr;
    QLabel *JLabelVersions1 = nullptr, *JLabelVersions2 = nullptr, *JLabelVersions3 = nullptr,
           *JLabelVersions4 = nullptr, *JLabelVersions5 = nullptr, *JLabelVersions6 = nullptr,
           *JLabelVersions7 = nullptr, *JLabelVersions8 = nullptr, *JLabelVersions9 = nullptr,
           *JLabelVersions10 = nullptr, *JLabelVersions11 = nullptr, *JLabelVersions12 = nullptr,
           *JLabelVersions13 = nullptr, *JLabelVersions14 = nullptr, *JLabelVersions15 = nullptr;
    QLabel *JLabelLicense1 = nullptr, *JLabelLicense2 = nullptr, *JLabelLicense3 = nullptr, *JLabelLicense4 = nullptr,
           *JLabelLicense5 = nullptr, *JLabelLicense6 = nullptr, *JLabelLicense7 = nullptr, *JLabelLicense8 = nullptr,
           *JLabelLicense9 = nullptr, *JLabelLicense10 = nullptr, *JLabelLicense11 = nullptr,
           *JLabelLicense12 = nullptr, *JLabelLicense13 = nullptr, *JLabelLicense14 = nullptr,
           *JLabelLicense15 = nullptr, *JLabelLicense16 = nullptr;

    // Three sections, each title followed by its lines.
    QLabel *JLabelFormulas1 = nullptr, *JLabelFormulas2 = nullptr, *JLabelFormulas3 = nullptr,
           *JLabelFormulas4 = nullptr, *JLabelFormulas5 = nullptr, *JLabelFormulas6 = nullptr,
           *JLabelFormulas7 = nullptr, *JLabelFormulas8 = nullptr, *JLabelFormulas9 = nullptr,
           *JLabelFormulas10 = nullptr, *JLabelFormulas11 = nullptr, *JLabelFormulas12 = nullptr,
           *JLabelFormulas13 = nullptr, *JLabelFormulas14 = nullptr, *JLabelFormulas15 = nullptr,
           *JLabelFormulas16 = nullptr, *JLabelFormulas17 = nullptr, *JLabelFormulas18 = nullptr,
           *JLabelFormulas19 = nullptr, *JLabelFormulas20 = nullptr, *JLabelFormulas21 = nullptr,
           *JLabelFormulas22 = nullptr, *JLabelFormulas23 = nullptr, *JLabelFormulas24 = nullptr,
           *JLabelFormulas25 = nullptr, *JLabelFormulas26 = nullptr, *JLabelFormulas27 = nullptr,
           *JLabelFormulas28 = nullptr;

    // The window's keys, then the tool bar's: each a section title followed by its lines.
    QLabel *JLabelKeys1 = nullptr, *JLabelKeys2 = nullptr, *JLabelKeys3 = nullptr, *JLabelKeys4 = nullptr,
           *JLabelKeys5 = nullptr, *JLabelKeys6 = nullptr, *JLabelKeys7 = nullptr, *JLabelKeys8 = nullptr,
           *JLabelKeys9 = nullptr, *JLabelKeys10 = nullptr, *JLabelKeys11 = nullptr, *JLabelKeys12 = nullptr,
           *JLabelKeys13 = nullptr;

    void FormCreate();
    void setTexts();
    void ListBoxItemsSelectionChange();

private:
    void createControls();
    QWidget *makePage(QWidget *TFormHelp::*page, const char *name);
    // The scrolling part below a long page's header; returns the widget its lines go on.
    QWidget *makeScrolledPart(int page);
    void buildPage(int page);

    unsigned builtPages_ = 0; // a bit per page whose labels are made on first showing
};

extern TFormHelp *FormHelp;
