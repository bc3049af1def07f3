// The line window: its controls, its keys, and the profile recomputed on every edit.
#include "line/lineunit.h"

#include "core/coefficients.h"
#include "core/lineediting.h"
#include "core/materials.h"
#include "line/linechart.h"
#include "line/linecomputation.h"
#include "line/linenodesmodel.h"
#include "line/linepipedelegate.h"
#include "line/lineresultsmodel.h"
#include "line/textsizedelegate.h"
#include "main/mainunit.h"
#include "settings/settingsunit.h"
#include "texts/cs.h"
#include "texts/linetexts.h"
#include "texts/profiletexts.h"
#include "texts/slotnames.h"
#include "ui/besidemainwindow.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/palettes.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>

TFormLine *FormLine = nullptr;

namespace {

QLabel *makeCaption(QWidget *parent, const char *name)
{
    auto *label = named(new QLabel(parent), name);
    label->setFont(labelFont());
    return label;
}

QLineEdit *makeField(QWidget *parent, const char *name)
{
    auto *field = named(new QLineEdit(parent), name);
    field->setFont(valueFont());
    field->setTextMargins(5, 0, 0, 0);
    field->setMaximumWidth(150);
    return field;
}

QPushButton *makeButton(QWidget *parent, const char *name)
{
    auto *button = named(new QPushButton(parent), name);
    button->setAutoDefault(false);
    return button;
}

void setItems(QComboBox *box, std::initializer_list<int> items)
{
    const QSignalBlocker quiet(box);
    const int at = box->currentIndex();
    box->clear();
    for (const int item : items)
        box->addItem(textSlot(item));
    box->setCurrentIndex(std::max(at, 0));
}

// The columns shown only when asked for: what a pipe or its family gives unless overridden.
bool isOverrideColumn(int column)
{
    return column > LineColumn::Family && column < LineColumn::MinorK;
}

} // namespace

TFormLine::TFormLine(QWidget *parent) : QWidget(parent, Qt::Window), catalogue_(catalogueEntries())
{
    setObjectName(QStringLiteral("FormLine"));
    // Closing the main window ends the program even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    computation_ = new LineComputation(this);
    loadPrefs();
    createControls();
    setTexts();
    connectControls();
    // The coefficients and preferences in force change only in the settings dialog, which is modal.
    if (FormSettings)
        FormSettings->installEventFilter(this);
    loadDocument();
    // The controls the chosen ends leave out were hidden before the window first showed, which
    // their layouts do not notice: told now, the window's least size leaves them out, and it opens
    // whole on a small screen.
    for (QLayout *nested : findChildren<QLayout *>())
        nested->invalidate();
    resize(1240, 820);
    placeBesideMainWindow(this);
}

TFormLine::~TFormLine()
{
    if (FormLine == this)
        FormLine = nullptr;
}

void TFormLine::loadPrefs()
{
    hydraulic_ = loadHydraulicPrefs();
    sizing_ = loadSizingPrefs();
}

