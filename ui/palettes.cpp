// Colour roles that follow the application's palette, so a theme change carries them along.
#include "ui/palettes.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

constexpr QPalette::ColorGroup Groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// A child of the widget that watches its palette; the guard keeps its own setPalette from calling it again.
class PaletteWatcher : public QObject {
public:
    PaletteWatcher(QWidget *widget, std::function<void()> refresh) : QObject(widget), refresh(std::move(refresh))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange && !busy) {
            busy = true;
            refresh();
            busy = false;
        }
        return false;
    }

private:
    std::function<void()> refresh;
    bool busy = false;
};

const QString DerivationName = QStringLiteral("pipeloss-derived-palette");

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor mixColours(const QColor &a, const QColor &b, double share)
{
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    auto mix = [share](double p, double q) { return share * p + (1 - share) * q; };
    return QColor::fromRgbF(float(mix(x.redF(), y.redF())), float(mix(x.greenF(), y.greenF())),
                            float(mix(x.blueF(), y.blueF())));
}

QColor standingOut(const QColor &from, const QColor &toward, std::initializer_list<QColor> backgrounds, double ratio)
{
    // A hair above the ratio, so the drawn pixels' rounding cannot bring it under.
    const double wanted = ratio + 0.05;
    constexpr int Steps = 40;
    for (int step = 0; step < Steps; ++step) {
        const QColor mixed = mixColours(toward, from, double(step) / Steps);
        if (std::all_of(backgrounds.begin(), backgrounds.end(),
                        [&](const QColor &b) { return contrastRatio(mixed, b) >= wanted; }))
            return mixed;
    }
    return toward;
}

void copyRole(QPalette &palette, QPalette::ColorRole to, QPalette::ColorRole from)
{
    for (QPalette::ColorGroup group : Groups)
        palette.setColor(group, to, palette.color(group, from));
}

void derivePalette(QWidget *widget, std::function<void(QPalette &)> derive)
{
    const QObjectList children = widget->children();
    for (QObject *child : children)
        if (child->objectName() == DerivationName)
            delete child;
    if (!derive) {
        widget->setPalette(QPalette());
        return;
    }
    auto apply = [widget, derive = std::move(derive)] {
        QPalette palette = QApplication::palette(widget);
        palette.setResolveMask(0);
        derive(palette);
        widget->setPalette(palette);
    };
    apply();
    auto *watcher = new PaletteWatcher(widget, apply);
    watcher->setObjectName(DerivationName);
}

void onPaletteChange(QWidget *widget, std::function<void()> refresh)
{
    new PaletteWatcher(widget, std::move(refresh));
}

QColor warningInk(const QColor &ground)
{
    const QColor deep(190, 0, 0), light(255, 130, 130);
    return contrastRatio(deep, ground) >= contrastRatio(light, ground) ? deep : light;
}

void markUnusable(QWidget *field, bool unusable)
{
    if (field->property("unusable").toBool() == unusable)
        return;
    field->setProperty("unusable", unusable);
    if (!unusable) {
        derivePalette(field, {});
        return;
    }
    // Text for a field's own text, WindowText for a label's.
    derivePalette(field, [](QPalette &palette) {
        palette.setColor(QPalette::Text, warningInk(palette.color(QPalette::Base)));
        palette.setColor(QPalette::WindowText, warningInk(palette.color(QPalette::Window)));
    });
}
