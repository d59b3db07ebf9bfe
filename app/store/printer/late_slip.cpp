/*
 * Builds a new image 64 pixels taller than the slip, draws the translated late notice centred in
 * the added space and copies the slip unchanged beneath it.
 */
#include "store/printer/late_slip.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>

QImage lateSlip(const QImage& slip, const DateTime& sentAt) {
    const DateTime::Parts at = sentAt.toLocal().parts();
    // Both parts are padded to two digits, so five past nine gives 09:05.
    const QString time =
        QStringLiteral("%1:%2").arg(at.hour, 2, 10, QLatin1Char('0')).arg(at.minute, 2, 10, QLatin1Char('0'));
    const QString text =
        QCoreApplication::translate("", "printer.lateSlip").replace(QStringLiteral("{}"), time);
    // A slip without width still gets its notice.
    const int width = slip.width() > 0 ? slip.width() : 532;
    constexpr int band = 64;
    QImage out(width, band + slip.height(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, width, band), Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.drawImage(0, band, slip);
    painter.end();
    return out;
}
