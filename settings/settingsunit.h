// The settings dialog: C per family within its bounds, saved to the coefficient file.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

class TFormSettings : public QDialog {
    Q_OBJECT

public:
    explicit TFormSettings(QWidget *parent = nullptr);

    QLabel *LabelSettingsHeader = nullptr;
    QPushButton *ButtonSave = nullptr, *ButtonSaveDefaults = nullptr, *ButtonCancel = nullptr;
    QLabel *LabelSettingsPo = nullptr, *LabelSettingsDi = nullptr, *LabelSettingsSt = nullptr,
           *LabelSettingsPe = nullptr, *LabelSettingsPu = nullptr, *LabelSettingsFr = nullptr,
           *LabelSettingsAc = nullptr;
    QSpinBox *SpinEditExPo = nullptr, *SpinEditExDi = nullptr, *SpinEditExSt = nullptr, *SpinEditExPe = nullptr,
             *SpinEditExPu = nullptr, *SpinEditExFr = nullptr, *SpinEditExAc = nullptr;
    QLabel *LabelLeftPo = nullptr, *LabelLeftDi = nullptr, *LabelLeftSt = nullptr, *LabelLeftPe = nullptr,
           *LabelLeftPu = nullptr, *LabelLeftFr = nullptr, *LabelLeftAc = nullptr;
    QLabel *LabelPo = nullptr, *LabelDi = nullptr, *LabelSt = nullptr, *LabelPe = nullptr, *LabelPu = nullptr,
           *LabelFr = nullptr, *LabelAc = nullptr;

    void FormCreate();
    void setTexts();
    void checkDefaults();
    void checkModifications();
    bool saveSettings();
    void ButtonSaveClick();
    void ButtonSaveDefaultsClick();
    void ButtonCancelClick();
    void SpinEditExPoChange();
    void SpinEditExDiChange();
    void SpinEditExStChange();
    void SpinEditExPeChange();
    void SpinEditExPuChange();
    void SpinEditExFrChange();
    void SpinEditExAcChange();

    // Closing through the window system (or Esc) counts as Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void wait(int ms);
    void closeUnlessWaiting();
    int waits = 0; // button waits in progress, one inside another when a click comes during a wait

    void createControls();
    void spinEditChange(int family);
    QSpinBox *field(int family) const;
    QLabel *hintLabel(int family) const;
    QLabel *defaultLabel(int family) const;
};

extern TFormSettings *FormSettings;

// The dialog's flags: a field differs from the value in force / every field is at its factory value.
extern bool SettingsModified;
extern bool SettingsAtDefaults;

// Handles window messages for ms milliseconds, or until the program ends.
void waitMilliseconds(int ms);
