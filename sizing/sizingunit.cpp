// TFormSizing: the inputs, the table on its model, the actions on a row, and the chart.
#include "sizing/sizingunit.h"

#include "catalogue/lookup.h"
#include "core/coefficients.h"
#include "core/hydraulicprefs.h"
#include "core/numberinput.h"
#include "core/numbertext.h"
#include "main/mainunit.h"
#include "settings/settingsunit.h"
#include "sizing/sizingchart.h"
#include "sizing/sizingheader.h"
#include "sizing/sizingmodel.h"
#include "texts/cs.h"
#include "texts/slotnames.h"
#include "ui/besidemainwindow.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/palettes.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

TFormSizing *FormSizing = nullptr;

namespace {

constexpr const char *FamilyCheckNames[FamilyCount] = {"CheckBoxPoSizing", "CheckBoxDiSizing", "CheckBoxStSizing",
                                                       "CheckBoxPeSizing", "CheckBoxPuSizing", "CheckBoxFrSizing",
                                                       "CheckBoxAcSizing"};
constexpr const char *RoughnessNames[FamilyCount] = {
    "EditRoughnessPoSizing", "EditRoughnessDiSizing", "EditRoughnessStSizing", "EditRoughnessPeSizing",
    "EditRoughnessPuSizing", "EditRoughnessFrSizing", "EditRoughnessAcSizing"};

constexpr int FieldWidth = 96;
constexpr int FieldHeight = 27;
constexpr int FieldLength = 10; // as the main window's flow and length
constexpr int RowHeight = 20;
constexpr int SaveDelay = 400; // ms after the last change

QLineEdit *makeField(QWidget *parent, const char *name)
{
    auto *edit = named(new QLineEdit(parent), name);
    edit->setFont(valueFont());
    edit->setFixedSize(FieldWidth, FieldHeight);
    edit->setMaxLength(FieldLength);
    edit->setTextMargins(5, 0, 0, 0);
    return edit;
}

QLabel *makeCaption(QWidget *parent, const char *name)
{
    auto *label = named(new QLabel(parent), name);
    label->setFont(labelFont());
    return label;
}

// A field's number; none when it is empty or holds no number.
std::optional<double> numberOf(const QLineEdit *field)
{
    return parseDecimal(field->text());
}

} // namespace

TFormSizing::TFormSizing(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormSizing"));
    // Closing the main window ends the program even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    createControls();
    setTexts();
    loadPrefs();
    followMainWindow();
    // The coefficients in force change only in the settings dialog, which is modal: its closing
    // is when the table must follow them.
    if (FormSettings)
        FormSettings->installEventFilter(this);
    refresh();
    resize(1240, 760);
    placeBesideMainWindow(this);
}

TFormSizing::~TFormSizing()
{
    if (saveTimer_->isActive())
        savePrefs();
    if (FormSizing == this)
        FormSizing = nullptr;
}

