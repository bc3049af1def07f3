// One CSV record split into its fields, for the files the program reads.
#pragma once

#include <QChar>
#include <QStringList>
#include <QStringView>

// Fields split at separator outside quotes; "" inside quotes is one quote; each field trimmed.
QStringList csvRecordFields(QStringView record, QChar separator);