void TFormLine::createControls()
{
    setFont(labelFont());
    setWindowIcon(QIcon(QStringLiteral(":/icons/line.png")));

    NodesModel = new LineNodesModel(document_.rows, catalogue_, this);
    TableLineNodes = named(new QTableView(this), "TableLineNodes");
    TableLineNodes->setModel(NodesModel);
    TableLineNodes->setItemDelegate(new LinePipeDelegate(catalogue_, TableLineNodes));
    TableLineNodes->setFont(gridFont());
    TableLineNodes->setTabKeyNavigation(false);
    TableLineNodes->setWordWrap(false);
    TableLineNodes->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed);
    TableLineNodes->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    TableLineNodes->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    TableLineNodes->installEventFilter(this);

    ButtonInsertRowLine = makeButton(this, "ButtonInsertRowLine");
    ButtonDeleteRowLine = makeButton(this, "ButtonDeleteRowLine");
    ButtonFittingsLine = makeButton(this, "ButtonFittingsLine");
    ButtonFromListLine = makeButton(this, "ButtonFromListLine");
    ButtonImportLine = makeButton(this, "ButtonImportLine");
    ButtonExportLine = makeButton(this, "ButtonExportLine");
    CheckBoxColumnsLine = named(new QCheckBox(this), "CheckBoxColumnsLine");
    auto *tableButtons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{ButtonInsertRowLine, ButtonDeleteRowLine, ButtonFittingsLine,
                                                       CheckBoxColumnsLine})
        tableButtons->addWidget(w);
    tableButtons->addStretch();
    for (QWidget *w : {ButtonFromListLine, ButtonImportLine, ButtonExportLine})
        tableButtons->addWidget(w);

    // The ends and options, in two columns: upstream on the left, downstream and the rest on the right.
    auto *ends = new QGridLayout;
    ends->setHorizontalSpacing(10);
    LabelUpstreamLine = makeCaption(this, "LabelUpstreamLine");
    ComboBoxUpstreamLine = named(new QComboBox(this), "ComboBoxUpstreamLine");
    LabelHeadStartLine = makeCaption(this, "LabelHeadStartLine");
    EditHeadStartLine = makeField(this, "EditHeadStartLine");
    LabelSumpLevelLine = makeCaption(this, "LabelSumpLevelLine");
    EditSumpLevelLine = makeField(this, "EditSumpLevelLine");
    LabelPumpLine = makeCaption(this, "LabelPumpLine");
    TableLinePump = named(new QTableWidget(1, 2, this), "TableLinePump");
    TableLinePump->setFont(gridFont());
    TableLinePump->verticalHeader()->hide();
    TableLinePump->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    TableLinePump->setTabKeyNavigation(false);
    TableLinePump->setMaximumHeight(130);
    TableLinePump->setMinimumWidth(260);
    LabelDownstreamLine = makeCaption(this, "LabelDownstreamLine");
    ComboBoxDownstreamLine = named(new QComboBox(this), "ComboBoxDownstreamLine");
    LabelFlowLine = makeCaption(this, "LabelFlowLine");
    EditFlowLine = makeField(this, "EditFlowLine");
    LabelHeadEndLine = makeCaption(this, "LabelHeadEndLine");
    EditHeadEndLine = makeField(this, "EditHeadEndLine");
    LabelFormulaLine = makeCaption(this, "LabelFormulaLine");
    ComboBoxFormulaLine = named(new QComboBox(this), "ComboBoxFormulaLine");
    LabelClosureTimeLine = makeCaption(this, "LabelClosureTimeLine");
    EditClosureTimeLine = makeField(this, "EditClosureTimeLine");
    LabelSupportLine = makeCaption(this, "LabelSupportLine");
    ComboBoxSupportLine = named(new QComboBox(this), "ComboBoxSupportLine");
    const std::pair<QWidget *, QWidget *> left[] = {{LabelUpstreamLine, ComboBoxUpstreamLine},
                                                    {LabelHeadStartLine, EditHeadStartLine},
                                                    {LabelSumpLevelLine, EditSumpLevelLine},
                                                    {LabelPumpLine, TableLinePump}};
    const std::pair<QWidget *, QWidget *> right[] = {
        {LabelDownstreamLine, ComboBoxDownstreamLine}, {LabelFlowLine, EditFlowLine},
        {LabelHeadEndLine, EditHeadEndLine},           {LabelFormulaLine, ComboBoxFormulaLine},
        {LabelClosureTimeLine, EditClosureTimeLine},   {LabelSupportLine, ComboBoxSupportLine}};
    for (int r = 0; r < int(std::size(left)); ++r) {
        ends->addWidget(left[r].first, r, 0, left[r].second == TableLinePump ? Qt::AlignTop : Qt::Alignment());
        ends->addWidget(left[r].second, r, 1);
    }
    for (int r = 0; r < int(std::size(right)); ++r) {
        ends->addWidget(right[r].first, r, 2);
        ends->addWidget(right[r].second, r, 3);
    }
    ends->setColumnStretch(4, 1);

    ChartLine = named(new LineChart(this), "ChartLine");
    ChartLine->setMinimumHeight(260);

    LabelVerdictLine = makeCaption(this, "LabelVerdictLine");
    LabelVerdictLine->setWordWrap(true);
    LabelVerdictLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ResultsModel = new LineResultsModel(this);
    TableLineResults = named(new QTableView(this), "TableLineResults");
    TableLineResults->setModel(ResultsModel);
    TableLineResults->setItemDelegate(new TextSizeDelegate(TableLineResults));
    TableLineResults->setFont(gridFont());
    TableLineResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableLineResults->setTabKeyNavigation(false);
    TableLineResults->setWordWrap(false);
    TableLineResults->verticalHeader()->hide();
    TableLineResults->horizontalHeader()->setStretchLastSection(true);

    auto *top = new QWidget(this);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(TableLineNodes, 1);
    topLayout->addLayout(tableButtons);
    topLayout->addLayout(ends);
    auto *bottom = new QWidget(this);
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(LabelVerdictLine);
    bottomLayout->addWidget(TableLineResults, 1);
    auto *split = named(new QSplitter(Qt::Vertical, this), "SplitterLine");
    split->addWidget(top);
    split->addWidget(ChartLine);
    split->addWidget(bottom);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 3);
    split->setStretchFactor(2, 2);
    split->setChildrenCollapsible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split);

    QWidget *const order[] = {TableLineNodes,         ButtonInsertRowLine, ButtonDeleteRowLine, ButtonFittingsLine,
                              CheckBoxColumnsLine,    ButtonFromListLine,  ButtonImportLine,    ButtonExportLine,
                              ComboBoxUpstreamLine,   EditHeadStartLine,   EditSumpLevelLine,   TableLinePump,
                              ComboBoxDownstreamLine, EditFlowLine,        EditHeadEndLine,     ComboBoxFormulaLine,
                              EditClosureTimeLine,    ComboBoxSupportLine, TableLineResults};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    for (int c = 0; c < LineFileColumnCount; ++c)
        TableLineNodes->setColumnHidden(c, isOverrideColumn(c));
    updateColours();
    onPaletteChange(TableLineNodes, [this] { updateColours(); });
}

