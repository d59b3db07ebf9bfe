#include "themes/dark_icons.h"

#include "themes/app_color_scheme.h"
#include "themes/component_styles.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace {
int spread(QRgb c) {
    return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
}

double luma(QRgb c) {
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

// Greys and the dark blue (its channels lie within 20 of each other); yellow, blue and red
// accents and the mixed edges between an accent and the outline spread much wider.
bool isNeutral(QRgb c) {
    return spread(c) <= 24;
}

bool isDarkBlue(QRgb c) {
    const QRgb d = DarkBlue::color;
    return std::abs(qRed(c) - qRed(d)) <= 12 && std::abs(qGreen(c) - qGreen(d)) <= 12 &&
           std::abs(qBlue(c) - qBlue(d)) <= 12;
}
} // namespace

QImage darkIconVariant(const QImage& image) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    int drawn = 0, darkBlue = 0;
    for (int y = 0; y < out.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(out.constScanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            ++drawn;
            darkBlue += isDarkBlue(line[x]) ? 1 : 0;
        }
    }
    // A few dark-blue pixels (antialiasing of a coloured picture) do not make it two-tone.
    if (drawn == 0 || darkBlue * 100 < drawn)
        return image;

    const QColor light = ComponentStyles::build(true).iconColor;
    const QColor dark = AppColorScheme::dark().surface;
    const double lumaFrom = luma(DarkBlue::color);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            if (qAlpha(c) == 0 || !isNeutral(c))
                continue;
            // Lightness turned over: the dark blue (and anything darker) becomes the icon colour,
            // white becomes the dark surface, greys in between keep their place between the two.
            const double t = std::clamp((luma(c) - lumaFrom) / (255.0 - lumaFrom), 0.0, 1.0);
            const QColor mixed = lerpColor(light, dark, t);
            line[x] = qRgba(mixed.red(), mixed.green(), mixed.blue(), qAlpha(c));
        }
    }
    return out;
}

DarkIconProvider::DarkIconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage DarkIconProvider::requestImage(const QString& asset, QSize* size, const QSize& requestedSize) {
    QImageReader reader(QStringLiteral(":/") + asset);
    const QSize natural = reader.size();
    const int w = requestedSize.width(), h = requestedSize.height();
    if (natural.isValid() && (w > 0 || h > 0)) {
        // As an Image's sourceSize: fit the box, keep the proportions, and enlarge only a
        // scalable picture.
        QSize scaled = w > 0 && h > 0 ? natural.scaled(requestedSize, Qt::KeepAspectRatio)
                       : w > 0        ? QSize(w, std::max(1, natural.height() * w / natural.width()))
                                      : QSize(std::max(1, natural.width() * h / natural.height()), h);
        if (!reader.format().startsWith("svg") && scaled.width() > natural.width())
            scaled = natural;
        reader.setScaledSize(scaled);
    }
    // A picture drawn for the dark theme ("…_dark.png") is shown as drawn: turned over again, its
    // dark parts would come out as a light block.
    const bool drawnDark = QFileInfo(asset).completeBaseName().endsWith(QStringLiteral("_dark"));
    const QImage image = drawnDark ? reader.read() : darkIconVariant(reader.read());
    if (size)
        *size = image.size();
    return image;
}
