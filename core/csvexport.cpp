// CSV export of the pipe list.
#include "core/csvexport.h"

#include "core/numbertext.h"

#include <QStringList>

namespace {

// The description is words whatever it holds; elsewhere the sum row's label is words too.
bool isNumber(std::size_t column, const QString &text)
{
    return column != ColumnDescription && parseDecimal(text).has_value();
}

} // namespace

QString csvField(const QString &text, QChar separator)
{
    const bool quote = text.contains(separator) || text.contains(QLatin1Char('"')) ||
                       text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray csvBytes(const PipeList &list, const QString &decimalPoint)
{
    const bool comma = decimalPoint == QStringLiteral(",");
    const QChar separator = comma ? QLatin1Char(';') : QLatin1Char(',');
    const auto line = [&](const PipeCells &cells, bool numbers) {
        QStringList fields;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            QString text = cells[c];
            if (numbers && comma && isNumber(c, text))
                text.replace(QLatin1Char('.'), QLatin1Char(','));
            fields << csvField(text, separator);
        }
        return fields.join(separator) + QStringLiteral("\r\n");
    };
    QString text = line(PipeList::titles(), false);
    for (const PipeRow &row : list.rows())
        text += line(row.cells, true);
    text += line(list.sumCells(), true);
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}
