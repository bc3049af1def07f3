// The pipe list as a CSV file that a spreadsheet opens without asking how to read it.
#pragma once

#include "core/pipelist.h"

#include <QByteArray>
#include <QString>

// UTF-8 with a byte-order mark, CR LF line ends, fields quoted as RFC 4180 asks. The title line
// (with the units), the pipes and the sum row, as the list shows them. With a "," decimal separator
// the numbers take "," and the fields are separated by ";", as spreadsheets in such locales expect;
// otherwise "." and ",".
QByteArray csvBytes(const PipeList &list, const QString &decimalPoint);

// One field as it goes between the separators.
QString csvField(const QString &text, QChar separator);
