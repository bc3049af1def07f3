// The flows of a --flows file: one a line, or a CSV table with a flow_lps column.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

struct FileFlow {
    double flow = 0; // L/s
    int line = 0;    // 1-based, for messages
};

struct FlowsFile {
    std::vector<FileFlow> flows;
    QString fault; // the reason, from the text table, when the file gives no flows; "line N: ..." for a line
};

// Blank lines and lines starting with "#" are skipped. A first line that is not a number is a
// CSV header; every later row must then hold a flow in its flow_lps column. Each flow must be a
// positive finite number.
FlowsFile readFlows(const QByteArray &bytes);
