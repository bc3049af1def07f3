// The sizing table's header, drawn by the style with the title laid out here.
#include "sizing/sizingheader.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionHeader>

QStringList linesAtBlanks(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList lines;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + u' ' + word) <= width)
            lines.last() += u' ' + word;
        else
            lines << word;
    }
    return lines;
}

SizingHeader::SizingHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setTextElideMode(Qt::ElideNone);
    // The view's own header is clickable for sorting; a header given to it is not by default.
    setSectionsClickable(true);
}

QRect SizingHeader::labelRect(int logicalIndex, const QRect &section, bool sorted) const
{
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = section;
    // Room for the arrow whether or not it shows, so sorting never rewraps a title.
    if (sorted && option.sortIndicator == QStyleOptionHeader::None)
        option.sortIndicator = QStyleOptionHeader::SortDown;
    return style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
}

QStringList SizingHeader::titleLines(int logicalIndex) const
{
    const QString title = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    const QRect section(0, 0, sectionSize(logicalIndex), height());
    return linesAtBlanks(title, fontMetrics(), labelRect(logicalIndex, section, true).width());
}

int SizingHeader::neededWidth(int logicalIndex) const
{
    const QString title = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    const QFontMetrics metrics = fontMetrics();
    const QRect probe(0, 0, 1000, height());
    const int arrowAndMargins = probe.width() - labelRect(logicalIndex, probe, true).width();
    int width = 0;
    for (const QString &word : title.split(u' ', Qt::SkipEmptyParts))
        width = std::max(width, metrics.horizontalAdvance(word));
    while (linesAtBlanks(title, metrics, width).size() > TitleLines)
        ++width;
    return width + arrowAndMargins;
}

void SizingHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    option.text.clear();
    // The style leaves the painter clipped to nothing when it found no clip before.
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
    const QRect label = labelRect(logicalIndex, rect, true);
    painter->save();
    painter->setFont(font());
    painter->setPen(option.palette.color(QPalette::ButtonText));
    painter->drawText(label, Qt::AlignCenter, titleLines(logicalIndex).join(u'\n'));
    painter->restore();
}

QSize SizingHeader::sectionSizeFromContents(int logicalIndex) const
{
    return {neededWidth(logicalIndex), height()};
}