void TFormSizing::createControls()
{
    setFont(labelFont());
    setWindowIcon(QIcon(QStringLiteral(":/icons/sizing.png")));

    GroupBoxInputsSizing = named(new QGroupBox(this), "GroupBoxInputsSizing");
    auto *inputs = new QGridLayout(GroupBoxInputsSizing);
    inputs->setVerticalSpacing(6);
    struct Row {
        QLabel *TFormSizing::*label;
        const char *labelName;
        QLineEdit *TFormSizing::*edit;
        const char *editName;
    };
    const Row rows[] = {
        {&TFormSizing::LabelFlowSizing, "LabelFlowSizing", &TFormSizing::EditFlowSizing, "EditFlowSizing"},
        {&TFormSizing::LabelLengthSizing, "LabelLengthSizing", &TFormSizing::EditLengthSizing, "EditLengthSizing"},
        {&TFormSizing::LabelMinVelocitySizing, "LabelMinVelocitySizing", &TFormSizing::EditMinVelocitySizing,
         "EditMinVelocitySizing"},
        {&TFormSizing::LabelMaxVelocitySizing, "LabelMaxVelocitySizing", &TFormSizing::EditMaxVelocitySizing,
         "EditMaxVelocitySizing"},
        {&TFormSizing::LabelMaxGradientSizing, "LabelMaxGradientSizing", &TFormSizing::EditMaxGradientSizing,
         "EditMaxGradientSizing"},
        {&TFormSizing::LabelMinPressureSizing, "LabelMinPressureSizing", &TFormSizing::EditMinPressureSizing,
         "EditMinPressureSizing"},
        {&TFormSizing::LabelTemperatureSizing, "LabelTemperatureSizing", &TFormSizing::EditTemperatureSizing,
         "EditTemperatureSizing"},
    };
    int r = 0;
    for (const Row &row : rows) {
        this->*row.label = makeCaption(GroupBoxInputsSizing, row.labelName);
        this->*row.edit = makeField(GroupBoxInputsSizing, row.editName);
        inputs->addWidget(this->*row.label, r, 0);
        inputs->addWidget(this->*row.edit, r, 1);
        ++r;
    }

    GroupBoxFamiliesSizing = named(new QGroupBox(this), "GroupBoxFamiliesSizing");
    auto *families = new QGridLayout(GroupBoxFamiliesSizing);
    families->setVerticalSpacing(6);
    for (int f = 0; f < FamilyCount; ++f) {
        CheckBoxFamilySizing[std::size_t(f)] = named(new QCheckBox(GroupBoxFamiliesSizing), FamilyCheckNames[f]);
        EditRoughnessSizing[std::size_t(f)] = makeField(GroupBoxFamiliesSizing, RoughnessNames[f]);
        families->addWidget(CheckBoxFamilySizing[std::size_t(f)], f, 0);
        families->addWidget(EditRoughnessSizing[std::size_t(f)], f, 1);
    }

    CheckBoxPassingSizing = named(new QCheckBox(this), "CheckBoxPassingSizing");
    CheckBoxPerBoreSizing = named(new QCheckBox(this), "CheckBoxPerBoreSizing");
    LabelCountSizing = makeCaption(this, "LabelCountSizing");
    ButtonAddSizing = named(new QPushButton(this), "ButtonAddSizing");
    ButtonCopySizing = named(new QPushButton(this), "ButtonCopySizing");
    for (QPushButton *button : {ButtonAddSizing, ButtonCopySizing})
        button->setAutoDefault(false);

    Model = new SizingModel(this);
    TableSizing = named(new QTableView(this), "TableSizing");
    TableSizing->setHorizontalHeader(new SizingHeader(TableSizing));
    TableSizing->setModel(Model);
    TableSizing->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    TableSizing->setFont(gridFont());
    TableSizing->setSelectionBehavior(QAbstractItemView::SelectRows);
    TableSizing->setSelectionMode(QAbstractItemView::SingleSelection);
    TableSizing->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableSizing->setTabKeyNavigation(false);
    TableSizing->setWordWrap(false);
    TableSizing->verticalHeader()->hide();
    TableSizing->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    TableSizing->verticalHeader()->setDefaultSectionSize(RowHeight);
    QHeaderView *titles = TableSizing->horizontalHeader();
    titles->setHighlightSections(false);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    // Titles wrap at blanks onto up to three lines in the narrow number columns.
    titles->setFixedHeight(SizingHeader::TitleLines * titles->fontMetrics().height() + 8);
    titles->setStretchLastSection(false);
    TableSizing->setSortingEnabled(true);
    TableSizing->sortByColumn(SizingColumnInnerDiameter, Qt::AscendingOrder);
    TableSizing->installEventFilter(this);

    ChartSizing = new SizingChart(this);
    ChartSizing->setObjectName(QStringLiteral("ChartSizing"));
    ChartSizing->setMinimumHeight(220);
    // Nothing in it takes keys: Tab and Shift+Tab go past it.
    ChartSizing->setFocusPolicy(Qt::NoFocus);
    LabelNoneSizing = makeCaption(this, "LabelNoneSizing");
    LabelNoneSizing->setWordWrap(true);
    LabelNoneSizing->hide();

    auto *left = new QVBoxLayout;
    left->addWidget(GroupBoxInputsSizing);
    left->addWidget(GroupBoxFamiliesSizing);
    left->addWidget(CheckBoxPassingSizing);
    left->addWidget(CheckBoxPerBoreSizing);
    left->addWidget(LabelCountSizing);
    left->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ButtonAddSizing);
    buttons->addWidget(ButtonCopySizing);
    left->addLayout(buttons);

    auto *splitter = named(new QSplitter(Qt::Vertical, this), "SplitterSizing");
    auto *tablePane = new QWidget(splitter);
    auto *tableColumn = new QVBoxLayout(tablePane);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    tableColumn->addWidget(TableSizing, 1);
    tableColumn->addWidget(LabelNoneSizing);
    splitter->addWidget(tablePane);
    splitter->addWidget(ChartSizing);
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({380, 360});

    auto *whole = new QHBoxLayout(this);
    whole->addLayout(left, 0);
    whole->addWidget(splitter, 1);

    const auto numberFields = {EditFlowSizing,        EditLengthSizing,      EditMinVelocitySizing,
                               EditMaxVelocitySizing, EditMaxGradientSizing, EditMinPressureSizing,
                               EditTemperatureSizing};
    for (QLineEdit *field : numberFields) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, [this, field] { fieldChanged(field); });
    }
    for (QLineEdit *field : EditRoughnessSizing) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, [this, field] { fieldChanged(field); });
    }
    // Typing here ends following the main window; the program's own setText does not.
    for (QLineEdit *field : {EditFlowSizing, EditLengthSizing})
        connect(field, &QLineEdit::textEdited, this, [this, field] { markTyped(field); });
    for (QCheckBox *box : CheckBoxFamilySizing)
        connect(box, &QCheckBox::toggled, this, [this] { fieldChanged(nullptr); });
    for (QCheckBox *box : {CheckBoxPassingSizing, CheckBoxPerBoreSizing})
        connect(box, &QCheckBox::toggled, this, [this] { fieldChanged(nullptr); });

    connect(TableSizing->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // While the model moves rows, the row under the selection is not the pipe chosen.
        if (updating_)
            return;
        selected_ = selectedEntry();
        showSelection();
    });
    connect(TableSizing, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { TableSizingActivate(i.row()); });
    connect(ButtonAddSizing, &QPushButton::clicked, this, &TFormSizing::ButtonAddSizingClick);
    connect(ButtonCopySizing, &QPushButton::clicked, this, &TFormSizing::ButtonCopySizingClick);

    saveTimer_ = new QTimer(this);
    saveTimer_->setSingleShot(true);
    saveTimer_->setInterval(SaveDelay);
    connect(saveTimer_, &QTimer::timeout, this, &TFormSizing::savePrefs);

    onPaletteChange(TableSizing, [this] { updatePassBrush(); });
    updatePassBrush();
}

