// What the main window sees of the sizing window's module (libpipeloss_sizing), which it loads
// when the window is first asked for: Qt Charts comes with it.
#pragma once

#include <QtPlugin>

class QWidget;
class TMainForm;

class SizingWindowFactory {
public:
    virtual ~SizingWindowFactory() = default;
    // Built on the first call, a window of mainForm; the same window after, shown or not.
    virtual QWidget *sizingWindow(TMainForm *mainForm) = 0;
};

Q_DECLARE_INTERFACE(SizingWindowFactory, "org.pipeloss.SizingWindowFactory/1")
