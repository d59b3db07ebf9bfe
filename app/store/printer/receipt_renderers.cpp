#include "store/printer/receipt_renderers.h"

#include <QFontMetricsF>

#include <cmath>

namespace receipt {

QImage paint(qreal logicalHeight, qreal maxLogicalHeight, const std::function<void(QPainter&)>& draw) {
    const qreal height = std::clamp(logicalHeight, 1.0, maxLogicalHeight);
    QImage image(static_cast<int>(std::lround(logicalWidth * pixelRatio)),
                 static_cast<int>(std::ceil(height * pixelRatio)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setClipRect(QRectF(0, 0, logicalWidth, height));
    draw(painter);
    return image;
}

QImage textLines(const QStringList& lines, qreal maxLogicalHeight) {
    QFont font;
    font.setPixelSize(14);
    const QFontMetricsF metrics(font);
    const qreal lineHeight = metrics.height();
    return paint(lineHeight * lines.size(), maxLogicalHeight, [&](QPainter& p) {
        p.setFont(font);
        p.setPen(Qt::black);
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QRectF(0, i * lineHeight, logicalWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       lines[i]);
    });
}

} // namespace receipt

namespace {

QString orderTitle(const OrderPostDto& order) {
    return QStringLiteral("#%1").arg(order.id ? QString::number(*order.id) : QStringLiteral("-"));
}

QString lineText(const OrderProductModel& line) {
    return QStringLiteral("%1 x %2").arg(line.quantity).arg(line.productId);
}

} // namespace

ReceiptRenderers ReceiptRenderers::plain() {
    ReceiptRenderers r;
    r.customer = [](const OrderPostDto& order,
                    const std::optional<ImmList<TransactionModel>>&) -> QCoro::Task<QImage> {
        QStringList lines{orderTitle(order)};
        for (const auto& line : order.orderProducts)
            lines << lineText(line);
        co_return receipt::textLines(lines);
    };
    r.kitchen = [](const OrderPostDto& order,
                   const ImmList<StationsPrinterModel>&) -> QCoro::Task<KitchenImage> {
        QStringList lines{orderTitle(order)};
        for (const auto& line : order.orderProducts)
            lines << lineText(line);
        co_return KitchenImage{receipt::textLines(lines), !order.orderProducts.empty()};
    };
    r.finalReport = [](const FinalReportDto&) -> QCoro::Task<QImage> {
        co_return receipt::textLines({QStringLiteral("Final report")}, receipt::finalReportMaxHeight);
    };
    return r;
}