void TFormSizing::setTexts()
{
    setWindowTitle(textSlot(SizingText::Title));
    GroupBoxInputsSizing->setTitle(textSlot(SizingText::GroupInputs));
    GroupBoxFamiliesSizing->setTitle(textSlot(SizingText::GroupFamilies));
    LabelFlowSizing->setText(textSlot(SizingText::LabelFlow));
    LabelLengthSizing->setText(textSlot(SizingText::LabelLength));
    LabelMinVelocitySizing->setText(textSlot(SizingText::LabelMinVelocity));
    LabelMaxVelocitySizing->setText(textSlot(SizingText::LabelMaxVelocity));
    LabelMaxGradientSizing->setText(textSlot(SizingText::LabelMaxGradient));
    LabelMinPressureSizing->setText(textSlot(SizingText::LabelMinPressureClass));
    LabelTemperatureSizing->setText(textSlot(SizingText::LabelTemperature));
    for (QWidget *w : std::initializer_list<QWidget *>{LabelMaxGradientSizing, EditMaxGradientSizing,
                                                       LabelMinPressureSizing, EditMinPressureSizing})
        w->setToolTip(textSlot(SizingText::NoLimitHint));
    for (int f = 0; f < FamilyCount; ++f)
        CheckBoxFamilySizing[std::size_t(f)]->setText(textSlot(SizingText::FamilyNames + f));
    CheckBoxPassingSizing->setText(textSlot(SizingText::PassingOnly));
    CheckBoxPerBoreSizing->setText(textSlot(SizingText::PerBore));
    CheckBoxPerBoreSizing->setToolTip(textSlot(SizingText::PerBoreHint));
    ButtonAddSizing->setText(textSlot(SizingText::ButtonAdd));
    ButtonAddSizing->setToolTip(textSlot(SizingText::ButtonAddHint));
    ButtonCopySizing->setText(textSlot(SizingText::ButtonCopy));
    ButtonCopySizing->setToolTip(textSlot(SizingText::ButtonCopyHint));
    TableSizing->setToolTip(textSlot(SizingText::TableHint));

    fitColumns();
}

