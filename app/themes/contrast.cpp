#include "themes/contrast.h"

#include "themes/app_color_scheme.h"

#include <cmath>

namespace {
double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

int mix(int from, int to, double t) {
    return static_cast<int>(std::lround(from + (to - from) * t));
}
} // namespace

QColor Contrast::over(const QColor& colour, const QColor& background) {
    const double a = colour.alphaF();
    return QColor(mix(background.red(), colour.red(), a), mix(background.green(), colour.green(), a),
                  mix(background.blue(), colour.blue(), a));
}

double Contrast::ratio(const QColor& colour, const QColor& background) {
    const QColor base = over(background, QColor(Qt::white));
    const double x = luminance(over(colour, base)), y = luminance(base);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

QColor Contrast::textOn(const QColor& fill) {
    QColor best;
    for (QRgb candidate : {QRgb(0xFFFFFFFF), DarkBlue::color, DarkBlue::shade700}) {
        const QColor c = QColor::fromRgba(candidate);
        if (ratio(c, fill) >= text)
            return c;
        if (!best.isValid() || ratio(c, fill) > ratio(best, fill))
            best = c;
    }
    return best;
}

QColor Contrast::readableOn(const QColor& colour, const QColor& background, double minimum) {
    const QColor base = over(background, QColor(Qt::white));
    const QColor start = over(colour, base);
    const QColor towards = luminance(base) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    QColor shaded = start;
    for (int step = 1; step <= 100 && ratio(shaded, base) < minimum; ++step) {
        const double t = step / 100.0;
        shaded = QColor(mix(start.red(), towards.red(), t), mix(start.green(), towards.green(), t),
                        mix(start.blue(), towards.blue(), t));
    }
    return ratio(colour, base) >= minimum ? colour : shaded;
}
