// The line window's module: its one entry point for the main window.
#include "line/linemodule.h"
#include "line/lineunit.h"
#include "main/mainunit.h"

#include <QObject>

namespace {

class LinePlugin : public QObject, public LineWindowFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.pipeloss.LineWindowFactory/1")
    Q_INTERFACES(LineWindowFactory)

public:
    QWidget *lineWindow(TMainForm *mainForm) override
    {
        if (!FormLine)
            FormLine = new TFormLine(mainForm);
        return FormLine;
    }
};

} // namespace

#include "lineplugin.moc"