void TFormSizing::loadPrefs()
{
    const HydraulicPrefs hydraulics = loadHydraulicPrefs();
    const SizingPrefs sizing = loadSizingPrefs();
    EditMinVelocitySizing->setText(formatGeneral(sizing.minVelocity));
    EditMaxVelocitySizing->setText(formatGeneral(sizing.maxVelocity));
    EditMaxGradientSizing->setText(sizing.maxGradient ? formatGeneral(*sizing.maxGradient) : QString());
    EditMinPressureSizing->setText(sizing.minPressure ? formatGeneral(*sizing.minPressure) : QString());
    EditTemperatureSizing->setText(formatGeneral(hydraulics.temperature));
    for (int f = 0; f < FamilyCount; ++f) {
        EditRoughnessSizing[std::size_t(f)]->setText(formatGeneral(hydraulics.roughness[std::size_t(f)]));
        // On the first run only the family the main window shows.
        const bool shown =
            sizing.families ? (*sizing.families)[std::size_t(f)] : f == PipeFamily || (PipeFamily < 0 && f == 0);
        const QSignalBlocker blocker(CheckBoxFamilySizing[std::size_t(f)]);
        CheckBoxFamilySizing[std::size_t(f)]->setChecked(shown);
    }
    for (const auto &[box, on] :
         {std::pair{CheckBoxPassingSizing, sizing.passingOnly}, std::pair{CheckBoxPerBoreSizing, sizing.perBore}}) {
        const QSignalBlocker blocker(box);
        box->setChecked(on);
    }
    saveTimer_->stop();
}

// Only what the fields hold as valid values; a field being typed keeps the stored value.
void TFormSizing::savePrefs()
{
    saveTimer_->stop();
    HydraulicPrefs hydraulics = loadHydraulicPrefs();
    if (const std::optional<double> t = numberOf(EditTemperatureSizing); t && validTemperature(*t))
        hydraulics.temperature = *t;
    for (int f = 0; f < FamilyCount; ++f)
        if (const std::optional<double> k = numberOf(EditRoughnessSizing[std::size_t(f)]); k && validRoughness(*k))
            hydraulics.roughness[std::size_t(f)] = *k;
    saveHydraulicPrefs(hydraulics);

    SizingPrefs sizing = loadSizingPrefs();
    const std::optional<double> low = numberOf(EditMinVelocitySizing);
    const std::optional<double> high = numberOf(EditMaxVelocitySizing);
    if (low && high && validVelocityBand(*low, *high)) {
        sizing.minVelocity = *low;
        sizing.maxVelocity = *high;
    }
    const auto limit = [](const QLineEdit *field, bool (*valid)(double) noexcept, std::optional<double> &kept) {
        if (field->text().isEmpty())
            kept.reset();
        else if (const std::optional<double> x = numberOf(field); x && valid(*x))
            kept = x;
    };
    limit(EditMaxGradientSizing, validMaxGradient, sizing.maxGradient);
    limit(EditMinPressureSizing, validMinPressure, sizing.minPressure);
    std::array<bool, FamilyCount> shown{};
    for (int f = 0; f < FamilyCount; ++f)
        shown[std::size_t(f)] = CheckBoxFamilySizing[std::size_t(f)]->isChecked();
    sizing.families = shown;
    sizing.passingOnly = CheckBoxPassingSizing->isChecked();
    sizing.perBore = CheckBoxPerBoreSizing->isChecked();
    saveSizingPrefs(sizing);
}

