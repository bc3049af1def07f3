#include "cli/flows.h"

#include "cli/clitexts.h"
#include "core/csvrecord.h"
#include "core/plainnumber.h"
#include "texts/cs.h"

#include <QStringList>
#include <cmath>
#include <optional>

namespace {

constexpr char FlowColumn[] = "flow_lps";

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
            if (!parsePlainNumber(line)) {
                column = int(csvRecordFields(line, u',').indexOf(QLatin1String(FlowColumn)));
                if (column < 0) {
                    file.fault = textSlot(CliText::ColumnMissing) + QLatin1String(FlowColumn);
                    return file;
                }
                continue;
            }
        }
        const QString field = column < 0 ? line : csvRecordFields(line, u',').value(column);
        const std::optional<double> flow = parsePlainNumber(field);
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
