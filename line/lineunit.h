// The line window: the nodes table, the ends, the chart and the segments' results of one line,
// recomputed on every edit. Built when first opened.
#pragma once

#include "catalogue/entries.h"
#include "core/hydraulicprefs.h"
#include "core/linedocument.h"

#include <QWidget>
#include <optional>
#include <vector>

class LineChart;
class LineComputation;
class LineNodesModel;
class LineResultsModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;

class TFormLine : public QWidget {
    Q_OBJECT

public:
    explicit TFormLine(QWidget *parent = nullptr);
    ~TFormLine() override;

    QTableView *TableLineNodes = nullptr, *TableLineResults = nullptr;
    QTableWidget *TableLinePump = nullptr;
    LineChart *ChartLine = nullptr;
    QLineEdit *EditHeadStartLine = nullptr, *EditSumpLevelLine = nullptr, *EditFlowLine = nullptr,
              *EditHeadEndLine = nullptr, *EditClosureTimeLine = nullptr;
    QComboBox *ComboBoxUpstreamLine = nullptr, *ComboBoxDownstreamLine = nullptr, *ComboBoxFormulaLine = nullptr,
              *ComboBoxSupportLine = nullptr;
    QLabel *LabelUpstreamLine = nullptr, *LabelHeadStartLine = nullptr, *LabelSumpLevelLine = nullptr,
           *LabelPumpLine = nullptr, *LabelDownstreamLine = nullptr, *LabelFlowLine = nullptr,
           *LabelHeadEndLine = nullptr, *LabelFormulaLine = nullptr, *LabelClosureTimeLine = nullptr,
           *LabelSupportLine = nullptr, *LabelVerdictLine = nullptr;
    QPushButton *ButtonInsertRowLine = nullptr, *ButtonDeleteRowLine = nullptr, *ButtonFittingsLine = nullptr,
                *ButtonFromListLine = nullptr, *ButtonImportLine = nullptr, *ButtonExportLine = nullptr;
    QCheckBox *CheckBoxColumnsLine = nullptr;
    LineNodesModel *NodesModel = nullptr;
    LineResultsModel *ResultsModel = nullptr;

    const LineDocument &document() const { return document_; }
    // The steady profile, then the transient when it is in; none while the line cannot be computed.
    const std::optional<LineProfile> &profile() const { return profile_; }
    const LineResolution &resolution() const { return resolution_; }
    // Until the transient of the line as it stands is in.
    void waitForTransient();

    void insertRow();
    void deleteRows();
    void pasteCells();
    void copyCells();
    void editFittings();
    void ButtonFromListLineClick();
    void ButtonImportLineClick();
    void ButtonExportLineClick();
    // The file's line in the table and the ends it does not hold left as they are; false with the
    // reason shown when the file cannot be read.
    bool importLineFile(const QString &fileName);
    bool exportLineFile(const QString &fileName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void setTexts();
    void connectControls();
    // The document from the main window, into every control.
    void loadDocument();
    void showEnds();
    void showPump();
    void readEnds();
    void readPump();
    // After every edit: the main window keeps the line, the profile follows.
    void edited();
    void recompute();
    void showOutcome(const LineOutcome &outcome);
    void widenForRow(int row, int left, int right);
    void showFaults();
    void showVerdict();
    void updateColours();
    void loadPrefs();
    int currentRow() const;

    LineDocument document_;
    std::vector<CatalogueEntry> catalogue_;
    HydraulicPrefs hydraulic_;
    SizingPrefs sizing_;
    LineResolution resolution_;
    std::optional<LineProfile> profile_;
    std::optional<LineDocumentFault> profileFault_;
    LineComputation *computation_ = nullptr;
    bool loading_ = false;
    // Rows came or went: every typed column is fitted again with the next outcome.
    bool inputsUnfitted_ = true;
};

// Null until the window is first opened.
extern TFormLine *FormLine;
