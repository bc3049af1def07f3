// Colours set on a widget come with the colour drawn on them, taken from one palette.
#pragma once

#include <QColor>
#include <QPalette>

#include <functional>
#include <initializer_list>

class QWidget;

// WCAG 2 contrast ratio: 1 for equal luminance, 21 for black on white.
double contrastRatio(const QColor &a, const QColor &b);

// The least contrast at which body text reads (WCAG AA).
inline constexpr double ReadableContrast = 4.5;

// The least contrast at which a control's outline is seen against what lies around it (WCAG 2.1 non-text contrast).
inline constexpr double ControlContrast = 3.0;

// `share` of `a` and the rest of `b`, channel by channel.
QColor mixColours(const QColor &a, const QColor &b, double share);

// `from`, or the least mix of it towards `toward` that stands out from each of `backgrounds` by `ratio`.
QColor standingOut(const QColor &from, const QColor &toward, std::initializer_list<QColor> backgrounds, double ratio);

// `to` := `from` in every colour group.
void copyRole(QPalette &palette, QPalette::ColorRole to, QPalette::ColorRole from);

// Sets roles of the widget's palette from the application's palette, now and again whenever the palette changes
// (the desktop switching between light and dark); roles `derive` leaves alone follow the application as before.
// A later call replaces the earlier one; an empty `derive` brings back the plain palette.
void derivePalette(QWidget *widget, std::function<void(QPalette &)> derive);

// Runs `refresh` after each change of the widget's palette.
void onPaletteChange(QWidget *widget, std::function<void()> refresh);

// The warning colour for text on `ground`: a deep red, or a light one where that reads better.
QColor warningInk(const QColor &ground);

// A field whose text the window cannot use shows it in the warning colour (its "unusable"
// property says so).
void markUnusable(QWidget *field, bool unusable);
