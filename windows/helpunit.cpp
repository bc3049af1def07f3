// TFormHelp: nine pages of help lines built from placement tables.
#include "windows/helpunit.h"

#include "texts/cs.h"
#include "texts/helplinetexts.h"
#include "texts/slotcount.h"
#include "texts/slotnames.h"
#include "ui/fonts.h"
#include "ui/pictures.h"
#include "windows/linkfilter.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

#include <span>

TFormHelp *FormHelp = nullptr;

namespace {

static_assert(HelpLineText::End <= TextSlotCount, "the line help's slots lie beyond the text table");

enum Page { Start, General, Technical, Versions, License, Formulas, LineWindow, LineModel, Keys, PageCount };

// Header: full-width title bar of a page; Line: 13 px text, 18 high; Section: 15 px, 20 high.
enum Style { Header, Line, Section };

struct HelpLine {
    QLabel *TFormHelp::*label;
    const char *name;
    Page page;
    int slot;
    int x, y, w;
    Style style;
};

#define L(name) &TFormHelp::name, #name

constexpr int PageWidth = 528;

// The slot and place of every label of the window.
constexpr HelpLine Lines[] = {
    {L(JLabelStartHeader), Start, 81, 0, 0, PageWidth, Header},
    {L(JLabelStart1), Start, 86, 24, 256, 472, Line},
    {L(JLabelStart2), Start, 87, 24, 280, 472, Line},

    {L(JLabelGeneralHeader), General, 84, 0, 0, PageWidth, Header},
    {L(JLabelGeneral1), General, 88, 24, 56, 472, Line},
    {L(JLabelGeneral2), General, 89, 24, 74, 472, Line},
    {L(JLabelGeneral3), General, 90, 24, 92, 472, Line},
    {L(JLabelGeneral4), General, 91, 24, 116, 472, Line},
    {L(JLabelGeneral5), General, 92, 24, 134, 472, Line},
    {L(JLabelGeneral6), General, 93, 24, 158, 472, Line},
    {L(JLabelGeneral7), General, 94, 24, 176, 472, Line},
    {L(JLabelGeneral8), General, 95, 24, 200, 472, Line},
    {L(JLabelGeneral9), General, 96, 24, 218, 472, Line},
    {L(JLabelGeneral10), General, 97, 24, 248, 472, Line},
    {L(JLabelGeneral11), General, 98, 24, 266, 472, Line},
    {L(JLabelGeneral12), General, 99, 24, 312, 472, Line},
    {L(JLabelGeneral13), General, 100, 24, 330, 472, Line},
    {L(JLabelGeneral14), General, 101, 24, 348, 472, Line},

    {L(JLabelTechnicalHeader), Technical, 83, 0, 0, PageWidth, Header},
    {L(JLabelTechnical1), Technical, 102, 24, 56, 472, Line},
    {L(JLabelTechnical2), Technical, 103, 24, 80, 472, Line},
    // The family table: name left, coefficient right, one row per family.
    {L(JLabelTechnical3), Technical, 104, 48, 104, 172, Line},
    {L(JLabelTechnical4), Technical, 105, 230, 104, 272, Line},
    {L(JLabelTechnical5), Technical, 106, 48, 122, 172, Line},
    {L(JLabelTechnical6), Technical, 107, 230, 122, 272, Line},
    {L(JLabelTechnical7), Technical, 108, 48, 140, 172, Line},
    {L(JLabelTechnical8), Technical, 109, 230, 140, 272, Line},
    {L(JLabelTechnical9), Technical, 110, 48, 158, 172, Line},
    {L(JLabelTechnical10), Technical, 111, 230, 158, 272, Line},
    {L(JLabelTechnical11), Technical, 112, 48, 176, 172, Line},
    {L(JLabelTechnical12), Technical, 113, 230, 176, 272, Line},
    {L(JLabelTechnical13), Technical, 114, 48, 194, 172, Line},
    {L(JLabelTechnical14), Technical, 115, 230, 194, 272, Line},
    {L(JLabelTechnical15), Technical, 116, 48, 212, 172, Line},
    {L(JLabelTechnical16), Technical, 117, 230, 212, 272, Line},
    {L(JLabelTechnical17), Technical, 118, 24, 232, 492, Line},
    {L(JLabelTechnical18), Technical, 119, 24, 256, 492, Line},
    {L(JLabelTechnical19), Technical, 120, 24, 274, 492, Line},
    {L(JLabelTechnical20), Technical, 203, 24, 298, 492, Line},
    {L(JLabelTechnical21), Technical, 204, 24, 316, 492, Line},

    {L(JLabelVersionsHeader), Versions, 82, 0, 0, PageWidth, Header},
    {L(JLabelVersions12), Versions, 132, 24, 36, 472, Section},
    {L(JLabelVersions13), Versions, 133, 48, 60, 470, Line},
    {L(JLabelVersions10), Versions, 130, 48, 78, 470, Line},
    {L(JLabelVersions11), Versions, 131, 48, 96, 470, Line},
    {L(JLabelVersions15), Versions, 206, 24, 124, 472, Section},
    {L(JLabelVersions14), Versions, 205, 48, 148, 470, Line},
    {L(JLabelVersions1), Versions, 121, 24, 176, 472, Section},
    {L(JLabelVersions2), Versions, 122, 48, 200, 470, Line},
    {L(JLabelVersions3), Versions, 123, 48, 218, 470, Line},
    {L(JLabelVersions4), Versions, 124, 48, 236, 470, Line},
    {L(JLabelVersions5), Versions, 125, 24, 264, 472, Section},
    {L(JLabelVersions6), Versions, 126, 48, 288, 470, Line},
    {L(JLabelVersions7), Versions, 127, 48, 306, 470, Line},
    // What later versions bring: only what the program does not do yet.
    {L(JLabelVersions8), Versions, 128, 24, 334, 472, Section},
    {L(JLabelVersions9), Versions, 129, 48, 358, 470, Line},

    {L(JLabelLicenseHeader), License, 85, 0, 0, PageWidth, Header},
    {L(JLabelLicense1), License, 134, 8, 47, 512, Line},
    {L(JLabelLicense2), License, 135, 8, 76, 512, Line},
    {L(JLabelLicense3), License, 136, 8, 93, 512, Line},
    {L(JLabelLicense4), License, 137, 8, 110, 512, Line},
    {L(JLabelLicense5), License, 138, 8, 127, 512, Line},
    {L(JLabelLicense6), License, 139, 8, 156, 512, Line},
    {L(JLabelLicense7), License, 140, 8, 173, 512, Line},
    {L(JLabelLicense8), License, 141, 8, 202, 512, Line},
    {L(JLabelLicense9), License, 142, 8, 219, 512, Line},
    {L(JLabelLicense10), License, 143, 8, 248, 512, Line},
    {L(JLabelLicense11), License, 144, 8, 265, 512, Line},
    {L(JLabelLicense12), License, 145, 8, 282, 512, Line},
    {L(JLabelLicense13), License, 146, 8, 299, 512, Line},
    {L(JLabelLicense14), License, 147, 8, 316, 512, Line},
    {L(JLabelLicense15), License, 148, 8, 333, 512, Line},
    {L(JLabelLicense16), License, 149, 8, 350, 512, Line},

    {L(JLabelFormulasHeader), Formulas, SizingText::HelpHeader, 0, 0, PageWidth, Header},
    // Below the header, in the page's scrolling part: y counts from its top.
    {L(JLabelFormulas1), Formulas, SizingText::HelpHazenWilliams, 24, 8, 472, Section},
    {L(JLabelFormulas2), Formulas, SizingText::HelpHazenWilliams + 1, 36, 32, 468, Line},
    {L(JLabelFormulas3), Formulas, SizingText::HelpHazenWilliams + 2, 36, 50, 468, Line},
    {L(JLabelFormulas4), Formulas, SizingText::HelpHazenWilliams + 3, 36, 68, 468, Line},
    {L(JLabelFormulas5), Formulas, SizingText::HelpHazenWilliams + 4, 36, 86, 468, Line},
    {L(JLabelFormulas6), Formulas, SizingText::HelpHazenWilliams + 5, 36, 104, 468, Line},
    {L(JLabelFormulas7), Formulas, SizingText::HelpHazenWilliams + 6, 36, 122, 468, Line},
    {L(JLabelFormulas8), Formulas, SizingText::HelpDarcyWeisbach, 24, 150, 472, Section},
    {L(JLabelFormulas9), Formulas, SizingText::HelpDarcyWeisbach + 1, 36, 174, 468, Line},
    {L(JLabelFormulas10), Formulas, SizingText::HelpDarcyWeisbach + 2, 36, 192, 468, Line},
    {L(JLabelFormulas11), Formulas, SizingText::HelpDarcyWeisbach + 3, 36, 210, 468, Line},
    {L(JLabelFormulas12), Formulas, SizingText::HelpDarcyWeisbach + 4, 36, 228, 468, Line},
    {L(JLabelFormulas13), Formulas, SizingText::HelpDarcyWeisbach + 5, 36, 246, 468, Line},
    {L(JLabelFormulas14), Formulas, SizingText::HelpDarcyWeisbach + 6, 36, 264, 468, Line},
    {L(JLabelFormulas15), Formulas, SizingText::HelpDarcyWeisbach + 7, 36, 282, 468, Line},
    {L(JLabelFormulas16), Formulas, SizingText::HelpDarcyWeisbach + 8, 36, 300, 468, Line},
    {L(JLabelFormulas17), Formulas, SizingText::HelpDarcyWeisbach + 9, 36, 318, 468, Line},
    {L(JLabelFormulas18), Formulas, SizingText::HelpWindow, 24, 346, 472, Section},
    {L(JLabelFormulas19), Formulas, SizingText::HelpWindow + 1, 36, 370, 468, Line},
    {L(JLabelFormulas20), Formulas, SizingText::HelpWindow + 2, 36, 388, 468, Line},
    {L(JLabelFormulas21), Formulas, SizingText::HelpWindow + 3, 36, 406, 468, Line},
    {L(JLabelFormulas22), Formulas, SizingText::HelpWindow + 4, 36, 424, 468, Line},
    {L(JLabelFormulas23), Formulas, SizingText::HelpWindow + 5, 36, 442, 468, Line},
    {L(JLabelFormulas24), Formulas, SizingText::HelpWindow + 6, 36, 460, 468, Line},
    {L(JLabelFormulas25), Formulas, SizingText::HelpWindow + 7, 36, 478, 468, Line},
    {L(JLabelFormulas26), Formulas, SizingText::HelpWindow + 8, 36, 496, 468, Line},
    {L(JLabelFormulas27), Formulas, SizingText::HelpWindow + 9, 36, 514, 468, Line},
    {L(JLabelFormulas28), Formulas, SizingText::HelpWindow + 10, 36, 532, 468, Line},

    {L(JLabelKeysHeader), Keys, slot::KeysHelpHeader, 0, 0, PageWidth, Header},
    {L(JLabelKeys1), Keys, slot::KeysMainWindow, 24, 44, 472, Section},
    {L(JLabelKeys2), Keys, slot::KeysMainWindow + 1, 36, 68, 484, Line},
    {L(JLabelKeys3), Keys, slot::KeysMainWindow + 2, 36, 86, 484, Line},
    {L(JLabelKeys4), Keys, slot::KeysMainWindow + 3, 36, 104, 484, Line},
    {L(JLabelKeys5), Keys, slot::KeysMainWindow + 4, 36, 122, 484, Line},
    {L(JLabelKeys6), Keys, slot::KeysMainWindow + 5, 36, 140, 484, Line},
    {L(JLabelKeys7), Keys, slot::KeysMainWindow + 6, 36, 158, 484, Line},
    {L(JLabelKeys8), Keys, slot::KeysMainWindow + 7, 36, 176, 484, Line},
    {L(JLabelKeys9), Keys, slot::KeysToolBar, 24, 206, 472, Section},
    {L(JLabelKeys10), Keys, slot::KeysToolBar + 1, 36, 230, 484, Line},
    {L(JLabelKeys11), Keys, slot::KeysToolBar + 2, 36, 248, 484, Line},
    {L(JLabelKeys12), Keys, slot::KeysToolBar + 3, 36, 266, 484, Line},
    {L(JLabelKeys13), Keys, slot::KeysToolBar + 4, 36, 284, 484, Line},
};

constexpr int FormulasContentHeight = 560;

#undef L

// A section of a page of running text: its title's slot, then `lines` slots of its lines.
struct HelpSection {
    int slot;
    int lines;
};

constexpr HelpSection LineWindowSections[] = {
    {HelpLineText::Window, 4}, {HelpLineText::Nodes, 17},   {HelpLineText::Ends, 9},
    {HelpLineText::Chart, 6},  {HelpLineText::Results, 12},
};
constexpr HelpSection LineModelSections[] = {
    {HelpLineText::Steady, 8},
    {HelpLineText::Hammer, 6},
    {HelpLineText::WaveSpeed, 8},
    {HelpLineText::NotModelled, 6},
};

// Placed as on the formulas page: the first title 8 below the top, a title's first line 24 below
// it, lines 18 apart, the next title 28 below the last line, 10 to spare under the last.
constexpr int SectionTop = 8, TitleToLine = 24, LineStep = 18, LineToTitle = 28, BottomSpace = 10;

constexpr int runningTextHeight(std::span<const HelpSection> sections)
{
    int lastLine = SectionTop - LineToTitle;
    for (const HelpSection &section : sections)
        lastLine += LineToTitle + TitleToLine + (section.lines - 1) * LineStep;
    return lastLine + LineStep + BottomSpace;
}

// The pages made of running text, their labels named after `prefix` and made on first showing.
struct RunningPage {
    Page page;
    const char *prefix;
    int header;
    std::span<const HelpSection> sections;
};

constexpr RunningPage RunningPages[] = {
    {LineWindow, "JLabelLine", HelpLineText::WindowHeader, LineWindowSections},
    {LineModel, "JLabelLineModel", HelpLineText::ModelHeader, LineModelSections},
};
static_assert(PageCount <= 32, "builtPages_ holds a bit per page");

// The pages whose lines scroll below their header.
struct ScrolledPage {
    Page page;
    QScrollArea *TFormHelp::*area;
    QWidget *TFormHelp::*content;
    const char *areaName, *contentName;
    int height;
};

constexpr ScrolledPage ScrolledPages[] = {
    {Formulas, &TFormHelp::ScrollAreaFormulas, &TFormHelp::PageFormulasContent, "ScrollAreaFormulas",
     "PageFormulasContent", FormulasContentHeight},
    {LineWindow, &TFormHelp::ScrollAreaLine, &TFormHelp::PageLineContent, "ScrollAreaLine", "PageLineContent",
     runningTextHeight(LineWindowSections)},
    {LineModel, &TFormHelp::ScrollAreaLineModel, &TFormHelp::PageLineModelContent, "ScrollAreaLineModel",
     "PageLineModelContent", runningTextHeight(LineModelSections)},
};

struct PageEntry {
    QWidget *TFormHelp::*page;
    const char *name;
};

constexpr PageEntry Pages[PageCount] = {
    {&TFormHelp::PageStart, "PageStart"},         {&TFormHelp::PageGeneral, "PageGeneral"},
    {&TFormHelp::PageTechnical, "PageTechnical"}, {&TFormHelp::PageVersions, "PageVersions"},
    {&TFormHelp::PageLicense, "PageLicense"},     {&TFormHelp::PageFormulas, "PageFormulas"},
    {&TFormHelp::PageLine, "PageLine"},           {&TFormHelp::PageLineModel, "PageLineModel"},
    {&TFormHelp::PageKeys, "PageKeys"},
};

constexpr int ItemSlots[PageCount] = {
    76, 77, 78, 79, 80, SizingText::HelpItem, HelpLineText::WindowItem, HelpLineText::ModelItem, slot::KeysHelpItem};

// The pages are light paper in every theme, so they bring their own ink; the links of the help texts carry a
// dark blue of their own, as rich text takes its link colour from the application's palette.
const QColor PaperColour(255, 255, 224);
const QColor InkColour(0, 0, 0);
const QColor HeaderColour(96, 96, 96);
const QColor HeaderTextColour(255, 255, 255);

QFont helpFont(int pixels)
{
    QFont f = labelFont();
    f.setPixelSize(pixels);
    return f;
}

// A background always with the colour of the text on it, whatever the theme's colours.
void fillBackground(QWidget *widget, const QColor &colour, const QColor &ink)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, ink);
    palette.setColor(QPalette::Text, ink);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The list always names the page in front: a click beside the items, or a Ctrl-click on the chosen one, would
