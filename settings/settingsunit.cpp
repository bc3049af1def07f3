// TFormSettings: one row per family with a stepping-only value field.
#include "settings/settingsunit.h"

#include "core/coefficientfile.h"
#include "core/coefficients.h"
#include "core/coefficientstore.h"
#include "core/family.h"
#include "core/savemessage.h"
#include "texts/cs.h"
#include "texts/slotnames.h"
#include "ui/controls.h"
#include "ui/fonts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QThread>
#include <QWheelEvent>

TFormSettings *FormSettings = nullptr;

namespace {

// Modal results of the three buttons.
enum { ResultSave = 1, ResultCancel = 2, ResultSaveDefaults = 3 };

struct SettingsRow {
    QLabel *TFormSettings::*name;
    const char *nameName;
    QSpinBox *TFormSettings::*field;
    const char *fieldName;
    QLabel *TFormSettings::*hint;
    const char *hintName;
    QLabel *TFormSettings::*defaultValue;
    const char *defaultName;
    void (TFormSettings::*changed)();
};

#define M(name) &TFormSettings::name, #name

constexpr SettingsRow Rows[FamilyCount] = {
    {M(LabelSettingsPo), M(SpinEditExPo), M(LabelLeftPo), M(LabelPo), &TFormSettings::SpinEditExPoChange},
    {M(LabelSettingsDi), M(SpinEditExDi), M(LabelLeftDi), M(LabelDi), &TFormSettings::SpinEditExDiChange},
    {M(LabelSettingsSt), M(SpinEditExSt), M(LabelLeftSt), M(LabelSt), &TFormSettings::SpinEditExStChange},
    {M(LabelSettingsPe), M(SpinEditExPe), M(LabelLeftPe), M(LabelPe), &TFormSettings::SpinEditExPeChange},
    {M(LabelSettingsPu), M(SpinEditExPu), M(LabelLeftPu), M(LabelPu), &TFormSettings::SpinEditExPuChange},
    {M(LabelSettingsFr), M(SpinEditExFr), M(LabelLeftFr), M(LabelFr), &TFormSettings::SpinEditExFrChange},
    {M(LabelSettingsAc), M(SpinEditExAc), M(LabelLeftAc), M(LabelAc), &TFormSettings::SpinEditExAcChange},
};

#undef M

constexpr int FirstRowTop = 64;
constexpr int RowStep = 40;

std::size_t at(int family)
{
    return static_cast<std::size_t>(family);
}

// Every step is one unit: Qt's spin box steps ten at a time for Page Up/Down and with Ctrl held.
class SingleStepSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        int key = event->key();
        if (key == Qt::Key_PageUp)
            key = Qt::Key_Up;
        else if (key == Qt::Key_PageDown)
            key = Qt::Key_Down;
        if (key != Qt::Key_Up && key != Qt::Key_Down) {
            QSpinBox::keyPressEvent(event);
            return;
        }
        QKeyEvent single(event->type(), key, event->modifiers() & ~stepModifier(), event->text(), event->isAutoRepeat(),
                         static_cast<quint16>(event->count()));
        QSpinBox::keyPressEvent(&single);
        event->setAccepted(single.isAccepted());
    }

    void wheelEvent(QWheelEvent *event) override
    {
        event->setModifiers(event->modifiers() & ~stepModifier());
        QSpinBox::wheelEvent(event);
    }

private:
    Qt::KeyboardModifiers stepModifier() const
    {
        return Qt::KeyboardModifiers::fromInt(style()->styleHint(QStyle::SH_SpinBox_StepModifier, nullptr, this));
    }
};

} // namespace

TFormSettings::TFormSettings(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSettings"));
    createControls();
    FormCreate();
}

