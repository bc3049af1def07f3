// A delegate whose size hints are kept by display text: the line window fits its result columns
// to their contents after every edit, and a cell's hint depends on nothing but its text, the font
// and the style, so a text measured once is not laid out again.
#pragma once

#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>

class QStyle;

class TextSizeDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    mutable QHash<QString, QSize> sizes_;
    mutable QFont font_;
    mutable const QStyle *style_ = nullptr;
};
