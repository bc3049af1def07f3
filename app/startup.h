// Start-up of the program inside an existing QApplication.
#pragma once

// Deciphers the texts, builds every window and shows the main window; returns
// before the event loop. The texts are deciphered once per process.
void startUp();
