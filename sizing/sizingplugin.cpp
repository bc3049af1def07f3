// The sizing window's module: its one entry point for the main window.
#include "main/mainunit.h"
#include "sizing/sizingmodule.h"
#include "sizing/sizingunit.h"

#include <QObject>

namespace {

class SizingPlugin : public QObject, public SizingWindowFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.pipeloss.SizingWindowFactory/1")
    Q_INTERFACES(SizingWindowFactory)

public:
    QWidget *sizingWindow(TMainForm *mainForm) override
    {
        if (!FormSizing)
            FormSizing = new TFormSizing(mainForm);
        return FormSizing;
    }
};

} // namespace

#include "sizingplugin.moc"
