// What the main window sees of the line window's module (libpipeloss_line), which it loads when
// the window is first asked for: Qt Charts comes with it.
#pragma once

#include <QtPlugin>

class QWidget;
class TMainForm;

class LineWindowFactory {
public:
    virtual ~LineWindowFactory() = default;
    // Built on the first call, a window of mainForm; the same window after, shown or not.
    virtual QWidget *lineWindow(TMainForm *mainForm) = 0;
};

Q_DECLARE_INTERFACE(LineWindowFactory, "org.pipeloss.LineWindowFactory/1")