void TFormLine::setTexts()
{
    setWindowTitle(textSlot(LineText::WindowTitle));
    const std::pair<QLabel *, int> captions[] = {
        {LabelUpstreamLine, LineText::LabelUpstream},       {LabelHeadStartLine, LineText::LabelHeadStart},
        {LabelSumpLevelLine, LineText::LabelSumpLevel},     {LabelPumpLine, LineText::LabelPump},
        {LabelDownstreamLine, LineText::LabelDownstream},   {LabelFlowLine, LineText::LabelFlow},
        {LabelHeadEndLine, LineText::LabelHeadEnd},         {LabelFormulaLine, LineText::LabelFormula},
        {LabelClosureTimeLine, LineText::LabelClosureTime}, {LabelSupportLine, LineText::LabelSupport}};
    for (const auto &[label, slot] : captions)
        label->setText(textSlot(slot));
    const std::pair<QAbstractButton *, int> buttons[] = {
        {ButtonInsertRowLine, LineText::ButtonInsert},       {ButtonDeleteRowLine, LineText::ButtonDelete},
        {ButtonFittingsLine, LineText::ButtonFittings},      {ButtonFromListLine, LineText::ButtonFromList},
        {ButtonImportLine, LineText::ButtonImport},          {ButtonExportLine, LineText::ButtonExport},
        {CheckBoxColumnsLine, LineText::CheckBoxMoreColumns}};
    for (const auto &[button, slot] : buttons)
        button->setText(textSlot(slot));
    ButtonInsertRowLine->setToolTip(
        QKeySequence(Qt::ControlModifier | Qt::Key_Insert).toString(QKeySequence::NativeText));
    ButtonDeleteRowLine->setToolTip(
        QKeySequence(Qt::ControlModifier | Qt::Key_Delete).toString(QKeySequence::NativeText));
    ButtonFittingsLine->setToolTip(QKeySequence(Qt::Key_F4).toString(QKeySequence::NativeText));
    CheckBoxColumnsLine->setToolTip(textSlot(LineText::MissingColumnsHint));
    EditClosureTimeLine->setToolTip(textSlot(LineText::ClosureHint));
    // In the order of UpstreamKind, DownstreamKind, SizingFormula and PipeSupport.
    setItems(ComboBoxUpstreamLine, {LineText::UpstreamReservoir, LineText::UpstreamPump});
    setItems(ComboBoxDownstreamLine, {LineText::DownstreamFlow, LineText::DownstreamTank});
    setItems(ComboBoxFormulaLine, {SizingText::SeriesHazenWilliams, SizingText::SeriesDarcyWeisbach});
    setItems(ComboBoxSupportLine,
             {LineText::SupportJoints, LineText::SupportAnchoredOneEnd, LineText::SupportAnchored});
    TableLinePump->setHorizontalHeaderLabels({textSlot(LineText::PumpFlow), textSlot(LineText::PumpHead)});
}

