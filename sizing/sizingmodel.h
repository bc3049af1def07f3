// The sizing window's table: every catalogue pipe of the chosen families with both formulas at
// one flow, kept as numbers and turned into text only for the rows a view paints.
#pragma once

#include "catalogue/entries.h"
#include "core/sizing.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QCollatorSortKey>
#include <array>
#include <optional>
#include <vector>

enum SizingColumn : int {
    SizingColumnMark,
    SizingColumnFamily,
    SizingColumnDescription,
    SizingColumnPressure,
    SizingColumnInnerDiameter,
    SizingColumnVelocity,
    SizingColumnHwGradient,
    SizingColumnHwHeadLoss,
    SizingColumnDwGradient,
    SizingColumnDwHeadLoss,
    SizingColumnDifference,
    SizingColumnCount
};

struct SizingInput {
    std::optional<double> flow;   // L/s; none: no results
    std::optional<double> length; // m; none: no head losses
    FamilyParameters parameters{};
    // None while a limit field holds no usable number: then no pipe passes.
    std::optional<SizingCriteria> criteria = SizingCriteria{};
    std::array<bool, FamilyCount> families{};
    bool passingOnly = true;
    bool perBore = false; // each family's bore once (onePerBore)
};

class SizingModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The catalogue as catalogueEntries() lists it, or the entries given (tests, benchmarks).
    explicit SizingModel(QObject *parent = nullptr);
    SizingModel(std::vector<CatalogueEntry> entries, QObject *parent);

    // Recomputes every pipe; rows keep their places where they can, so a view repaints values
    // instead of rebuilding: only the row count changes at the end, then every row's data.
    void setInput(const SizingInput &input);
    const SizingInput &input() const { return input_; }
    // Lined steel with this lining, mm (the main window's); none: each bore's standard lining.
    // Takes effect at the next setInput.
    void setLining(std::optional<double> lining);
    std::optional<double> lining() const { return lining_; }

    const std::vector<CatalogueEntry> &entries() const { return entries_; }
    // The catalogue index of a row, and the row of a catalogue index (-1 when not shown).
    int entryOf(int row) const;
    int rowOf(int entry) const;
    const std::optional<PipeResult> &result(int entry) const { return results_[std::size_t(entry)]; }
    bool passes(int entry) const { return passes_[std::size_t(entry)]; }
    // Counts the changes of the pipes' descriptions and bores (the lining).
    int revision() const { return revision_; }
    // The texts of the rows shown with the lowest and the highest value of a result column,
    // the longest it shows; none for the other columns.
    QStringList extremeTexts(int column) const;
    // Why no pipe of the chosen families passes; SomePass when one does.
    NoPass whyNonePasses() const;

    // The rows shown, with the titles, tab-separated, each line ending in CR LF; with a ","
    // decimal separator every "." in the rows becomes "," (as the pipe list copies).
    QString copyText(const QString &decimalPoint) const;

    // The background of passing rows (from the window's palette).
    void setPassBrush(const QBrush &brush);

    // The text of a cell as the table shows it.
    QString cellText(int entry, int column) const;
    static QString title(int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    void applyLining();
    std::vector<int> visibleEntries() const;
    std::optional<double> sortKey(int entry, int column) const;

    std::vector<CatalogueEntry> catalogue_; // as built, standard linings
    std::vector<CatalogueEntry> entries_;   // with the lining in force
    std::optional<double> lining_;
    int revision_ = 0;
    // The pipe texts' order: numbers inside them by value, in the program's language.
    std::vector<QCollatorSortKey> descriptionKeys_;
    CatalogueSweep sweep_;
    std::vector<std::size_t> byDiameter_;
    std::vector<std::optional<PipeResult>> results_;
    std::vector<bool> passes_;
    std::vector<bool> kept_; // one per bore: the pipes kept
    std::vector<int> rows_;  // catalogue index of each row
    std::vector<int> rowOfEntry_;
    SizingInput input_;
    QBrush passBrush_;
    int sortColumn_ = SizingColumnInnerDiameter;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