void TFormSizing::followMainWindow()
{
    if (!MainForm)
        return;
    const auto follow = [](QLineEdit *from, QLineEdit *to, const bool &typed) {
        if (!typed && to->text() != from->text())
            to->setText(from->text());
    };
    follow(MainForm->EditFlow, EditFlowSizing, flowTyped_);
    follow(MainForm->EditLength, EditLengthSizing, lengthTyped_);
    connect(MainForm->EditFlow, &QLineEdit::textChanged, this,
            [this, follow] { follow(MainForm->EditFlow, EditFlowSizing, flowTyped_); });
    connect(MainForm->EditLength, &QLineEdit::textChanged, this,
            [this, follow] { follow(MainForm->EditLength, EditLengthSizing, lengthTyped_); });
    // Lined steel follows the lining in force there.
    connect(MainForm->EditCoatingThicknessSt, &QLineEdit::textChanged, this, [this] {
        if (Model->lining() != mainWindowLining())
            refresh();
    });
    connect(MainForm->CheckBoxInnerConcreateSt, &QCheckBox::toggled, this, [this] {
        if (Model->lining() != mainWindowLining())
            refresh();
    });
}

// The lining the user chose on the steel tab; none while it is off, unusable or the standard
// lining of the tab's bore, so that each bore keeps its own standard lining.
std::optional<double> TFormSizing::mainWindowLining() const
{
    if (!MainForm || !MainForm->CheckBoxInnerConcreateSt->isChecked())
        return std::nullopt;
    const std::optional<double> lining = numberOf(MainForm->EditCoatingThicknessSt);
    if (!lining || !(*lining > 0))
        return std::nullopt;
    const PipeDimensions standard =
        dimensionsSt(MainForm->ComboBoxDiameterSt->currentIndex(), MainForm->ComboBoxWallThicknessSt->currentIndex(),
                     MainForm->ComboBoxQualitySt->currentIndex(), true);
    if (*lining == standard.lining)
        return std::nullopt;
    return lining;
}

void TFormSizing::fieldChanged(QLineEdit *field)
{
    if (field) {
        // "1,5" becomes "1.5"; what is no number at all is emptied, as in the main window.
        const NumberFieldState state = parseNumberField(field->text());
        if (state.rewrite) {
            field->setText(*state.rewrite);
            return; // the new text runs this again
        }
    }
    refresh();
    if (field != EditFlowSizing && field != EditLengthSizing)
        saveTimer_->start();
}