void TFormLine::connectControls()
{
    connect(NodesModel, &LineNodesModel::edited, this, &TFormLine::edited);
    const auto unfitted = [this] { inputsUnfitted_ = true; };
    connect(NodesModel, &QAbstractItemModel::modelReset, this, unfitted);
    connect(NodesModel, &QAbstractItemModel::rowsInserted, this, unfitted);
    connect(NodesModel, &QAbstractItemModel::rowsRemoved, this, unfitted);
    connect(NodesModel, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                if (topLeft.row() == bottomRight.row())
                    widenForRow(topLeft.row(), topLeft.column(), bottomRight.column());
            });
    connect(computation_, &LineComputation::transientReady, this, &TFormLine::showOutcome);
    connect(ButtonInsertRowLine, &QPushButton::clicked, this, &TFormLine::insertRow);
    connect(ButtonDeleteRowLine, &QPushButton::clicked, this, &TFormLine::deleteRows);
    connect(ButtonFittingsLine, &QPushButton::clicked, this, &TFormLine::editFittings);
    connect(ButtonFromListLine, &QPushButton::clicked, this, &TFormLine::ButtonFromListLineClick);
    connect(ButtonImportLine, &QPushButton::clicked, this, &TFormLine::ButtonImportLineClick);
    connect(ButtonExportLine, &QPushButton::clicked, this, &TFormLine::ButtonExportLineClick);
    connect(CheckBoxColumnsLine, &QCheckBox::toggled, this, [this](bool all) {
        for (int c = 0; c < LineFileColumnCount; ++c)
            if (isOverrideColumn(c)) {
                TableLineNodes->setColumnHidden(c, !all);
                // Typed into while hidden, they were not widened.
                if (all)
                    TableLineNodes->resizeColumnToContents(c);
            }
    });
    for (QLineEdit *field : {EditHeadStartLine, EditSumpLevelLine, EditFlowLine, EditHeadEndLine, EditClosureTimeLine})
        connect(field, &QLineEdit::textChanged, this, [this] {
            if (!loading_)
                readEnds();
        });
    for (QComboBox *box : {ComboBoxUpstreamLine, ComboBoxDownstreamLine, ComboBoxFormulaLine, ComboBoxSupportLine})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!loading_)
                readEnds();
        });
    connect(TableLinePump, &QTableWidget::itemChanged, this, [this] {
        if (!loading_)
            readPump();
    });
    if (MainForm)
        connect(MainForm, &TMainForm::lineDocumentReplaced, this, &TFormLine::loadDocument);
}

