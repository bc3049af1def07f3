// Font choices shared by every window.
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

QString defaultSans()
{
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont font(const QStringList &families, QFont::StyleHint hint, int pixels, bool bold)
{
    QFont f;
    f.setFamilies(families);
    f.setStyleHint(hint);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

QFont labelFont()
{
    return font({QStringLiteral("Segoe UI"), defaultSans()}, QFont::SansSerif, 13, false);
}

QFont valueFont()
{
    QFont f = font({QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono")}, QFont::Monospace, 16, true);
    // Digits in a fixed-pitch face look the same unshaped; shaping was most of a result field's cost per keystroke.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

QFont noteFont()
{
    return font({QStringLiteral("Segoe UI"), defaultSans()}, QFont::SansSerif, 11, false);
}

QFont gridFont()
{
    return font({QStringLiteral("Segoe UI"), defaultSans()}, QFont::SansSerif, 12, false);
}