// otherwise leave no item selected.
class PageList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index, const QEvent *event) const override
    {
        if (!index.isValid() || selectionModel()->isSelected(index))
            return QItemSelectionModel::NoUpdate;
        return QListWidget::selectionCommand(index, event);
    }
};

QLabel *makeLine(QWidget *page, const QString &name, int x, int y, int w, Style style)
{
    auto *label = new QLabel(page);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    routeLinks(label);
    switch (style) {
    case Header:
        label->setGeometry(x, y, w, 33);
        label->setFont(helpFont(21));
        label->setAlignment(Qt::AlignCenter);
        fillBackground(label, HeaderColour, HeaderTextColour);
        break;
    case Line:
        label->setGeometry(x, y, w, 18);
        label->setFont(helpFont(13));
        break;
    case Section:
        label->setGeometry(x, y, w, 20);
        label->setFont(helpFont(15));
        break;
    }
    if (style != Header)
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

} // namespace

TFormHelp::TFormHelp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormHelp"));
    createControls();
    FormCreate();
}

QWidget *TFormHelp::makePage(QWidget *TFormHelp::*page, const char *name)
{
    auto *widget = new QWidget(NotebookHelp);
    widget->setObjectName(QString::fromLatin1(name));
    NotebookHelp->addWidget(widget);
    this->*page = widget;
    return widget;
}

