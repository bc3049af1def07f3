// Qt reads a style's PNG pictures by guessing their format, which loads every image-format plug-in (and
// libjpeg) into the process; the program's own pictures are stored decoded, so these would be the only cause.
#include "ui/programstyle.h"

#include "ui/palettes.h"

#include <QGroupBox>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

namespace {

// Fusion's space above a group box's frame, under its title.
constexpr int GroupBoxTopMargin = 3;

constexpr int FocusRingWidth = 2;

// A PNG read as PNG, without asking the plug-ins whether it might be something else.
QPixmap readPng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// Every tool bar makes its extension button at once, arrow included, though the arrow shows only on a bar too
// narrow for its buttons, which the fixed-width main window's never is; so the arrow is read when first drawn.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QStyle *style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // The size asked here is in device pixels already.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }

private:
    const QIcon &icon()
    {
        // A style gone with its windows leaves nothing to draw.
        if (!loaded_ && style_)
            icon_ = style_->standardIcon(which_);
        loaded_ = true;
        return icon_;
    }

    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    QIcon icon_;
    bool loaded_ = false;
};

} // namespace

ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

// Fusion's own drawing of the frame, with its picture read once as PNG.
void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    if (element == PE_IndicatorCheckBox) {
        drawCheckBox(option, painter, widget);
        return;
    }
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (groupBoxFrame_.isNull())
        groupBoxFrame_ = readPng(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    int topMargin = GroupBoxTopMargin;
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    if (!box || box->isCheckable() || !box->title().isEmpty())
        topMargin += qMax(proxy()->pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
    qDrawBorderPixmap(painter, option->rect.adjusted(0, topMargin, 0, 0), QMargins(6, 6, 6, 6), groupBoxFrame_);
}

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                      const QWidget *widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // Fusion marks a tool button the keyboard is on with a faint tint; a ring in the highlight colour round the
    // whole button, arrow included, is seen at a glance on a tool bar.
    const State focused = State_HasFocus | State_KeyboardFocusChange;
    if (control != CC_ToolButton || (option->state & focused) != focused)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(option->palette.color(QPalette::Highlight), FocusRingWidth));
    painter->setBrush(Qt::NoBrush);
    const qreal inset = 1 + FocusRingWidth / 2.0;
    painter->drawRoundedRect(QRectF(option->rect).adjusted(inset, inset, -inset, -inset), 3, 3);
    painter->restore();
}

// Fusion's box, its outline drawn again where it would not stand out from the window, the field colour inside it
// or a menu's lighter one (an unticked box in a dark theme all but vanished). Keyboard focus keeps Fusion's
// highlight; a disabled box may fade, as controls out of use do.
void ProgramStyle::drawCheckBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawPrimitive(PE_IndicatorCheckBox, option, painter, widget);
    const State focused = State_HasFocus | State_KeyboardFocusChange;
    if (!(option->state & State_Enabled) || (option->state & focused) == focused)
        return;
    const QPalette &palette = option->palette;
    // Fusion's outline: the window colour darkened by 40 %, then lightened by 10 %.
    const QColor fusion = palette.window().color().darker(140).lighter(110);
    const QColor base = palette.base().color();
    const QColor outline = standingOut(fusion, palette.windowText().color(),
                                       {palette.window().color(), base, base.lighter(108)}, ControlContrast);
    if (outline == fusion)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->translate(0.5, 0.5);
    painter->setPen(outline);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

QIcon ProgramStyle::standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const
{
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
        return QIcon(new DeferredIconEngine(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
}
