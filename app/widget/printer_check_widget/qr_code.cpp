/*
 * Encodes text as UTF-8 with libqrencode and paints the dark modules into a square image.
 */
#include "widget/printer_check_widget/qr_code.h"

#include <QPainter>

#include <cmath>
#include <memory>
#include <qrencode.h>

namespace QrCode {

QImage image(const QString& text, qreal size, qreal margin) {
    const QByteArray utf8 = text.toUtf8();
    // The encoder's result is a C allocation; the deleter frees it on every return path.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1), &QRcode_free);
    if (!code || code->width <= 0)
        return {};
    const int side = static_cast<int>(std::lround(size));
    QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const int n = code->width;
    // Modules may be fractional: size 100, margin 5 and 25 modules give 3.6 pixels each.
    const qreal module = (size - 2 * margin) / n;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (code->data[y * n + x] & 1)
                p.drawRect(QRectF(margin + x * module, margin + y * module, module, module));
    return out;
}

} // namespace QrCode
