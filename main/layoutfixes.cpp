// TMainForm: corrections of the designed layout, applied once at creation.
#include "main/mainunit.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

constexpr int LabelShift = 3;         // a 13 px label beside a 27 px field sits this much lower
constexpr int SharedLabelsShift = -5; // the two labels beside the one ductile wall-thickness field move up
constexpr int EditLeftMargin = 5;

} // namespace

void TMainForm::fixControlsSize()
{
    PControlPipes->resize(PControlPipes->width() + 2, PControlPipes->height());
}

void TMainForm::fixLabelsVerticalAlignment()
{
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label->window() != this || label == LabelSeriesSt || label == LabelTable)
            continue;
        const bool shared = label == LabelWallThicknessDi || label == LabelConcThicknessDi;
        label->move(label->x(), label->y() + (shared ? SharedLabelsShift : LabelShift));
    }
}

void TMainForm::fixControlsLeftMargins()
{
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        if (edit->window() == this)
            edit->setTextMargins(EditLeftMargin, 0, 0, 0);
}