void TFormHelp::createControls()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(664, 403);
    setFont(labelFont());

    ListBoxItems = new PageList(this);
    ListBoxItems->setObjectName(QStringLiteral("ListBoxItems"));
    ListBoxItems->setGeometry(10, 10, 105, 383);

    PanelHelp = new QFrame(this);
    PanelHelp->setObjectName(QStringLiteral("PanelHelp"));
    PanelHelp->setGeometry(124, 10, 530, 383);
    PanelHelp->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelHelp->setLineWidth(1);
    fillBackground(PanelHelp, PaperColour, InkColour);

    NotebookHelp = new QStackedWidget(PanelHelp);
    NotebookHelp->setObjectName(QStringLiteral("NotebookHelp"));
    NotebookHelp->setGeometry(PanelHelp->contentsRect());
    for (const PageEntry &entry : Pages)
        makePage(entry.page, entry.name);
    fillBackground(PageLicense, PaperColour, InkColour);

    makeScrolledPart(Formulas);

    ImageA = new QLabel(PageStart);
    ImageA->setObjectName(QStringLiteral("ImageA"));
    ImageA->setGeometry(184, 64, 160, 160);
    ImageA->setAlignment(Qt::AlignCenter);

    for (const HelpLine &line : Lines) {
        QWidget *page =
            line.page == Formulas && line.style != Header ? PageFormulasContent : this->*Pages[line.page].page;
        this->*line.label = makeLine(page, QString::fromLatin1(line.name), line.x, line.y, line.w, line.style);
    }

    NotebookHelp->setCurrentWidget(PageVersions);
    connect(ListBoxItems, &QListWidget::currentRowChanged, this, &TFormHelp::ListBoxItemsSelectionChange);

    move(screen()->availableGeometry().center() - rect().center());
}

