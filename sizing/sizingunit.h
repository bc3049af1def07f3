// The pipe sizing window: every catalogue pipe of the chosen families at one flow, both
// formulas, the limits, and the curves of the selected pipe. Built when first opened.
#pragma once

#include "core/family.h"
#include "sizing/sizingmodel.h"

#include <QWidget>
#include <array>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class SizingChart;
class SizingModel;
struct SizingInput;

class TFormSizing : public QWidget {
    Q_OBJECT

public:
    explicit TFormSizing(QWidget *parent = nullptr);
    ~TFormSizing() override;

    QGroupBox *GroupBoxInputsSizing = nullptr, *GroupBoxFamiliesSizing = nullptr;
    QLabel *LabelFlowSizing = nullptr, *LabelLengthSizing = nullptr, *LabelMinVelocitySizing = nullptr,
           *LabelMaxVelocitySizing = nullptr, *LabelMaxGradientSizing = nullptr, *LabelMinPressureSizing = nullptr,
           *LabelTemperatureSizing = nullptr, *LabelCountSizing = nullptr;
    // Under the table: why no pipe passes, hidden while one does.
    QLabel *LabelNoneSizing = nullptr;
    QLineEdit *EditFlowSizing = nullptr, *EditLengthSizing = nullptr, *EditMinVelocitySizing = nullptr,
              *EditMaxVelocitySizing = nullptr, *EditMaxGradientSizing = nullptr, *EditMinPressureSizing = nullptr,
              *EditTemperatureSizing = nullptr;
    // One check box and one roughness field per family, in family order.
    std::array<QCheckBox *, FamilyCount> CheckBoxFamilySizing{};
    std::array<QLineEdit *, FamilyCount> EditRoughnessSizing{};
    QCheckBox *CheckBoxPassingSizing = nullptr, *CheckBoxPerBoreSizing = nullptr;
    QPushButton *ButtonAddSizing = nullptr, *ButtonCopySizing = nullptr;
    QTableView *TableSizing = nullptr;
    SizingChart *ChartSizing = nullptr;
    SizingModel *Model = nullptr;

    // The inputs as the fields stand: what the table is computed from.
    SizingInput currentInput() const;
    // The catalogue index of the selected row, -1 without one.
    int selectedEntry() const;

    // The table, the count and the chart from the fields as they stand.
    void refresh();
    void ButtonAddSizingClick();
    void ButtonCopySizingClick();
    // Double-click or Enter: the pipe of `row` in the main window, picked through its lists,
    // and the main window in front.
    void TableSizingActivate(int row);
    // Where it opens: on the main window's screen, covering the main window least.

signals:
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void setTexts();
    void loadPrefs();
    void savePrefs();
    void followMainWindow();
    void fieldChanged(QLineEdit *field);
    void showSelection();
    void updatePassBrush();
    void markTyped(const QLineEdit *field);
    std::optional<double> mainWindowLining() const;
    QString noneReason() const;
    void fitColumns();

    QTimer *saveTimer_ = nullptr;
    bool flowTyped_ = false;
    bool lengthTyped_ = false;
    bool updating_ = false;
    int selected_ = -1; // catalogue index, kept across updates
    // Per family, the widest pipe text, rating and bore, measured for the model's revision.
    std::array<std::array<int, 3>, FamilyCount> familyWidths_{};
    std::array<int, SizingColumnCount> titleWidths_{}; // each column's title beside the sort arrow
    int measuredRevision_ = -1;
};

// Null until the window is first opened.
extern TFormSizing *FormSizing;
