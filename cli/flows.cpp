#include "cli/flows.h"

#include "cli/clitexts.h"
#include "cli/numbers.h"
#include "texts/cs.h"

#include <QStringList>
#include <cmath>
#include <optional>

namespace {

constexpr char FlowColumn[] = "flow_lps";

// One CSV record of a line: fields split at commas outside quotes, "" inside quotes is one quote.
QStringList csvFields(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields << field.trimmed();
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field.trimmed();
    return fields;
}

QString lineFault(int line, int reasonSlot)
{
    return textSlot(CliText::Line) + QString::number(line) + QStringLiteral(": ") + textSlot(reasonSlot);
}

} // namespace

FlowsFile readFlows(const QByteArray &bytes)
{
    initTexts();
    FlowsFile file;
    QString content = QString::fromUtf8(bytes);
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);
    const QStringList lines = content.split(u'\n');
    int column = -1; // the flow_lps column once a header is read
    bool first = true;
    for (int n = 0; n < int(lines.size()); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const int number = n + 1;
        if (first) {
            first = false;
            if (!parseCliNumber(line)) {
                column = int(csvFields(line).indexOf(QLatin1String(FlowColumn)));
                if (column < 0) {
                    file.fault = textSlot(CliText::ColumnMissing) + QLatin1String(FlowColumn);
                    return file;
                }
                continue;
            }
        }
        const QString field = column < 0 ? line : csvFields(line).value(column);
        const std::optional<double> flow = parseCliNumber(field);
        if (!flow) {
            file.fault = lineFault(number, CliText::NotANumber);
            return file;
        }
        if (!(*flow > 0) || !std::isfinite(*flow)) {
            file.fault = lineFault(number, CliText::NotPositive);
            return file;
        }
        file.flows.push_back({*flow, number});
    }
    if (file.flows.empty())
        file.fault = textSlot(CliText::NoFlows);
    return file;
}
