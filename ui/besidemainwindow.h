// Where a window of the main window opens: on its screen, covering it least.
#pragma once

class QWidget;

// Sized to fit the screen, frame included, and moved where it hides the least of the main
// window (core/windowplacement.h); centred on its screen without one.
void placeBesideMainWindow(QWidget *window);
