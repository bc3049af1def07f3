// Fuzz target: keys, characters and pastes into the real main window's three number fields.
//
// The input is a small program, one operation after another (the seeds are written in it):
//   0x01 f        work on field f % 3: flow, length, steel lining
//   0x02 k m [c]  key Keys[k % size] with modifiers m (1 Shift, 2 Ctrl, 4 Alt, 8 keypad);
//                 with bit 0x80 of m the event's text is byte c (Latin-1) instead of the key's own
//   0x03 n ...    paste the next n % 17 bytes, read as UTF-8
//   0x04 h l      type the character U+hhll, whatever key made it
//   0x05 s l      select from position s (within the text), l (signed) characters, as a mouse would
//   0x06 i        steel diameter list position i
//   0x07          tick or untick the steel lining box
//   0x0B t        click family tab t
//   0x08 Backspace, 0x7F Delete, 0x09 Tab, 0x0D Return, 0x10 Home, 0x11 End, 0x12 Left,
//   0x13 Right, 0x14 Shift+Home, 0x15 Shift+End, 0x16 Ctrl+V, 0x17 Shift+Insert, 0x18 Ctrl+X,
//   0x19 Ctrl+A, 0x1A Ctrl+Z, 0x1B Ctrl+C
//   0x20 to 0x7E, 0x80 to 0xFF: the character typed on its own key (Shift for capitals)
// A field or list the user cannot see (the lining field while the box is unticked, the steel
// controls on another tab) takes nothing. After every operation each field's text, its stored
// value and its flag must agree.
#include "app/startup.h"
#include "catalogue/lookup.h"
#include "core/family.h"
#include "core/numbertext.h"
#include "main/mainunit.h"
#include "main/selectedpipe.h"
#include "tests/fuzz/fuzzcheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

struct Key {
    int key;
    char16_t text; // 0: none
};

constexpr std::array<Key, 40> Keys{{
    {Qt::Key_0, u'0'},         {Qt::Key_1, u'1'},      {Qt::Key_2, u'2'},       {Qt::Key_5, u'5'},
    {Qt::Key_9, u'9'},         {Qt::Key_Period, u'.'}, {Qt::Key_Comma, u','},   {Qt::Key_Minus, u'-'},
    {Qt::Key_Plus, u'+'},      {Qt::Key_Space, u' '},  {Qt::Key_Backspace, 8},  {Qt::Key_Delete, 127},
    {Qt::Key_Home, 0},         {Qt::Key_End, 0},       {Qt::Key_Left, 0},       {Qt::Key_Right, 0},
    {Qt::Key_Up, 0},           {Qt::Key_Down, 0},      {Qt::Key_Return, u'\r'}, {Qt::Key_Enter, u'\r'},
    {Qt::Key_Tab, u'\t'},      {Qt::Key_Backtab, 0},   {Qt::Key_Insert, 0},     {Qt::Key_Escape, 27},
    {Qt::Key_A, u'a'},         {Qt::Key_C, u'c'},      {Qt::Key_E, u'e'},       {Qt::Key_V, u'v'},
    {Qt::Key_X, u'x'},         {Qt::Key_Y, u'y'},      {Qt::Key_Z, u'z'},       {Qt::Key_F1, 0},
    {Qt::Key_PageUp, 0},       {Qt::Key_Undo, 0},      {Qt::Key_Paste, 0},      {Qt::Key_Cut, 0},
    {Qt::Key_Semicolon, u';'}, {Qt::Key_Slash, u'/'},  {Qt::Key_unknown, 0},    {Qt::Key_Clear, 0},
}};

struct Field {
    QLineEdit *edit;
    int maxLength;
};

