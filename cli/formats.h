// What the command line's output forms are made of: aligned text tables and labelled lines
// rounded like the window, CSV fields, and JSON written in a fixed field order.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct Column {
    QString header;
    bool numeric = true; // right-aligned
};

QString alignedTable(const std::vector<Column> &columns, const std::vector<QStringList> &rows);
// "label:   value" lines, the values in one column; each fact is {label, value}.
QString labelledLines(const std::vector<QStringList> &facts);

// Empty for none.
QString general(std::optional<double> x);
QString fixed(std::optional<double> x, int decimals);

// "," separated, quoted where needed; numbers in full precision, empty for none.
QByteArray csvField(const QString &value);
QByteArray csvNumber(std::optional<double> x);

class JsonWriter {
public:
    void beginObject(const char *key = nullptr) { open(key, '{'); }
    void endObject() { close('}'); }
    void beginArray(const char *key = nullptr) { open(key, '['); }
    void endArray() { close(']'); }
    void number(const char *key, std::optional<double> x);
    void boolean(const char *key, bool b);
    void string(const char *key, const QString &s);
    void null(const char *key);
    QByteArray finish() { return out_ + '\n'; }

private:
    void prefix(const char *key);
    void value(const char *key, const QByteArray &v);
    void open(const char *key, char bracket);
    void close(char bracket);

    QByteArray out_;
    std::vector<bool> first_; // per open bracket: nothing written in it yet
};
