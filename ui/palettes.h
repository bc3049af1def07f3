// Colours set on a widget come with the colour drawn on them, taken from one palette.
#pragma once

#include <QColor>
#include <QPalette>

#include <functional>

class QWidget;

// WCAG 2 contrast ratio: 1 for equal luminance, 21 for black on white.
double contrastRatio(const QColor &a, const QColor &b);

// The least contrast at which body text reads (WCAG AA).
inline constexpr double ReadableContrast = 4.5;

// `share` of `a` and the rest of `b`, channel by channel.
QColor mixColours(const QColor &a, const QColor &b, double share);

// `to` := `from` in every colour group.
void copyRole(QPalette &palette, QPalette::ColorRole to, QPalette::ColorRole from);

// Sets roles of the widget's palette from the application's palette, now and again whenever the palette changes
// (the desktop switching between light and dark); roles `derive` leaves alone follow the application as before.
// A later call replaces the earlier one; an empty `derive` brings back the plain palette.
void derivePalette(QWidget *widget, std::function<void(QPalette &)> derive);

// Runs `refresh` after each change of the widget's palette.
void onPaletteChange(QWidget *widget, std::function<void()> refresh);
