// TMainForm: a pipe chosen elsewhere (the sizing window) shown on its tab as if the user had picked it.
#include "main/mainunit.h"

#include "core/family.h"
#include "core/numbertext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

void TMainForm::selectPipe(const PipeSelection &selection)
{
    if (selection.family < 0 || selection.family >= FamilyCount)
        return;
    // The tabs follow the family order.
    PControlPipes->setCurrentIndex(selection.family);
    // A list already at its position keeps the lists below it as they were filled for it.
    const QList<QComboBox *> lists = selectionLists(selection.family);
    for (qsizetype l = 0; l < lists.size() && std::size_t(l) < selection.positions.size(); ++l)
        lists[l]->setCurrentIndex(selection.positions[std::size_t(l)]);
    if (selection.family != FamilySt)
        return;
    CheckBoxInnerConcreateSt->setChecked(selection.lined);
    // A thickness typed earlier gives way to the one the pipe was chosen with.
    const QString lining = formatGeneral(selection.liningThickness);
    if (selection.lined && EditCoatingThicknessSt->text() != lining)
        EditCoatingThicknessSt->setText(lining);
}