int TFormLine::currentRow() const
{
    const QModelIndex current = TableLineNodes->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TFormLine::insertRow()
{
    const int row = currentRow();
    NodesModel->insertRowAt(row < 0 ? int(document_.rows.size()) : row);
    const int at = row < 0 ? int(document_.rows.size()) - 1 : row;
    TableLineNodes->setCurrentIndex(NodesModel->index(at, std::max(TableLineNodes->currentIndex().column(), 0)));
}

void TFormLine::deleteRows()
{
    std::vector<int> rows;
    for (const QModelIndex &i : TableLineNodes->selectionModel()->selectedIndexes())
        rows.push_back(i.row());
    if (rows.empty() && currentRow() >= 0)
        rows.push_back(currentRow());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (auto r = rows.rbegin(); r != rows.rend(); ++r)
        NodesModel->removeRowsAt(*r, 1);
    // A table with no row has nowhere to type.
    if (document_.rows.empty())
        NodesModel->insertRowAt(0);
}

void TFormLine::pasteCells()
{
    const std::vector<QStringList> block = clipboardBlock(QGuiApplication::clipboard()->text());
    if (block.empty())
        return;
    const QModelIndex current = TableLineNodes->currentIndex();
    // No current cell: the block goes into a new last row, from the first column.
    const int row = current.isValid() ? current.row() : int(document_.rows.size());
    const int column = current.isValid() && current.column() < LineFileColumnCount ? current.column() : 0;
    pasteBlock(document_.rows, row, column, block, QLocale::system().decimalPoint().front(), catalogue_);
    NodesModel->reset();
    TableLineNodes->setCurrentIndex(NodesModel->index(row, column));
    edited();
}

void TFormLine::copyCells()
{
    const QModelIndexList selected = TableLineNodes->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
    for (const QModelIndex &i : selected) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    QGuiApplication::clipboard()->setText(
        NodesModel->copyText(top, left, bottom, right, QLocale::system().decimalPoint().front()));
}

void TFormLine::edited()
{
    if (MainForm)
        MainForm->setLineDocument(document_);
    recompute();
}

void TFormLine::recompute()
{
    const LineDefaults defaults = lineDefaults(RoughnessCoefficients, hydraulic_);
    resolution_ = resolveLineDocument(document_, defaults, catalogue_, hydraulic_, sizing_);
    profileFault_.reset();
    LineOutcome outcome;
    if (resolution_.usable())
        outcome = computation_->compute(*resolution_.line, resolution_.conditions);
    else
        computation_->supersede();
    showOutcome(outcome);
}

void TFormLine::showOutcome(const LineOutcome &outcome)
{
    if (resolution_.usable() && !outcome.profile)
        profileFault_ = lineDocumentFault(resolution_, outcome.fault);
    else if (outcome.profile)
        profileFault_.reset();
    // A transient that could not be computed keeps the steady profile it followed.
    if (outcome.profile || !profileFault_ || profileFault_->field != LineField::ClosureTime)
        profile_ = outcome.profile;
    std::vector<LineDocumentFault> faults = resolution_.faults;
    if (profileFault_)
        faults.push_back(*profileFault_);
    NodesModel->setOutcome(faults, profile_, resolution_.nodeRows);
    const Line empty;
    const Line &line = resolution_.line ? *resolution_.line : empty;
    // Fitting a column reads every cell of it; typing changes the results everywhere but its own
    // row's typed cells alone (widenForRow), so those are fitted whole only when rows came or went.
    if (inputsUnfitted_) {
        TableLineNodes->resizeColumnsToContents();
        inputsUnfitted_ = false;
    } else {
        for (int c = LineFileColumnCount; c < LineNodeColumnCount; ++c)
            TableLineNodes->resizeColumnToContents(c);
    }
    ResultsModel->setProfile(line, profile_);
    TableLineResults->resizeColumnsToContents();
    ChartLine->showLine(line, profile_, computation_->isRunning());
    showFaults();
    showVerdict();
}

// A typed cell wider than its column widens it; columns do not narrow while the user types.
void TFormLine::widenForRow(int row, int left, int right)
{
    for (int c = left; c <= std::min(right, LineFileColumnCount - 1); ++c) {
        if (TableLineNodes->isColumnHidden(c))
            continue;
        // As resizeColumnToContents counts: the cell and the grid line.
        const int wanted =
            TableLineNodes->sizeHintForIndex(NodesModel->index(row, c)).width() + (TableLineNodes->showGrid() ? 1 : 0);
        if (wanted > TableLineNodes->columnWidth(c))
            TableLineNodes->setColumnWidth(c, wanted);
    }
}

void TFormLine::showFaults()
{
    std::map<LineField, QStringList> reasons;
    for (const LineDocumentFault &f : resolution_.faults)
        if (f.field != LineField::Cell)
            reasons[f.field] << f.reason;
    if (profileFault_ && profileFault_->field != LineField::Cell)
        reasons[profileFault_->field] << profileFault_->reason;
    const std::pair<QLineEdit *, LineField> fields[] = {{EditHeadStartLine, LineField::HeadStart},
                                                        {EditSumpLevelLine, LineField::SumpLevel},
                                                        {EditFlowLine, LineField::Flow},
                                                        {EditHeadEndLine, LineField::HeadEnd},
                                                        {EditClosureTimeLine, LineField::ClosureTime}};
    for (const auto &[field, which] : fields) {
        const auto found = reasons.find(which);
        markUnusable(field, found != reasons.end());
        field->setToolTip(found != reasons.end()            ? found->second.join(u'\n')
                          : which == LineField::ClosureTime ? textSlot(LineText::ClosureHint)
                                                            : QString());
    }
    // The pump's points: each field at fault, or the whole curve.
    const QBrush ink(warningInk(TableLinePump->palette().color(QPalette::Base)));
    const QSignalBlocker quiet(TableLinePump);
    for (int r = 0; r < TableLinePump->rowCount(); ++r)
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem *item = TableLinePump->item(r, c);
            if (!item)
                continue;
            QStringList why;
            const LineField field = c == 0 ? LineField::PumpFlow : LineField::PumpHead;
            for (const LineDocumentFault &f : resolution_.faults)
                if (f.field == field && (f.row == r || f.row < 0))
                    why << f.reason;
            if (profileFault_ && profileFault_->field == field)
                why << profileFault_->reason;
            item->setForeground(why.isEmpty() ? QBrush() : ink);
            item->setToolTip(why.join(u'\n'));
        }
}

