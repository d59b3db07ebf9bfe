/*
 * Loads a picture and repaints its visible pixels black for the receipts.
 */
#include "widget/printer_check_widget/receipt_pictures.h"

#include <QPainter>

namespace receipt_pictures {

QImage black(const QString& path) {
    QImage image(path);
    if (image.isNull())
        return image;
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    // SourceIn takes the fill's colour but scales it by the alpha already there, so transparent
    // pixels stay transparent.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), Qt::black);
    return image;
}

} // namespace receipt_pictures
