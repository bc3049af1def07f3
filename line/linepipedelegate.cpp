// Editors for the pipe and family cells.
#include "line/linepipedelegate.h"

#include "core/linefile.h"
#include "texts/cs.h"
#include "texts/linetexts.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

LinePipeDelegate::LinePipeDelegate(std::span<const CatalogueEntry> catalogue, QObject *parent)
    : TextSizeDelegate(parent), catalogue_(catalogue)
{
}

QWidget *LinePipeDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (index.column() == LineColumn::Family) {
        auto *box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("ComboBoxFamilyCellLine"));
        box->addItem(textSlot(LineText::AnyPipe), QString());
        for (int f = 0; f < FamilyCount; ++f)
            box->addItem(familyCode(f), familyCode(f));
        return box;
    }
    if (index.column() != LineColumn::Pipe)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("ComboBoxPipeCellLine"));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    const std::optional<Family> family =
        familyFromCode(index.siblingAtColumn(LineColumn::Family).data(Qt::EditRole).toString());
    box->addItem(QString(), QString());
    for (const CatalogueEntry &e : catalogue_)
        if (!family || e.family == *family)
            box->addItem(e.description, e.id);
    // Any part of the description finds it: "200" or "PN 10" as well as its start.
    box->completer()->setFilterMode(Qt::MatchContains);
    box->completer()->setCompletionMode(QCompleter::PopupCompletion);
    box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    box->setMaxVisibleItems(20);
    return box;
}

void LinePipeDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box)
        return QStyledItemDelegate::setEditorData(editor, index);
    const QString value = index.data(Qt::EditRole).toString();
    const int at = box->findData(value);
    if (at >= 0)
        box->setCurrentIndex(at);
    else if (box->isEditable())
        box->setEditText(value);
    if (box->isEditable())
        box->lineEdit()->selectAll();
}

void LinePipeDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box)
        return QStyledItemDelegate::setModelData(editor, model, index);
    if (!box->isEditable()) {
        model->setData(index, box->currentData(), Qt::EditRole);
        return;
    }
    // The text as it stands: a description the list shows, an ID, or what the reader will name.
    const QString text = box->currentText();
    const int at = box->findText(text, Qt::MatchFixedString);
    model->setData(index, at >= 0 ? box->itemData(at) : QVariant(text), Qt::EditRole);
}
