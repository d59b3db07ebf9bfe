/*
 * Reduces an image to printing and blank dots and packs them into bit-image commands, 24 rows at a
 * time. The dots are worked out once for the whole image, row by row, and then read column by
 * column for each band, the order in which the command wants them.
 */
#include "utils/escpos/escpos_image.h"

#include "utils/escpos/escpos_commands.h"

namespace escpos {

namespace {
constexpr int bandHeight = 24;
} // namespace

std::vector<bool> imageDots(const QImage& image) {
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    const int w = rgba.width();
    const int h = rgba.height();
    std::vector<bool> dots(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uchar* px = rgba.constScanLine(y);
        for (int x = 0; x < w; ++x, px += 4) {
            const double inverted = 0.299 * (255 - px[0]) + 0.587 * (255 - px[1]) + 0.114 * (255 - px[2]);
            // White gives 0 at any opacity. Black gives about 255 when opaque, about 128 at alpha
            // 128, which prints, and about 100 at alpha 100, which does not.
            const double luminance = inverted * (px[3] / 255.0);
            dots[static_cast<std::size_t>(y) * w + x] = luminance > 127.0;
        }
    }
    return dots;
}

QByteArray imageBands(const QImage& image) {
    const int w = image.width();
    const int h = image.height();
    const std::vector<bool> dots = imageDots(image);
    // A height of 50 gives 3 bands, the last with 2 image rows; a height of 48 also gives 3, the
    // last blank.
    const int bands = h / bandHeight + 1;

    QByteArray out;
    out.reserve(8 + bands * (6 + w * 3) + 2);
    out.append("\x1B\x61\x31\x1C\x2E", 5); // centre, Kanji off
    out.append("\x1B\x33\x10", 3);         // line spacing 16
    for (int band = 0; band < bands; ++band) {
        out.append("\x1B\x2A\x21", 3);
        out.append(static_cast<char>(w & 0xFF));
        out.append(static_cast<char>((w >> 8) & 0xFF));
        const int top = band * bandHeight;
        for (int x = 0; x < w; ++x) {
            // Each column is three bytes from top to bottom, highest bit uppermost: row 10 of a
            // band is bit 0x20 of the second byte.
            for (int byte = 0; byte < 3; ++byte) {
                unsigned char bits = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int y = top + byte * 8 + bit;
                    // The height check comes first because padding rows have no entry in dots.
                    if (y < h && dots[static_cast<std::size_t>(y) * w + x])
                        bits |= static_cast<unsigned char>(0x80 >> bit);
                }
                out.append(static_cast<char>(bits));
            }
        }
        out.append('\n');
    }
    out.append("\x1B\x32", 2); // default line spacing
    return out;
}

QByteArray receiptImage(const QImage& image) {
    return imageBands(image) + feed(2) + cut();
}

} // namespace escpos
