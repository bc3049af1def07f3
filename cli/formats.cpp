#include "cli/formats.h"

#include "core/csvexport.h"
#include "core/numbertext.h"
#include "core/plainnumber.h"

#include <algorithm>

QString alignedTable(const std::vector<Column> &columns, const std::vector<QStringList> &rows)
{
    std::vector<qsizetype> widths(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        widths[c] = columns[c].header.size();
        for (const QStringList &row : rows)
            widths[c] = std::max(widths[c], row.value(qsizetype(c)).size());
    }
    const auto line = [&](const QStringList &cells) {
        QString out;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const QString cell = cells.value(qsizetype(c));
            if (c > 0)
                out += QStringLiteral("  ");
            out += columns[c].numeric ? cell.rightJustified(widths[c]) : cell.leftJustified(widths[c]);
        }
        while (out.endsWith(u' '))
            out.chop(1);
        return out + u'\n';
    };
    QStringList headers;
    for (const Column &c : columns)
        headers << c.header;
    QString out = line(headers);
    for (const QStringList &row : rows)
        out += line(row);
    return out;
}

QString labelledLines(const std::vector<QStringList> &facts)
{
    qsizetype width = 0;
    for (const QStringList &f : facts)
        width = std::max(width, f.value(0).size());
    QString out;
    for (const QStringList &f : facts)
        out += (f.value(0) + u':').leftJustified(width + 3) + f.value(1) + u'\n';
    return out;
}

QString general(std::optional<double> x)
{
    return x ? formatGeneral(*x) : QString();
}

QString fixed(std::optional<double> x, int decimals)
{
    return x ? formatFixed(*x, decimals) : QString();
}

QByteArray csvField(const QString &value)
{
    return csvField(value, u',').toUtf8();
}

QByteArray csvNumber(std::optional<double> x)
{
    return x ? shortestText(*x) : QByteArray();
}

void JsonWriter::number(const char *key, std::optional<double> x)
{
    value(key, x ? shortestText(*x) : QByteArray("null"));
}

void JsonWriter::boolean(const char *key, bool b)
{
    value(key, b ? "true" : "false");
}

void JsonWriter::null(const char *key)
{
    value(key, "null");
}

void JsonWriter::string(const char *key, const QString &s)
{
    QByteArray quoted = "\"";
    for (const char c : s.toUtf8()) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            quoted += "\\u00" + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
        } else {
            quoted += c;
        }
    }
    value(key, quoted + '"');
}

void JsonWriter::prefix(const char *key)
{
    if (!first_.empty()) {
        if (!first_.back())
            out_ += ',';
        first_.back() = false;
        out_ += '\n' + QByteArray(int(2 * first_.size()), ' ');
    }
    if (key)
        out_ += QByteArray("\"") + key + "\": ";
}

void JsonWriter::value(const char *key, const QByteArray &v)
{
    prefix(key);
    out_ += v;
}

void JsonWriter::open(const char *key, char bracket)
{
    prefix(key);
    out_ += bracket;
    first_.push_back(true);
}

void JsonWriter::close(char bracket)
{
    const bool empty = first_.back();
    first_.pop_back();
    if (!empty)
        out_ += '\n' + QByteArray(int(2 * first_.size()), ' ');
    out_ += bracket;
}