void TFormSettings::createControls()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(499, 403);
    setFont(labelFont());

    LabelSettingsHeader = new QLabel(this);
    LabelSettingsHeader->setObjectName(QStringLiteral("LabelSettingsHeader"));
    LabelSettingsHeader->setGeometry(0, 16, 500, 32);
    LabelSettingsHeader->setAlignment(Qt::AlignCenter);
    QFont header = labelFont();
    header.setPixelSize(16);
    header.setBold(true);
    LabelSettingsHeader->setFont(header);

    for (int f = 0; f < FamilyCount; ++f) {
        const SettingsRow &row = Rows[f];
        const int top = FirstRowTop + f * RowStep;
        this->*row.name = makeLabel(this, row.nameName, 130, top + 3);
        auto *spin = new SingleStepSpinBox(this);
        spin->setObjectName(QString::fromLatin1(row.fieldName));
        spin->setGeometry(305, top, 64, 27);
        spin->setFont(valueFont());
        spin->setAlignment(Qt::AlignCenter);
        spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        // Stepping only: arrows, Up/Down keys and the wheel; the text cannot be typed.
        spin->findChild<QLineEdit *>()->setReadOnly(true);
        this->*row.field = spin;
        this->*row.hint = makeLabel(this, row.hintName, 376, top + 3);
        this->*row.defaultValue = makeLabel(this, row.defaultName, 439, top + 3);
    }

    auto makeButton = [this](const char *name, int x, int width) {
        auto *button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(x, 360, width, 25);
        button->setAutoDefault(false);
        return button;
    };
    ButtonSave = makeButton("ButtonSave", 80, 75);
    ButtonSaveDefaults = makeButton("ButtonSaveDefaults", 178, 145);
    ButtonCancel = makeButton("ButtonCancel", 344, 75);

    setTabOrder(ButtonCancel, ButtonSave);
    setTabOrder(ButtonSave, ButtonSaveDefaults);
    QWidget *previous = ButtonSaveDefaults;
    for (int f = 0; f < FamilyCount; ++f) {
        setTabOrder(previous, field(f));
        previous = field(f);
    }

    connect(ButtonSave, &QPushButton::clicked, this, &TFormSettings::ButtonSaveClick);
    connect(ButtonSaveDefaults, &QPushButton::clicked, this, &TFormSettings::ButtonSaveDefaultsClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormSettings::ButtonCancelClick);

    // Placed once, like help and about, rather than over the main window at every opening.
    move(screen()->availableGeometry().center() - rect().center());
}

void TFormSettings::showEvent(QShowEvent *event)
{
    // An arrow key pressed at once must not step a value.
    ButtonCancel->setFocus();
    QDialog::showEvent(event);
}

void TFormSettings::setTexts()
{
    setWindowTitle(textSlot(150));
    LabelSettingsHeader->setText(textSlot(151));
    for (int f = 0; f < FamilyCount; ++f) {
        setCaption(this->*Rows[f].name, textSlot(152 + f));
        setCaption(hintLabel(f), textSlot(159));
        setCaption(defaultLabel(f), textSlot(160));
    }
    ButtonSave->setText(textSlot(161));
    ButtonSaveDefaults->setText(textSlot(162));
    ButtonCancel->setText(textSlot(163));
}

void TFormSettings::FormCreate()
{
    setTexts();
    for (int f = 0; f < FamilyCount; ++f)
        hintLabel(f)->hide();
    for (int f = 0; f < FamilyCount; ++f)
        defaultLabel(f)->hide();
    for (int f = 0; f < FamilyCount; ++f) {
        // The range first: a spin box clamps a value to the range in force.
        field(f)->setRange(MinimumRoughnessCoefficients[at(f)], MaximumRoughnessCoefficients[at(f)]);
        field(f)->setValue(RoughnessCoefficients[at(f)]);
        setCaption(defaultLabel(f), QString::number(DefaultRoughnessCoefficients[at(f)]));
        connect(field(f), &QSpinBox::valueChanged, this, Rows[f].changed);
    }
    // A value in force that is not the factory value shows its hint from the first opening on.
    for (int f = 0; f < FamilyCount; ++f)
        spinEditChange(f);
}

QSpinBox *TFormSettings::field(int family) const
{
    return this->*Rows[family].field;
}

