// The sizing window's module: its one entry point for the main window.
#include "main/mainunit.h"
#include "sizing/sizingmodule.h"
#include "sizing/sizingunit.h"

#include <QObject>
#include <QToolButton>

namespace {

class SizingPlugin : public QObject, public SizingWindowFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.pipeloss.SizingWindowFactory/1")
    Q_INTERFACES(SizingWindowFactory)

public:
    QWidget *sizingWindow(TMainForm *mainForm) override
    {
        if (!FormSizing) {
            FormSizing = new TFormSizing(mainForm);
            // The tool button is off while the window is up.
            connect(FormSizing, &TFormSizing::closed, mainForm->ToolButtonSizing,
                    [mainForm] { mainForm->ToolButtonSizing->setEnabled(true); });
        }
        return FormSizing;
    }
};

} // namespace

#include "sizingplugin.moc"