class Input {
public:
    Input(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
    bool atEnd() const { return pos_ >= size_; }
    std::uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

int steelDiameterAtStart = -1;

// The text a key event carries: the character, or a control character with Ctrl, as X11 gives it.
QString keyText(char16_t text, Qt::KeyboardModifiers modifiers)
{
    if (text == 0)
        return {};
    if (text >= u'a' && text <= u'z') {
        if (modifiers & Qt::ControlModifier)
            return QString(QChar(char16_t(text - u'a' + 1)));
        if (modifiers & Qt::ShiftModifier)
            return QString(QChar(text).toUpper());
    }
    return QString(QChar(text));
}

// What the window system delivers for one key stroke to the focused field.
void sendKey(QLineEdit *field, int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QKeyEvent shortcut(QEvent::ShortcutOverride, key, modifiers, text);
    QCoreApplication::sendEvent(field, &shortcut);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(field, &release);
}

// A character typed on its own key: Qt names a Latin-1 key by its capital letter.
void typeCharacter(QLineEdit *field, QChar ch)
{
    const QChar upper = ch.toUpper();
    const int key = upper.unicode() < 0x100 ? upper.unicode() : ch.unicode();
    sendKey(field, key, ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(ch));
}

void checkNumberField(const Field &f, double value, bool invalid)
{
    const QString text = f.edit->text();
    FUZZ_CHECK(f.edit->maxLength() == f.maxLength);
    FUZZ_CHECK(text.size() <= f.maxLength);
    const std::optional<double> parsed = parseDecimal(text);
    // A text that is no number never stays: the change handler empties it.
    FUZZ_CHECK(parsed || text.isEmpty());
    FUZZ_CHECK(invalid == !parsed.has_value());
    FUZZ_CHECK(value == parsed.value_or(0));
}

// Every field against its stored value and flag; the add button by the rule of the field
// whose text changed (a change handler ran), otherwise never enabled without both numbers.
void checkAll(const std::array<Field, 3> &fields, const std::array<QString, 3> &before)
{
    TMainForm *form = MainForm;
    checkNumberField(fields[0], Flow, FlowInvalid);
    checkNumberField(fields[1], PipeLength, LengthInvalid);

    const QString lining = fields[2].edit->text();
    FUZZ_CHECK(lining.size() <= fields[2].maxLength);
    const std::optional<double> parsedLining = parseDecimal(lining);
    FUZZ_CHECK(parsedLining || lining.isEmpty());
    const double thickness = parsedLining.value_or(0);
    // Another tab's pipe has its own lining; the steel flag stays with the steel field.
    if (PipeFamily == FamilySt)
        FUZZ_CHECK(LiningThickness == thickness);
    // The range check replaces what the text conversion decided.
    FUZZ_CHECK(CoatingThicknessInvalid == coatingCheckSt(form->ComboBoxDiameterSt->currentIndex(), thickness).invalid);

    const bool ruleA = !FlowInvalid && !LengthInvalid;
    const bool ruleB = ruleA && !(form->CheckBoxInnerConcreateSt->isChecked() && CoatingThicknessInvalid);
    const bool enabled = form->ButtonAdd->isEnabled();
    if (fields[2].edit->text() != before[2])
        FUZZ_CHECK(enabled == ruleB);
    else if (fields[0].edit->text() != before[0] || fields[1].edit->text() != before[1])
        FUZZ_CHECK(enabled == ruleA);
    if (enabled)
        FUZZ_CHECK(ruleA);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps argc by reference and may take its own options out: give it a copy.
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    new QApplication(qtArgc, qtArgv); // lives as long as the process
    startUp();
    // The steel tab with its lining field in use, so every field is where a user could type.
    MainForm->PControlPipes->setCurrentWidget(MainForm->TSheetSt);
    MainForm->CheckBoxInnerConcreateSt->setChecked(true);
    steelDiameterAtStart = MainForm->ComboBoxDiameterSt->currentIndex();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TMainForm *form = MainForm;
    const std::array<Field, 3> fields{
        {{form->EditFlow, 10}, {form->EditLength, 10}, {form->EditCoatingThicknessSt, 4}}};

    // The same start for every input; setText also forgets the fields' undo history.
    form->PControlPipes->setCurrentWidget(form->TSheetSt);
    form->CheckBoxInnerConcreateSt->setChecked(true);
    form->ComboBoxDiameterSt->setCurrentIndex(steelDiameterAtStart);
    for (const Field &f : fields)
        f.edit->setText(QString());
    // Return in the flow or length field lists the pipe; without this the list grows run after run.
    QTableWidget *list = form->StringGridPipes;
    while (list->rowCount() > 1) {
        list->selectRow(0);
        form->ButtonRemoveClick();
    }
    QLineEdit *field = fields[0].edit;

    // FUZZ_TRACE=1 prints every step when a crashing input is run again.
    static const bool trace = qEnvironmentVariableIsSet("FUZZ_TRACE");
    Input in(data, size);
    while (!in.atEnd()) {
        const std::array<QString, 3> before{fields[0].edit->text(), fields[1].edit->text(), fields[2].edit->text()};
        // Only what the user sees takes input; an operation on anything else reads its bytes and does nothing.
        QLineEdit *const target = field->isVisible() ? field : nullptr;
        QWidget *const steel = form->TSheetSt->isVisible() ? form->TSheetSt : nullptr;
        const auto key = [target](int k, Qt::KeyboardModifiers modifiers, const QString &text) {
            if (target)
                sendKey(target, k, modifiers, text);
        };
        const std::uint8_t op = in.next();
        switch (op) {
        case 0x01:
            field = fields[in.next() % fields.size()].edit;
            break;
        case 0x02: {
            const Key &k = Keys[in.next() % Keys.size()];
            const std::uint8_t m = in.next();
            Qt::KeyboardModifiers modifiers;
            modifiers.setFlag(Qt::ShiftModifier, m & 1);
            modifiers.setFlag(Qt::ControlModifier, m & 2);
            modifiers.setFlag(Qt::AltModifier, m & 4);
            modifiers.setFlag(Qt::KeypadModifier, m & 8);
            const QString text = m & 0x80 ? QString(QChar(char16_t(in.next()))) : keyText(k.text, modifiers);
            key(k.key, modifiers, text);
            break;
        }
        case 0x03: {
            const int n = in.next() % 17;
            QByteArray bytes;
            for (int i = 0; i < n && !in.atEnd(); ++i)
                bytes.append(char(in.next()));
            if (target) {
                QGuiApplication::clipboard()->setText(QString::fromUtf8(bytes));
                target->paste();
            }
            break;
        }
        case 0x04: {
            const int high = in.next();
            const char16_t ch = char16_t(high << 8 | in.next());
            key(Qt::Key_unknown, Qt::NoModifier, QString(QChar(ch)));
            break;
        }
        case 0x05: {
            const int start = in.next();
            const int length = static_cast<std::int8_t>(in.next());
            if (target)
                target->setSelection(start % (int(target->text().size()) + 1), length);
            break;
        }
        case 0x06: {
            QComboBox *list = form->ComboBoxDiameterSt;
            const int position = in.next();
            if (steel && list->count() > 0)
                list->setCurrentIndex(position % list->count());
            break;
        }
        case 0x07:
            if (steel)
                form->CheckBoxInnerConcreateSt->toggle();
            break;
        case 0x0B:
            form->PControlPipes->setCurrentIndex(in.next() % form->PControlPipes->count());
            break;
        case 0x08:
            key(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
            break;
        case 0x7F:
            key(Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
            break;
        case 0x09:
            key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            break;
        case 0x0D:
            key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            break;
        case 0x10:
            key(Qt::Key_Home, Qt::NoModifier, {});
            break;
        case 0x11:
            key(Qt::Key_End, Qt::NoModifier, {});
            break;
        case 0x12:
            key(Qt::Key_Left, Qt::NoModifier, {});
            break;
        case 0x13:
            key(Qt::Key_Right, Qt::NoModifier, {});
            break;
        case 0x14:
            key(Qt::Key_Home, Qt::ShiftModifier, {});
            break;
        case 0x15:
            key(Qt::Key_End, Qt::ShiftModifier, {});
            break;
        case 0x16:
            key(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
            break;
        case 0x17:
            key(Qt::Key_Insert, Qt::ShiftModifier, {});
            break;
        case 0x18:
            key(Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
            break;
        case 0x19:
            key(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
            break;
        case 0x1A:
            key(Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
            break;
        case 0x1B:
            key(Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
            break;
        default:
            if (target && op >= 0x20)
                typeCharacter(target, QChar(char16_t(op)));
            break;
        }
        if (trace)
            std::fprintf(stderr, "op %02x: [%s] [%s] [%s] flow %g%s length %g%s lining %g%s\n", op,
                         qPrintable(fields[0].edit->text()), qPrintable(fields[1].edit->text()),
                         qPrintable(fields[2].edit->text()), Flow, FlowInvalid ? "!" : "", PipeLength,
                         LengthInvalid ? "!" : "", LiningThickness, CoatingThicknessInvalid ? "!" : "");
        checkAll(fields, before);
        // What the event loop would deliver before the next key; without it the events pile up.
        QCoreApplication::sendPostedEvents();
    }
    return 0;
}
