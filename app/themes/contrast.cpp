/*
 * Measures how well one colour reads on another and finds colours that reach a wanted ratio.
 * Luminance ignores alpha, so translucent input is flattened first: the background over white,
 * then the colour over that base. textOn tries a fixed list in order, while readableOn moves the
 * given colour step by step; both judge every try with ratio.
 */
#include "themes/contrast.h"

#include "themes/app_color_scheme.h"
#include "themes/component_styles.h"

#include <cmath>

namespace {
double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

} // namespace

QColor Contrast::over(const QColor& colour, const QColor& background) {
    QColor seen = lerpColor(background, colour, colour.alphaF());
    seen.setAlpha(255);
    return seen;
}

double Contrast::ratio(const QColor& colour, const QColor& background) {
    const QColor base = over(background, QColor(Qt::white));
    const double x = luminance(over(colour, base)), y = luminance(base);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

QColor Contrast::textOn(const QColor& fill, double minimum) {
    QColor best;
    // Black last: only where a small word's higher aim is out of the blues' reach.
    for (QRgb candidate : {QRgb(0xFFFFFFFF), DarkBlue::color, DarkBlue::shade700, QRgb(0xFF000000)}) {
        const QColor c = QColor::fromRgba(candidate);
        if (ratio(c, fill) >= minimum)
            return c;
        if (!best.isValid() || ratio(c, fill) > ratio(best, fill))
            best = c;
    }
    // Reached only when no candidate meets the minimum; the strongest one is returned, so the
    // caller still gets a valid colour.
    return best;
}

QColor Contrast::readableOn(const QColor& colour, const QColor& background, double minimum) {
    const QColor base = over(background, QColor(Qt::white));
    const QColor start = over(colour, base);
    // Black and white contrast equally where (L + 0.05)² = 1.05 × 0.05, at L ≈ 0.18, so this picks
    // the end that can reach the higher ratio.
    const QColor towards = luminance(base) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    QColor shaded = start;
    for (int step = 1; step <= 100 && ratio(shaded, base) < minimum; ++step) {
        shaded = lerpColor(start, towards, step / 100.0);
    }
    // A colour that already reads keeps its own alpha; a shaded one is opaque, and is plain black
    // or white if the minimum stays out of reach for 100 steps.
    return ratio(colour, base) >= minimum ? colour : shaded;
}