SizingInput TFormSizing::currentInput() const
{
    SizingInput in;
    in.flow = numberOf(EditFlowSizing);
    if (in.flow && !(*in.flow > 0))
        in.flow.reset();
    in.length = numberOf(EditLengthSizing);

    const std::optional<double> t = numberOf(EditTemperatureSizing);
    const double viscosity = t && validTemperature(*t) ? waterKinematicViscosity(*t).value_or(0) : 0;
    for (int f = 0; f < FamilyCount; ++f) {
        const std::optional<double> k = numberOf(EditRoughnessSizing[std::size_t(f)]);
        // An unusable k or temperature leaves the family without results rather than with wrong ones.
        in.parameters[std::size_t(f)] = {double(RoughnessCoefficients[std::size_t(f)]),
                                         k && validRoughness(*k) ? *k : -1, viscosity};
        in.families[std::size_t(f)] = CheckBoxFamilySizing[std::size_t(f)]->isChecked();
    }

    SizingCriteria criteria;
    const std::optional<double> low = numberOf(EditMinVelocitySizing);
    const std::optional<double> high = numberOf(EditMaxVelocitySizing);
    bool usable = low && high && validVelocityBand(*low, *high);
    if (usable) {
        criteria.minVelocity = *low;
        criteria.maxVelocity = *high;
    }
    const auto limit = [&usable](const QLineEdit *field, bool (*valid)(double) noexcept, std::optional<double> &to) {
        if (field->text().isEmpty())
            return;
        const std::optional<double> x = numberOf(field);
        if (x && valid(*x))
            to = x;
        else
            usable = false;
    };
    limit(EditMaxGradientSizing, validMaxGradient, criteria.maxGradient);
    limit(EditMinPressureSizing, validMinPressure, criteria.minPressure);
    in.criteria = usable ? std::optional<SizingCriteria>(criteria) : std::nullopt;
    in.passingOnly = CheckBoxPassingSizing->isChecked();
    in.perBore = CheckBoxPerBoreSizing->isChecked();
    return in;
}

void TFormSizing::refresh()
{
    const SizingInput in = currentInput();

    // Fields the table cannot use say so.
    const std::optional<double> flow = numberOf(EditFlowSizing);
    markUnusable(EditFlowSizing, !EditFlowSizing->text().isEmpty() && !(flow && *flow > 0));
    const std::optional<double> low = numberOf(EditMinVelocitySizing);
    const std::optional<double> high = numberOf(EditMaxVelocitySizing);
    const bool band = low && high && validVelocityBand(*low, *high);
    markUnusable(EditMinVelocitySizing, !band);
    markUnusable(EditMaxVelocitySizing, !band);
    const auto optionalLimit = [](QLineEdit *field, bool (*valid)(double) noexcept) {
        const std::optional<double> x = numberOf(field);
        markUnusable(field, !field->text().isEmpty() && !(x && valid(*x)));
    };
    optionalLimit(EditMaxGradientSizing, validMaxGradient);
    optionalLimit(EditMinPressureSizing, validMinPressure);
    const std::optional<double> t = numberOf(EditTemperatureSizing);
    markUnusable(EditTemperatureSizing, !(t && validTemperature(*t)));
    for (QLineEdit *field : EditRoughnessSizing) {
        const std::optional<double> k = numberOf(field);
        markUnusable(field, !(k && validRoughness(*k)));
    }

    updating_ = true;
    Model->setLining(mainWindowLining());
    Model->setInput(in);
    updating_ = false;
    fitColumns();
    const int row = Model->rowOf(selected_);
    {
        const QSignalBlocker blocker(TableSizing->selectionModel());
        if (row >= 0)
            TableSizing->selectionModel()->setCurrentIndex(Model->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                                     QItemSelectionModel::Rows);
        else
            TableSizing->selectionModel()->clear();
    }
    TableSizing->viewport()->update();

    int passing = 0, shown = 0;
    for (std::size_t i = 0; i < Model->entries().size(); ++i) {
        const int family = Model->entries()[i].family;
        if (!in.families[std::size_t(family)])
            continue;
        ++shown;
        passing += Model->passes(int(i)) ? 1 : 0;
    }
    LabelCountSizing->setText(textSlot(SizingText::Count) + QString::number(passing) + QStringLiteral(" / ") +
                              QString::number(shown));
    const QString reason = passing == 0 ? noneReason() : QString();
    LabelNoneSizing->setText(reason);
    LabelNoneSizing->setVisible(!reason.isEmpty());
    showSelection();
}

int TFormSizing::selectedEntry() const
{
    const QModelIndexList rows = TableSizing->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : Model->entryOf(rows.first().row());
}

