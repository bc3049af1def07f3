// The sizing table's titles: wrapped at blanks only, never into a unit, and clear of the sort
// arrow, which takes part of a section's width in most styles.
#pragma once

#include <QHeaderView>
#include <QStringList>

class QFontMetrics;

// Words joined onto as few lines as `width` pixels allow; a word wider than that stands alone.
QStringList linesAtBlanks(const QString &text, const QFontMetrics &metrics, int width);

class SizingHeader : public QHeaderView {
    Q_OBJECT

public:
    static constexpr int TitleLines = 3;

    explicit SizingHeader(QWidget *parent = nullptr);

    // The lines a section's title is drawn in at the section's width.
    QStringList titleLines(int logicalIndex) const;
    // The narrowest width at which the title fits its lines with the sort arrow shown.
    int neededWidth(int logicalIndex) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QRect labelRect(int logicalIndex, const QRect &section, bool sorted) const;
};
