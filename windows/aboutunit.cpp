// TFormAbout: the about card, closed by a click anywhere but on its link line.
#include "windows/aboutunit.h"

#include "texts/cs.h"
#include "ui/fonts.h"
#include "ui/palettes.h"
#include "ui/pictures.h"
#include "windows/linkfilter.h"

#include <QFontDatabase>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>

TFormAbout *FormAbout = nullptr;

namespace {

struct AboutLine {
    QLabel *TFormAbout::*label;
    const char *name;
    int slot;
    int y, h;
    int pixels;
    bool bold;
    bool segoe; // the "Segoe UI" face first; otherwise the default face
};

#define L(name) &TFormAbout::name, #name

// Plain lines, each centred across the whole card.
constexpr AboutLine Lines[] = {
    {L(LabelAboutHeader), 165, 160, 45, 32, true, false},   {L(LabelAboutVersion), 166, 200, 20, 15, false, true},
    {L(LabelAboutAuthor), 167, 236, 20, 15, true, true},    {L(LabelAboutTitle), 168, 256, 20, 15, true, true},
    {L(LabelAboutDate), 170, 320, 20, 15, false, true},     {L(LabelAboutLicense1), 171, 355, 15, 12, false, true},
    {L(LabelAboutLicense2), 172, 368, 15, 12, false, true},
};

#undef L

constexpr int CardWidth = 380;

QFont lineFont(const AboutLine &line)
{
    QFont f = line.segoe ? labelFont() : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPixelSize(line.pixels);
    f.setBold(line.bold);
    return f;
}

} // namespace

TFormAbout::TFormAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAbout"));
    createControls();
    FormCreate();
}

void TFormAbout::createControls()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(CardWidth, 403);
    setFont(labelFont());

    ImageA = new QLabel(this);
    ImageA->setObjectName(QStringLiteral("ImageA"));
    ImageA->setGeometry(110, 8, 160, 160);
    ImageA->setAlignment(Qt::AlignCenter);

    for (const AboutLine &line : Lines) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(line.name));
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(0, line.y, CardWidth, line.h);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(lineFont(line));
        this->*line.label = label;
    }

    JLabelAboutLink = new QLabel(this);
    JLabelAboutLink->setObjectName(QStringLiteral("JLabelAboutLink"));
    JLabelAboutLink->setTextFormat(Qt::RichText);
    JLabelAboutLink->setGeometry(125, 288, 130, 16);
    JLabelAboutLink->setAlignment(Qt::AlignCenter);
    routeLinks(JLabelAboutLink);
    // Rich text takes its link colour from the application's palette when it is parsed: parse again after a
    // theme change, so the link keeps the colour made for the card's background.
    onPaletteChange(JLabelAboutLink, [label = JLabelAboutLink] {
        const QString text = label->text();
        label->clear();
        label->setText(text);
    });
    // Presses on the link line stay there, so they never reach the card's closing click.
    JLabelAboutLink->setAttribute(Qt::WA_NoMousePropagation);

    move(screen()->availableGeometry().center() - rect().center());
}

void TFormAbout::FormCreate()
{
    setTexts();
}

void TFormAbout::setTexts()
{
    setWindowTitle(textSlot(164));
    for (const AboutLine &line : Lines)
        (this->*line.label)->setText(textSlot(line.slot));
    JLabelAboutLink->setText(textSlot(169));

    ImageA->setPixmap(aboutPicture());
}

// The picture and the plain lines take no mouse events, so theirs arrive here too. A press only arms the
// closing; the release completes it where it lands inside the card, so a press dragged off the card cancels.
void TFormAbout::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressed = true;
    else
        QDialog::mousePressEvent(event);
}

void TFormAbout::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mouseReleaseEvent(event);
        return;
    }
    const bool completed = pressed && rect().contains(event->position().toPoint());
    pressed = false;
    if (completed)
        FormClick();
}

void TFormAbout::hideEvent(QHideEvent *event)
{
    pressed = false; // a press of this showing is not completed in the next one
    QDialog::hideEvent(event);
}

void TFormAbout::FormClick()
{
    close();
}
