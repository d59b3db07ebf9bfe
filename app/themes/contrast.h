#pragma once

#include <QColor>

// How well one colour reads on another (the WCAG contrast ratio) and the colours that make a pair
// read: text at least 4.5:1 (3:1 for bold text of 18.66 px and up), icons, hints and handles at
// least 3:1.
namespace Contrast {
inline constexpr double text = 4.5;
inline constexpr double graphics = 3.0;
// Small words (badges, chips) drawn smoothed: the body of their strokes reaches about seven
// tenths of their colour's contrast, so their colour aims higher for what is drawn to read at 4.5:1.
inline constexpr double smallText = 7.0;

// The colour laid over an opaque background, as the eye sees it.
QColor over(const QColor& colour, const QColor& background);
// The ratio of a colour, laid over the background, to that background; from 1 to 21.
double ratio(const QColor& colour, const QColor& background);
// The label colour for a filled surface: white where it reads, else the dark blue of the text
// (its darkest shade, then black, where even that falls short).
QColor textOn(const QColor& fill, double minimum = text);
// The colour itself where it reads on the background, else the same hue shaded towards black on
// a light background (towards white on a dark one) until it reaches the minimum.
QColor readableOn(const QColor& colour, const QColor& background, double minimum = text);
} // namespace Contrast
