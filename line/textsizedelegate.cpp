// Size hints by text, measured afresh when the font or the style changes.
#include "line/textsizedelegate.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace {

// Far more than two tables' worth of distinct texts; past it the oldest are not worth sorting out.
constexpr qsizetype MaxKept = 20000;

} // namespace

QSize TextSizeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The models give no size, font, icon or check box of their own: the text is the whole cell.
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    if (style != style_ || option.font != font_ || sizes_.size() > MaxKept) {
        sizes_.clear();
        style_ = style;
        font_ = option.font;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    const auto kept = sizes_.constFind(text);
    if (kept != sizes_.cend())
        return *kept;
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    sizes_.insert(text, size);
    return size;
}