void TFormLine::showVerdict()
{
    QString verdict;
    bool warn = true;
    if (profile_) {
        int failing = 0;
        std::array<int, LineCheckCount> perCheck{};
        for (const SegmentResult &s : profile_->segments) {
            failing += s.checks != 0;
            for (int c = 0; c < LineCheckCount; ++c)
                perCheck[std::size_t(c)] += (s.checks >> c) & 1u;
        }
        if (failing == 0) {
            verdict = textSlot(LineText::VerdictPass);
            warn = false;
        } else {
            QStringList which;
            for (int c = 0; c < LineCheckCount; ++c)
                if (perCheck[std::size_t(c)] > 0)
                    which << textSlot(LineText::VerdictCheck)
                                 .arg(perCheck[std::size_t(c)])
                                 .arg(failedCheckNames(1u << c));
            verdict = textSlot(LineText::VerdictFail).arg(failing).arg(which.join(QStringLiteral(", ")));
        }
        if (profileFault_)
            verdict += u' ' + textSlot(LineText::VerdictNoProfile).arg(profileFault_->reason);
    } else if (profileFault_) {
        verdict = textSlot(LineText::VerdictNoProfile).arg(profileFault_->reason);
    } else {
        verdict = textSlot(LineText::VerdictIncomplete);
        for (const LineDocumentFault &f : resolution_.faults)
            if (f.field == LineField::Cell && f.column < 0) {
                verdict += QStringLiteral(" — ") + f.reason;
                break;
            }
    }
    LabelVerdictLine->setText(verdict);
    LabelVerdictLine->setProperty("failing", warn);
    markUnusable(LabelVerdictLine, warn);
}

void TFormLine::updateColours()
{
    const QPalette p = TableLineNodes->palette();
    const QColor ground = p.color(QPalette::Base);
    const QColor ink = warningInk(ground);
    const QColor tint = mixColours(ink, ground, 0.12);
    NodesModel->setWarningColours(tint, QBrush(warningInk(tint)));
    QColor pass = mixColours(p.color(QPalette::Highlight), ground, 0.28);
    if (contrastRatio(pass, p.color(QPalette::Text)) < ReadableContrast)
        pass = mixColours(p.color(QPalette::Highlight), ground, 0.15);
    ResultsModel->setColours(pass, tint, QBrush(warningInk(tint)));
}

void TFormLine::waitForTransient()
{
    computation_->waitForTransient();
}

bool TFormLine::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FormSettings) {
        if (event->type() == QEvent::Hide) {
            loadPrefs();
            recompute();
        }
        return false;
    }
    if (watched == TableLineNodes && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrl = key->modifiers() == Qt::ControlModifier;
        const bool plain = key->modifiers() == Qt::NoModifier;
        if (key->key() == Qt::Key_Insert && (ctrl || plain)) {
            insertRow();
            return true;
        }
        if (key->key() == Qt::Key_Delete && ctrl) {
            deleteRows();
            return true;
        }
        if (key->key() == Qt::Key_Delete && plain) {
            // Delete empties the selected cells; Ctrl+Delete removes rows.
            for (const QModelIndex &i : TableLineNodes->selectionModel()->selectedIndexes())
                if (i.column() < LineFileColumnCount)
                    NodesModel->setData(i, QString(), Qt::EditRole);
            return true;
        }
        // After Ctrl+Insert, which the platform may also take for a copy.
        if (key->matches(QKeySequence::Paste)) {
            pasteCells();
            return true;
        }
        if (key->matches(QKeySequence::Copy)) {
            copyCells();
            return true;
        }
        if (key->key() == Qt::Key_F4 || ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                                         TableLineNodes->currentIndex().column() == LineColumn::MinorK)) {
            editFittings();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Escape closes it, as it closes the program's other windows.
void TFormLine::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