QLabel *TFormSettings::hintLabel(int family) const
{
    return this->*Rows[family].hint;
}

QLabel *TFormSettings::defaultLabel(int family) const
{
    return this->*Rows[family].defaultValue;
}

void TFormSettings::checkDefaults()
{
    SettingsAtDefaults = true;
    for (int f = 0; f < FamilyCount; ++f)
        if (field(f)->value() != DefaultRoughnessCoefficients[at(f)])
            SettingsAtDefaults = false;
    ButtonSaveDefaults->setEnabled(!SettingsAtDefaults);
}

void TFormSettings::checkModifications()
{
    SettingsModified = false;
    for (int f = 0; f < FamilyCount; ++f)
        if (field(f)->value() != RoughnessCoefficients[at(f)])
            SettingsModified = true;
    ButtonSave->setEnabled(SettingsModified);
}

void TFormSettings::spinEditChange(int family)
{
    const bool atDefault = field(family)->value() == DefaultRoughnessCoefficients[at(family)];
    hintLabel(family)->setVisible(!atDefault);
    defaultLabel(family)->setVisible(!atDefault);
    checkDefaults();
    checkModifications();
}

void TFormSettings::SpinEditExPoChange()
{
    spinEditChange(FamilyPo);
}
void TFormSettings::SpinEditExDiChange()
{
    spinEditChange(FamilyDi);
}
void TFormSettings::SpinEditExStChange()
{
    spinEditChange(FamilySt);
}
void TFormSettings::SpinEditExPeChange()
{
    spinEditChange(FamilyPe);
}
void TFormSettings::SpinEditExPuChange()
{
    spinEditChange(FamilyPu);
}
void TFormSettings::SpinEditExFrChange()
{
    spinEditChange(FamilyFr);
}
void TFormSettings::SpinEditExAcChange()
{
    spinEditChange(FamilyAc);
}

bool TFormSettings::saveSettings()
{
    const QString name = QString::fromLatin1(CoefficientFileName);
    const SaveResult saved = writeCoefficientFile(name, RoughnessCoefficients);
    if (saved)
        return true;
    // The new values stay in force for this run; only keeping them failed.
    QMessageBox::warning(this, saveFailureTitle(),
                         saveFailureMessage(saved.failure, coefficientFilePath(name), saved.systemReason));
    return false;
}

void TFormSettings::ButtonSaveClick()
{
    setResult(ResultSave);
    for (int f = 0; f < FamilyCount; ++f)
        RoughnessCoefficients[at(f)] = field(f)->value();
    saveSettings();
    checkDefaults();
    checkModifications();
    closeUnlessWaiting();
}

void TFormSettings::ButtonSaveDefaultsClick()
{
    setResult(ResultSaveDefaults);
    RoughnessCoefficients = DefaultRoughnessCoefficients;
    for (int f = 0; f < FamilyCount; ++f)
        field(f)->setValue(RoughnessCoefficients[at(f)]);
    saveSettings();
    checkDefaults();
    checkModifications();
    wait(800);
    closeUnlessWaiting();
}

void TFormSettings::ButtonCancelClick()
{
    setResult(ResultCancel);
    checkModifications();
    if (SettingsModified) {
        for (int f = 0; f < FamilyCount; ++f)
            field(f)->setValue(RoughnessCoefficients[at(f)]);
        wait(400);
    }
    checkDefaults();
    checkModifications();
    closeUnlessWaiting();
}

void TFormSettings::wait(int ms)
{
    ++waits;
    waitMilliseconds(ms);
    --waits;
}

// A button clicked during another's wait only sets the result; the dialog closes when the first
// wait is over, with the result of the last button clicked.
void TFormSettings::closeUnlessWaiting()
{
    if (waits == 0)
        done(result());
}

void TFormSettings::reject()
{
    ButtonCancelClick();
}

void waitMilliseconds(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired() && !QCoreApplication::closingDown()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(static_cast<unsigned long>(qMin<qint64>(5, deadline.remainingTime())));
    }
}