void TFormSizing::showSelection()
{
    const int entry = selectedEntry();
    const SizingInput &in = Model->input();
    ButtonAddSizing->setEnabled(entry >= 0 && in.flow && in.length && Model->result(entry));
    if (entry < 0 || !in.flow) {
        ChartSizing->showCurves(std::nullopt);
        return;
    }
    const CatalogueEntry &e = Model->entries()[std::size_t(entry)];
    CurveInput curve;
    curve.title = e.description;
    curve.innerDiameter = e.innerDiameter;
    curve.flow = *in.flow;
    curve.parameters = in.parameters[std::size_t(e.family)];
    if (in.criteria) {
        curve.minVelocity = in.criteria->minVelocity;
        curve.maxVelocity = in.criteria->maxVelocity;
    }
    ChartSizing->showCurves(curve);
}

void TFormSizing::updatePassBrush()
{
    // The selection's colour, faint on the table's ground, keeps the text readable in either theme.
    const QPalette p = TableSizing->palette();
    const QColor ground = p.color(QPalette::Base);
    const QColor ink = p.color(QPalette::Text);
    QColor tint = mixColours(p.color(QPalette::Highlight), ground, 0.28);
    if (contrastRatio(tint, ink) < ReadableContrast)
        tint = mixColours(p.color(QPalette::Highlight), ground, 0.15);
    Model->setPassBrush(tint);
}

void TFormSizing::TableSizingActivate(int row)
{
    const int entry = Model->entryOf(row);
    if (entry < 0 || !MainForm)
        return;
    // A copy: picking changes the main window's lining on the way, and this table with it.
    const PipeSelection selection = Model->entries()[std::size_t(entry)].selection;
    MainForm->selectPipe(selection);
    MainForm->setWindowState((MainForm->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    MainForm->show();
    MainForm->raise();
    MainForm->activateWindow();
}

void TFormSizing::ButtonAddSizingClick()
{
    const int entry = selectedEntry();
    if (entry < 0 || !MainForm)
        return;
    const PipeSelection selection = Model->entries()[std::size_t(entry)].selection;
    MainForm->selectPipe(selection);
    // The main window's own add, with this window's flow and length in its fields.
    for (const auto &[from, to] :
         {std::pair{EditFlowSizing, MainForm->EditFlow}, std::pair{EditLengthSizing, MainForm->EditLength}})
        if (to->text() != from->text())
            to->setText(from->text());
    MainForm->ButtonAdd->click();
}

void TFormSizing::ButtonCopySizingClick()
{
    QGuiApplication::clipboard()->setText(Model->copyText(QLocale::system().decimalPoint()));
}

bool TFormSizing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FormSettings) {
        if (event->type() == QEvent::Hide)
            refresh();
        return false;
    }
    if (watched == TableSizing && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const QModelIndex current = TableSizing->currentIndex();
            if (current.isValid())
                TableSizingActivate(current.row());
            return true;
        }
        return false;
    }
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (!field || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // The main window's number rules: only the pieces of a decimal number get in.
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Escape)
        return false;
    if (key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy) ||
        key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Undo))
        return false;
    const QString judged = textWithoutSelection(field->text(), field->selectionStart(), field->selectionLength());
    int code = virtualKey(key->key(), key->modifiers());
    if (numberKeyDown(code, judged.isEmpty())) {
        markTyped(field);
        field->setText(QStringLiteral("0."));
        field->end(false);
        return true;
    }
    if (code == 0)
        return true;
    if (key->text().isEmpty())
        return false;
    QChar ch = key->text().front();
    const QChar typed = ch;
    numberKeyPress(ch, judged);
    return typeFilteredCharacter(field, typed, ch);
}

void TFormSizing::markTyped(const QLineEdit *field)
{
    if (field == EditFlowSizing)
        flowTyped_ = true;
    if (field == EditLengthSizing)
        lengthTyped_ = true;
}

// Escape closes it, as it closes the program's other windows; the fields and the table pass it on.
void TFormSizing::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormSizing::closeEvent(QCloseEvent *event)
{
    savePrefs();
    QWidget::closeEvent(event);
    emit closed();
}