void TFormHelp::FormCreate()
{
    setTexts();
}

void TFormHelp::setTexts()
{
    setWindowTitle(textSlot(75));
    for (int slot : ItemSlots)
        ListBoxItems->addItem(textSlot(slot));
    for (const HelpLine &line : Lines)
        (this->*line.label)->setText(textSlot(line.slot));

    ImageA->setPixmap(aboutPicture());
}

QWidget *TFormHelp::makeScrolledPart(int page)
{
    for (const ScrolledPage &scrolled : ScrolledPages) {
        if (scrolled.page != page)
            continue;
        auto *area = new QScrollArea(this->*Pages[page].page);
        area->setObjectName(QString::fromLatin1(scrolled.areaName));
        const int headerHeight = 33;
        area->setGeometry(0, headerHeight, NotebookHelp->width(), NotebookHelp->height() - headerHeight);
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        fillBackground(area->viewport(), PaperColour, InkColour);
        auto *content = new QWidget;
        content->setObjectName(QString::fromLatin1(scrolled.contentName));
        content->setFixedSize(area->width() - area->verticalScrollBar()->sizeHint().width(), scrolled.height);
        fillBackground(content, PaperColour, InkColour);
        area->setWidget(content);
        area->show(); // on a page that may be on screen already
        this->*scrolled.area = area;
        this->*scrolled.content = content;
        return content;
    }
    return nullptr;
}

