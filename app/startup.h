// Start-up of the program inside an existing QApplication.
#pragma once

#include <QString>
#include <optional>

// Chooses the language of the texts (the --language value given, else PIPELOSS_LANGUAGE, else the
// choice kept in the preferences), deciphers the texts, builds every window and shows the main
// window; returns before the event loop. A value that names no language is told over the main
// window, which then speaks Turkish.
void startUp();
void startUp(const std::optional<QString> &languageOption);
