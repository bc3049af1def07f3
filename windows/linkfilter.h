// Which hyperlink targets of the rich-text labels are handed to the system.
#pragma once

#include <QString>

class QLabel;

// True when the target contains "://" or "mailto:" (any letter case).
bool isOpenableLink(const QString &target);

// Opens the target with the system's default handler if isOpenableLink allows it.
void openLink(const QString &target);

// Makes the label's links go through openLink instead of opening by themselves.
void routeLinks(QLabel *label);