void TFormHelp::buildPage(int page)
{
    if (builtPages_ & (1u << page))
        return;
    builtPages_ |= 1u << page;
    for (const RunningPage &running : RunningPages) {
        if (running.page != page)
            continue;
        const QString prefix = QString::fromLatin1(running.prefix);
        QWidget *content = makeScrolledPart(page);
        // Made on a page that may be on screen already, so each is shown itself.
        auto add = [](QWidget *parent, const QString &name, int x, int y, int w, Style style, int slot) {
            QLabel *label = makeLine(parent, name, x, y, w, style);
            label->setText(textSlot(slot));
            label->show();
        };
        add(this->*Pages[page].page, prefix + QStringLiteral("Header"), 0, 0, PageWidth, Header, running.header);
        int number = 1;
        int lastLine = SectionTop - LineToTitle;
        for (const HelpSection &section : running.sections) {
            const int titleY = lastLine + LineToTitle;
            add(content, prefix + QString::number(number++), 24, titleY, 472, Section, section.slot);
            for (int i = 1; i <= section.lines; ++i) {
                lastLine = titleY + TitleToLine + (i - 1) * LineStep;
                add(content, prefix + QString::number(number++), 36, lastLine, 468, Line, section.slot + i);
            }
        }
    }
}

void TFormHelp::ListBoxItemsSelectionChange()
{
    const int row = ListBoxItems->currentRow();
    if (row >= 0) {
        buildPage(row);
        NotebookHelp->setCurrentIndex(row);
    }
}