QString TFormSizing::noneReason() const
{
    const SizingInput &in = Model->input();
    if (std::none_of(in.families.begin(), in.families.end(), [](bool shown) { return shown; }))
        return textSlot(SizingText::NoneNoFamily);
    if (!in.flow)
        return textSlot(SizingText::NoneNoFlow);
    const NoPass why = Model->whyNonePasses();
    const auto fixed = [](std::optional<double> x, int decimals) { return formatFixed(x.value_or(0), decimals); };
    switch (why.reason) {
    case NoPassReason::SomePass:
        return {};
    case NoPassReason::NoResult:
        return textSlot(SizingText::NoneUnusable);
    case NoPassReason::BelowMinVelocity:
        return textSlot(SizingText::NoneBelowMinVelocity).arg(fixed(why.value, 2));
    case NoPassReason::AboveMaxVelocity:
        return textSlot(SizingText::NoneAboveMaxVelocity).arg(fixed(why.value, 2));
    case NoPassReason::OutsideVelocities:
        return textSlot(SizingText::NoneOutsideVelocities).arg(fixed(why.value, 2), fixed(why.other, 2));
    case NoPassReason::AboveMaxGradient:
        return textSlot(SizingText::NoneAboveMaxGradient).arg(fixed(why.value, 3));
    case NoPassReason::BelowMinPressure:
        return why.value ? textSlot(SizingText::NoneBelowMinPressure).arg(formatGeneral(*why.value))
                         : textSlot(SizingText::NoneUnrated);
    }
    return {};
}

// Every column as wide as its title, on its lines beside the sort arrow, and its widest text
// shown: nothing is elided, and a narrow window scrolls the table sideways.
void TFormSizing::fitColumns()
{
    const auto *header = static_cast<const SizingHeader *>(TableSizing->horizontalHeader());
    const QFontMetrics metrics(TableSizing->font());
    // The item's text margins on both sides, and the grid line.
    const int margins =
        2 * (TableSizing->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, TableSizing) + 1) + 3;
    // The catalogue's texts are measured once per family (and again when the lining changes them).
    constexpr std::array<int, 3> Fixed{SizingColumnDescription, SizingColumnPressure, SizingColumnInnerDiameter};
    if (measuredRevision_ != Model->revision()) {
        measuredRevision_ = Model->revision();
        for (int c = 0; c < SizingColumnCount; ++c)
            titleWidths_[std::size_t(c)] = header->neededWidth(c);
        familyWidths_ = {};
        for (std::size_t i = 0; i < Model->entries().size(); ++i) {
            const int family = Model->entries()[i].family;
            if (family < 0 || family >= FamilyCount)
                continue;
            for (std::size_t n = 0; n < Fixed.size(); ++n) {
                int &widest = familyWidths_[std::size_t(family)][n];
                widest = std::max(widest, metrics.horizontalAdvance(Model->cellText(int(i), Fixed[n])));
            }
        }
    }
    const SizingInput &in = Model->input();
    for (int c = 0; c < SizingColumnCount; ++c) {
        int width = titleWidths_[std::size_t(c)];
        QStringList texts = Model->extremeTexts(c);
        if (c == SizingColumnMark)
            texts << textSlot(SizingText::PassMark);
        for (int f = 0; f < FamilyCount; ++f) {
            if (!in.families[std::size_t(f)])
                continue;
            if (c == SizingColumnFamily)
                texts << textSlot(SizingText::FamilyNames + f);
            for (std::size_t n = 0; n < Fixed.size(); ++n)
                if (c == Fixed[n])
                    width = std::max(width, familyWidths_[std::size_t(f)][n] + margins);
        }
        for (const QString &text : texts)
            width = std::max(width, metrics.horizontalAdvance(text) + margins);
        if (TableSizing->columnWidth(c) != width)
            TableSizing->setColumnWidth(c, width);
    }
}
