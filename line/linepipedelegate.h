// The nodes table's editors for the pipe and its family: the family from a list of the codes, the
// pipe from a searchable list of the catalogue's pipes of the row's family, by the pipe list's
// description; any other text (an ID typed by hand) is taken as typed.
#pragma once

#include "catalogue/entries.h"

#include "line/textsizedelegate.h"
#include <span>

class LinePipeDelegate : public TextSizeDelegate {
    Q_OBJECT

public:
    LinePipeDelegate(std::span<const CatalogueEntry> catalogue, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    std::span<const CatalogueEntry> catalogue_;
};
