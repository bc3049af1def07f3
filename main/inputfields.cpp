// TMainForm: the flow, length and steel lining fields take only the pieces of a decimal number.
#include "main/mainunit.h"

#include "ui/controls.h"

#include "core/numberinput.h"
#include "main/selectedpipe.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Parses the field, repairs "1,5" to "1.5" or empties it; a rewrite runs the
// field's change handler again before this returns.
double numberFieldChange(QLineEdit *field, bool &invalid)
{
    const NumberFieldState state = parseNumberField(field->text());
    invalid = state.invalid;
    if (state.rewrite) {
        field->setText(*state.rewrite);
        field->end(false);
    }
    return state.value;
}

// A key typed over a selection replaces it, so "12.5" selected and ".5" typed must give "0.5".
QString textToJudge(const QLineEdit *field)
{
    return textWithoutSelection(field->text(), field->selectionStart(), field->selectionLength());
}

// QLineEdit's own rule: with no modifier but Shift or the keypad's, it claims every typing key and
// these editing keys against shortcuts, whatever standard key they stand for. Deciding it here
// spares that rule's and our lookups of the standard keys on every keystroke.
bool fieldClaimsKey(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier && modifiers != Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return key->key() < Qt::Key_Escape;
    }
}

// A typing key that passed the filters as it came edits the field at once. QLineEdit would do the same after
// matching the key against every standard key sequence, a third of a keystroke's cost; its key release still
// restarts the caret's blinking.
bool typeDirectly(QLineEdit *field, const QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_Backspace && modifiers == Qt::NoModifier) {
        field->backspace();
        return true;
    }
    const QString text = key->text();
    if ((modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) && text.size() == 1 && text.front().isPrint()) {
        field->insert(text);
        return true;
    }
    return false;
}

} // namespace

void TMainForm::numberFieldKeyDown(QLineEdit *field, int &key)
{
    if (numberKeyDown(key, textToJudge(field).isEmpty())) {
        field->setText(QStringLiteral("0."));
        field->end(false);
    }
}

void TMainForm::EditFlowKeyDown(int &key)
{
    numberFieldKeyDown(EditFlow, key);
}
void TMainForm::EditLengthKeyDown(int &key)
{
    numberFieldKeyDown(EditLength, key);
}
void TMainForm::EditCoatingThicknessStKeyDown(int &key)
{
    numberFieldKeyDown(EditCoatingThicknessSt, key);
}

void TMainForm::EditFlowKeyPress(QChar &ch)
{
    numberKeyPress(ch, textToJudge(EditFlow));
}
void TMainForm::EditLengthKeyPress(QChar &ch)
{
    numberKeyPress(ch, textToJudge(EditLength));
}
void TMainForm::EditCoatingThicknessStKeyPress(QChar &ch)
{
    numberKeyPress(ch, textToJudge(EditCoatingThicknessSt));
}

void TMainForm::EditFlowChange()
{
    Flow = numberFieldChange(EditFlow, FlowInvalid);
    calculate();
    updateAddButtonRuleA();
}

void TMainForm::EditLengthChange()
{
    PipeLength = numberFieldChange(EditLength, LengthInvalid);
    calculate();
    updateAddButtonRuleA();
}

void TMainForm::EditCoatingThicknessStChange()
{
    LiningThickness = numberFieldChange(EditCoatingThicknessSt, CoatingThicknessInvalid);
    coatingRuleSt();
    updateAddButtonRuleB();
}

void TMainForm::updateAddButtonRuleA()
{
    ButtonAdd->setEnabled(!FlowInvalid && !LengthInvalid);
}

void TMainForm::updateAddButtonRuleB()
{
    ButtonAdd->setEnabled(!FlowInvalid && !LengthInvalid &&
                          !(CheckBoxInnerConcreateSt->isChecked() && CoatingThicknessInvalid));
}

// One key event runs the key filter, then the character filter, as the field would see them.
bool TMainForm::filterNumberFieldKey(QLineEdit *field, QKeyEvent *event)
{
    int key = virtualKey(event->key(), event->modifiers());
    if (field == EditFlow)
        EditFlowKeyDown(key);
    else if (field == EditLength)
        EditLengthKeyDown(key);
    else
        EditCoatingThicknessStKeyDown(key);
    if (key == 0)
        return true;
    if (event->text().isEmpty())
        return false;
    QChar ch = event->text().front();
    const QChar typed = ch;
    if (field == EditFlow)
        EditFlowKeyPress(ch);
    else if (field == EditLength)
        EditLengthKeyPress(ch);
    else
        EditCoatingThicknessStKeyPress(ch);
    return typeFilteredCharacter(field, typed, ch) || typeDirectly(field, event);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    const bool keyEvent = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (!keyEvent || !field)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (field != EditFlow && field != EditLength && field != EditCoatingThicknessSt)
        return leaveWindowKeyToWindow(key);
    // The three fields are never read-only, so the field would accept these whatever follows.
    if (event->type() == QEvent::ShortcutOverride && fieldClaimsKey(key)) {
        event->accept();
        return true;
    }
    // Selecting all and copying out change nothing; the field handles them itself. Neither is a typing key.
    if (!fieldClaimsKey(key) && (key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy)))
        return false;
    if (event->type() == QEvent::KeyPress)
        return filterNumberFieldKey(field, key);
    if (leaveWindowKeyToWindow(key))
        return true;
    // Claim every other key the field swallows, so no shortcut (Ctrl+V among them) acts instead.
    int code = virtualKey(key->key(), key->modifiers());
    numberKeyDown(code, false);
    if (code == 0) {
        event->accept();
        return true;
    }
    return false;
}
